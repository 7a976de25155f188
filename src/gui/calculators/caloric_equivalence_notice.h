#pragma once

#include <cstdint>

class QWidget;

namespace mw::gui {

// What a day view calls when its selected entry changes: records the entry's energy (-1 for
// none) as the selected energy and has the main frame that holds `view` rewrite its caloric
// equivalence line at once.
void NotifyCaloricEquivalence(QWidget* view, std::int32_t kcal);

} // namespace mw::gui
