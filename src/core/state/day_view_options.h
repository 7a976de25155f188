#pragma once

#include "core/settings/settings_file.h"

namespace mw {

// What a day view reads as it starts: "Options" "Left Button QInput" (default 1) into the shared
// leftQuickInput and "Options" "Right Button" (default 0) into rightButtonMode, as stored.
void LoadDayViewOptions(const CSettingsFile& settings);

} // namespace mw
