#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/document/day_archive.h"
#include "core/document/day_totals.h"
#include "core/dayview/food_list_commands.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/food_search.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"
#include "personal_fixture.h"

namespace {

constexpr int kRecords = 60000;
constexpr int kLookups = 10000;

// A personal food file of kRecords typical records, written once per run.
const std::filesystem::path& LargeUserFoodFile()
{
    static const std::filesystem::path path = [] {
        const auto p = std::filesystem::temp_directory_path() / "mw-bench-userfood.txt";
        mw::bench::WritePersonalFoodFile(p, kRecords);
        return p;
    }();
    return path;
}

std::vector<mw::FoodIndex> RandomIndexes(int first, int count)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> pick(first, first + count - 1);
    std::vector<mw::FoodIndex> indexes(kLookups);
    for (auto& i : indexes)
        i = static_cast<mw::FoodIndex>(pick(random));
    return indexes;
}

void BM_OpenPersonalFile(benchmark::State& state)
{
    const auto& path = LargeUserFoodFile();
    for (auto _ : state) {
        const mw::CUserFoodFile file(path);
        benchmark::DoNotOptimize(file.RecordCount());
    }
}
BENCHMARK(BM_OpenPersonalFile)->Unit(benchmark::kMillisecond);

// kLookups random personal foods, each its text and one serving's nutrients.
void BM_PersonalLookups(benchmark::State& state)
{
    const mw::CUserFoodFile file(LargeUserFoodFile());
    const mw::PersonalFoodSourceScope scope(&file);
    const auto indexes = RandomIndexes(mw::kFirstPersonalFood, file.RecordCount());
    for (auto _ : state) {
        for (const mw::FoodIndex i : indexes) {
            benchmark::DoNotOptimize(mw::GetFoodText(i));
            benchmark::DoNotOptimize(mw::GetFoodNutrients(i, 0));
        }
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_PersonalLookups)->Unit(benchmark::kMillisecond);

// The totals of the largest day a file holds, every entry a personal food, as a command or a
// repaint of the day computes them: inside one operation (operation:1), or with each lookup an
// operation of its own that looks at the file again (operation:0).
void BM_PersonalDayTotals(benchmark::State& state)
{
    const mw::CUserFoodFile file(LargeUserFoodFile());
    const mw::PersonalFoodSourceScope scope(&file);
    const mw::CDay day = mw::bench::PersonalFoodDay(mw::kMaxDayEntries, file.RecordCount());
    const bool inOperation = state.range(0) != 0;
    for (auto _ : state) {
        const std::optional<mw::PersonalFoodOperation> operation =
            inOperation ? std::make_optional<mw::PersonalFoodOperation>() : std::nullopt;
        benchmark::DoNotOptimize(mw::GetDayTotals(day));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(mw::kMaxDayEntries));
}
BENCHMARK(BM_PersonalDayTotals)->ArgName("operation")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_GlobalSearchWithPersonalFile(benchmark::State& state)
{
    const mw::CUserFoodFile file(LargeUserFoodFile());
    const mw::PersonalFoodSourceScope scope(&file);
    const auto search = *mw::PrepareSearchText("cheese");
    for (auto _ : state)
        benchmark::DoNotOptimize(mw::GlobalSearch(search));
}
BENCHMARK(BM_GlobalSearchWithPersonalFile)->Unit(benchmark::kMillisecond);

// A file far beyond what the food index reaches: only its first kMaxPersonalRecords records
// are searched. Arg: 0 "cheese" (a fifth of the records), 1 "!cheese" (the rest), 2 no match.
// A search in the view is one operation that finds the file read already, as here.
const std::filesystem::path& LargestUserFoodFile()
{
    static const std::filesystem::path path = [] {
        const auto p = std::filesystem::temp_directory_path() / "mw-bench-userfood-200k.txt";
        mw::bench::WritePersonalFoodFile(p, 200000);
        return p;
    }();
    return path;
}

void BM_GlobalSearchLargestFile(benchmark::State& state)
{
    const auto& path = LargestUserFoodFile();
    static constexpr const char* kTexts[] = {"cheese", "!cheese", "qqqzzz"};
    const char* typed = kTexts[state.range(0)];
    const mw::CUserFoodFile file(path);
    const mw::PersonalFoodSourceScope scope(&file);
    const auto search = *mw::PrepareSearchText(typed);
    std::size_t found = 0;
    for (auto _ : state) {
        const mw::PersonalFoodOperation operation;
        const std::vector<mw::ListItem> items = mw::GlobalSearch(search);
        found = items.size();
        benchmark::DoNotOptimize(items.data());
    }
    state.SetLabel(std::string(typed) + ", " + std::to_string(found) + " items of " +
                   std::to_string(file.RecordCount()) + " records");
}
BENCHMARK(BM_GlobalSearchLargestFile)->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The longest list there can be, every built-in food and every reachable personal one, sorted by
// energy per 100 g as one operation of the view.
void BM_SortLongestList(benchmark::State& state)
{
    const mw::CUserFoodFile file(LargestUserFoodFile());
    const mw::PersonalFoodSourceScope scope(&file);
    const std::vector<mw::ListItem> list = mw::GlobalSearch(*mw::PrepareSearchText("!qqqzzz"));
    for (auto _ : state) {
        const mw::PersonalFoodOperation operation;
        benchmark::DoNotOptimize(mw::SortChange(list, mw::kEnergy, state.range(0) != 0));
    }
    state.SetLabel(std::to_string(list.size()) + " items");
}
BENCHMARK(BM_SortLongestList)->ArgName("ascending")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_BuiltinLookups(benchmark::State& state)
{
    const mw::PersonalFoodSourceScope none(nullptr);
    const auto indexes = RandomIndexes(0, mw::kBuiltinFoodCount);
    for (auto _ : state) {
        for (const mw::FoodIndex i : indexes) {
            benchmark::DoNotOptimize(mw::GetFoodText(i));
            benchmark::DoNotOptimize(mw::GetFoodNutrients(i, 0));
        }
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(BM_BuiltinLookups)->Unit(benchmark::kMillisecond);

void BM_GlobalSearchBuiltin(benchmark::State& state)
{
    const mw::PersonalFoodSourceScope none(nullptr);
    const auto search = *mw::PrepareSearchText("cheese");
    for (auto _ : state)
        benchmark::DoNotOptimize(mw::GlobalSearch(search));
}
BENCHMARK(BM_GlobalSearchBuiltin)->Unit(benchmark::kMillisecond);

} // namespace
