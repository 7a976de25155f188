/*
 * Checks the editing of one day's meals together with the running totals of each meal and the day.
 * The editor works on the caller's day in place, and a successful call returns a record of the
 * edit with the totals before and after. Reverse takes such a record back and returns one of its
 * own, so undo and redo are the same call; records have to be reversed latest first. Refused edits
 * come back as errors and leave day and totals alone. Whole snapshots are compared, because totals
 * that have hit a 32-bit limit no longer follow from the entries.
 */
#include "core/document/day_edit.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/document/day_archive.h"
#include "core/document/day_totals.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_food.h"
#include "fake_personal_foods.h"

namespace mw {
namespace {

constexpr std::int32_t kHeld = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kHeldLow = std::numeric_limits<std::int32_t>::min();

constexpr FoodIndex kPorridge = 961;
constexpr FoodIndex kDense = 962;
// 32767 x 65535 = 2147385345, which is 98302 below the 32-bit maximum: one such entry fits, a
// second goes past it.
constexpr std::int32_t kDenseMost = 32767 * 65535; // each value of 65535 g of it
const CFood kDenseEntry(kDense, 65535);

// The state an edit and its reverse must restore: entries and every total.
struct Snapshot
{
    CDay day;
    std::array<CNutrients, kMealCount> meals;
    CNutrients total;

    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot Take(const CDayEditor& editor)
{
    Snapshot s{editor.Day(), {}, editor.DayTotal()};
    for (const MealSlot slot : kAllMealSlots)
        s.meals[static_cast<std::size_t>(slot)] = editor.MealTotal(slot);
    return s;
}

// GoogleTest finds this through the argument's namespace, so it has to stay in the same one as
// Snapshot. Of the totals it prints only the day's energy, so two snapshots that differ elsewhere
// can print alike.
void PrintTo(const Snapshot& s, std::ostream* os)
{
    for (const MealSlot slot : kAllMealSlots) {
        *os << "\n  " << MealSlotName(slot) << ':';
        for (const CFood& entry : s.day.Meal(slot))
            *os << ' ' << entry.food << '/' << entry.amount;
    }
    *os << "\n  day total energy " << s.total.Energy();
}

class DayEditing : public ::testing::Test
{
protected:
    void SetUp() override { SetPersonalFoodSource(&m_foods); }
    // The registered pointer refers to a member of this fixture, which is destroyed after the
    // test, so it must not stay registered.
    void TearDown() override { SetPersonalFoodSource(nullptr); }

    // Lunch: fried egg, beer, porridge; dinner: one cereal serving.
    static CDay SmallDay()
    {
        CDay day;
        day.Meal(MealSlot::Lunch).Append(CFood(164, 46));
        day.Meal(MealSlot::Lunch).Append(CFood(42, 355));
        day.Meal(MealSlot::Lunch).Append(CFood(kPorridge, 100));
        day.Meal(MealSlot::Dinner).Append(CFood(5, 28));
        return day;
    }

