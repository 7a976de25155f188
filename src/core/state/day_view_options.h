#pragma once

#include "core/settings/settings_file.h"

namespace mw {

struct AppState;

// What a day view reads as it starts: "Options" "Left Button QInput" (default 1) into the run's
// leftQuickInput, "Options" "Right Button" (default 0) into rightButtonMode and "Options" "Show
// CSI" (default 1) into showCsi, as stored.
void LoadDayViewOptions(const CSettingsFile& settings, AppState& state);

} // namespace mw
