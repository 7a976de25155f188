/*
 * Checks the commands that change the selected entry of a meal: typing an amount, choosing a quick
 * amount and deleting. Each command takes the CDayEditor, a meal slot and an optional entry index,
 * and returns an EntryChange, or nothing when the index names no entry. The change carries the
 * edit made, the new selection and what to display for it. The fixture holds a day with four lunch
 * entries and one at dinner, and its helper compares the editor's running totals with sums made
 * afresh.
 */
#include "core/dayview/entry_commands.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../document/fake_personal_foods.h"
#include "core/document/day_totals.h"
#include "core/fooddb/food_lookup.h"

namespace mw {
namespace {

TEST(AmountFromText, ReadsTheLeadingNumberOfFourCharacters)
{
    // The number ends at the first character that cannot belong to it, so 150g gives 150 and 1 50
    // gives 1. A result of 0, as from abc or an empty text, becomes 100, and so does -5, which is
    // 65536 - 5 = 65531 in 16 bits, while 9999 stays.
    const struct
    {
        const char* text;
        std::uint16_t amount;
    } cases[] = {
        {"2500", 2500},  {"25000", 2500},              // only four characters are read
        {"10001", 1000}, {"0", 100},      {"-5", 100}, // 65531 as unsigned 16 bits
        {"-0", 100},     {"150g", 150},   {"1 50", 1},    {" 150", 150},
        {"\t+12", 12},   {"   7", 7},     {"    8", 100}, // the digit is the fifth character
        {"+-3", 100},    {"abc", 100},    {"", 100},      {"9999", 9999},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AmountFromText(c.text), c.amount) << '"' << c.text << '"';
}

constexpr FoodIndex kStew = 961;  // 300 g serving
constexpr FoodIndex kTub = 962;   // 2500 g serving
constexpr FoodIndex kPinch = 963; // 5 g serving
constexpr FoodIndex kKeg = 964;   // 65535 g serving

class EntryCommands : public ::testing::Test
{
protected:
    [[nodiscard]] std::uint16_t LunchAmount(std::size_t i) const
    {
        return m_day.Meal(MealSlot::Lunch)[i].amount;
    }

    // After a change: the totals the editor keeps are the fresh sums (nothing here nears a
    // limit), the entry is shown as it now is, and its energy goes to the caloric equivalence.
    void ExpectShownAndTotalled(const EntryChange& change, std::size_t selected) const
    {
        EXPECT_EQ(m_editor.MealTotal(MealSlot::Lunch), GetMealTotals(m_day.Meal(MealSlot::Lunch)));
        EXPECT_EQ(m_editor.DayTotal(), GetDayTotals(m_day));
        EXPECT_EQ(change.selected, selected);
        // ASSERT_TRUE leaves this helper but not the test that called it; it keeps the next lines
        // from reading an empty optional.
        ASSERT_TRUE(change.shown);
        EXPECT_EQ(*change.shown, DisplayOfEntry(m_day.Meal(MealSlot::Lunch)[selected]));
        EXPECT_EQ(change.shown->amountText, AmountText(LunchAmount(selected)));
        EXPECT_EQ(change.selectedEnergy, change.shown->values.Energy());
    }

