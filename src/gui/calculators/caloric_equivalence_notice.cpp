/*
 * Stores the energy before sending the command, so that the handler finds the new value when it
 * rewrites the line.
 */
#include "gui/calculators/caloric_equivalence_notice.h"

#include "core/state/caloric_equivalence.h"
#include "gui/actions/command_event.h"
#include "gui/actions/commands.h"

namespace mw::gui {

void NotifyCaloricEquivalence(AppState& state, QWidget* view, std::int32_t kcal)
{
    SetSelectedEnergy(state, kcal);
    SendCommand(view, cmd::kUpdateEquivalence);
}

} // namespace mw::gui