    // The order of the list gives the indexes: these foods follow the built-in ones, so the first
    // is 961 and the second 962.
    FakePersonalFoods m_foods{{
        {"Porridge", CNutrients(200, 300, 10, 50, 6), 5},
        // The densest record the file can hold: 65535 g of it come within 100,000 of 32 bits.
        {"Dense", CNutrients(1, 32767, 32767, 32767, 32767), std::nullopt},
    }};
};

TEST_F(DayEditing, TotalsStartAsTheSumOfEveryEntry)
{
    CDay day = SmallDay();
    // Has to come before the editor is built, because the totals are summed then and an entry
    // appended directly later would be missing from them. Amount 0 counts as one serving, 200 g
    // for porridge.
    day.Meal(MealSlot::Dinner).Append(CFood(kPorridge, 0)); // one serving
    const CDayEditor editor(day);
    for (const MealSlot slot : kAllMealSlots)
        EXPECT_EQ(editor.MealTotal(slot), GetMealTotals(day.Meal(slot))) << MealSlotName(slot);
    EXPECT_EQ(editor.DayTotal(), GetDayTotals(day));
    EXPECT_EQ(editor.MealTotal(MealSlot::Dinner).Weight(), 28 + 200);
}

struct EditCase
{
    const char* name;
    std::function<Result<DayEdit>(CDayEditor&)> edit;
    std::vector<CFood> lunchAfter;
};

void PrintTo(const EditCase& c, std::ostream* os)
{
    *os << c.name;
}

class EachEdit : public DayEditing, public ::testing::WithParamInterface<EditCase>
{
};

// Every edit: lunch as the case says, fresh totals (nothing here comes near a limit), and the
// reverse and the reverse of that toggling between the two states exactly.
TEST_P(EachEdit, ChangesLunchAndItsReverseRestoresTheDay)
{
    // The editor changes this object itself, so the checks below read the result from it, and it
    // has to outlive the editor.
    CDay day = SmallDay();
    CDayEditor editor(day);
    const Snapshot before = Take(editor);

    const Result<DayEdit> edit = GetParam().edit(editor);
    ASSERT_TRUE(edit) << edit.error().message;
    EXPECT_EQ(std::vector(day.Meal(MealSlot::Lunch).begin(), day.Meal(MealSlot::Lunch).end()),
              GetParam().lunchAfter);
    EXPECT_EQ(editor.MealTotal(MealSlot::Lunch), GetMealTotals(day.Meal(MealSlot::Lunch)));
    EXPECT_EQ(editor.DayTotal(), GetDayTotals(day));
    // The record has to carry the totals on both sides of the edit, for lunch, which is slot 2,
    // and for the day.
    EXPECT_EQ(edit->before, (EditTotals{before.meals[2], before.total}));
    EXPECT_EQ(edit->after, (EditTotals{editor.MealTotal(MealSlot::Lunch), editor.DayTotal()}));
    EXPECT_EQ(Take(editor).day.Meal(MealSlot::Dinner), before.day.Meal(MealSlot::Dinner));
    const Snapshot after = Take(editor);

    // Reversing returns a record of the reversal. Reversing that one makes the edit again, and the
    // record this gives equals the first.
    const Result<DayEdit> again = editor.Reverse(*edit);
    ASSERT_TRUE(again) << again.error().message;
    EXPECT_EQ(Take(editor), before);

    const Result<DayEdit> back = editor.Reverse(*again);
    ASSERT_TRUE(back) << back.error().message;
    EXPECT_EQ(Take(editor), after);
    EXPECT_EQ(*back, *edit);
}

const CFood kEgg(164, 46);
const CFood kBeer(42, 355);
const CFood kOat(kPorridge, 100);

// The edits start from a lunch of egg, beer and porridge at positions 0 to 2. PastePosition turns
// a selected row into the place after it, 0 into 1 and 2 into 3, the end of the meal; with no
// selection it gives 0, the front. OneServing puts the serving's weight into the entry, 200 for
// porridge, while ChangeAmount to 0 leaves the 0 there.
INSTANTIATE_TEST_SUITE_P(
    Table, EachEdit,
    ::testing::Values(
        EditCase{"AddEntry",
                 [](CDayEditor& e) { return e.AddEntry(MealSlot::Lunch, CFood(5, 56)); },
                 {kEgg, kBeer, kOat, CFood(5, 56)}},
        EditCase{"AddOneServing",
                 [](CDayEditor& e) { return e.AddEntry(MealSlot::Lunch, OneServing(kPorridge)); },
                 {kEgg, kBeer, kOat, CFood(kPorridge, 200)}},
        EditCase{"InsertFirst",
                 [](CDayEditor& e) { return e.InsertEntry(MealSlot::Lunch, 0, CFood(73, 28)); },
                 {CFood(73, 28), kEgg, kBeer, kOat}},
        EditCase{
            "InsertAfterTheFirst",
            [](CDayEditor& e) { return e.InsertEntry(MealSlot::Lunch, PastePosition(0), CFood(73, 28)); },
            {kEgg, CFood(73, 28), kBeer, kOat}},
        EditCase{"PasteRunAfterTheLast",
                 [](CDayEditor& e) {
                     // The run is gone once the lambda returns, yet the edit is reversed and made
                     // again later, so the record has to own copies of its entries.
                     const std::vector<CFood> run = {CFood(73, 28), CFood(kPorridge, 0), CFood(164, 46)};
                     return e.InsertEntries(MealSlot::Lunch, PastePosition(2), run);
                 },
                 {kEgg, kBeer, kOat, CFood(73, 28), CFood(kPorridge, 0), kEgg}},
        EditCase{"PasteRunWithNothingSelected",
                 [](CDayEditor& e) {
                     const std::vector<CFood> run = {CFood(73, 28), CFood(98, 28)};
                     return e.InsertEntries(MealSlot::Lunch, PastePosition(std::nullopt), run);
                 },
                 {CFood(73, 28), CFood(98, 28), kEgg, kBeer, kOat}},
        EditCase{"ChangeAmount",
                 [](CDayEditor& e) { return e.ChangeAmount(MealSlot::Lunch, 1, 100); },
                 {kEgg, CFood(42, 100), kOat}},
        EditCase{"ChangeAmountToOneServing",
                 [](CDayEditor& e) { return e.ChangeAmount(MealSlot::Lunch, 2, 0); },
                 {kEgg, kBeer, CFood(kPorridge, 0)}},
        EditCase{
            "DeleteTheMiddle", [](CDayEditor& e) { return e.DeleteEntry(MealSlot::Lunch, 1); }, {kEgg, kOat}},
        EditCase{
            "DeleteTheLast", [](CDayEditor& e) { return e.DeleteEntry(MealSlot::Lunch, 2); }, {kEgg, kBeer}},
        EditCase{"ClearMeal", [](CDayEditor& e) { return e.ClearMeal(MealSlot::Lunch); }, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DayEditing, EditsCarryTheNutrientsTheViewShows)
{
    CDay day = SmallDay();
    CDayEditor editor(day);
    const auto added = editor.AddEntry(MealSlot::Breakfast, OneServing(164));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->entries, std::vector{CFood(164, 46)});
    EXPECT_EQ(added->nutrients, CNutrients(46, 90, 6, 1, 7));

    const auto changed = editor.ChangeAmount(MealSlot::Breakfast, 0, 100);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->previousAmount, 46);
    // These are the nutrients of the entry at its new amount, not the difference. They are scaled
    // from the 46 g serving and cut: 90 x 100 / 46 is 195.65 and gives 195, 7 x 100 / 46 is 15.2
    // and gives 15.
    EXPECT_EQ(changed->nutrients, CNutrients(100, 195, 13, 2, 15));

    const auto cleared = editor.ClearMeal(MealSlot::Lunch);
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->entries, (std::vector{kEgg, kBeer, kOat}));
    EXPECT_EQ(cleared->nutrients, cleared->before.meal);
    EXPECT_EQ(cleared->after.meal, CNutrients{});
}

TEST_F(DayEditing, OneServingWeighsTheServing)
{
    EXPECT_EQ(OneServing(164), CFood(164, 46));
    EXPECT_EQ(OneServing(kPorridge), CFood(kPorridge, 200));
    EXPECT_EQ(OneServing(860), CFood(860, 0)); // the row without a serving weight
}

// A chain of edits taken back in the reverse order returns to the start; made again from the
// edits the reverses return, it ends where it ended.
TEST_F(DayEditing, AChainOfEditsUndoesAndRedoesExactly)
{
    CDay day = SmallDay();
    CDayEditor editor(day);
    const Snapshot start = Take(editor);

    std::vector<DayEdit> done;
    // ASSERT_TRUE needs a function that returns void, and its failure leaves only this lambda, not
    // the test.
    const auto record = [&](Result<DayEdit> edit) {
        ASSERT_TRUE(edit) << edit.error().message;
        done.push_back(std::move(edit).value());
    };
    record(editor.AddEntry(MealSlot::Breakfast, kDenseEntry));
    record(editor.AddEntry(MealSlot::Breakfast, kDenseEntry)); // held at the limit
    record(editor.ChangeAmount(MealSlot::Lunch, 0, 0));
    record(editor.InsertEntries(MealSlot::Dinner, 0, day.Meal(MealSlot::Lunch).Entries()));
    // Leaves breakfast's energy at 98302, the limit less one entry, although a dense entry worth
    // 2147385345 remains. Summing the entries again could not bring such totals back, so a reverse
    // has to rely on the recorded ones.
    record(editor.DeleteEntry(MealSlot::Breakfast, 0));
    record(editor.ClearMeal(MealSlot::Lunch));
    record(editor.AddEntry(MealSlot::Lunch, CFood(9999, 7))); // a food that is gone
    const Snapshot end = Take(editor);

    std::vector<DayEdit> redo;
    // Goes from the last edit to the first, since each reverse needs the day as its edit left it.
    // The reversals are collected in that order, so the last of them belongs to the first edit,
    // and walking them backwards makes the edits again from the start.
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
        auto again = editor.Reverse(*it);
        ASSERT_TRUE(again) << again.error().message;
        redo.push_back(std::move(again).value());
    }
    EXPECT_EQ(Take(editor), start);
    for (auto it = redo.rbegin(); it != redo.rend(); ++it)
        ASSERT_TRUE(editor.Reverse(*it));
    EXPECT_EQ(Take(editor), end);
}

TEST_F(DayEditing, TotalsHoldAtTheLimitsAndReversesRestoreThem)
{
    CDay day;
    CDayEditor editor(day);
    ASSERT_TRUE(editor.AddEntry(MealSlot::Dinner, kDenseEntry));
    ASSERT_TRUE(editor.AddEntry(MealSlot::Dinner, kDenseEntry));
    // Twice 2147385345 is above the maximum, so the four values hold there, while the weight, 2 x
    // 65535, stays exact.
    EXPECT_EQ(editor.MealTotal(MealSlot::Dinner), CNutrients(131070, kHeld, kHeld, kHeld, kHeld));
    EXPECT_EQ(editor.DayTotal(), editor.MealTotal(MealSlot::Dinner));

    // Adding to a held total changes nothing, and taking that back must not subtract it.
    const auto third = editor.AddEntry(MealSlot::Dinner, kDenseEntry);
    ASSERT_TRUE(third);
    EXPECT_EQ(editor.MealTotal(MealSlot::Dinner).Energy(), kHeld);
    ASSERT_TRUE(editor.Reverse(*third));
    EXPECT_EQ(editor.MealTotal(MealSlot::Dinner), CNutrients(131070, kHeld, kHeld, kHeld, kHeld));

    // A held total is no longer the sum of its entries: taking one out leaves what the view
    // computes, the limit less the entry.
    const auto changed = editor.ChangeAmount(MealSlot::Dinner, 1, 1);
    ASSERT_TRUE(changed);
    // 98302 is left after taking out 65535 g, and 32767 for the 1 g makes it 131069; summing the
    // two entries afresh would give 2147418112.
    EXPECT_EQ(editor.MealTotal(MealSlot::Dinner).Energy(), kHeld - kDenseMost + 32767);
    ASSERT_TRUE(editor.Reverse(*changed));
    EXPECT_EQ(editor.MealTotal(MealSlot::Dinner).Energy(), kHeld);

    // Three entries held at the top take out more than they put in: the total goes below zero
    // and holds at the lowest value, and taking the last delete back restores the one before.
    ASSERT_TRUE(editor.AddEntry(MealSlot::Dinner, kDenseEntry));
    ASSERT_TRUE(editor.DeleteEntry(MealSlot::Dinner, 0));
    EXPECT_EQ(editor.MealTotal(MealSlot::Dinner).Energy(), kHeld - kDenseMost);
    ASSERT_TRUE(editor.DeleteEntry(MealSlot::Dinner, 0));
    // The doubled value needs 64 bits; the difference, -2147287043, fits 32 again and is still
    // 196605 above the lowest value.
    const auto twoOut = static_cast<std::int32_t>(kHeld - 2 * std::int64_t{kDenseMost});
    EXPECT_EQ(editor.DayTotal(), CNutrients(65535, twoOut, twoOut, twoOut, twoOut));
    const auto last = editor.DeleteEntry(MealSlot::Dinner, 0);
    ASSERT_TRUE(last);
    // The meal is empty and weighs 0, yet its values sit at the low limit, because the third
    // subtraction would pass it: deleting the last entry does not reset the totals.
    EXPECT_EQ(editor.MealTotal(MealSlot::Dinner), CNutrients(0, kHeldLow, kHeldLow, kHeldLow, kHeldLow));
    EXPECT_EQ(editor.DayTotal(), editor.MealTotal(MealSlot::Dinner));
    ASSERT_TRUE(editor.Reverse(*last));
    EXPECT_EQ(editor.DayTotal(), CNutrients(65535, twoOut, twoOut, twoOut, twoOut));
}

TEST_F(DayEditing, AFullDayRefusesMoreAndStaysAsItWas)
{
    CDay day;
    // Stops one short of the limit, at 32763 entries, so exactly one more fits.
    for (std::size_t i = 0; i + 1 < kMaxDayEntries; ++i)
        day.Meal(MealSlot::Lunch).Append(CFood(static_cast<FoodIndex>(i % kBuiltinFoodCount), 100));
    CDayEditor editor(day);
    const std::vector<CFood> two = {kEgg, kBeer};
    const Snapshot almost = Take(editor);

    // One of the two would fit, but a run goes in as a whole or not at all.
    const auto tooMany = editor.InsertEntries(MealSlot::Dinner, 0, two);
    ASSERT_FALSE(tooMany);
    EXPECT_EQ(tooMany.error().kind, ErrorKind::DayFull);
    EXPECT_EQ(tooMany.error().message, "This day is full: a day file holds no more than 32764 foods.");
    EXPECT_EQ(Take(editor), almost);

    // The last one fits, and the day still makes a day file.
    ASSERT_TRUE(editor.AddEntry(MealSlot::Dinner, kEgg));
    EXPECT_EQ(day.EntryCount(), kMaxDayEntries);
    EXPECT_TRUE(EncodeDay(day).ok());
    const Snapshot full = Take(editor);
    // The braced list makes all three calls before the loop body first runs, so the snapshot
    // comparison after the loop covers each of them.
    for (const auto& refused :
         {editor.AddEntry(MealSlot::Breakfast, kEgg), editor.InsertEntry(MealSlot::Lunch, 0, kEgg),
          editor.InsertEntries(MealSlot::Lunch, 5, two)}) {
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().kind, ErrorKind::DayFull);
    }
    EXPECT_EQ(Take(editor), full);