    // The record order sets the indexes: the first is food 961, and so on up to 964, matching the
    // constants above. The members are built from here down, so the source is in place before the
    // editor exists, and they go in reverse, the editor before its day and the scope before its
    // foods.
    FakePersonalFoods m_foods{{
        {"Stew", CNutrients(300, 300, 30, 20, 10), std::nullopt},
        {"Tub", CNutrients(2500, 900, 10, 100, 40), std::nullopt},
        {"Pinch", CNutrients(5, 20, 0, 0, 2), std::nullopt},
        {"Keg", CNutrients(65535, 10, 0, 0, 0), std::nullopt},
    }};
    const PersonalFoodSourceScope m_scope{&m_foods};
    CDay m_day = StartDay();
    CDayEditor m_editor{m_day};

private:
    // Tests name the lunch entries by these positions, 0 to 3. The dinner entry keeps the day's
    // total different from lunch's.
    static CDay StartDay()
    {
        CDay day;
        day.Meal(MealSlot::Lunch).Append(CFood(kStew, 150));
        day.Meal(MealSlot::Lunch).Append(CFood(kTub, 2500));
        day.Meal(MealSlot::Lunch).Append(CFood(kPinch, 5));
        day.Meal(MealSlot::Lunch).Append(CFood(kKeg, 10));
        day.Meal(MealSlot::Dinner).Append(CFood(kStew, 300));
        return day;
    }
};

TEST_F(EntryCommands, DisplayShowsAmountServingsAndNutrients)
{
    const std::optional<EntryDisplay> shown = SelectedEntryDisplay(m_day.Meal(MealSlot::Lunch), 0);
    ASSERT_TRUE(shown);
    // 150 g is half of the 300 g serving, so each figure is halved: 300 to 150, 30 to 15, 20 to
    // 10, 10 to 5.
    EXPECT_EQ(shown->values, CNutrients(150, 150, 15, 10, 5));
    EXPECT_EQ(shown->amountText, "150g");
    EXPECT_EQ(shown->servingsText, "0.5 units");

    // An amount of 0 (a serving, as a day file may hold it) shows as stored.
    const EntryDisplay serving = DisplayOfEntry(CFood(kStew, 0));
    EXPECT_EQ(serving.amountText, "0g");
    EXPECT_EQ(serving.values, CNutrients(300, 300, 30, 20, 10));

    EXPECT_FALSE(SelectedEntryDisplay(m_day.Meal(MealSlot::Lunch), std::nullopt));
    // Four entries have positions 0 to 3, so 4 is one past the end.
    EXPECT_FALSE(SelectedEntryDisplay(m_day.Meal(MealSlot::Lunch), 4));
}

TEST_F(EntryCommands, TypedAmountIsReadByTheAmountRule)
{
    const struct
    {
        const char* text;
        std::uint16_t stored;
    } cases[] = {{"2500", 2500}, {"25000", 2500}, {"0", 100}, {"-5", 100}, {"150g", 150}, {"75", 75}};
    // All cases change the same entry in turn, so each starts from the amount the one before it
    // left, and the totals must stay right across the run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<EntryChange> change = ApplyAmountText(m_editor, MealSlot::Lunch, 0, c.text);
        ASSERT_TRUE(change);
        EXPECT_EQ(LunchAmount(0), c.stored);
        EXPECT_EQ(change->edit.kind, DayEdit::Kind::AmountChanged);
        ExpectShownAndTotalled(*change, 0);
    }
}

TEST_F(EntryCommands, QuickAmountGoesThroughTheAmountBox)
{
    using Kind = QuickAmount::Kind;
    // .1 of 5 g is 0.5 g, which truncates to 0 and is raised to 1. The 500 g item does not use the
    // serving weight. Entries 0 and 2 come up twice, the later amount replacing the earlier.
    const struct
    {
        std::size_t entry;
        QuickAmount item;
        std::uint16_t stored;
    } cases[] = {
        {0, {Kind::Servings, 3}, 99},    // .33 of a 300 g serving
        {1, {Kind::Servings, 11}, 1250}, // 5 x 2500 g = 12500, of which four digits are read
        {3, {Kind::Servings, 11}, 3276}, // 5 x 65535 g = 327675
        {2, {Kind::Servings, 0}, 1},     // .1 of 5 g
        {0, {Kind::Ounces, 8}, 226},     {2, {Kind::Grams, 9}, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const std::optional<EntryChange> change =
            ApplyQuickAmount(m_editor, MealSlot::Lunch, c.entry, c.item);
        ASSERT_TRUE(change);
        EXPECT_EQ(LunchAmount(c.entry), c.stored);
        ExpectShownAndTotalled(*change, c.entry);
    }
}

TEST_F(EntryCommands, DeleteRemovesTheEntryAndLeavesNothingSelected)
{
    // Taken before the delete, as the entry is gone from the day afterwards.
    const CNutrients tub = GetFoodNutrients(kTub, 2500);
    CNutrients expectedDay = m_editor.DayTotal();
    expectedDay.Subtract(tub);

    const std::optional<EntryChange> change = DeleteSelectedEntry(m_editor, MealSlot::Lunch, 1);
    ASSERT_TRUE(change);
    EXPECT_EQ(std::vector(m_day.Meal(MealSlot::Lunch).begin(), m_day.Meal(MealSlot::Lunch).end()),
              (std::vector{CFood(kStew, 150), CFood(kPinch, 5), CFood(kKeg, 10)}));
    EXPECT_EQ(change->edit.nutrients, tub);
    EXPECT_EQ(m_editor.DayTotal(), expectedDay);
    EXPECT_EQ(m_editor.MealTotal(MealSlot::Lunch), GetMealTotals(m_day.Meal(MealSlot::Lunch)));
    EXPECT_EQ(change->selected, std::nullopt);
    EXPECT_EQ(change->shown, std::nullopt);
    // -1 marks that no entry is selected; 0 would be a possible energy.
    EXPECT_EQ(change->selectedEnergy, -1);

    // With nothing selected after it, Amt. OK does nothing.
    EXPECT_FALSE(ApplyAmountText(m_editor, MealSlot::Lunch, change->selected, "200"));
}

TEST_F(EntryCommands, WithoutASelectedEntryNothingHappens)
{
    const CDay before = m_day;
    const CNutrients total = m_editor.DayTotal();
    for (const std::optional<std::size_t> selected :
         {std::optional<std::size_t>{}, std::optional<std::size_t>{4}}) {
        EXPECT_FALSE(ApplyAmountText(m_editor, MealSlot::Lunch, selected, "200"));
        EXPECT_FALSE(ApplyQuickAmount(m_editor, MealSlot::Lunch, selected, {QuickAmount::Kind::Grams, 0}));
        EXPECT_FALSE(DeleteSelectedEntry(m_editor, MealSlot::Lunch, selected));
        // An empty meal has nothing to select.
        EXPECT_FALSE(DeleteSelectedEntry(m_editor, MealSlot::Breakfast, 0));
    }
    EXPECT_EQ(m_day, before);
    EXPECT_EQ(m_editor.DayTotal(), total);
}

} // namespace
} // namespace mw
