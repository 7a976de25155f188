/*
 * Checks how a food index and an amount in grams become texts, nutrients, weights and serving
 * counts. The arithmetic is tried first on records written here, then through the lookups by
 * index, which read built-in foods from the table and later indexes from the personal source in
 * scope. Personal indexes start at 961, right after the last built-in food, and one beyond the
 * records counts as deleted. In the lookups an amount of 0 stands for one serving in the nutrients
 * and the entry weight, but for none in the serving count.
 */
#include "core/fooddb/food_lookup.h"

#include <gtest/gtest.h>

#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"
#include "user_food_fixture.h"

namespace mw {
namespace {

// The fields are weight, energy, protein, carbohydrate and fat, and the last four are the values
// of one serving of that weight.
constexpr NutrientRecord kLightBeer{355, 95, 1, 5, 0};
constexpr NutrientRecord kFriedEgg{46, 90, 6, 1, 7};
constexpr NutrientRecord kZeroRow{0, 0, 0, 0, 0};

TEST(BuiltinArithmetic, MultipliesBeforeDividingAndTruncates)
{
    EXPECT_EQ(NutrientsForGrams(kLightBeer, 355), CNutrients(355, 95, 1, 5, 0));
    // 95 x 100 / 355 = 26.76 gives 26, and 5 x 100 / 355 = 1.4 gives 1. Dividing first would turn
    // 95 / 355 into 0 and lose the energy altogether.
    EXPECT_EQ(NutrientsForGrams(kLightBeer, 100), CNutrients(100, 26, 0, 1, 0));
    EXPECT_EQ(NutrientsForGrams(kFriedEgg, 100), CNutrients(100, 195, 13, 2, 15));
    EXPECT_EQ(NutrientsForGrams(kFriedEgg, 10), CNutrients(10, 19, 1, 0, 1));
    // The largest amount times the largest value still fits in 32 bits.
    EXPECT_EQ(NutrientsForGrams({1, 6175, 74, 783, 328}, 65535).Energy(), 6175 * 65535);
}

TEST(BuiltinArithmetic, ZeroWeightRowNeverDivides)
{
    for (const std::uint16_t amount : {0, 1, 250, 65535}) {
        // The amount asked for is kept as the weight, although there is nothing to scale by it.
        EXPECT_EQ(NutrientsForGrams(kZeroRow, amount), CNutrients(amount, 0, 0, 0, 0));
        EXPECT_EQ(ServingsForAmount(kZeroRow, amount), 0.0);
        EXPECT_EQ(PyramidForAmount({0, 0, 0, 0, 0, 0}, amount), CPyramidServings());
    }
}

TEST(BuiltinArithmetic, ServingsAndPyramidServings)
{
    const NutrientRecord cereal{28, 110, 4, 20, 2};
    EXPECT_EQ(ServingsForAmount(cereal, 56), 2.0);
    EXPECT_EQ(ServingsForAmount(cereal, 0), 0.0); // unlike the nutrients, 0 g is no serving

    // A figure is the grams that make one serving in its group, and 0 means the food does not
    // count there. The same 176 g is thus 176 / 176 = 1 in group 1 and 176 / 350 = 0.503 in group
    // 5.
    const CPyramidServings quiche = PyramidForAmount({0, 176, 0, 0, 0, 350}, 176);
    EXPECT_FLOAT_EQ(quiche[1], 1.0f);
    EXPECT_FLOAT_EQ(quiche[5], 176.0f / 350.0f);
    for (const int g : {0, 2, 3, 4})
        EXPECT_EQ(quiche[g], 0.0f);
}

TEST(BuiltinLookups, DeletedFoodsReadTheFailureText)
{
    const PersonalFoodSourceScope none(nullptr);
    EXPECT_EQ(GetFoodText(961), "9999;Food has been deleted from personal database!");
    EXPECT_EQ(GetFoodText(65535), "9999;Food has been deleted from personal database!");
}

TEST(BuiltinLookups, EveryFoodBelongsToTheGroupWhoseRangeHoldsIt)
{
    EXPECT_EQ(FoodGroupOf(0), 0);
    EXPECT_EQ(FoodGroupOf(98), 2); // Swiss cheese closes CHEESE
    EXPECT_EQ(FoodGroupOf(99), 3);
    EXPECT_EQ(FoodGroupOf(960), 29);
    EXPECT_EQ(FoodGroupOf(961), -1);
    // A group must start where the one before it ended, so a gap or an overlap fails at the group
    // that causes it, and the final sum proves that no food is left over.
    int next = 0;
    for (const FoodGroup& g : FoodGroupTable()) {
        EXPECT_EQ(g.first, next);
        next += g.count;
    }
    EXPECT_EQ(next, kBuiltinFoodCount);
}

// These read rows of the compiled-in table that are fixed.
TEST(BuiltinTableRows, NutrientServingAndPyramidLookupsOfFixedRows)
{
    EXPECT_EQ(GetFoodText(164), "164;Eggs, cooked, fried[1 egg");
    EXPECT_EQ(GetFoodNutrients(42, 0), CNutrients(355, 95, 1, 5, 0));
    EXPECT_EQ(GetFoodNutrients(42, 100), CNutrients(100, 26, 0, 1, 0));
    EXPECT_EQ(GetFoodNutrients(164, 10), CNutrients(10, 19, 1, 0, 1));
    EXPECT_EQ(GetFoodNutrients(860, 30), CNutrients(30, 0, 0, 0, 0));
    EXPECT_EQ(EntryGrams(42, 0), 355);
    EXPECT_EQ(EntryGrams(42, 7), 7);
    EXPECT_EQ(EntryGrams(860, 0), 0); // the row without a serving
    EXPECT_EQ(GetServingCount(860, 30), 0.0);
    EXPECT_EQ(GetServingCount(5, 56), 2.0);
    const CPyramidServings quiche = GetPyramidServings(665, 176);
    EXPECT_FLOAT_EQ(quiche[1], 1.0f);
    EXPECT_NEAR(quiche[5], 0.503f, 0.001f);
}

using PersonalLookups = testing::UserFoodFolder;

TEST_F(PersonalLookups, ScaleTheRecordAndTreatIndexesBeyondTheCountAsDeleted)
{
    // After the name come weight, energy, protein, carbohydrate, fat and an optional pyramid group
    // counted from 1, so the closing 6 of the first record is read back at position 5.
    const CUserFoodFile file(Write("\"Granola\",0,471,10,64,20,6\n"
                                   "\"Smoothie\",300,190,3,40,1\n"
                                   "\"Trail mix\",30,140,4,13,9,1\n"));
    const PersonalFoodSourceScope scope(&file);

    EXPECT_EQ(GetFoodText(963), "963;Trail mix");
    EXPECT_EQ(GetFoodText(964), "9999;Food has been deleted from personal database!");
    EXPECT_EQ(GetFoodText(9999), "9999;Food has been deleted from personal database!");
    EXPECT_TRUE(IsPersonalFood(963));
    EXPECT_FALSE(IsPersonalFood(964));

    // A weight of 0 reads as 100 g, so the values are per 100 g.
    EXPECT_EQ(GetFoodNutrients(961, 0), CNutrients(100, 471, 10, 64, 20));
    EXPECT_EQ(GetFoodNutrients(963, 0), CNutrients(30, 140, 4, 13, 9));
    EXPECT_EQ(GetFoodNutrients(963, 10), CNutrients(10, 46, 1, 4, 3)); // 140 x 10 / 30 = 46.67
    EXPECT_EQ(EntryGrams(961, 0), 100);
    EXPECT_EQ(EntryGrams(963, 0), 30);
    EXPECT_EQ(EntryGrams(963, 45), 45);
    EXPECT_EQ(GetServingCount(963, 45), 1.5);
    EXPECT_EQ(GetServingCount(963, 0), 0.0);

    const CPyramidServings granola = GetPyramidServings(961, 50);
    EXPECT_FLOAT_EQ(granola[5], 0.5f);
    EXPECT_EQ(GetPyramidServings(962, 300), CPyramidServings()); // no group given
    EXPECT_FLOAT_EQ(GetPyramidServings(963, 60)[0], 2.0f);

    for (const FoodIndex gone : {FoodIndex{964}, FoodIndex{9999}, FoodIndex{65535}}) {
        // The amount is ignored here: a deleted food has a fixed weight of 1 g and no nutrients,
        // whereas EntryGrams below keeps an amount that was given.
        EXPECT_EQ(GetFoodNutrients(gone, 0), CNutrients(1, 0, 0, 0, 0));
        EXPECT_EQ(GetFoodNutrients(gone, 500), CNutrients(1, 0, 0, 0, 0));
        EXPECT_EQ(EntryGrams(gone, 0), 1); // as much as its nutrients weigh
        EXPECT_EQ(EntryGrams(gone, 500), 500);
        EXPECT_EQ(GetServingCount(gone, 500), 1.0);
        EXPECT_EQ(GetPyramidServings(gone, 500), CPyramidServings());
    }
}

TEST_F(PersonalLookups, AbsentFileMakesEveryPersonalIndexDeleted)
{
    // Nothing was written to this path, so a source is in scope but has no file behind it.
    const CUserFoodFile file(Dir() / "userfood.txt");
    const PersonalFoodSourceScope scope(&file);
    EXPECT_FALSE(HasPersonalFoodDatabase());
    EXPECT_EQ(GetFoodText(961), "9999;Food has been deleted from personal database!");
    EXPECT_EQ(GetFoodNutrients(961, 0), CNutrients(1, 0, 0, 0, 0));
}

} // namespace
} // namespace mw
