/*
 * Moves whole meals between days through a clipboard that holds its own copies of the entries.
 * Copy and cut fill it from a meal, and paste inserts its entries at a place in another meal
 * without emptying it. Cut, paste and clear go through a CDayEditor, which changes the day and
 * keeps the meal and day totals in step, so the tests check entries and totals together. Commands
 * that have nothing to take, or would overfill the day, must leave both the day and the clipboard
 * as they were.
 */
#include "core/document/meal_clipboard.h"

#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "core/document/day_archive.h"
#include "core/document/day_totals.h"
#include "core/fooddb/food_lookup.h"
#include "fake_personal_foods.h"

namespace mw {
namespace {

constexpr FoodIndex kStew = 961;
constexpr FoodIndex kBread = 962;

const CFood kEgg(164, 46);
const CFood kBeer(42, 355);
const CFood kStewBowl(kStew, 250);
const CFood kSlice(kBread, 30);

std::vector<CFood> EntriesOf(const CMeal& meal)
{
    return {meal.begin(), meal.end()};
}

std::vector<CFood> EntriesOf(const CMealClipboard& clipboard)
{
    return {clipboard.Entries().begin(), clipboard.Entries().end()};
}

class MealClipboardTest : public ::testing::Test
{
protected:
    // MealClipboard() gives the same clipboard to every caller, so entries left by one test would
    // reach the next unless it is emptied on both sides.
    void SetUp() override { MealClipboard().Clear(); }
    void TearDown() override { MealClipboard().Clear(); }

