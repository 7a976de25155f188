/*
 * Checks the commands that fill, search, filter and sort the food list and that add a food from it
 * to a meal. Searching, filtering and sorting return an optional FoodListChange, empty when there
 * is nothing to do. Within a change, missing items leave the list as it is and a missing sorted
 * state leaves that state; otherwise the items replace the list. Sorting cuts the serving labels
 * from the texts, which affects a later filter and is undone when a built-in food is added to a
 * meal. Lookups depend on the personal food source in place, which fixtures and tests set through
 * a scope.
 */
#include "core/dayview/food_list_commands.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../document/fake_personal_foods.h"
#include "core/document/day.h"
#include "core/document/day_archive.h"
#include "core/document/day_totals.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/food_search.h"
#include "core/fooddb/personal_food.h"

namespace mw {
namespace {

using Texts = std::vector<std::string>;
using Foods = std::vector<FoodIndex>;

Texts TextsOf(const std::vector<ListItem>& items)
{
    Texts texts;
    for (const ListItem& item : items)
        texts.push_back(item.text);
    return texts;
}

Foods FoodsOf(const std::vector<ListItem>& items)
{
    Foods foods;
    for (const ListItem& item : items)
        foods.push_back(item.food);
    return foods;
}

struct OrderCase
{
    const char* name;
    GroupOrderCommand command;
    bool normalBefore;
    // Empty when the command changes nothing because that order is already in use.
    std::optional<bool> after;
};

// GoogleTest finds this by the argument's type and prints the case name instead of the raw bytes
// of the struct.
void PrintTo(const OrderCase& c, std::ostream* os)
{
    *os << c.name;
}

class GroupOrder : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(GroupOrder, ChangesOnlyToTheOtherOrder)
{
    EXPECT_EQ(GroupOrderAfter(GetParam().command, GetParam().normalBefore), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, GroupOrder,
    ::testing::Values(OrderCase{"NormalWhenNormal", GroupOrderCommand::Normal, true, {}},
                      OrderCase{"NormalWhenReversed", GroupOrderCommand::Normal, false, true},
                      OrderCase{"ReverseWhenNormal", GroupOrderCommand::Reverse, true, false},
                      OrderCase{"ReverseWhenReversed", GroupOrderCommand::Reverse, false, {}},
                      OrderCase{"SwitchWhenNormal", GroupOrderCommand::Switch, true, false},
                      OrderCase{"SwitchWhenReversed", GroupOrderCommand::Switch, false, true}));

// These read rows of the compiled-in table that are fixed, without personal foods.
class BuiltinFoodList : public ::testing::Test
{
protected:
    // With no personal source the lists hold built-in foods alone, so exact counts and orders can
    // be expected.
    const PersonalFoodSourceScope m_none{nullptr};
};

TEST_F(BuiltinFoodList, SearchTextsOfNothingOrABareNegationDoNothing)
{
    // No change at all is not the same as a change with an empty list, which would clear what is
    // shown. A lone ! negates nothing, so it counts as no text.
    EXPECT_EQ(GlobalSearchChange(""), std::nullopt);
    EXPECT_EQ(GlobalSearchChange("!"), std::nullopt);
    EXPECT_EQ(LocalFilterChange(GroupListItems(2), ""), std::nullopt);
    EXPECT_EQ(LocalFilterChange(GroupListItems(2), "!"), std::nullopt);
    EXPECT_EQ(LocalFilterChange({}, "cheese"), std::nullopt);
}

TEST_F(BuiltinFoodList, GlobalSearchFindsNamesNeverIndexesOrLabels)
{
    const auto cheese = GlobalSearchChange("cHeEsE");
    ASSERT_TRUE(cheese && cheese->items);
    EXPECT_TRUE(cheese->selectFirst);
    EXPECT_EQ(cheese->messages, Texts{});
    EXPECT_EQ(cheese->sorted, false);
    const Foods found = FoodsOf(*cheese->items);
    EXPECT_NE(std::find(found.begin(), found.end(), 73), found.end());

    const auto others = GlobalSearchChange("!cheese");
    ASSERT_TRUE(others && others->items);
    // A food matches either cheese or its negation, so the two results together hold the whole
    // built-in table, and the loop below checks that they share no food.
    EXPECT_EQ(found.size() + others->items->size(), static_cast<std::size_t>(kBuiltinFoodCount));
    for (const ListItem& item : *others->items)
        EXPECT_EQ(std::find(found.begin(), found.end(), item.food), found.end()) << item.text;

    // Food 1 and the foods 10 - 19, 100 ... carry the digit in their index only.
    const auto one = GlobalSearchChange("1");
    ASSERT_TRUE(one && one->items);
    EXPECT_FALSE(one->items->empty());
    for (const ListItem& item : *one->items) {
        // Cut at the first bracket to leave the name without its label; where there is no bracket,
        // find gives npos and substr keeps the whole text.
        const std::string_view name = item.Display().substr(0, item.Display().find('['));
        EXPECT_NE(name.find('1'), std::string_view::npos) << item.text;
    }

    // "Blue cheese[1 oz" has it in its label alone.
    const auto oz = GlobalSearchChange("oz");
    ASSERT_TRUE(oz && oz->items);
    EXPECT_EQ(std::find(oz->items->begin(), oz->items->end(), MakeListItem(73)), oz->items->end());
    for (const ListItem& item : *oz->items)
        EXPECT_NE(LowerCaseForSearch(item.Display().substr(0, item.Display().find('['))).find("oz"),
                  std::string::npos)
            << item.text;
}

TEST_F(BuiltinFoodList, SearchMessagesSayWhatWentWrong)
{
    // The items are an empty vector, not a missing one: a search without a match clears the list.
    const FoodListChange none = *GlobalSearchChange("qqqzzz");
    EXPECT_EQ(none, (FoodListChange{std::vector<ListItem>{}, false, {"No entry found!"}, false}));

    // The second argument limits how many items the list takes. The three that fit are kept, and
    // the message tells that there were more.
    const FoodListChange full = *GlobalSearchChange("cheese", 3);
    ASSERT_TRUE(full.items);
    EXPECT_EQ(full.items->size(), 3u);
    EXPECT_TRUE(full.selectFirst);
    EXPECT_EQ(full.messages, Texts{"Not enough memory to display all items!"});

    // The first match refused: nothing was found either.
    const FoodListChange refused = *GlobalSearchChange("cheese", 0);
    EXPECT_EQ(refused, (FoodListChange{std::vector<ListItem>{},
                                       false,
                                       {"Not enough memory to display all items!", "No entry found!"},
                                       false}));
}

TEST_F(BuiltinFoodList, LocalFilterSearchesLabelsUntilASortDropsThem)
{
    // The group's items carry labels such as [1 oz], so OZ matches 14 of them.
    const std::vector<ListItem> group = GroupListItems(2);
    const FoodListChange byLabel = *LocalFilterChange(group, "OZ");
    ASSERT_TRUE(byLabel.items);
    EXPECT_EQ(byLabel.items->size(), 14u);
    EXPECT_TRUE(byLabel.selectFirst);
    EXPECT_EQ(byLabel.sorted, std::nullopt);

    const FoodListChange sorted = *SortChange(group, kFat, false);
    // With the labels gone, oz can be found in the names alone, and Mozzarella contains it.
    const FoodListChange byName = *LocalFilterChange(*sorted.items, "oz");
    EXPECT_EQ(TextsOf(*byName.items),
              (Texts{"85;Mozzarella cheese, part skim, low moisture", "86;Mozzarella cheese, whole milk"}));

    // Unlike the global search, a filter without a match gives no message, though it clears the
    // list too.
    const FoodListChange nothing = *LocalFilterChange(group, "qqqzzz");
    EXPECT_EQ(nothing, (FoodListChange{std::vector<ListItem>{}, false, {}, std::nullopt}));
}

TEST_F(BuiltinFoodList, SortByFatPer100gDropsLabelsAndKeepsTiesInListOrder)
{
    const std::vector<ListItem> group = GroupListItems(2);
    const FoodListChange fattest = *SortChange(group, kFat, false);
    ASSERT_TRUE(fattest.items);
    EXPECT_EQ(fattest.sorted, true);
    EXPECT_EQ(fattest.messages, Texts{});
    // Cream cheese has 35 g per 100 g; the next four all 32 g (9 g of 28 g, 36 g of 113 g ...).
    const Foods order = FoodsOf(*fattest.items);
    EXPECT_EQ(Foods(order.begin(), order.begin() + 5), (Foods{83, 75, 76, 87, 93}));
    EXPECT_EQ(fattest.items->front().text, "83;Cream cheese");
    for (const ListItem& item : *fattest.items)
        EXPECT_EQ(item.text.find('['), std::string::npos) << item.text;
    // Sorting the indexes back gives the group again, so no food was lost or doubled.
    Foods sortedBack = order;
    std::sort(sortedBack.begin(), sortedBack.end());
    EXPECT_EQ(sortedBack, FoodsOf(group));

    // Rising, the equal ones keep the order they had as well.
    const Foods rising = FoodsOf(*SortChange(group, kFat, true)->items);
    // Not the falling order turned round: 75, 76, 87 and 93 stay in that order and just 83 changes
    // ends.
    EXPECT_EQ(Foods(rising.end() - 5, rising.end()), (Foods{75, 76, 87, 93, 83}));

    // A 28 g serving of food 73 has 8 g of fat and 100 kcal: 8 x 100 / 28 = 28.57 gives 28, and
    // 100 x 100 / 28 = 357.1 gives 357.
    EXPECT_EQ(SortedValuePopupLines(73, kFat), (std::array<std::string, 2>{"Total Fat:", "28 g"}));
    EXPECT_EQ(SortedValuePopupLines(73, kEnergy), (std::array<std::string, 2>{"Energy:", "357 kcal"}));
}

TEST_F(BuiltinFoodList, ListsOfOneItemOrNoneAreNotSorted)
{
    // With fewer than two items there is nothing to put in order, so not even the labels are cut.
    EXPECT_EQ(SortChange({}, kEnergy, true), std::nullopt);
    EXPECT_EQ(SortChange({MakeListItem(73)}, kEnergy, true), std::nullopt);
}

TEST_F(BuiltinFoodList, AFoodAddedAfterASortGetsItsLabelBack)
{
    // A built-in food gets the label of its serving back. Food 961 has no source behind it here,
    // so its text has to be taken as it stands, trailing blank included.
    EXPECT_EQ(MealListItemOf({73, "73;Blue cheese"}), (ListItem{73, "73;Blue cheese [1 oz]"}));
    EXPECT_EQ(MealListItemOf({961, "961;Stew "}), (ListItem{961, "961;Stew "}));
}

TEST(SortPopup, TitleAndUnitLineThenTheFourNutrients)
{
    EXPECT_EQ(SortPopupItems(true), (std::vector<PopupItem>{{"Sort ASCENDING:", 0},
                                                            {"(per 100g of food)", 0},
                                                            {"Energy", 32836},
                                                            {"Protein", 32837},
                                                            {"Carbohydrate", 32838},
                                                            {"Total Fat", 32839}}));
    EXPECT_EQ(SortPopupItems(false).front(), (PopupItem{"Sort DESCENDING:", 0}));
    // The command less 32835 is the nutrient's index: 32836 gives 1, 32839 gives 4. The title and
    // unit lines have command 0 and give none.
    for (const PopupItem& line : SortPopupItems(false))
        EXPECT_EQ(SortNutrientOfCommand(line.command),
                  line.command == 0 ? std::nullopt
                                    : std::optional(static_cast<NutrientIndex>(line.command - 32835)));
    EXPECT_EQ(SortNutrientOfCommand(32835), std::nullopt);
    EXPECT_EQ(SortNutrientOfCommand(32840), std::nullopt);
    EXPECT_EQ(SortMemoryMessage(1026), "Not enough memory to sort 1026 items.");
}

TEST(PersonalFoodList, ListedInFileOrderUnderTheirIndexes)
{
    // The food with an empty name still takes up a record, and its line is kept, so Rye bread
    // stays at 963.
    const FakePersonalFoods foods{{{"Goat cheese", CNutrients(30, 100, 0, 0, 0), std::nullopt},
                                   {"", CNutrients(100, 0, 0, 0, 0), std::nullopt},
                                   {"Rye bread", CNutrients(30, 80, 0, 0, 0), std::nullopt}}};
    const PersonalFoodSourceScope scope(&foods);
    const FoodListChange listed = PersonalListChange();
    ASSERT_TRUE(listed.items);
    EXPECT_EQ(TextsOf(*listed.items), (Texts{"961;Goat cheese", "962;", "963;Rye bread"}));
    EXPECT_TRUE(listed.selectFirst);
    EXPECT_EQ(listed.sorted, false);
    EXPECT_EQ(listed.messages, Texts{});

    // The global search covers built-in and personal foods; the personal ones follow, so 963 is
    // last.
    const FoodListChange found = *GlobalSearchChange("BREAD");
    EXPECT_EQ(found.items->back(), (ListItem{963, "963;Rye bread"}));
}

TEST(PersonalFoodList, NoDatabaseLeavesTheListAndSaysSo)
{
    const PersonalFoodSourceScope none(nullptr);
    EXPECT_EQ(
        PersonalListChange(),
        (FoodListChange{std::nullopt, false, {"You don't have a personal food database!"}, std::nullopt}));

    // A database without foods does exist, so the list is replaced by an empty one and no message
    // is given. This scope takes over from the one above while it lives.
    const FakePersonalFoods empty;
    const PersonalFoodSourceScope emptyScope(&empty);
    EXPECT_EQ(PersonalListChange(), (FoodListChange{std::vector<ListItem>{}, false, {}, false}));
}

// Per 100 g is whole grams, multiplied first and truncated: 7 g of 30 g, 70 g of 300 g and 23 g of
// 100 g are all 23 g; 2 g of 3 g is 66 g, below the 67 g of the last food.
TEST(PersonalFoodList, SortTruncatesPer100gAndKeepsEqualValuesInListOrder)
{
    const FakePersonalFoods foods{{{"Stew [pot]", CNutrients(30, 0, 0, 0, 7), std::nullopt},
                                   {"Tart", CNutrients(3, 0, 0, 0, 2), std::nullopt},
                                   {"Pie", CNutrients(300, 0, 0, 0, 70), std::nullopt},
                                   {"Jam", CNutrients(100, 0, 0, 0, 23), std::nullopt},
                                   {"Tea", CNutrients(250, 0, 0, 0, 0), std::nullopt},
                                   {"Pear", CNutrients(100, 0, 0, 0, 67), std::nullopt}}};
    const PersonalFoodSourceScope scope(&foods);
    const std::vector<ListItem> list = PersonalListItems();

    // The values are Pear 67, Tart 66, Stew, Pie and Jam 23, Tea 0. Rounding would lift Tart to
    // 67, and as it stands earlier in the list it would then come before Pear.
    const FoodListChange falling = *SortChange(list, kFat, false);
    EXPECT_EQ(TextsOf(*falling.items),
              (Texts{"966;Pear", "962;Tart", "961;Stew ", "963;Pie", "964;Jam", "965;Tea"}));
    // Untruncated, Stew and Pie would be 23.33 and Jam 23, which would put Jam first of the three
    // here; equal at 23, they keep their list order.
    const FoodListChange rising = *SortChange(list, kFat, true);
    EXPECT_EQ(FoodsOf(*rising.items), (Foods{965, 961, 963, 964, 962, 966}));

    EXPECT_EQ(SortedValuePopupLines(961, kFat), (std::array<std::string, 2>{"Total Fat:", "23 g"}));
    EXPECT_EQ(SortedValuePopupLines(965, kProtein), (std::array<std::string, 2>{"Protein:", "0 g"}));
}

class AddingFoods : public ::testing::Test
{
protected:
    FakePersonalFoods m_foods{{{"Stew [pot]", CNutrients(300, 300, 30, 20, 10), std::nullopt}}};
    const PersonalFoodSourceScope m_scope{&m_foods};
    CDay m_day;
    CDayEditor m_editor{m_day};
};

// One serving joins the end of the meal; a built-in food sorted without its label gets it back in
// the meal list, a personal one keeps its food list text and its index.
TEST_F(AddingFoods, OneServingJoinsTheEndOfTheMeal)
{
    // An entry already there, so the added cheese must land at position 1 and not at 0.
    ASSERT_TRUE(m_editor.AddEntry(MealSlot::Lunch, CFood(164, 50)));
    const Result<FoodAdded> cheese = AddSelectedFood(m_editor, MealSlot::Lunch, {73, "73;Blue cheese"});
    ASSERT_TRUE(cheese);
    EXPECT_EQ(cheese->mealItem, (ListItem{73, "73;Blue cheese [1 oz]"}));
    // 28 g is the serving weight of food 73, the amount a new entry starts with.
    EXPECT_EQ(m_day.Meal(MealSlot::Lunch)[1], CFood(73, 28));
    EXPECT_EQ(cheese->change.edit.kind, DayEdit::Kind::Inserted);
    EXPECT_EQ(cheese->change.selected, 1u);
    ASSERT_TRUE(cheese->change.shown);
    EXPECT_EQ(*cheese->change.shown, (EntryDisplay{CNutrients(28, 100, 6, 1, 8), "28g", "1 unit "}));
    EXPECT_EQ(cheese->change.selectedEnergy, 100);
    EXPECT_EQ(m_editor.MealTotal(MealSlot::Lunch), GetMealTotals(m_day.Meal(MealSlot::Lunch)));
    EXPECT_EQ(m_editor.DayTotal(), GetDayTotals(m_day));

    const Result<FoodAdded> stew = AddSelectedFood(m_editor, MealSlot::Dinner, {961, "961;Stew "});
    ASSERT_TRUE(stew);
    EXPECT_EQ(stew->mealItem, (ListItem{961, "961;Stew "}));
    EXPECT_EQ(m_day.Meal(MealSlot::Dinner)[0], CFood(961, 300));
    EXPECT_EQ(stew->change.shown->amountText, "300g");

    // The one food without a serving weight is added with an amount of 0 g.
    const Result<FoodAdded> parsley = AddSelectedFood(m_editor, MealSlot::Dinner, MakeListItem(860));
    ASSERT_TRUE(parsley);
    EXPECT_EQ(m_day.Meal(MealSlot::Dinner)[1], CFood(860, 0));
    EXPECT_EQ(parsley->change.shown->amountText, "0g");
}

TEST(AddingFood, AFullDayRefusesIt)
{
    CDay day;
    // All entries sit in lunch while the food goes to dinner, so the limit counts the whole day
    // and not one meal.
    for (std::size_t i = 0; i < kMaxDayEntries; ++i)
        day.Meal(MealSlot::Lunch).Append(CFood(73, 28));
    CDayEditor editor(day);
    const Result<FoodAdded> added = AddSelectedFood(editor, MealSlot::Dinner, MakeListItem(73));
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error().kind, ErrorKind::DayFull);
    EXPECT_EQ(day.Meal(MealSlot::Dinner).size(), 0u);
}

} // namespace
} // namespace mw
