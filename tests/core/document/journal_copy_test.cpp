/*
 * Checks copying meals from one day into another through an editor. AppendMealsFrom takes one
 * slot, or nullopt for the whole day, and returns the edits it made, which Reverse can undo, or an
 * error with the day left unchanged. The tests build small days in memory and compare entry
 * counts, positions and amounts.
 */
#include "core/document/journal_copy.h"

#include <gtest/gtest.h>

#include "core/document/day_archive.h"

namespace mw {
namespace {

// Entries go to their slots in list order, all as food 1, so the amount alone tells them apart.
CDay DayOf(std::initializer_list<std::pair<MealSlot, std::uint16_t>> entries)
{
    CDay day;
    for (const auto& [slot, grams] : entries)
        day.Meal(slot).Append(CFood(1, grams));
    return day;
}

TEST(AppendMealsFrom, EachMealGoesAfterTheEntriesOfItsOwnSlot)
{
    CDay day = DayOf({{MealSlot::Lunch, 10}});
    CDayEditor editor(day);
    const CDay source = DayOf({{MealSlot::Breakfast, 20}, {MealSlot::Lunch, 30}, {MealSlot::Lunch, 40}});
    const auto edits = AppendMealsFrom(editor, source, std::nullopt);
    ASSERT_TRUE(edits);
    // Three entries are copied but there are two edits, one for each meal that received something.
    ASSERT_EQ(edits->size(), 2u);
    EXPECT_EQ((*edits)[1].meal, MealSlot::Lunch);
    // The position is where the copies begin: lunch already held one entry at index 0, so they
    // start at 1.
    EXPECT_EQ((*edits)[1].position, 1u);
    ASSERT_EQ(day.Meal(MealSlot::Lunch).size(), 3u);
    EXPECT_EQ(day.Meal(MealSlot::Lunch)[0].amount, 10);
    EXPECT_EQ(day.Meal(MealSlot::Lunch)[2].amount, 40);
    EXPECT_EQ(day.Meal(MealSlot::Breakfast).size(), 1u);

    // Taken back last first, the day is as it was.
    for (auto it = edits->rbegin(); it != edits->rend(); ++it)
        ASSERT_TRUE(editor.Reverse(*it));
    EXPECT_EQ(day.EntryCount(), 1u);
}

TEST(AppendMealsFrom, OneMealLeavesTheOthersAndAnEmptyOneIsRefused)
{
    CDay day;
    CDayEditor editor(day);
    const CDay source = DayOf({{MealSlot::Breakfast, 20}, {MealSlot::Dinner, 30}});
    ASSERT_TRUE(AppendMealsFrom(editor, source, MealSlot::Dinner));
    EXPECT_EQ(day.EntryCount(), 1u);
    EXPECT_EQ(day.Meal(MealSlot::Dinner).size(), 1u);

    const auto empty = AppendMealsFrom(editor, source, MealSlot::Lunch);
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error().kind, ErrorKind::NothingToEdit);
    EXPECT_EQ(empty.error().message, "Meal is empty!");
    // Asking for the whole of a day without entries is refused as well.
    EXPECT_FALSE(AppendMealsFrom(editor, CDay{}, std::nullopt));
    EXPECT_EQ(day.EntryCount(), 1u);
}

// Copies that would pass the limit add nothing at all, not the meals that would still fit.
TEST(AppendMealsFrom, PastTheDaysEntryLimitNothingIsAdded)
{
    CDay day;
    // Leaves room for exactly two entries. Writing i + 2 on the left avoids subtracting from an
    // unsigned limit.
    for (std::size_t i = 0; i + 2 < kMaxDayEntries; ++i)
        day.Meal(MealSlot::EveningSnack).Append(CFood(1, 1));
    CDayEditor editor(day);
    const CDay source = DayOf({{MealSlot::Breakfast, 20}, {MealSlot::Lunch, 30}, {MealSlot::Dinner, 40}});
    const auto full = AppendMealsFrom(editor, source, std::nullopt);
    ASSERT_FALSE(full);
    EXPECT_EQ(full.error().kind, ErrorKind::DayFull);
    EXPECT_NE(full.error().message.find(std::to_string(kMaxDayEntries)), std::string::npos)
        << full.error().message;
    EXPECT_EQ(day.EntryCount(), kMaxDayEntries - 2);
    // Breakfast comes first and would have fitted, so its absence shows the room is checked before
    // anything is added.
    EXPECT_TRUE(day.Meal(MealSlot::Breakfast).empty());
    // Two still fit.
    ASSERT_TRUE(AppendMealsFrom(editor, source, MealSlot::Lunch));
    ASSERT_TRUE(AppendMealsFrom(editor, source, MealSlot::Dinner));
    // The limit itself is allowed: the two copies fill the day to exactly kMaxDayEntries.
    EXPECT_EQ(day.EntryCount(), kMaxDayEntries);
}

} // namespace
} // namespace mw
