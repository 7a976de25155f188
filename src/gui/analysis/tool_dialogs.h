#pragma once

#include "core/settings/settings_file.h"
#include "core/state/app_state.h"

class QWidget;

namespace mw::gui {

class CPrintContext;

// The dialogs the main frame and a day view open alike for the same commands: the desirable
// weight (32768), the caloric need (32769), the cholesterol profile (32779) and the weight
// control plan (32780, printing on `printing`), each built, run modally over `owner` on `settings` and
// discarded. False
// for any other command, which opens nothing.
[[nodiscard]] bool RunToolDialog(int command, const CSettingsFile& settings, AppState& state,
                                 CPrintContext& printing, QWidget* owner);

} // namespace mw::gui
