#include <cstddef>
#include <optional>

#include <benchmark/benchmark.h>

#include "core/dayview/entry_commands.h"
#include "core/document/day_archive.h"
#include "core/document/day_edit.h"
#include "core/document/day_find.h"
#include "core/document/meal_clipboard.h"
#include "lunch_day.h"

namespace {

using namespace mw;
using mw::bench::DayWithOneMealOf;

// The commands of the day view on the largest meal a day file holds. Each iteration undoes what
// it did, so every one starts from the same day.

// I Eat on a meal one short of the limit, then Amt. OK on the new entry, as typed: the pair a
// user does to put a food into the fullest meal.
void BM_AddFoodThenApplyAmount(benchmark::State& state)
{
    CDay day = DayWithOneMealOf(kMaxDayEntries - 1);
    CDayEditor editor(day);
    const std::size_t last = kMaxDayEntries - 1;
    for (auto _ : state) {
        auto added = editor.AddEntry(MealSlot::Lunch, OneServing(164));
        if (!added) {
            state.SkipWithError("add failed");
            break;
        }
        auto applied = ApplyAmountText(editor, MealSlot::Lunch, last, "250g");
        if (!applied || !editor.Reverse(applied->edit) || !editor.Reverse(*added))
            state.SkipWithError("edit failed");
    }
}
BENCHMARK(BM_AddFoodThenApplyAmount)->Unit(benchmark::kMicrosecond);

// A quick amount on the first and on the last entry of a full meal.
void BM_QuickAmountInFullMeal(benchmark::State& state)
{
    CDay day = DayWithOneMealOf(kMaxDayEntries);
    CDayEditor editor(day);
    const std::size_t index = state.range(0) == 0 ? 0 : kMaxDayEntries - 1;
    const QuickAmount half{QuickAmount::Kind::Servings, 4};
    for (auto _ : state) {
        auto applied = ApplyQuickAmount(editor, MealSlot::Lunch, index, half);
        if (!applied || !editor.Reverse(applied->edit))
            state.SkipWithError("edit failed");
    }
}
BENCHMARK(BM_QuickAmountInFullMeal)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Delete of the first entry moves every other one up.
void BM_DeleteFirstOfFullMeal(benchmark::State& state)
{
    CDay day = DayWithOneMealOf(kMaxDayEntries);
    CDayEditor editor(day);
    for (auto _ : state) {
        auto deleted = DeleteSelectedEntry(editor, MealSlot::Lunch, 0);
        if (!deleted || !editor.Reverse(deleted->edit))
            state.SkipWithError("edit failed");
    }
}
BENCHMARK(BM_DeleteFirstOfFullMeal)->Unit(benchmark::kMicrosecond);

// Paste with nothing selected: the clipboard's entries go first, before a whole meal.
void BM_PasteBeforeFullestMeal(benchmark::State& state)
{
    CDay day = DayWithOneMealOf(kMaxDayEntries - 10);
    CDayEditor editor(day);
    CMeal ten;
    for (int i = 0; i < 10; ++i)
        ten.Append(CFood(static_cast<FoodIndex>(i), 80));
    CMealClipboard clipboard;
    clipboard.CopyFrom(ten);
    for (auto _ : state) {
        auto pasted = PasteMeal(editor, MealSlot::Lunch, std::nullopt, clipboard);
        if (!pasted || !editor.Reverse(*pasted))
            state.SkipWithError("edit failed");
    }
}
BENCHMARK(BM_PasteBeforeFullestMeal)->Unit(benchmark::kMicrosecond);

// Every entry of the fullest day looked up once.
void BM_FindHighestInFullDay(benchmark::State& state)
{
    const CDay day = DayWithOneMealOf(kMaxDayEntries);
    DayFind find;
    find.SetDirection(true);
    for (auto _ : state) {
        auto found = find.Find(day, FindNutrient::Fat);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_FindHighestInFullDay)->Unit(benchmark::kMicrosecond);

} // namespace