    FakePersonalFoods m_foods{{
        {"Stew", CNutrients(300, 300, 30, 20, 10), std::nullopt},
        {"Bread", CNutrients(30, 80, 3, 15, 1), 5},
    }};
    const PersonalFoodSourceScope m_scope{&m_foods};
};

// Cut, copy and clear depend on the meal, and paste on the clipboard. In every pair the side that
// doesn't count has the opposite state, so a check that looked at the wrong one would fail.
TEST_F(MealClipboardTest, CommandsAreEnabledByWhatTheyWouldTake)
{
    CMeal full;
    full.Append(kEgg);
    const CMeal empty;
    CMealClipboard filled;
    filled.CopyFrom(full);
    const CMealClipboard none;

    const struct
    {
        MealCommand command;
        const CMeal& meal;
        const CMealClipboard& clipboard;
        bool enabled;
    } cases[] = {
        {MealCommand::Cut, full, none, true},      {MealCommand::Cut, empty, filled, false},
        {MealCommand::Copy, full, none, true},     {MealCommand::Copy, empty, filled, false},
        {MealCommand::Clear, full, none, true},    {MealCommand::Clear, empty, filled, false},
        {MealCommand::Paste, empty, filled, true}, {MealCommand::Paste, full, none, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsMealCommandEnabled(c.command, c.meal, c.clipboard), c.enabled)
            << static_cast<int>(c.command) << " meal " << c.meal.size() << " clipboard "
            << c.clipboard.size();

    EXPECT_EQ(MealCommandOfNumber(57635), MealCommand::Cut);
    EXPECT_EQ(MealCommandOfNumber(57637), MealCommand::Paste);
    // The number between those of paste and cut belongs to no meal command and gives an empty
    // result, so the lookup can't be a simple range check.
    EXPECT_EQ(MealCommandOfNumber(57636), std::nullopt);
}

TEST_F(MealClipboardTest, CopiedMealPastesIntoAnotherDayAfterItsDayIsGone)
{
    auto first = std::make_unique<CDay>();
    first->Meal(MealSlot::Lunch).Append(kStewBowl);
    first->Meal(MealSlot::Lunch).Append(kSlice);
    ASSERT_TRUE(CopyMeal(first->Meal(MealSlot::Lunch), MealClipboard()).ok());
    // The day that was copied from is destroyed before the paste. Entries held by reference to it
    // would now dangle, so the clipboard has to own its copies.
    first.reset();

    CDay second;
    second.Meal(MealSlot::Dinner).Append(kEgg);
    second.Meal(MealSlot::Dinner).Append(kBeer);
    CDayEditor editor(second);
    const CNutrients dayBefore = editor.DayTotal();

    // After the selected first entry; then with nothing selected, first in the meal.
    const Result<DayEdit> after = PasteMeal(editor, MealSlot::Dinner, 0, MealClipboard());
    ASSERT_TRUE(after) << after.error().message;
    // The outer parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ(EntriesOf(second.Meal(MealSlot::Dinner)), (std::vector{kEgg, kStewBowl, kSlice, kBeer}));
    const Result<DayEdit> atStart = PasteMeal(editor, MealSlot::Dinner, std::nullopt, MealClipboard());
    ASSERT_TRUE(atStart) << atStart.error().message;
    EXPECT_EQ(EntriesOf(second.Meal(MealSlot::Dinner)),
              (std::vector{kStewBowl, kSlice, kEgg, kStewBowl, kSlice, kBeer}));

    // The clipboard keeps its entries; the totals gained the clipboard's total twice.
    EXPECT_EQ(EntriesOf(MealClipboard()), (std::vector{kStewBowl, kSlice}));
    CNutrients expected = dayBefore;
    // 250 g of a 300 g stew serving gives {250, 250, 25, 16, 8} after truncation, and 30 g of
    // bread is one serving, {30, 80, 3, 15, 1}, so one paste adds {280, 330, 28, 31, 9}.
    const CNutrients pasted = GetFoodNutrients(kStew, 250).Add(GetFoodNutrients(kBread, 30));
    expected.Add(pasted).Add(pasted);
    EXPECT_EQ(editor.DayTotal(), expected);
    EXPECT_EQ(editor.MealTotal(MealSlot::Dinner), GetMealTotals(second.Meal(MealSlot::Dinner)));
    // The returned edit carries the nutrients of its own paste alone, not the meal's new total or
    // the sum of both pastes.
    EXPECT_EQ(after->nutrients, pasted);
}

TEST_F(MealClipboardTest, CutEmptiesTheMealAndFillsTheClipboardClearLeavesTheClipboard)
{
    CDay day;
    day.Meal(MealSlot::Breakfast).Append(kEgg);
    day.Meal(MealSlot::Lunch).Append(kStewBowl);
    day.Meal(MealSlot::Lunch).Append(kBeer);
    CDayEditor editor(day);
    const CNutrients breakfast = editor.MealTotal(MealSlot::Breakfast);

    const Result<DayEdit> cut = CutMeal(editor, MealSlot::Lunch, MealClipboard());
    ASSERT_TRUE(cut) << cut.error().message;
    EXPECT_TRUE(day.Meal(MealSlot::Lunch).empty());
    EXPECT_EQ(editor.MealTotal(MealSlot::Lunch), CNutrients{});
    // Only breakfast is left in the day, so the editor's day total must have dropped by exactly
    // what the cut took out.
    EXPECT_EQ(editor.DayTotal(), breakfast);
    EXPECT_EQ(EntriesOf(MealClipboard()), (std::vector{kStewBowl, kBeer}));

    const Result<DayEdit> cleared = editor.ClearMeal(MealSlot::Breakfast);
    ASSERT_TRUE(cleared) << cleared.error().message;
    EXPECT_EQ(editor.DayTotal(), CNutrients{});
    // Clearing breakfast must not put the egg on the clipboard: it still holds the lunch that was
    // cut before.
    EXPECT_EQ(EntriesOf(MealClipboard()), (std::vector{kStewBowl, kBeer}));
}

TEST_F(MealClipboardTest, NothingToTakeIsRefusedWithItsMessage)
{
    CDay day;
    day.Meal(MealSlot::Lunch).Append(kEgg);
    CDayEditor editor(day);
    CMeal held;
    held.Append(kBeer);
    MealClipboard().CopyFrom(held);
    // A full copy taken before the refused commands, compared at the end to show that none of them
    // changed the day in any meal.
    const CDay before = day;

    const Status copied = CopyMeal(day.Meal(MealSlot::Breakfast), MealClipboard());
    ASSERT_FALSE(copied.ok());
    EXPECT_EQ(copied.error().kind, ErrorKind::NothingToEdit);
    EXPECT_EQ(copied.error().message, "Meal is empty!");
    const Result<DayEdit> cut = CutMeal(editor, MealSlot::Breakfast, MealClipboard());
    ASSERT_FALSE(cut);
    EXPECT_EQ(cut.error().message, "Meal is empty!");
    const Result<DayEdit> cleared = editor.ClearMeal(MealSlot::Breakfast);
    ASSERT_FALSE(cleared);
    EXPECT_EQ(cleared.error().message, "Meal is empty!");
    // The refused copy and cut must not have emptied the clipboard either; the beer put there
    // beforehand is still its only entry.
    EXPECT_EQ(EntriesOf(MealClipboard()), std::vector{kBeer});

    const CMealClipboard empty;
    const Result<DayEdit> pasted = PasteMeal(editor, MealSlot::Lunch, 0, empty);
    ASSERT_FALSE(pasted);
    EXPECT_EQ(pasted.error().kind, ErrorKind::NothingToEdit);
    EXPECT_EQ(pasted.error().message, "Clipboard is empty! Nothing to paste.");
    EXPECT_EQ(day, before);
}

TEST_F(MealClipboardTest, PastePastTheFullestDayIsRefused)
{
    CDay day;
    // Stops one short of the limit, leaving room for a single entry, and puts all of them in
    // dinner.
    for (std::size_t i = 0; i + 1 < kMaxDayEntries; ++i)
        day.Meal(MealSlot::Dinner).Append(kEgg);
    CDayEditor editor(day);
    CMeal two;
    two.Append(kEgg);
    two.Append(kBeer);
    MealClipboard().CopyFrom(two);

    // Lunch is empty, so the refusal shows that the limit counts the whole day. One of the two
    // entries would still fit, but a paste is all or nothing: lunch stays empty and the clipboard
    // keeps both.
    const Result<DayEdit> pasted = PasteMeal(editor, MealSlot::Lunch, std::nullopt, MealClipboard());
    ASSERT_FALSE(pasted);
    EXPECT_EQ(pasted.error().kind, ErrorKind::DayFull);
    EXPECT_TRUE(day.Meal(MealSlot::Lunch).empty());
    EXPECT_EQ(MealClipboard().size(), 2U);
}

} // namespace
} // namespace mw
