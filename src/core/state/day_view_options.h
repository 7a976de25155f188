#pragma once

#include "core/settings/settings_file.h"

namespace mw {

// What a day view reads as it starts: "Options" "Left Button QInput" (default 1) into the shared
// leftQuickInput, "Options" "Right Button" (default 0) into rightButtonMode and "Options" "Show
// CSI" (default 1) into showCsi, as stored.
void LoadDayViewOptions(const CSettingsFile& settings);

} // namespace mw
