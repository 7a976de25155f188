/*
 * Wraps POSIX file calls so that a failure comes back as a return value instead of through errno,
 * while descriptors, counts and file details go out through reference parameters. Opening an
 * existing file ends in a check of the open descriptor, which can also yield kNotRegularFile. A
 * successful open hands the descriptor to the caller, who passes it to the later calls and ends
 * with Close. Where a signal may interrupt a wait, loops repeat the call on EINTR.
 */
#include "core/files/file_calls.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mw {
namespace {

// Needs the result straight from the system call, before another call can overwrite errno: -1 with
// ENOENT gives ENOENT, a read of 512 bytes gives 0.
int Check(long result)
{
    return result < 0 ? errno : 0;
}

// Keeps fd, opened without blocking, only if it is a regular file, and lets it block from then on;
// otherwise closes it.
int KeepRegularFile(int& fd)
{
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int err = S_ISREG(info.st_mode) ? errno : kNotRegularFile;
        ::close(fd);
        fd = -1;
        return err;
    }
    // F_SETFL replaces the whole set of status flags, so the present ones are read first and only
    // O_NONBLOCK is taken out.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        static_cast<void>(::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK));
    return 0;
}

} // namespace

int CFileCalls::OpenForReading(const std::string& path, int& fd)
{
    // The early returns below must not leave the caller with a stale descriptor.
    fd = -1;
    // Refused before it is opened at all: opening some devices has effects of its own.
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0)
        return errno;
    if (!S_ISREG(info.st_mode))
        return kNotRegularFile;
    // Without a writer a pipe would block the open; the path may have become one since.
    do
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno;
    // Checked again on the descriptor, because the path may name another file than the one stat
    // saw.
    return KeepRegularFile(fd);
}

// O_EXCL makes an existing name fail with EEXIST, on which TemporaryFile tries the next name. The
// umask may clear bits of mode.
int CFileCalls::CreateNew(const std::string& path, unsigned mode, int& fd)
{
    do
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    while (fd < 0 && errno == EINTR);
    return Check(fd);
}

int CFileCalls::CreateUnnamed(const std::string& directory, unsigned mode, int& fd)
{
    fd = -1;
#ifdef O_TMPFILE
    // The name is given through /proc; without it the file could never be named.
    if (::access("/proc/self/fd", X_OK) != 0)
        return EOPNOTSUPP;
    do
        fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, static_cast<mode_t>(mode));
    while (fd < 0 && errno == EINTR);
    return Check(fd);
#else
    static_cast<void>(directory);
    static_cast<void>(mode);
    // The same answer as from a file system that cannot do it, so TemporaryFile::Create falls back
    // to CreateNew.
    return EOPNOTSUPP;
#endif
}

int CFileCalls::LinkUnnamed(int fd, const std::string& path)
{
    // linkat with AT_EMPTY_PATH would need CAP_DAC_READ_SEARCH; the /proc link needs nothing.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    // The /proc entry is itself a symbolic link; without AT_SYMLINK_FOLLOW the call would act on
    // that link, not on the open file.
    return Check(::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW));
}

// The old content stays until it is overwritten, so a caller writing less than before must cut the
// rest with Truncate.
int CFileCalls::OpenForWriting(const std::string& path, int& fd)
{
    do
        fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno;
    return KeepRegularFile(fd);
}

namespace {

FileInfo InfoOf(const struct stat& st)
{
    FileInfo info;
    info.regular = S_ISREG(st.st_mode);
    info.link = S_ISLNK(st.st_mode);
    info.uid = st.st_uid;
    info.gid = st.st_gid;
    // Drops the file type but keeps the set-user-ID, set-group-ID and sticky bits: 0100644 becomes
    // 0644.
    info.mode = st.st_mode & 07777;
    info.links = st.st_nlink;
    info.size = static_cast<std::uint64_t>(st.st_size);
    info.device = st.st_dev;
    info.inode = st.st_ino;
    // Widened before multiplying; 5 s and 20 ns give 5000000020.
    info.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return info;
}

} // namespace

int CFileCalls::Inspect(const std::string& path, FileInfo& info)
{
    struct stat st
    {
    };
    if (::lstat(path.c_str(), &st) != 0)
        return errno;
    info = InfoOf(st);
    return 0;
}

int CFileCalls::InspectOpen(int fd, FileInfo& info)
{
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0)
        return errno;
    info = InfoOf(st);
    return 0;
}

int CFileCalls::CheckWritable(const std::string& path)
{
    // A missing file counts as writable here; whether its folder accepts a new one shows only on
    // creation.
    if (::access(path.c_str(), F_OK) != 0)
        return errno == ENOENT ? 0 : errno;
    return Check(::access(path.c_str(), W_OK));
}

// Success with count 0 means end of file for a non-empty buffer, which is how CopyContent knows to
// stop.
int CFileCalls::Read(int fd, std::span<std::uint8_t> buffer, std::size_t& count)
{
    ssize_t n = 0;
    do
        n = ::read(fd, buffer.data(), buffer.size());
    while (n < 0 && errno == EINTR);
    count = n < 0 ? 0 : static_cast<std::size_t>(n);
    return Check(n);
}

// May take fewer bytes than given; WriteAll passes the rest again.
int CFileCalls::Write(int fd, std::span<const std::uint8_t> data, std::size_t& count)
{
    ssize_t n = 0;
    do
        n = ::write(fd, data.data(), data.size());
    while (n < 0 && errno == EINTR);
    count = n < 0 ? 0 : static_cast<std::size_t>(n);
    return Check(n);
}

int CFileCalls::SetPermissions(int fd, unsigned mode)
{
    return Check(::fchmod(fd, static_cast<mode_t>(mode)));
}

int CFileCalls::SetOwner(int fd, unsigned uid, unsigned gid)
{
    return Check(::fchown(fd, static_cast<uid_t>(uid), static_cast<gid_t>(gid)));
}

int CFileCalls::Truncate(int fd, std::uint64_t size)
{
    int result = 0;
    do
        result = ::ftruncate(fd, static_cast<off_t>(size));
    while (result < 0 && errno == EINTR);
    return Check(result);
}

// The lock belongs to this opening of the file, so a second open of it conflicts even within one
// process.
int CFileCalls::TryLock(int fd)
{
    int result = 0;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result < 0 && errno == EINTR);
    return Check(result);
}

int CFileCalls::Sync(int fd)
{
    return Check(::fsync(fd));
}

// Not repeated on EINTR: Linux has already released the descriptor, and its number may by then
// belong to another file.
int CFileCalls::Close(int fd)
{
    return Check(::close(fd));
}

int CFileCalls::Rename(const std::string& from, const std::string& to)
{
    return Check(::rename(from.c_str(), to.c_str()));
}

int CFileCalls::Link(const std::string& from, const std::string& to)
{
    return Check(::link(from.c_str(), to.c_str()));
}

int CFileCalls::Remove(const std::string& path)
{
    return Check(::unlink(path.c_str()));
}

void CFileCalls::SyncDirectory(const std::string& directory)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

CFileCalls& SystemFileCalls()
{
    static CFileCalls calls;
    return calls;
}

} // namespace mw
