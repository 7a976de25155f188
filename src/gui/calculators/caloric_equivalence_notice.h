#pragma once

#include <cstdint>

class QWidget;

namespace mw {
struct AppState;
}

namespace mw::gui {

// What a day view calls when its selected entry changes: records the entry's energy (-1 for
// none) as the run's selected energy and has the main frame that holds `view` rewrite its caloric
// equivalence line at once.
void NotifyCaloricEquivalence(AppState& state, QWidget* view, std::int32_t kcal);

} // namespace mw::gui
