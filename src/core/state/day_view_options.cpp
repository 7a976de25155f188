/*
 * Copies three stored options into the run's AppState without a range check, so code that uses
 * them must expect values outside the documented ones.
 */
#include "core/state/day_view_options.h"

#include "core/fooddb/csi.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"

namespace mw {

void LoadDayViewOptions(const CSettingsFile& settings, AppState& state)
{
    state.leftQuickInput = ReadSetting(settings, settings::kLeftQuickInput);
    state.rightButtonMode = ReadSetting(settings, settings::kRightButtonMode);
    state.showCsi = ReadShowCsiSetting(settings);
}

} // namespace mw
