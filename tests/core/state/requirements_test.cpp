/*
 * Tests how the caloric need inputs become the daily requirement. The dialog's inputs are loaded
 * within limits and stored in the settings file; the requirements are then computed from the
 * stored values and kept in AppState. When age or ideal weight is missing, a callback stands in
 * for the dialog and is called until the values are stored. Storing sets `requirementsChanged`,
 * and the refresh uses that flag to decide whether to compute again, then clears it.
 */
#include "core/state/requirements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/calculators/caloric_need.h"
#include "core/settings/settings_keys.h"
#include "state_fixture.h"

namespace mw {
namespace {

using Requirements = StateTest;

TEST_F(Requirements, DialogOpensAtItsDefaultsWithNothingStored)
{
    EXPECT_EQ(LoadCaloricNeedInputs(Settings()), (CaloricNeedInputs{40, 180, 5}));
}

// The ranges are 20 to 65 for the age, 100 to 300 for the weight and 1 to 10 for the activity. An
// age of 19 therefore opens as 20 and one of 66 as 65, while 33, 150 and 7 pass unchanged.
TEST_F(Requirements, DialogHoldsStoredInputsToItsRanges)
{
    struct Case
    {
        const char* age;
        const char* weight;
        const char* activity;
        CaloricNeedInputs shown;
    };
    // A stored -1 is 65535 to the unsigned inputs: above the range, not below it.
    for (const Case& c : {Case{"19", "99", "0", {20, 100, 1}}, Case{"66", "301", "11", {65, 300, 10}},
                          Case{"-1", "-1", "-1", {65, 300, 10}}, Case{"33", "150", "7", {33, 150, 7}}}) {
        Store(settings::kCaloricNeed, settings::kAge, c.age);
        Store(settings::kCaloricNeed, settings::kWeight, c.weight);
        Store(settings::kCaloricNeed, settings::kActivity, c.activity);
        EXPECT_EQ(LoadCaloricNeedInputs(Settings()), c.shown)
            << c.age << " " << c.weight << " " << c.activity;
    }
}

TEST_F(Requirements, ConfirmingStoresFourKeysInOrderAndFlagsTheChange)
{
    ASSERT_TRUE(StoreCaloricNeedInputs(Settings(), State(), {25, 180, 5}).ok());
    EXPECT_TRUE(State().requirementsChanged);
    std::ifstream file(Settings().path());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The one weight entered is written twice, as "Weight" and as "Ideal Weight". The dialog reads
    // the first and the requirements are computed from the second, so both must be written.
    EXPECT_EQ(text, "[Caloric Need]\nAge=25\nWeight=180\nIdeal Weight=180\nActivity=5\n");
    EXPECT_EQ(StoredRequirements(Settings()), ComputeRequirements({25, 180, ActivityLevel{5}}));
}

TEST_F(Requirements, RefusedWriteLeavesTheFlagAndSaysWhy)
{
    // A directory at the settings path makes the write fail. The flag may be set only after a
    // successful store, or a later refresh would compute from inputs that were not saved.
    std::filesystem::create_directory(Settings().path());
    const Status stored = StoreCaloricNeedInputs(Settings(), State(), {40, 180, 5});
    ASSERT_FALSE(stored.ok());
    EXPECT_EQ(stored.error().kind, ErrorKind::WriteError);
    EXPECT_NE(stored.error().message.find("it is not a regular file"), std::string::npos)
        << stored.error().message;
    EXPECT_FALSE(State().requirementsChanged);
    std::filesystem::remove(Settings().path());
}

TEST_F(Requirements, NeedTheDialogUntilAgeAndIdealWeightAreStored)
{
    EXPECT_EQ(StoredRequirements(Settings()), std::nullopt);
    // "Weight" is what the dialog shows; only "Ideal Weight" counts here.
    Store(settings::kCaloricNeed, settings::kAge, "40");
    Store(settings::kCaloricNeed, settings::kWeight, "180");
    EXPECT_EQ(StoredRequirements(Settings()), std::nullopt);
    // Zero counts as missing, for the ideal weight here and for the age below, even though the key
    // exists.
    Store(settings::kCaloricNeed, settings::kIdealWeight, "0");
    EXPECT_EQ(StoredRequirements(Settings()), std::nullopt);
    Store(settings::kCaloricNeed, settings::kIdealWeight, "180");
    Store(settings::kCaloricNeed, settings::kAge, "0");
    EXPECT_EQ(StoredRequirements(Settings()), std::nullopt);
}

// The age 18 and the weight 350 lie outside the dialog's ranges but go into the computation as
// stored. Only the activity is held to 1 to 10: 0 becomes 1 and 12 becomes 10.
TEST_F(Requirements, StoredInputsAreUsedUnclampedButTheActivityLevel)
{
    Store(settings::kCaloricNeed, settings::kAge, "18");
    Store(settings::kCaloricNeed, settings::kIdealWeight, "350");
    Store(settings::kCaloricNeed, settings::kActivity, "10");
    EXPECT_EQ(StoredRequirements(Settings()), ComputeRequirements({18, 350, ActivityLevel{10}}));
    Store(settings::kCaloricNeed, settings::kActivity, "0");
    EXPECT_EQ(StoredRequirements(Settings()), ComputeRequirements({18, 350, ActivityLevel{1}}));
    Store(settings::kCaloricNeed, settings::kActivity, "12");
    EXPECT_EQ(StoredRequirements(Settings()), ComputeRequirements({18, 350, ActivityLevel{10}}));
    // An empty "Activity" reads 0 as well.
    ASSERT_TRUE(Settings().WriteText(settings::kCaloricNeed, settings::kActivity, "").ok());
    EXPECT_EQ(StoredRequirements(Settings()), ComputeRequirements({18, 350, ActivityLevel{1}}));
}

TEST_F(Requirements, CancelledDialogComesBackUntilItIsConfirmed)
{
    int shown = 0;
    // The callback returns true for a cancel as well as for a successful store. What ends the
    // asking is that the values can be read from the file, here after the third call.
    const CNutrients requirements = RequirementsFromSettings(Settings(), [&] {
        ++shown;
        // Two cancels, then OK with what the dialog opened at.
        return shown < 3 ||
               StoreCaloricNeedInputs(Settings(), State(), LoadCaloricNeedInputs(Settings())).ok();
    });
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(requirements, CNutrients(1, 2649, 65, 331, 88));

    // With the inputs stored, the callback must not run, so `shown` stays at 3. If it did run,
    // returning true without storing would only bring the dialog back.
    EXPECT_EQ(RequirementsFromSettings(Settings(),
                                       [&] {
                                           ++shown;
                                           return true;
                                       }),
              requirements);
    EXPECT_EQ(shown, 3);
}

TEST_F(Requirements, RefreshRecomputesOnlyAfterAChangeAndClearsTheFlag)
{
    // Returning false ends the asking, so an unexpected call is reported as a failure instead of
    // being repeated without end.
    const auto noDialog = [] {
        ADD_FAILURE() << "the requirements are stored";
        return false;
    };
    ASSERT_TRUE(StoreCaloricNeedInputs(Settings(), State(), {25, 180, 5}).ok());
    // A row that does not come from the stored inputs shows whether the refresh computed anything.
    // The flag has to be cleared by hand, since the store just set it.
    State().dailyRequirement = CNutrients(1, 2, 3, 4, 5);
    State().requirementsChanged = false;
    EXPECT_FALSE(RefreshDailyRequirement(Settings(), State(), noDialog));
    EXPECT_EQ(State().dailyRequirement, CNutrients(1, 2, 3, 4, 5));

    State().requirementsChanged = true;
    EXPECT_TRUE(RefreshDailyRequirement(Settings(), State(), noDialog));
    EXPECT_EQ(State().dailyRequirement, ComputeRequirements({25, 180, ActivityLevel{5}}));
    EXPECT_FALSE(State().requirementsChanged);
}

// The callback's own store sets the flag again during the refresh. It can only end up false if the
// refresh clears it after the dialog, not before.
TEST_F(Requirements, RefreshAsksForTheCaloricNeedWhenItIsGoneAndStillClearsTheFlag)
{
    State().requirementsChanged = true;
    int shown = 0;
    EXPECT_TRUE(RefreshDailyRequirement(Settings(), State(), [&] {
        ++shown;
        return StoreCaloricNeedInputs(Settings(), State(), {30, 200, 3}).ok();
    }));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(State().dailyRequirement, ComputeRequirements({30, 200, ActivityLevel{3}}));
    EXPECT_FALSE(State().requirementsChanged);
}

} // namespace
} // namespace mw
