/*
 * Takes an exclusive flock on a day file, or on its folder while the file does not exist, and
 * keeps it in a movable object that owns the descriptor. Acquire looks at the path, opens and
 * locks what it finds, then looks again and starts over if the path has changed. A descriptor of
 * -1 means that nothing is held.
 */
#include "core/document/day_file_lock.h"

#include <algorithm>
#include <cerrno>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/document/day_file.h"
#include "core/document/day_file_error.h"

namespace mw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

enum class Outcome
{
    Locked,
    Busy,
    Unsupported,
};

// O_NONBLOCK keeps the open from hanging if a pipe has taken the file's place since the stat, and
// O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor and with it the lock.
int OpenForLock(const fs::path& path, int flags)
{
    int fd = -1;
    do
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Tries until deadline; polling rather than a blocking flock keeps the wait bounded.
Outcome Lock(int fd, Clock::time_point deadline)
{
    auto pause = std::chrono::microseconds(200);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return Outcome::Locked;
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK)
            return Outcome::Unsupported;
        // Checked after a try, so even a patience of zero gets one attempt. The pauses double from
        // 200 microseconds (400, 800, 1600, 3200) and then stay at 5000.
        if (Clock::now() >= deadline)
            return Outcome::Busy;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(5000));
    }
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

Result<CDayFileLock> CDayFileLock::Acquire(const fs::path& path, std::chrono::milliseconds patience)
{
    // Set once outside the loop, so that starting over does not renew the patience.
    const Clock::time_point deadline = Clock::now() + patience;
    std::error_code ec;
    fs::path target = fs::absolute(DayFileTarget(path), ec);
    if (ec)
        target = DayFileTarget(path);
    for (;;) {
        struct stat named
        {
        };
        const bool exists = ::stat(target.c_str(), &named) == 0;
        if (!exists && errno != ENOENT)
            return CDayFileLock(-1);
        if (exists && !S_ISREG(named.st_mode))
            return CDayFileLock(-1);
        int fd = exists ? OpenForLock(target, O_RDONLY)
                        : OpenForLock(target.parent_path(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) {
            if (exists && errno == ENOENT)
                continue; // replaced between the stat and the open
            return CDayFileLock(-1);
        }
        struct stat locked
        {
        };
        // The type is checked again on the descriptor, since the path may have come to name
        // something else after the stat.
        if (::fstat(fd, &locked) != 0 || (exists && !S_ISREG(locked.st_mode))) {
            ::close(fd);
            return CDayFileLock(-1);
        }

        Outcome outcome = Lock(fd, deadline);
        // Some network file systems lock only what is open for writing.
        if (outcome == Outcome::Unsupported && errno == EBADF && exists) {
            const int writable = OpenForLock(target, O_RDWR);
            // The second open goes by name again, so it counts only if it reached the same inode;
            // otherwise the outcome stays Unsupported.
            if (writable >= 0 && ::fstat(writable, &locked) == 0 && SameFile(locked, named)) {
                ::close(fd);
                fd = writable;
                outcome = Lock(fd, deadline);
            } else if (writable >= 0) {
                ::close(writable);
            }
        }
        if (outcome == Outcome::Busy) {
            ::close(fd);
            return DayFileError(ErrorKind::FileLocked, path);
        }
        if (outcome == Outcome::Unsupported) {
            ::close(fd);
            return CDayFileLock(-1);
        }

        // Whoever held the lock may have replaced or created the file meanwhile.
        struct stat now
        {
        };
        const bool existsNow = ::stat(target.c_str(), &now) == 0;
        // A locked file must still be the one the path names; a locked folder counts only while
        // the file is still missing. If two programs find no file and the first creates it under
        // the folder's lock, the second then gets that lock, sees the file, and goes round again
        // to lock the file itself.
        if (exists ? existsNow && SameFile(now, locked) : !existsNow && errno == ENOENT)
            return CDayFileLock(fd);
        ::close(fd);
    }
}

CDayFileLock::CDayFileLock(CDayFileLock&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}

CDayFileLock& CDayFileLock::operator=(CDayFileLock&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        // The source is left with -1, so its destructor does not close the descriptor that now
        // belongs here.
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

CDayFileLock::~CDayFileLock()
{
    // Closing the only descriptor of the open file releases its lock.
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace mw
