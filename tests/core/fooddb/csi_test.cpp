/*
 * Checks the index computed from a food's saturated fat and cholesterol, first as a bare formula,
 * then for a serving or an entered amount, and last the stored setting that goes with it. A
 * missing figure has to reach the caller as no value, which stays distinct from an index of 0.
 * Personal foods are put in place by a scope object, so the lookups must run while it lives.
 */
#include "core/fooddb/csi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"
#include "core/settings/settings_store.h"
#include "user_food_fixture.h"

namespace mw {
namespace {

TEST(Csi, WeighsSaturatedFatAndCholesterol)
{
    EXPECT_DOUBLE_EQ(CholesterolSaturatedFatIndex(10.0, 100.0), 15.1);
    EXPECT_DOUBLE_EQ(CholesterolSaturatedFatIndex(0.0, 20.0), 1.0);
    EXPECT_DOUBLE_EQ(CholesterolSaturatedFatIndex(2.0, 0.0), 2.02);
}

TEST(Csi, OfAServingAndOfAnEntryScaledByTheServingWeight)
{
    // Blue cheese: 5.293 g and 21.26 mg in the table's 28 g serving.
    const double serving = 1.01 * 5.293 + 0.05 * 21.26;
    // The weighing gives 5.34593 + 1.063 = 6.40893 for the serving. Other amounts scale it by
    // amount / 28, so 7 g is a quarter of it.
    EXPECT_DOUBLE_EQ(ServingCsi(73).value(), serving);
    EXPECT_DOUBLE_EQ(GetFoodCsi(73, 0).value(), serving); // amount 0 is one serving
    EXPECT_DOUBLE_EQ(GetFoodCsi(73, 28).value(), serving);
    EXPECT_DOUBLE_EQ(GetFoodCsi(73, 56).value(), 2 * serving);
    EXPECT_DOUBLE_EQ(GetFoodCsi(73, 7).value(), serving / 4);
    EXPECT_DOUBLE_EQ(GetFoodCsi(73, 65535).value(), serving * 65535 / 28);
    // A food with neither has an index of 0, not none.
    EXPECT_EQ(GetFoodCsi(48, 0), 0.0);
}

TEST(Csi, NoneWhereEitherFigureIsMissing)
{
    for (const FoodIndex lacking : {FoodIndex{406}, FoodIndex{14}, FoodIndex{519}}) {
        SCOPED_TRACE(lacking);
        EXPECT_EQ(ServingCsi(lacking), std::nullopt);
        EXPECT_EQ(GetFoodCsi(lacking, 100), std::nullopt);
    }
}

using PersonalCsi = testing::UserFoodFolder;

TEST_F(PersonalCsi, NoneForPersonalAndDeletedFoods)
{
    const CUserFoodFile file(Write("\"Butter, homemade\",14,100,0,0,11\n"));
    const PersonalFoodSourceScope scope(&file);
    // If the record failed to load, 961 would count as a deleted food and the personal case would
    // go untested.
    ASSERT_TRUE(IsPersonalFood(961));
    for (const FoodIndex other : {FoodIndex{961}, FoodIndex{962}, FoodIndex{65535}}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(ServingCsi(other), std::nullopt);
        EXPECT_EQ(GetFoodCsi(other, 0), std::nullopt);
        EXPECT_EQ(GetFoodCsi(other, 14), std::nullopt);
    }
}

TEST(ShowCsiSetting, DefaultsToOneAndReadsWhatIsStoredUnchanged)
{
    const auto path = std::filesystem::path(std::getenv("MEALWRIGHT_SETTINGS"));
    // A value left in the file would hide the default.
    std::filesystem::remove(path);
    const CSettingsFile settings(path);
    EXPECT_EQ(ReadShowCsiSetting(settings), 1);
    // 7 and -3 show that the number is neither narrowed to a flag nor clamped.
    for (const std::int16_t stored : {std::int16_t{0}, std::int16_t{1}, std::int16_t{7}, std::int16_t{-3}}) {
        ASSERT_TRUE(WriteShowCsiSetting(settings, stored).ok());
        EXPECT_EQ(ReadShowCsiSetting(settings), stored);
        // 99 is none of the stored values, so a match proves that the number came from this
        // section and key and not from the fallback.
        EXPECT_EQ(ReadSettingInt(settings, "Options", "Show CSI", 99), stored);
    }
    std::filesystem::remove(path);
}

} // namespace
} // namespace mw
