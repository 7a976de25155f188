/*
 * Checks turning a meal into a single personal food. RecipeFromMeal adds up the meal's nutrients,
 * divides them by the servings, takes the weight from the cooked weight if one is given, and picks
 * the pyramid group with the most servings. Expected sums come either from the same lookups or
 * from made-up foods installed for the length of a scope.
 */
#include "core/document/recipe.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "core/document/day_totals.h"
#include "core/fooddb/food_lookup.h"
#include "fake_personal_foods.h"

namespace mw {
namespace {

constexpr FoodIndex kHam = 626;
constexpr FoodIndex kCheddar = 75;
constexpr FoodIndex kButter = 174;

CMeal Meal(std::initializer_list<CFood> entries)
{
    CMeal meal;
    for (const CFood& entry : entries)
        meal.Append(entry);
    return meal;
}

TEST(RecipeTest, OneServingHasTheSumsOfItsIngredients)
{
    // The ingredients weigh 70 + 30 + 10 = 110 g, the weight expected of the one serving.
    const CMeal meal = Meal({{kHam, 70}, {kCheddar, 30}, {kButter, 10}});
    CNutrients sum;
    for (const CFood& entry : meal)
        sum += GetFoodNutrients(entry.food, entry.amount);
    const auto food = RecipeFromMeal(meal, "Ham and cheese");
    ASSERT_TRUE(food) << food.error().message;
    EXPECT_EQ(food->name, "Ham and cheese");
    EXPECT_EQ(food->grams, 110);
    EXPECT_EQ(food->kcal, sum.Energy());
    EXPECT_EQ(food->protein, sum.Protein());
    EXPECT_EQ(food->carbohydrate, sum.Carbohydrate());
    EXPECT_EQ(food->fat, sum.Fat());
    // Ham counts in the meat group, and it is most of the meal's servings.
    const CPyramidServings pyramid = GetMealPyramidServings(meal);
    ASSERT_TRUE(food->group);
    // Group numbers in the food start at 1, while the servings are indexed from 0.
    const int group = *food->group - 1;
    for (int g = 0; g < kPyramidGroupCount; ++g)
        EXPECT_GE(pyramid[group], pyramid[g]) << g;
}

TEST(RecipeTest, ServingsAndTheCookedWeightDivideTheMeal)
{
    const FakePersonalFoods foods({{"Stew", CNutrients{1000, 1001, 50, 33, 7}, 2},
                                   {"Bread", CNutrients{1000, 10, 10, 10, 10}, 5},
                                   {"Pasta", CNutrients{1000, 10, 10, 10, 10}, 5}});
    // The scope is given a pointer, so the foods are declared first and outlive it.
    const PersonalFoodSourceScope scope(&foods);
    // The meal holds 1000 g of a food recorded per 1000 g, so the sums are the record's own
    // numbers. The cooked weight of 800 replaces the 1000.
    const auto stew = RecipeFromMeal(Meal({{kFirstPersonalFood, 1000}}), "Stew", 3, 800);
    ASSERT_TRUE(stew) << stew.error().message;
    // 800 / 3 = 266.7, 1001 / 3 = 333.7, 50 / 3 = 16.7, 33 / 3 = 11, 7 / 3 = 2.3.
    EXPECT_EQ(*stew, (PersonalFoodFields{"Stew", 267, 334, 17, 11, 2, 3}));

    // Two groups with as many servings: the lower group number.
    const auto tie =
        RecipeFromMeal(Meal({{kFirstPersonalFood + 1, 1000}, {kFirstPersonalFood, 1000}}), "Tie");
    ASSERT_TRUE(tie);
    // Bread stands first in the meal, yet the stew's lower group wins. The record holds 2 and the
    // recipe gives 3, as recipe groups start at 1.
    EXPECT_EQ(tie->group, 3);
    // A meal that counts in no group makes a food of none.
    const FakePersonalFoods plain({{"Water", CNutrients{100, 0, 0, 0, 0}, std::nullopt}});
    const PersonalFoodSourceScope plainScope(&plain);
    EXPECT_EQ(RecipeFromMeal(Meal({{kFirstPersonalFood, 100}}), "Water")->group, std::nullopt);
}

TEST(RecipeTest, RefusesWhatTheFileCannotHold)
{
    const CMeal meal = Meal({{kHam, 70}});
    EXPECT_FALSE(RecipeFromMeal(CMeal{}, "Nothing"));
    EXPECT_FALSE(RecipeFromMeal(meal, "Ham", 0));
    // 70 / 141 is 0.496, which rounds to 0 g.
    EXPECT_FALSE(RecipeFromMeal(meal, "Ham", 141)); // half a gram a serving would read as 100 g
    EXPECT_FALSE(RecipeFromMeal(meal, "Ham", 1, 0));
    // Together 131070 g, more than the 65535 a 16-bit weight can hold.
    EXPECT_FALSE(RecipeFromMeal(Meal({{kButter, 65535}, {kButter, 65535}}), "Butter"));
}

} // namespace
} // namespace mw
