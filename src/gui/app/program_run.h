#pragma once

#include "core/settings/settings_file.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"

namespace mw::gui {

// What one program run shares between its windows: the state its views and dialogs read and
// change, and the settings file they read and write. The application holds the run's (the main
// frame holds one of its own when it runs without an application, as in tests) and hands it
// down to every window and dialog that uses it.
struct CProgramRun final
{
    AppState state;
    CSettingsFile settings = ProgramSettingsFile();
};

} // namespace mw::gui