    // A full day still changes amounts and loses entries.
    EXPECT_TRUE(editor.ChangeAmount(MealSlot::Lunch, kMaxDayEntries - 2, 5));
    EXPECT_TRUE(editor.DeleteEntry(MealSlot::Dinner, 0));
}

TEST_F(DayEditing, ADayReadBeyondTheLimitCanOnlyShrink)
{
    CDay day;
    // Filled directly, since the editor would refuse the last three.
    for (std::size_t i = 0; i < kMaxDayEntries + 3; ++i)
        day.Meal(kAllMealSlots[i % kMealCount]).Append(kEgg);
    CDayEditor editor(day);
    const auto added = editor.AddEntry(MealSlot::Lunch, kEgg);
    ASSERT_FALSE(added);
    EXPECT_EQ(added.error().kind, ErrorKind::DayFull);
    const auto deleted = editor.DeleteEntry(MealSlot::Lunch, 0);
    ASSERT_TRUE(deleted);
    const auto cleared = editor.ClearMeal(MealSlot::Dinner);
    ASSERT_TRUE(cleared);
    // Taking them back restores the day that was read, limit or not.
    ASSERT_TRUE(editor.Reverse(*cleared));
    // The first reverse has already brought the count back to 32766, above the limit, so Reverse
    // must not apply the check that AddEntry makes.
    ASSERT_TRUE(editor.Reverse(*deleted));
    EXPECT_EQ(day.EntryCount(), kMaxDayEntries + 3);
}

