/*
 * Times a day's round trip through its encoded bytes, through a file on disk, and through the
 * totals read from a year of files. The days come from one builder, and the file benchmarks work
 * in a temporary directory of their own, which they fill before or during the loop and remove
 * after it.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "core/document/day_archive.h"
#include "core/document/day_file.h"

namespace {

namespace fs = std::filesystem;
using namespace mw;

// Entries go round the meals and the food table by remainder: with six meals, entry 7 lands in
// slot 1 (7 % 6).
CDay DayOf(std::size_t entries)
{
    CDay day;
    for (std::size_t i = 0; i < entries; ++i)
        day.Meal(kAllMealSlots[i % kMealCount])
            .Append(CFood(static_cast<FoodIndex>(i % kBuiltinFoodCount), 100));
    return day;
}

// The process id keeps two runs at once out of each other's files; the caller removes the
// directory.
fs::path BenchDirectory(const char* what)
{
    const fs::path dir =
        fs::temp_directory_path() / (std::string("mw_bench_") + what + "_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    return dir;
}

void BM_EncodeAndDecodeLargestDay(benchmark::State& state)
{
    const CDay day = DayOf(kMaxDayEntries);
    for (auto _ : state) {
        auto bytes = EncodeDay(day);
        auto back = DecodeDay(*bytes);
        benchmark::DoNotOptimize(back);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kMaxDayEntries));
}
BENCHMARK(BM_EncodeAndDecodeLargestDay)->Unit(benchmark::kMillisecond);

// Save includes the flush to disk that makes the replacement safe.
void BM_SaveAndReadLargestDayFile(benchmark::State& state)
{
    const CDay day = DayOf(kMaxDayEntries);
    const fs::path dir = BenchDirectory("largest");
    const fs::path path = dir / "largest.mwr";
    for (auto _ : state) {
        if (!SaveDayFile(day, path))
            state.SkipWithError("save failed");
        auto back = ReadDayFile(path);
        benchmark::DoNotOptimize(back);
    }
    // The file size must be read before remove_all deletes the file.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(path)));
    fs::remove_all(dir);
}
BENCHMARK(BM_SaveAndReadLargestDayFile)->Unit(benchmark::kMillisecond);

void BM_ReadLargestDayFile(benchmark::State& state)
{
    const fs::path dir = BenchDirectory("read");
    const fs::path path = dir / "largest.mwr";
    // Saved once outside the loop, so only reading is timed.
    if (!SaveDayFile(DayOf(kMaxDayEntries), path))
        state.SkipWithError("save failed");
    for (auto _ : state) {
        auto back = ReadDayFile(path);
        benchmark::DoNotOptimize(back);
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_ReadLargestDayFile)->Unit(benchmark::kMillisecond);

// A year of days for a weight plan; range(0) entries per day.
void BM_LoadDayTotalsOfAYear(benchmark::State& state)
{
    const fs::path dir = BenchDirectory("year");
    std::vector<fs::path> files;
    const CDay day = DayOf(static_cast<std::size_t>(state.range(0)));
    for (int i = 0; i < 365; ++i) {
        // Every file holds the same day, but under its own path, so each pass reads 365 separate
        // files.
        files.push_back(dir / ("day" + std::to_string(i) + ".mwr"));
        if (!SaveDayFile(day, files.back()))
            state.SkipWithError("save failed");
    }
    for (auto _ : state) {
        // Starts afresh in each iteration; otherwise the sum would grow with the iteration count.
        CNutrients sum;
        for (const fs::path& f : files)
            sum.Add(LoadDayTotals(f));
        benchmark::DoNotOptimize(sum);
    }
    // An item here is one day file, not one entry.
    state.SetItemsProcessed(state.iterations() * 365);
    fs::remove_all(dir);
}
BENCHMARK(BM_LoadDayTotalsOfAYear)->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
