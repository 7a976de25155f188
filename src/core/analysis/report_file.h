#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "core/files/file_calls.h"
#include "core/files/file_replace.h"
#include "core/result.h"

namespace mw {

// Writes a finished report (a PDF document) to path. The bytes go into a new file beside path
// that replaces it only once it is completely written and flushed, so a failed write leaves
// the old file as it was and no temporary file behind; an old file keeps its owner, group and
// bits, and one whose owner cannot be kept or that has several hard links is written in place
// (see ReplaceFile). A link is followed to the file it names when it belongs to this user or to
// the owner of its folder. A folder, a pipe or a device is never written to. On failure the message names the
// full path and the cause.
[[nodiscard]] Status WriteReportFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                     CFileCalls& calls = SystemFileCalls());
// The same with the report's bytes written by source as they are made (see ReplaceFile), so that
// a long report is never held in memory whole.
[[nodiscard]] Status WriteReportFile(const std::filesystem::path& path, const ContentSource& source,
                                     CFileCalls& calls = SystemFileCalls());

} // namespace mw
