#pragma once

#include <filesystem>
#include <string_view>

#include "core/document/day.h"
#include "core/files/file_calls.h"
#include "core/fooddb/nutrients.h"
#include "core/result.h"

namespace mw {

// Reads a day file, after putting back the old day that an interrupted in-place save left in
// its copy (or reading that copy while it cannot be put back). Failures carry the kind and the message of the
// file framework's table, naming the full path. A path that names anything but a regular file (a pipe, a
// device, a folder) is never opened for reading and fails as a file that cannot be opened.
[[nodiscard]] Result<CDay> ReadDayFile(const std::filesystem::path& path,
                                       CFileCalls& calls = SystemFileCalls());

// Reads a day from an open stream, a pipe as well as a file: standard input, read by the command
// line's "-". No more than one byte beyond the longest day file is taken from it, and a stream
// that holds more fails as a damaged file. name stands for the stream in the messages.
[[nodiscard]] Result<CDay> ReadDayStream(int fd, std::string_view name,
                                         CFileCalls& calls = SystemFileCalls());

// Writes the day to a temporary file beside path and renames it over path only once it is
// completely written and flushed to disk, with the old file's owner, group and permission bits.
// On any failure the old file is left as it was and the temporary file is gone. Where the file
// system allows, the temporary file has no name until it is complete, so a save killed before
// that leaves nothing; temporary files that killed saves of this target left behind under their
// name are removed by the next save. Another user's file whose owner cannot be kept, and a file
// with several hard links, are written in place instead, with the old day in a hidden copy beside
// them until the new one is on disk (see ReplaceFile). A symbolic link is written through only
// when it belongs to this user or to the owner of its folder (see FollowLinksForWriting).
// A path that names a folder, a pipe or a device is an invalid filename.
[[nodiscard]] Status SaveDayFile(const CDay& day, const std::filesystem::path& path,
                                 CFileCalls& calls = SystemFileCalls());

// The file a save of path replaces: what a link points at, else path itself.
[[nodiscard]] std::filesystem::path DayFileTarget(const std::filesystem::path& path);

// The day totals of a day file; a file that cannot be opened or read (a pipe among them)
// counts as a day without entries, and nothing is reported.
[[nodiscard]] CNutrients LoadDayTotals(const std::filesystem::path& path);

} // namespace mw
