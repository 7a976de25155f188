#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/fooddb/nutrients.h"
#include "core/result.h"

namespace mw {

// One day file of a summary: its name in the folder and its day totals, or, when it could not
// be read as a day, the reader's message.
struct SummaryDay final
{
    std::string name;
    std::optional<CNutrients> totals;
    std::string error;
};

struct DaySummary final
{
    std::vector<SummaryDay> days;
    std::size_t read = 0; // the days that could be read
    // Each amount summed over the days read and divided by their count, truncating; zeros when
    // none could be read. A file that could not be read counts in no figure, not even as zero.
    CNutrients average;
};

// Every day file of folder (see DayFileNames), in that order, read as a day file is read:
// anything but a regular file is never opened, so nothing can block. Fails when the folder
// itself cannot be read.
[[nodiscard]] Result<DaySummary> SummariseDays(const std::filesystem::path& folder);
// The same for the day files of folder that names gives, in that order.
[[nodiscard]] DaySummary SummariseDayFiles(const std::filesystem::path& folder,
                                           std::vector<std::string> names);

} // namespace mw
