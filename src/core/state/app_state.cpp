/*
 * Keeps one AppState, built on first use and reset in place, so references to it stay valid.
 */
#include "core/state/app_state.h"

namespace mw {

AppState& SharedState()
{
    static AppState state;
    return state;
}

void ResetSharedState()
{
    SharedState() = AppState{};
}

} // namespace mw
