#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "core/document/day_archive.h"
#include "core/document/day_edit.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"
#include "lunch_day.h"

namespace {

using namespace mw;
using mw::bench::DayWithOneMealOf;

// Every step below is undone at once, so each iteration starts from the same day. The pair of
// edit and reverse is what is timed.

// The largest meal that can still take an entry, which then fills the day.
void BM_AddEntryToFullestMeal(benchmark::State& state)
{
    CDay day = DayWithOneMealOf(kMaxDayEntries - 1);
    CDayEditor editor(day);
    for (auto _ : state) {
        auto edit = editor.AddEntry(MealSlot::Lunch, OneServing(164));
        if (!edit || !editor.Reverse(*edit))
            state.SkipWithError("edit failed");
    }
}
BENCHMARK(BM_AddEntryToFullestMeal)->Unit(benchmark::kMicrosecond);

// A paste with nothing selected puts the entry first, moving every other one.
void BM_InsertFirstInFullestMeal(benchmark::State& state)
{
    CDay day = DayWithOneMealOf(kMaxDayEntries - 1);
    CDayEditor editor(day);
    for (auto _ : state) {
        auto edit = editor.InsertEntry(MealSlot::Lunch, 0, OneServing(164));
        if (!edit || !editor.Reverse(*edit))
            state.SkipWithError("edit failed");
    }
}
BENCHMARK(BM_InsertFirstInFullestMeal)->Unit(benchmark::kMicrosecond);

void BM_RefusedAddToFullDay(benchmark::State& state)
{
    CDay day = DayWithOneMealOf(kMaxDayEntries);
    CDayEditor editor(day);
    for (auto _ : state) {
        auto edit = editor.AddEntry(MealSlot::Lunch, OneServing(164));
        benchmark::DoNotOptimize(edit);
    }
}
BENCHMARK(BM_RefusedAddToFullDay)->Unit(benchmark::kMicrosecond);

// range(0): the entry changed, 0 the first or 1 the last of the meal.
void BM_ChangeAmountInFullMeal(benchmark::State& state)
{
    CDay day = DayWithOneMealOf(kMaxDayEntries);
    CDayEditor editor(day);
    const std::size_t index = state.range(0) == 0 ? 0 : kMaxDayEntries - 1;
    for (auto _ : state) {
        auto edit = editor.ChangeAmount(MealSlot::Lunch, index, 250);
        if (!edit || !editor.Reverse(*edit))
            state.SkipWithError("edit failed");
    }
}
BENCHMARK(BM_ChangeAmountInFullMeal)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ClearFullMeal(benchmark::State& state)
{
    CDay day = DayWithOneMealOf(kMaxDayEntries);
    CDayEditor editor(day);
    for (auto _ : state) {
        auto edit = editor.ClearMeal(MealSlot::Lunch);
        if (!edit || !editor.Reverse(*edit))
            state.SkipWithError("edit failed");
    }
}
BENCHMARK(BM_ClearFullMeal)->Unit(benchmark::kMicrosecond);

// What opening a full day costs before any edit: every entry looked up and added.
void BM_TotalsOfFullDay(benchmark::State& state)
{
    CDay day = DayWithOneMealOf(kMaxDayEntries);
    for (auto _ : state) {
        CDayEditor editor(day);
        benchmark::DoNotOptimize(editor.DayTotal());
    }
}
BENCHMARK(BM_TotalsOfFullDay)->Unit(benchmark::kMillisecond);

// The same edits on a personal food from a real personal food file: each edit looks the entry up
// in the file, which is where a personal edit spends its time.
void BM_PersonalEditsInFullestMeal(benchmark::State& state)
{
    const auto path =
        std::filesystem::temp_directory_path() / ("mw-bench-edit-userfood-" + std::to_string(::getpid()));
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (int r = 0; r < 1000; ++r)
            out << "\"Home recipe no. " << r << "\"," << 100 + r % 300 << ",250,10,30,8,6\r\n";
    }
    const CUserFoodFile file(path);
    const PersonalFoodSourceScope scope(&file);
    CDay day = DayWithOneMealOf(kMaxDayEntries - 1);
    CDayEditor editor(day);
    for (auto _ : state) {
        auto added = editor.AddEntry(MealSlot::Lunch, OneServing(kFirstPersonalFood + 500));
        if (!added) {
            state.SkipWithError("add failed");
            break;
        }
        auto changed = editor.ChangeAmount(MealSlot::Lunch, kMaxDayEntries - 1, 250);
        if (!changed || !editor.Reverse(*changed) || !editor.Reverse(*added))
            state.SkipWithError("edit failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_PersonalEditsInFullestMeal)->Unit(benchmark::kMicrosecond);

} // namespace
