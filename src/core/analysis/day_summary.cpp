/*
 * Averages the nutrient totals of the day files in a folder. One function checks the folder and
 * lists its names, the other reads each file in turn. A file that fails keeps its place in the
 * list with its error, but adds to neither the sums nor the divisor.
 */
#include "core/analysis/day_summary.h"

#include <array>
#include <cstdint>
#include <system_error>

#include "core/analysis/weight_control_plan.h"
#include "core/document/day_file.h"
#include "core/document/day_totals.h"

namespace mw {

Result<DaySummary> SummariseDays(const std::filesystem::path& folder)
{
    std::error_code ec;
    // The iterator is built only to learn whether the folder opens, and is dropped at once.
    if (std::filesystem::directory_iterator(folder, ec); ec)
        return Error{ErrorKind::CannotOpen,
                     "Cannot read the folder " + folder.string() + ": " + ec.message()};
    return SummariseDayFiles(folder, DayFileNames(folder));
}

DaySummary SummariseDayFiles(const std::filesystem::path& folder, std::vector<std::string> names)
{
    DaySummary summary;
    // Sums of many days of 32-bit totals, so in 64 bits.
    std::array<std::int64_t, kNutrientCount> sums{};
    for (std::string& name : names) {
        SummaryDay& day = summary.days.emplace_back();
        // The name is moved out here, so the path below has to use day.name.
        day.name = std::move(name);
        const auto read = ReadDayFile(folder / day.name);
        if (!read) {
            day.error = read.error().message;
            continue;
        }
        day.totals = GetDayTotals(*read);
        for (int i = 0; i < kNutrientCount; ++i)
            sums[static_cast<std::size_t>(i)] += (*day.totals)[i];
        ++summary.read;
    }
    // With no day read the division would be by zero. The count is cast to signed so that the sums
    // are not converted to unsigned; 10 over 3 days gives 3.
    if (summary.read > 0) {
        for (int i = 0; i < kNutrientCount; ++i)
            summary.average[i] = static_cast<std::int32_t>(sums[static_cast<std::size_t>(i)] /
                                                           static_cast<std::int64_t>(summary.read));
    }
    return summary;
}

} // namespace mw