struct RefusalCase
{
    const char* name;
    std::function<Result<DayEdit>(CDayEditor&)> edit;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class NothingThere : public DayEditing, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(NothingThere, RefusesAndChangesNothing)
{
    CDay day = SmallDay();
    CDayEditor editor(day);
    const Snapshot before = Take(editor);
    const Result<DayEdit> edit = GetParam().edit(editor);
    ASSERT_FALSE(edit);
    EXPECT_EQ(edit.error().kind, ErrorKind::NothingToEdit);
    EXPECT_EQ(edit.error().message, GetParam().message);
    EXPECT_EQ(Take(editor), before);
}

// An insert accepts positions 0 to 3 in the three-entry lunch, 3 being the place behind the last,
// while a change needs an existing entry, 0 to 2. So 4 is the first position refused for the one
// and 3 for the other. The messages count from 1, which turns position 4 into 5. An empty run is
// refused too, rather than recorded as an edit that does nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, NothingThere,
    ::testing::Values(RefusalCase{"ClearAnEmptyMeal",
                                  [](CDayEditor& e) { return e.ClearMeal(MealSlot::Breakfast); },
                                  "Meal is empty!"},
                      RefusalCase{"PasteNothing",
                                  [](CDayEditor& e) {
                                      return e.InsertEntries(MealSlot::Lunch, 0, std::span<const CFood>());
                                  },
                                  "Clipboard is empty! Nothing to paste."},
                      RefusalCase{"InsertPastTheEnd",
                                  [](CDayEditor& e) { return e.InsertEntry(MealSlot::Lunch, 4, kEgg); },
                                  "This meal has no food at position 5."},
                      RefusalCase{"ChangeAmountPastTheEnd",
                                  [](CDayEditor& e) { return e.ChangeAmount(MealSlot::Lunch, 3, 10); },
                                  "This meal has no food at position 4."},
                      RefusalCase{"DeleteInAnEmptyMeal",
                                  [](CDayEditor& e) { return e.DeleteEntry(MealSlot::Breakfast, 0); },
                                  "This meal has no food at position 1."}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DayEditing, AnEditTakenBackOutOfTurnIsRefused)
{
    CDay day = SmallDay();
    CDayEditor editor(day);
    const auto first = editor.DeleteEntry(MealSlot::Lunch, 0);
    ASSERT_TRUE(first);
    // An entry of nothing but weight 0 moves no total: only the entry count tells.
    const auto second = editor.AddEntry(MealSlot::Breakfast, CFood(860, 0));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->before, second->after);
    const Snapshot now = Take(editor);

