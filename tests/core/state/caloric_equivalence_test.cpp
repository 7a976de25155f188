#include "core/state/caloric_equivalence.h"

#include <gtest/gtest.h>

#include <filesystem>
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
    StoreWeightAndFavourite("200", std::to_string(kWalkingAsphalt));
    SetSelectedEnergy(110);
    EXPECT_EQ(CaloricEquivalenceLine(Settings()),
              "Caloric equivalence: 15 minutes of Walking, normal pace, asphalt road");

    StoreWeightAndFavourite("300", std::to_string(kAxChoppingFast));
    SetSelectedEnergy(500);
    EXPECT_EQ(CaloricEquivalenceLine(Settings()), "Caloric equivalence: 12 minutes of Ax chopping, fast");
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
        ResetSharedState();
        std::filesystem::remove(Settings().path());
        Store(settings::kCalExp, settings::kFavoriteActivity, std::to_string(kWalkingAsphalt));
        if (c.weight != nullptr)
            Store(settings::kCalExp, settings::kCurrentWeight, c.weight);
        SetSelectedEnergy(c.energy);
        EXPECT_EQ(CaloricEquivalenceLine(Settings()), "") << c.name;
    }
}

TEST_F(CaloricEquivalence, HintWithoutAValidFavourite)
{
    SetSelectedEnergy(110);
    for (const char* favourite : {"-1", "130", "500"}) {
        StoreWeightAndFavourite("200", favourite);
        EXPECT_EQ(CaloricEquivalenceLine(Settings()), kFavoriteHint) << favourite;
    }
    std::filesystem::remove(Settings().path());
    Store(settings::kCalExp, settings::kCurrentWeight, "200");
    EXPECT_EQ(CaloricEquivalenceLine(Settings()), kFavoriteHint) << "no favourite stored";
}

} // namespace
} // namespace mw
