#pragma once

#include <chrono>
#include <filesystem>

#include "core/result.h"

namespace mw {

// An exclusive lock on a day file for a whole read-modify-write, so that two programs that
// change one day at once never lose each other's changes. Saving replaces the file by rename,
// so the lock is only taken once the path still names the file that was locked; a waiter
// that was left holding the replaced file tries again on the new one.
//
// A file that does not exist yet is stood for by its folder: whoever creates the first day
// under a name holds the folder's lock until the file is there, and later comers lock the file.
// Links are followed, as saving follows them.
//
// Only programs that take this lock are kept out (an advisory flock). Where nothing can be
// locked (a path that names no regular file, a folder that cannot be opened, a file system
// without locks) Acquire succeeds without holding anything, and the read or the save that
// follows reports what is wrong with the path.
class CDayFileLock final
{
public:
    // Long enough for any save of another program; short enough that a lock nobody releases
    // (another user who may read the file can hold one) does not freeze the program.
    static constexpr std::chrono::milliseconds kDefaultPatience{10000};

    // Waits at most patience for the lock; then fails with the message of a locked file.
    [[nodiscard]] static Result<CDayFileLock> Acquire(const std::filesystem::path& path,
                                                      std::chrono::milliseconds patience = kDefaultPatience);

    CDayFileLock(CDayFileLock&& other) noexcept;
    CDayFileLock& operator=(CDayFileLock&& other) noexcept;
    CDayFileLock(const CDayFileLock&) = delete;
    CDayFileLock& operator=(const CDayFileLock&) = delete;
    ~CDayFileLock();

    [[nodiscard]] bool IsHeld() const { return m_fd >= 0; }

private:
    explicit CDayFileLock(int fd) : m_fd(fd) {}

    int m_fd = -1;
};

} // namespace mw
