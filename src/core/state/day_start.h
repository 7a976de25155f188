#pragma once

#include "core/settings/settings_file.h"
#include "core/state/requirements.h"

namespace mw {

struct AppState;

// The dialogs a day view insists on as it starts, each run until what it asks for is stored.
struct DayStartDialogs final
{
    InsistentDialog caloricNeed;
    InsistentDialog intakePreference;
    InsistentDialog caloricExpenditure;
};

// What every day view does as it starts, in this order: loads the run's preferred intake range
// (asking for the age and the preference while they are missing), sets its daily
// requirement (asking for the caloric need while it is missing), then runs the caloric
// expenditure dialog while "CalExp" "Current Weight" is not stored.
void PrepareDayStart(const CSettingsFile& settings, AppState& state, const DayStartDialogs& dialogs);

} // namespace mw
