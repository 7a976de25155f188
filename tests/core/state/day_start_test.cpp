/*
 * Plays the start of a run with scripted dialogs and checks which of them open, in what order, and
 * what ends up in AppState. A dialog here is a callback that adds its letter to a string and then
 * either acts as cancelled or stores fixed inputs through the same functions the program uses. The
 * start reads those inputs back from the settings file, so a dialog that stored nothing is opened
 * again.
 */
#include "core/state/day_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "core/calculators/caloric_need.h"
#include "core/settings/settings_keys.h"
#include "core/state/caloric_equivalence.h"
#include "core/state/intake_preference.h"
#include "state_fixture.h"

namespace mw {
namespace {

using DayStart = StateTest;

// Dialogs that note each opening in `shown` and confirm, as a user pressing OK would, from the
// `confirmAt`-th opening of their kind on; before that they are cancelled.
DayStartDialogs Dialogs(const CSettingsFile& settings, AppState& run, std::string& shown, int confirmAt)
{
    // The lambdas below capture by copy. Through a pointer they reach the caller's AppState
    // instead of a copy of it.
    AppState* state = &run;
    auto opened = [&shown, confirmAt](char kind) {
        shown += kind;
        // The count includes the letter just added: with `confirmAt` 2, the first opening compares
        // 1 >= 2 and is cancelled.
        return static_cast<int>(std::count(shown.begin(), shown.end(), kind)) >= confirmAt;
    };
    return {
        .caloricNeed =
            [=] {
                // A cancel returns true, which leads to another opening. False comes back only
                // when the store fails, and it ends the asking.
                return !opened('C') || StoreCaloricNeedInputs(settings, *state, {30, 150, 3}).ok();
            },
        .intakePreference =
            [=] {
                return !opened('I') ||
                       StoreIntakePreference(settings, *state, {{1800, 45, 250, 33}, {2200, 60, 375, 66}})
                           .ok();
            },
        .caloricExpenditure = [=] { return !opened('E') || StoreCalExpInputs(settings, *state, {}).ok(); },
    };
}

TEST_F(DayStart, FirstStartAsksUntilEachDialogIsConfirmedThenSharesTheResults)
{
    std::string shown;
    PrepareDayStart(Settings(), State(), Dialogs(Settings(), State(), shown, 2));
    EXPECT_EQ(shown, "CCIIEE");
    EXPECT_EQ(State().dailyRequirement, ComputeRequirements({30, 150, ActivityLevel{3}}));
    EXPECT_EQ(State().intakeLow, CNutrients(0, 1800, 45, 250, 33));
    EXPECT_EQ(State().intakeHigh, CNutrients(0, 2200, 60, 375, 66));

    // A later start finds everything stored and asks nothing.
    std::string again;
    PrepareDayStart(Settings(), State(), Dialogs(Settings(), State(), again, 1));
    EXPECT_EQ(again, "");
}

// The age alone keeps the caloric need dialog from opening ahead of the preference. The
// requirements also need the ideal weight, so it opens after all, once the preference is stored.
TEST_F(DayStart, StoredAgeWithoutIdealWeightAsksForTheCaloricNeedAfterThePreference)
{
    Store(settings::kCaloricNeed, settings::kAge, "50");
    std::string shown;
    PrepareDayStart(Settings(), State(), Dialogs(Settings(), State(), shown, 1));
    EXPECT_EQ(shown, "ICE");
}

TEST_F(DayStart, FileThatRefusesWritesAsksOnceEachAndGoesOnWithTheDefaults)
{
    // Text in UTF-16 is read but never rewritten.
    std::ofstream(Settings().path(), std::ios::binary) << std::string("\xFF\xFE", 2);
    std::string shown;
    PrepareDayStart(Settings(), State(), Dialogs(Settings(), State(), shown, 1));
    EXPECT_EQ(shown, "CIE");
    // These are the inputs the caloric need dialog opens with when nothing is stored. The range
    // falls back to 1 and 9999.
    EXPECT_EQ(State().dailyRequirement, ComputeRequirements({40, 180, ActivityLevel{5}}));
    EXPECT_EQ(State().intakeLow, CNutrients(0, 1, 1, 1, 1));
    EXPECT_EQ(State().intakeHigh, CNutrients(0, 9999, 9999, 9999, 9999));
}

} // namespace
} // namespace mw
