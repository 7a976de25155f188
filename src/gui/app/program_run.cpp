/*
 * Builds a run on the settings file it is given, or on the one from ProgramSettingsFile().
 */
#include "gui/app/program_run.h"

#include <utility>

#include "core/settings/settings_store.h"

namespace mw::gui {

CProgramRun::CProgramRun() : CProgramRun(ProgramSettingsFile()) {}

CProgramRun::CProgramRun(CSettingsFile settingsFile) : settings(std::move(settingsFile)) {}

CProgramRun::~CProgramRun() = default;

} // namespace mw::gui
