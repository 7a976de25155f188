#include "core/state/day_start.h"

#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"
#include "core/state/intake_preference.h"

namespace mw {

void PrepareDayStart(const CSettingsFile& settings, AppState& state, const DayStartDialogs& dialogs)
{
    // Both steps may want the caloric need; a file that refused it once is not asked again.
    bool needRefused = false;
    const InsistentDialog caloricNeed = [&] {
        needRefused = needRefused || !dialogs.caloricNeed();
        return !needRefused;
    };
    LoadIntakeRangeAtStart(settings, state, caloricNeed, dialogs.intakePreference);
    state.dailyRequirement = RequirementsFromSettings(settings, caloricNeed);
    while (!IsSettingGiven(settings, settings::kExpenditureWeight)) {
        if (!dialogs.caloricExpenditure())
            break;
    }
}

} // namespace mw
