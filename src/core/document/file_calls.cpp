/*
 * Wraps the POSIX file calls so that each reports 0 or an errno value, with descriptors and byte
 * counts handed back through reference parameters. Open, read and write are repeated when a signal
 * interrupts them.
 */
#include "core/document/file_calls.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mw {
namespace {

int Check(long result)
{
    // errno is read before another call can change it.
    return result < 0 ? errno : 0;
}

} // namespace

int CFileCalls::OpenForReading(const std::string& path, int& fd)
{
    do
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    return Check(fd);
}

int CFileCalls::CreateNew(const std::string& path, unsigned mode, int& fd)
{
    // O_EXCL makes an existing path fail with EEXIST instead of being overwritten.
    do
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    while (fd < 0 && errno == EINTR);
    return Check(fd);
}

int CFileCalls::CheckWritable(const std::string& path)
{
    // Existence is asked first, because W_OK also fails for a missing file, which here counts as
    // writable.
    if (::access(path.c_str(), F_OK) != 0)
        return errno == ENOENT ? 0 : errno;
    return Check(::access(path.c_str(), W_OK));
}

int CFileCalls::Read(int fd, std::span<std::uint8_t> buffer, std::size_t& count)
{
    ssize_t n = 0;
    do
        n = ::read(fd, buffer.data(), buffer.size());
    while (n < 0 && errno == EINTR);
    // A count of 0 with result 0 is the end of the file; on failure it is 0 too.
    count = n < 0 ? 0 : static_cast<std::size_t>(n);
    return Check(n);
}

int CFileCalls::Write(int fd, std::span<const std::uint8_t> data, std::size_t& count)
{
    ssize_t n = 0;
    do
        n = ::write(fd, data.data(), data.size());
    while (n < 0 && errno == EINTR);
    // May be less than data.size() without an error, so callers must write the rest themselves.
    count = n < 0 ? 0 : static_cast<std::size_t>(n);
    return Check(n);
}

int CFileCalls::Sync(int fd)
{
    return Check(::fsync(fd));
}

int CFileCalls::Close(int fd)
{
    // Not repeated on EINTR: Linux has already released the descriptor, and its number may be in
    // use again.
    return Check(::close(fd));
}

int CFileCalls::Rename(const std::string& from, const std::string& to)
{
    return Check(::rename(from.c_str(), to.c_str()));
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
