#pragma once

#include "core/settings/settings_file.h"
#include "core/state/app_state.h"

class QWidget;

namespace mw::gui {

// What a day view runs as it starts: the caloric need, intake preference and caloric
// expenditure dialogs, modally over `owner`, each again and again while what it asks for is
// missing from the settings; then the run's intake range and daily requirement hold what the
// settings say.
void RunDayStartDialogs(const CSettingsFile& settings, AppState& state, QWidget* owner);

} // namespace mw::gui
