/*
 * Turns the result of stat into a stamp of a file's identity, size and modification time; a link
 * is followed, so the stamp describes its target.
 */
#include "core/document/day_file_stamp.h"

#include <sys/stat.h>

namespace mw {

DayFileStamp StampDayFile(const std::filesystem::path& path)
{
    struct stat info
    {
    };
    // Any failure of stat, not only a missing file, gives the default stamp.
    if (::stat(path.c_str(), &info) != 0)
        return {};
    DayFileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.seconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.nanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

} // namespace mw