    // The first record describes a day with 3 entries and the day now has 4; the refusal has to
    // come before anything is put back.
    const auto early = editor.Reverse(*first);
    ASSERT_FALSE(early);
    EXPECT_EQ(early.error().kind, ErrorKind::EditOutOfTurn);
    EXPECT_EQ(early.error().message, "The day has changed since this edit, so it cannot be taken back.");
    EXPECT_EQ(Take(editor), now);

    ASSERT_TRUE(editor.Reverse(*second));
    EXPECT_FALSE(editor.Reverse(*second)); // taken back already
    // With the second edit gone the day is again as the first one left it, so the record refused
    // above is now accepted.
    ASSERT_TRUE(editor.Reverse(*first));
    EXPECT_EQ(day, SmallDay());
}

TEST_F(DayEditing, AnAmountChangeIsTakenBackOnlyFromTheEntryItLeft)
{
    CDay day = SmallDay();
    CDayEditor editor(day);
    const auto changed = editor.ChangeAmount(MealSlot::Lunch, 1, 100);
    ASSERT_TRUE(changed);
    const auto moved = editor.ChangeAmount(MealSlot::Lunch, 1, 200);
    ASSERT_TRUE(moved);
    // The entry now holds 200, not the 100 this record left, so putting 355 back would lose the
    // later change. The entry count is the same in both states and cannot tell them apart.
    EXPECT_FALSE(editor.Reverse(*changed));
    ASSERT_TRUE(editor.Reverse(*moved));
    ASSERT_TRUE(editor.Reverse(*changed));
    EXPECT_EQ(day, SmallDay());
}

} // namespace
} // namespace mw
