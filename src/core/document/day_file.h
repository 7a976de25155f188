#pragma once

#include <filesystem>

#include "core/document/day.h"
#include "core/document/file_calls.h"
#include "core/fooddb/nutrients.h"
#include "core/result.h"

namespace mw {

// Reads a day file. Failures carry the kind and the message of the file framework's table,
// naming the full path.
[[nodiscard]] Result<CDay> ReadDayFile(const std::filesystem::path& path,
                                       CFileCalls& calls = SystemFileCalls());

// Writes the day to a temporary file beside path and renames it over path only once it is
// completely written and flushed to disk. On any failure the old file is left as it was and
// the temporary file is gone.
[[nodiscard]] Status SaveDayFile(const CDay& day, const std::filesystem::path& path,
                                 CFileCalls& calls = SystemFileCalls());

// The day totals of a day file; a file that cannot be opened or read counts as a day
// without entries, and nothing is reported.
[[nodiscard]] CNutrients LoadDayTotals(const std::filesystem::path& path);

} // namespace mw
