#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace mw {

// Returned instead of an errno value when a path names something other than a regular file
// (a pipe, a socket, a device, a folder). No errno takes this value.
inline constexpr int kNotRegularFile = -2;

// What stat tells of a file: the kind, owner, group, permission bits, hard links, size, identity and
// the time of its last change to the content (nanoseconds since the epoch).
struct FileInfo final
{
    bool regular = false;
    bool link = false;
    unsigned uid = 0;
    unsigned gid = 0;
    unsigned mode = 0;
    std::uint64_t links = 0;
    std::uint64_t size = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t modified = 0;
};

// The system calls that reading and replacing the program's files make: day files, reports, the
// settings file. Each returns 0 or the errno value of the failure. The base class makes the real
// calls; tests override one of them to fail where the system would not (a full disk, a read-only
// folder when run as root).
class CFileCalls
{
public:
    virtual ~CFileCalls() = default;

    // Opens a regular file for reading and never blocks: a pipe without a writer or a device
    // is refused with kNotRegularFile before anything is read from it.
    virtual int OpenForReading(const std::string& path, int& fd);
    // Creates a file that must not exist yet, for writing, with the permission bits mode.
    virtual int CreateNew(const std::string& path, unsigned mode, int& fd);
    // Creates a file without a name in directory, for writing; it vanishes when closed unless
    // LinkUnnamed gives it a name first. EOPNOTSUPP, EISDIR or EINVAL: the file system cannot.
    virtual int CreateUnnamed(const std::string& directory, unsigned mode, int& fd);
    // Gives the unnamed file open as fd the name path, which must not exist yet.
    virtual int LinkUnnamed(int fd, const std::string& path);
    // Opens an existing regular file for writing in place, at its start, neither creating nor
    // truncating it and following no link in its last name; never blocks.
    virtual int OpenForWriting(const std::string& path, int& fd);
    // What path names, not following a link in its last name (lstat).
    virtual int Inspect(const std::string& path, FileInfo& info);
    // What fd is open on (fstat).
    virtual int InspectOpen(int fd, FileInfo& info);
    // 0 when path does not exist or may be written by this process.
    virtual int CheckWritable(const std::string& path);
    virtual int Read(int fd, std::span<std::uint8_t> buffer, std::size_t& count);
    virtual int Write(int fd, std::span<const std::uint8_t> data, std::size_t& count);
    // Sets the permission bits of the file open as fd exactly, whatever the umask.
    virtual int SetPermissions(int fd, unsigned mode);
    // Gives the file open as fd this owner and group; EPERM where the process may not.
    virtual int SetOwner(int fd, unsigned uid, unsigned gid);
    // Cuts the file open as fd to size bytes.
    virtual int Truncate(int fd, std::uint64_t size);
    // An exclusive advisory lock on fd that never waits: EWOULDBLOCK while another holds one.
    virtual int TryLock(int fd);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const std::string& from, const std::string& to);
    // Gives the file from the second name to, which must not exist yet.
    virtual int Link(const std::string& from, const std::string& to);
    virtual int Remove(const std::string& path);
    // Makes a finished rename durable; failures here are not the caller's concern.
    virtual void SyncDirectory(const std::string& directory);
};

// The calls of the real file system.
[[nodiscard]] CFileCalls& SystemFileCalls();

} // namespace mw
