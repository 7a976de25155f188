/*
 * Tests how a stored weight, a stored favourite activity and the energy selected in AppState
 * become one line of text, and how the inputs behind it are loaded and stored. Weight and
 * favourite travel through the settings file, the energy through AppState, so a case has to
 * prepare both sides before it asks for the line. The expected results are the full sentence, a
 * blank line or the hint to pick a favourite. The storing tests also watch `requirementsChanged`,
 * which is set by a successful store.
 */
#include "core/state/caloric_equivalence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/settings/settings_keys.h"
#include "state_fixture.h"

namespace mw {
namespace {

constexpr int kWalkingAsphalt = 119; // factor 40
constexpr int kAxChoppingFast = 3;   // factor 148
const std::string kFavoriteHint = "Please select your favorite exercise from Caloric Expenditure Dialog.";

class CaloricEquivalence : public StateTest
{
protected:
    void StoreWeightAndFavourite(const char* weight, const std::string& favourite) const
    {
        Store(settings::kCalExp, settings::kCurrentWeight, weight);
        Store(settings::kCalExp, settings::kFavoriteActivity, favourite);
    }
};

TEST_F(CaloricEquivalence, MinutesOfTheFavouriteAtTheStoredWeight)
{
    // The minutes fall as the weight rises: 110 at weight 200 gives 15 minutes here, and the same
    // energy and activity at 150 gives 20 in the confirming test below.
    StoreWeightAndFavourite("200", std::to_string(kWalkingAsphalt));
    SetSelectedEnergy(State(), 110);
    EXPECT_EQ(CaloricEquivalenceLine(Settings(), State()),
              "Caloric equivalence: 15 minutes of Walking, normal pace, asphalt road");

    StoreWeightAndFavourite("300", std::to_string(kAxChoppingFast));
    SetSelectedEnergy(State(), 500);
    EXPECT_EQ(CaloricEquivalenceLine(Settings(), State()),
              "Caloric equivalence: 12 minutes of Ax chopping, fast");
}

TEST_F(CaloricEquivalence, BlankWithoutAnEntryOrAWeight)
{
    struct Case
    {
        const char* name;
        std::int32_t energy;
        const char* weight; // nullptr: not stored
    };
    for (const Case& c : {Case{"no entry", -1, "200"}, Case{"no weight", 110, nullptr},
                          Case{"weight -1", 110, "-1"}, Case{"weight 0", 110, "0"}}) {
        // State and file are both reset for each case. Without the removal, the weight "200" of
        // the first case would still be stored in the "no weight" case.
        State() = AppState{};
        std::filesystem::remove(Settings().path());
        // A valid favourite is stored in each case, so a blank result can only come from the
        // missing energy or weight, not from the activity.
        Store(settings::kCalExp, settings::kFavoriteActivity, std::to_string(kWalkingAsphalt));
        if (c.weight != nullptr)
            Store(settings::kCalExp, settings::kCurrentWeight, c.weight);
        SetSelectedEnergy(State(), c.energy);
        EXPECT_EQ(CaloricEquivalenceLine(Settings(), State()), "") << c.name;
    }
}

TEST_F(CaloricEquivalence, HintWithoutAValidFavourite)
{
    SetSelectedEnergy(State(), 110);
    // Valid rows run from 0 to 129, so 130 is the first one past the end.
    for (const char* favourite : {"-1", "130", "500"}) {
        StoreWeightAndFavourite("200", favourite);
        EXPECT_EQ(CaloricEquivalenceLine(Settings(), State()), kFavoriteHint) << favourite;
    }
    // The loop left "500" stored as the favourite. Removing the file makes the key truly absent,
    // which must give the same hint as a row out of range.
    std::filesystem::remove(Settings().path());
    Store(settings::kCalExp, settings::kCurrentWeight, "200");
    EXPECT_EQ(CaloricEquivalenceLine(Settings(), State()), kFavoriteHint) << "no favourite stored";
}

// The ranges are 100 to 300 for the weight, 10 to 180 for the minutes and 0 to 129 for the row. A
// weight of 99 opens as 100 and one of 301 as 300. The line above reads the same key differently:
// a stored weight of -1 leaves it blank, while the dialog shows 300.
TEST_F(CaloricEquivalence, DialogOpensWithStoredValuesHeldToItsRanges)
{
    EXPECT_EQ(LoadCalExpInputs(Settings()), (CalExpInputs{200, 45, 0})) << "nothing stored";
    struct Case
    {
        const char* weight;
        const char* minutes;
        const char* row;
        CalExpInputs shown;
    };
    // A stored -1 is 65535 to the unsigned inputs: above the range, not below it.
    for (const Case& c : {Case{"99", "9", "0", {100, 10, 0}}, Case{"301", "181", "500", {300, 180, 129}},
                          Case{"-1", "-1", "-1", {300, 180, 129}}, Case{"150", "60", "63", {150, 60, 63}}}) {
        Store(settings::kCalExp, settings::kCurrentWeight, c.weight);
        Store(settings::kCalExp, settings::kDuration, c.minutes);
        Store(settings::kCalExp, settings::kActivity, c.row);
        EXPECT_EQ(LoadCalExpInputs(Settings()), c.shown) << c.weight << " " << c.minutes << " " << c.row;
    }
}

TEST_F(CaloricEquivalence, ConfirmingStoresThreeKeysInOrderAndFlagsTheChange)
{
    // The row -1 reaches the file as given: limits are applied on loading, not on storing. The
    // favourite is a key of its own, written by a separate call.
    ASSERT_TRUE(StoreCalExpInputs(Settings(), State(), {150, 30, -1}).ok());
    EXPECT_TRUE(State().requirementsChanged);
    ASSERT_TRUE(StoreFavoriteActivity(Settings(), kWalkingAsphalt).ok());
    std::ifstream file(Settings().path());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[CalExp]\nCurrent Weight=150\nDuration=30\nActivity=-1\nFavorite Activity=119\n");
    SetSelectedEnergy(State(), 110);
    EXPECT_EQ(CaloricEquivalenceLine(Settings(), State()),
              "Caloric equivalence: 20 minutes of Walking, normal pace, asphalt road");
}

TEST_F(CaloricEquivalence, RefusedConfirmLeavesTheFlagAndSaysWhy)
{
    // A directory in the place of the settings file makes the writes fail. It has to exist before
    // the loop, because both stores run while the list is built, ahead of the first check.
    std::filesystem::create_directory(Settings().path());
    for (const Status& stored :
         {StoreCalExpInputs(Settings(), State(), {200, 45, 0}), StoreFavoriteActivity(Settings(), 3)}) {
        ASSERT_FALSE(stored.ok());
        EXPECT_EQ(stored.error().kind, ErrorKind::WriteError);
        EXPECT_NE(stored.error().message.find("it is not a regular file"), std::string::npos)
            << stored.error().message;
    }
    EXPECT_FALSE(State().requirementsChanged);
    std::filesystem::remove(Settings().path());
}

} // namespace
} // namespace mw
