/*
 * Checks the texts that fill the group selector, the meal selector and the meal list, and the
 * nutrients of a day's last entry. The two selectors give string ids, which LoadString turns into
 * words; the meal list gives items that hold a food index and its text. Personal foods, from index
 * 961 up, come from the source that a PersonalFoodSourceScope names, so the tests that use them
 * set up a scope before they ask for items.
 */
#include "core/dayview/day_view_lists.h"

#include <string>

#include <gtest/gtest.h>

#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"
#include "core/strings/string_table.h"
#include "../fooddb/user_food_fixture.h"

namespace mw {
namespace {

TEST(GroupSelector, ListsTheGroupsInEitherOrderAndMapsLinesBack)
{
    const auto normal = GroupSelectorLines(true);
    const auto reversed = GroupSelectorLines(false);
    EXPECT_EQ(LoadString(normal.front()), "BREAKFAST CEREALS");
    EXPECT_EQ(LoadString(reversed.front()), "MISCELLANEOUS ITEMS");
    EXPECT_EQ(LoadString(reversed.back()), "BREAKFAST CEREALS");
    // Every line names the group it stands for.
    for (bool order : {true, false}) {
        const auto lines = GroupSelectorLines(order);
        for (int line = 0; line < kFoodGroupCount; ++line)
            EXPECT_EQ(lines[static_cast<std::size_t>(line)],
                      kFoodGroupNameBase + FoodGroupOfSelectorLine(line, order))
                << line << (order ? " normal" : " reversed");
    }
    EXPECT_EQ(FoodGroupOfSelectorLine(3, false), 26);
    EXPECT_EQ(FoodGroupOfSelectorLine(-1, true), -1); // the selector has no selection
    EXPECT_EQ(FoodGroupOfSelectorLine(30, false), -1);
}

TEST(MealSelector, ListsTheSixMealsInSlotOrder)
{
    const auto lines = MealSelectorLines();
    EXPECT_EQ(LoadString(lines.front()), "BREAKFAST");
    EXPECT_EQ(LoadString(lines.back()), "SNACK - Evening");
}

class OnePersonalFood final : public PersonalFoodSource
{
public:
    bool IsAvailable() const override { return true; }
    std::uint16_t RecordCount() const override { return 1; }
    std::optional<PersonalFood> ReadRecord(std::uint16_t record) const override
    {
        // Record 0 is food 961; food 963 would be record 2, which this source does not have.
        if (record != 0)
            return std::nullopt;
        return PersonalFood{"Trail mix [bag", CNutrients(30, 140, 4, 13, 9), 1};
    }
};

TEST(MealListItems, ShowLabelsOfBuiltInFoodsOnlyAndKeepEachEntrysFood)
{
    const OnePersonalFood foods;
    const PersonalFoodSourceScope scope(&foods);
    CMeal meal;
    meal.Append({5, 28});
    meal.Append({961, 30});
    meal.Append({963, 10}); // beyond the personal records: gone
    // An amount of 0 makes no difference to the item: it must equal the one of the first entry.
    meal.Append({5, 0});
    const std::vector<ListItem> items = MealListItems(meal);
    ASSERT_EQ(items.size(), 4U);
    EXPECT_EQ(items[0], (ListItem{5, "5;Cheerios cereal [1 oz]"}));
    EXPECT_EQ(items[1], (ListItem{961, "961;Trail mix [bag"}));
    // The text of a lost food says 9999, but the item keeps the entry's own index, 963.
    EXPECT_EQ(items[2], (ListItem{963, "9999;Food has been deleted from personal database!"}));
    EXPECT_EQ(items[3], items[0]);
    EXPECT_TRUE(MealListItems(CMeal{}).empty());
}

using MealListItemsOfTheFile = testing::UserFoodFolder;

// The personal file's names are taken in place; the items are those made from each lookup.
TEST_F(MealListItemsOfTheFile, AreTheItemsOfEachEntrysFoodText)
{
    const CUserFoodFile file(
        Write("\"Goat cheese\",30,100,6,0,8,2\r\n\"No quote at the end,1\n\n\"Rye [slice\",30,80\n"));
    const PersonalFoodSourceScope scope(&file);
    CMeal meal;
    // Out of order and with 961 twice: item i must belong to entry i, whatever the order of the
    // file.
    for (const FoodIndex food : {964, 961, 5, 962, 963, 965, 961})
        meal.Append({food, 10});
    const std::vector<ListItem> items = MealListItems(meal);
    ASSERT_EQ(items.size(), meal.size());
    for (std::size_t i = 0; i < meal.size(); ++i)
        EXPECT_EQ(items[i], MakeListItem(meal[i].food)) << i;
    EXPECT_EQ(items[1].text, "961;Goat cheese");
    EXPECT_EQ(items[6].food, FoodIndex{961});
}

TEST(LastEntryNutrients, AreThoseOfTheLastEntryOfTheLastMealThatHasOne)
{
    CDay day;
    EXPECT_EQ(LastEntryNutrients(day), CNutrients{});
    day.Meal(MealSlot::Breakfast).Append({5, 28});
    day.Meal(MealSlot::Lunch).Append({5, 56});
    day.Meal(MealSlot::Lunch).Append({5, 0});
    EXPECT_EQ(LastEntryNutrients(day), GetFoodNutrients(5, 0));
    // The snack comes after lunch in slot order, so its entry now counts as the last.
    day.Meal(MealSlot::EveningSnack).Append({5, 100});
    EXPECT_EQ(LastEntryNutrients(day), GetFoodNutrients(5, 100));
}

} // namespace
} // namespace mw
