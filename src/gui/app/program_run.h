#pragma once

#include "core/fooddb/personal_food_names.h"
#include "core/settings/settings_file.h"
#include "core/state/app_state.h"
#include "gui/printing/print_service.h"

namespace mw::gui {

// What one program run shares between its windows: the state its views and dialogs read and
// change, the settings file they read and write, and its printing. The application holds the
// run's (the main frame holds one of its own when it runs without an application, as in tests)
// and hands it down to every window and dialog that uses it.
struct CProgramRun final
{
    // On the program's settings file (see SettingsFilePath).
    CProgramRun();
    explicit CProgramRun(CSettingsFile settingsFile);
    ~CProgramRun();
    CProgramRun(const CProgramRun&) = delete;
    CProgramRun& operator=(const CProgramRun&) = delete;

    AppState state;
    CSettingsFile settings;
    CPrintContext printing;
    // The personal foods whose records changed since the last run, which the program tells
    // about as days use them; nullptr when the run does not watch (tests, timing runs).
    CPersonalNameWatch* personalNames = nullptr;
};

} // namespace mw::gui
