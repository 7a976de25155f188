#pragma once

#include <cstdint>
#include <filesystem>

namespace mw {

// What a day file was on disk when it was read or saved: which file (device and inode, so a
// replacement by rename shows) and its size and modification time to the nanosecond. Two
// stamps differ when the file was changed, replaced or removed in between.
struct DayFileStamp final
{
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;

    friend bool operator==(const DayFileStamp&, const DayFileStamp&) = default;
};

// The stamp of what path names now, following links; never opens the file.
[[nodiscard]] DayFileStamp StampDayFile(const std::filesystem::path& path);

} // namespace mw
