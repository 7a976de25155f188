/*
 * Searches a day's meals for the entry highest or lowest in one nutrient and checks which position
 * comes back. A DayFind keeps its direction and lastFoundMeal between calls, so repeated calls on
 * one object move on through meals that tie for the extreme, and the expected results depend on
 * the order of those calls. The fixture installs four in-memory foods as the lookups' source, with
 * figures that fix their ranking in advance. The popup's texts and its enabling rule are checked
 * separately, without foods.
 */
#include "core/document/day_find.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/strings/string_table.h"
#include "fake_personal_foods.h"

namespace mw {

// GoogleTest finds this by argument-dependent lookup in the namespace of DayPosition, so it has to
// stay outside the unnamed namespace below. A failed comparison then names the meal and the entry
// index.
void PrintTo(const DayPosition& p, std::ostream* os)
{
    *os << MealSlotName(p.meal) << " #" << p.entry;
}

namespace {

// One food per nutrient rich in it, and a plain one: 1 kcal per gram and nothing else.
constexpr FoodIndex kPlain = 961;
constexpr FoodIndex kLean = 962;  // protein
constexpr FoodIndex kSweet = 963; // carbohydrate
constexpr FoodIndex kOily = 964;  // fat

class DayFindTest : public ::testing::Test
{
protected:
    // The figures are grams per serving, kcal, protein, carbohydrate and fat. Each serving weighs
    // 100 g, so an entry of 100 g has exactly the figures written here.
    FakePersonalFoods m_foods{{
        {"Plain", CNutrients(100, 100, 0, 0, 0), std::nullopt},
        {"Lean", CNutrients(100, 50, 40, 0, 1), std::nullopt},
        {"Sweet", CNutrients(100, 60, 0, 50, 0), std::nullopt},
        {"Oily", CNutrients(100, 90, 0, 0, 30), std::nullopt},
    }};
    // Declared after m_foods because it takes its address: members are built in this order and
    // destroyed in reverse, so the foods outlive the scope that points to them.
    const PersonalFoodSourceScope m_scope{&m_foods};
};

DayPosition At(MealSlot meal, std::size_t entry)
{
    return {meal, entry};
}

TEST_F(DayFindTest, RepeatsStepThroughTheMealsOfEqualValues)
{
    // 300 kcal at breakfast and at dinner; the lowest, 50 kcal, at breakfast and in the evening.
    CDay day;
    day.Meal(MealSlot::Breakfast).Append(CFood(kPlain, 300));
    day.Meal(MealSlot::Breakfast).Append(CFood(kPlain, 50));
    day.Meal(MealSlot::Lunch).Append(CFood(kPlain, 200));
    day.Meal(MealSlot::Dinner).Append(CFood(kPlain, 300));
    day.Meal(MealSlot::EveningSnack).Append(CFood(kPlain, 50));

    DayFind find;
    find.SetDirection(true);
    for (const DayPosition expected :
         {At(MealSlot::Breakfast, 0), At(MealSlot::Dinner, 0), At(MealSlot::Breakfast, 0)}) {
        const Result<DayPosition> found = find.Find(day, FindNutrient::Energy);
        ASSERT_TRUE(found) << found.error().message;
        EXPECT_EQ(*found, expected);
        EXPECT_EQ(find.lastFoundMeal, static_cast<int>(expected.meal));
    }
    // The loop ended on breakfast, so this call moves on to dinner and leaves a position that the
    // direction checks below can tell from a reset one.
    ASSERT_TRUE(find.Find(day, FindNutrient::Energy)); // dinner
    // The same direction again goes on from there, lowest starts again with breakfast.
    find.SetDirection(true);
    EXPECT_EQ(find.lastFoundMeal, static_cast<int>(MealSlot::Dinner));
    find.SetDirection(false);
    // Changing the direction drops the position. If dinner were kept, the lowest search would go
    // on behind it and give the evening's 50 kcal before breakfast's.
    EXPECT_EQ(find.lastFoundMeal, -1);
    EXPECT_EQ(*find.Find(day, FindNutrient::Energy), At(MealSlot::Breakfast, 1));
    EXPECT_EQ(*find.Find(day, FindNutrient::Energy), At(MealSlot::EveningSnack, 0));

    // A strictly better value is found wherever the search starts.
    day.Meal(MealSlot::MorningSnack).Append(CFood(kPlain, 10));
    EXPECT_EQ(*find.Find(day, FindNutrient::Energy), At(MealSlot::MorningSnack, 0));
}

TEST_F(DayFindTest, EachNutrientFindsItsOwnExtreme)
{
    CDay day;
    day.Meal(MealSlot::Lunch).Append(CFood(kPlain, 100));
    day.Meal(MealSlot::Lunch).Append(CFood(kLean, 100));
    day.Meal(MealSlot::Dinner).Append(CFood(kSweet, 100));
    day.Meal(MealSlot::Dinner).Append(CFood(kOily, 100));
    const struct
    {
        FindNutrient nutrient;
        bool highest;
        DayPosition found;
    } cases[] = {
        {FindNutrient::Energy, true, At(MealSlot::Lunch, 0)},
        {FindNutrient::Energy, false, At(MealSlot::Lunch, 1)},
        {FindNutrient::Protein, true, At(MealSlot::Lunch, 1)},
        {FindNutrient::Protein, false, At(MealSlot::Lunch, 0)}, // the first of three zeros
        {FindNutrient::Carbohydrate, true, At(MealSlot::Dinner, 0)},
        {FindNutrient::Fat, true, At(MealSlot::Dinner, 1)},
        {FindNutrient::Fat, false, At(MealSlot::Lunch, 0)},
    };
    for (const auto& c : cases) {
        // A new object per case, so that no position left by the case before can shift a tie such
        // as the three foods with 0 g of protein.
        DayFind find;
        find.SetDirection(c.highest);
        const Result<DayPosition> found = find.Find(day, c.nutrient);
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, c.found) << static_cast<int>(c.nutrient) << (c.highest ? " highest" : " lowest");
    }
}

// With a single entry a repeat has no other meal to move on to, so the search must wrap round from
// index 5, the last meal, to the same entry instead of running past the end or finding nothing.
TEST_F(DayFindTest, OnlyTheLastMealHoldsEntries)
{
    CDay day;
    day.Meal(MealSlot::EveningSnack).Append(CFood(kSweet, 80));
    DayFind find;
    EXPECT_EQ(*find.Find(day, FindNutrient::Fat), At(MealSlot::EveningSnack, 0));
    EXPECT_EQ(find.lastFoundMeal, 5);
    EXPECT_EQ(*find.Find(day, FindNutrient::Fat), At(MealSlot::EveningSnack, 0));
}

TEST_F(DayFindTest, DayWithoutEntriesFindsNothing)
{
    DayFind find;
    find.SetDirection(true);
    // Set to a value other than -1, so that a failed search which reset or moved the position
    // would show up in the last check.
    find.lastFoundMeal = 3;
    const Result<DayPosition> found = find.Find(CDay{}, FindNutrient::Protein);
    ASSERT_FALSE(found);
    EXPECT_EQ(found.error().kind, ErrorKind::NothingToEdit);
    EXPECT_EQ(found.error().message, "There is no food in this file!");
    EXPECT_EQ(find.lastFoundMeal, 3);
}

TEST(DayFindPopup, TitleItemsAndEnabling)
{
    EXPECT_EQ(LoadString(FindPopupTitleStringId(false)), "Find food lowest in:");
    EXPECT_EQ(LoadString(FindPopupTitleStringId(true)), "Find food highest in:");
    std::string items;
    for (const FindNutrient n : kFindNutrients)
        items += std::string(LoadString(FindPopupItemStringId(n))) + '|';
    EXPECT_EQ(items, "Energy|Protein|Carbohydrate|Total Fat|");

    // The weight alone decides: 0 g disables the command even with 100 kcal present, and 1 g
    // enables it with every other figure at zero.
    EXPECT_FALSE(IsFindEnabled(CNutrients{}));
    EXPECT_FALSE(IsFindEnabled(CNutrients(0, 100, 1, 1, 1)));
    EXPECT_TRUE(IsFindEnabled(CNutrients(1, 0, 0, 0, 0)));
}

} // namespace
} // namespace mw
