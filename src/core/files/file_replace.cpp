#include "core/files/file_replace.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mw {
namespace {

namespace fs = std::filesystem;

// The permission bits target has, or nothing when it does not exist.
std::optional<unsigned> PermissionsOf(const fs::path& target)
{
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    if (ec || !fs::exists(status))
        return std::nullopt;
    return static_cast<unsigned>(status.permissions() & fs::perms::all);
}

// The name of a temporary file beside target: ".NAME.<pid>-<serial>.tmp". Unique among the
// replacements of this process; the process id keeps other processes apart.
std::string TemporaryName(const fs::path& target)
{
    static std::atomic<unsigned long> serial = 0;
    return "." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
           std::to_string(++serial) + ".tmp";
}

fs::path DirectoryOf(const fs::path& target)
{
    const fs::path directory = target.parent_path();
    return directory.empty() ? fs::path(".") : directory;
}

// The hidden copy of target's old content while target is written in place: ".NAME.old".
std::string CopyPath(const fs::path& target)
{
    return (DirectoryOf(target) / ("." + target.filename().string() + ".old")).string();
}

// More links than the kernel follows in one path are a loop.
constexpr int kMaxLinks = 40;

// Writes all of data to fd.
int WriteAll(CFileCalls& calls, int fd, std::span<const std::uint8_t> data)
{
    while (!data.empty()) {
        std::size_t written = 0;
        if (const int err = calls.Write(fd, data, written); err != 0)
            return err;
        if (written == 0)
            return kNothingWritten;
        data = data.subspan(std::min(written, data.size()));
    }
    return 0;
}

// Copies what is left to read from from into to; copied counts the bytes.
int CopyContent(CFileCalls& calls, int from, int to, std::uint64_t& copied)
{
    std::vector<std::uint8_t> buffer(65536);
    copied = 0;
    for (;;) {
        std::size_t count = 0;
        if (const int err = calls.Read(from, buffer, count); err != 0)
            return err;
        if (count == 0)
            return 0;
        if (const int err = WriteAll(calls, to, std::span(buffer).first(count)); err != 0)
            return err;
        copied += count;
    }
}

// Closes fd, keeping the first failure of a write that went before.
int CloseAfter(CFileCalls& calls, int fd, int err)
{
    const int closed = calls.Close(fd);
    return err != 0 ? err : closed;
}

// Writes the content of the file from into target itself, in place, and flushes it to disk.
int CopyInPlace(const std::string& from, const fs::path& target, CFileCalls& calls)
{
    int in = -1;
    if (const int err = calls.OpenForReading(from, in); err != 0)
        return err;
    int out = -1;
    if (const int err = calls.OpenForWriting(target.string(), out); err != 0) {
        static_cast<void>(calls.Close(in));
        return err;
    }
    std::uint64_t size = 0;
    int err = CopyContent(calls, in, out, size);
    if (err == 0)
        err = calls.Truncate(out, size);
    if (err == 0)
        err = calls.Sync(out);
    static_cast<void>(calls.Close(in));
    return CloseAfter(calls, out, err);
}

// Only a copy this user or target's owner made is put back: anyone who may create files in the
// folder could otherwise put words into target.
bool IsTrustedCopy(const FileInfo& copy, const fs::path& target, CFileCalls& calls)
{
    FileInfo old;
    if (!copy.regular || copy.links != 1 || calls.Inspect(target.string(), old) != 0 || !old.regular)
        return false;
    return copy.uid == ::geteuid() || copy.uid == old.uid;
}

// Puts back the copy that a killed in-place replacement of target left. 0 when there was none or
// it is back; EBUSY while the replacement that made it is still running.
int RestoreLeftoverCopy(const fs::path& target, CFileCalls& calls)
{
    const std::string copy = CopyPath(target);
    FileInfo named;
    if (calls.Inspect(copy, named) != 0 || !IsTrustedCopy(named, target, calls))
        return 0;
    int fd = -1;
    if (calls.OpenForReading(copy, fd) != 0)
        return 0;
    // A running replacement holds the copy's lock until it has removed the copy.
    if (calls.TryLock(fd) == EWOULDBLOCK) {
        static_cast<void>(calls.Close(fd));
        return EBUSY;
    }
    FileInfo locked;
    int err = 0;
    if (calls.InspectOpen(fd, locked) == 0 && calls.Inspect(copy, named) == 0 &&
        locked.device == named.device && locked.inode == named.inode) {
        err = CopyInPlace(copy, target, calls);
        if (err == 0)
            static_cast<void>(calls.Remove(copy));
    }
    static_cast<void>(calls.Close(fd));
    return err;
}

// The process id in the name of a temporary file of target, or 0 when name is not one.
pid_t TemporaryOwner(std::string_view name, const fs::path& target)
{
    const std::string prefix = "." + target.filename().string() + ".";
    constexpr std::string_view kSuffix = ".tmp";
    if (name.size() < prefix.size() + kSuffix.size() || !name.starts_with(prefix) || !name.ends_with(kSuffix))
        return 0;
    const std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
    const auto dash = middle.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == middle.size())
        return 0;
    const auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    const std::string_view pid = middle.substr(0, dash);
    if (!digits(pid) || !digits(middle.substr(dash + 1)) || pid.size() > 9)
        return 0;
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

// Temporary files of target that a killed replacement left behind. Only files of this naming, owned
// by this user, whose process is gone: a live process may still be saving into its own.
void RemoveLeftovers(const fs::path& target, CFileCalls& calls)
{
    std::error_code ec;
    fs::directory_iterator entry(DirectoryOf(target), ec);
    for (; !ec && entry != fs::directory_iterator(); entry.increment(ec)) {
        const pid_t owner = TemporaryOwner(entry->path().filename().string(), target);
        if (owner <= 0)
            continue;
        const std::string leftover = entry->path().string();
        struct stat info
        {
        };
        if (::lstat(leftover.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        if (::kill(owner, 0) == 0 || errno != ESRCH)
            continue;
        static_cast<void>(calls.Remove(leftover));
    }
}

// The file systems that cannot create a file without a name.
bool CannotCreateUnnamed(int err)
{
    return err == EOPNOTSUPP || err == EISDIR || err == EINVAL;
}

// The new content of a file until it replaces the old one. Where the file system allows
// it has no name until it is completely written, so a killed save leaves nothing behind;
// elsewhere it has its temporary name from the start and the next save removes it.
class TemporaryFile final
{
public:
    explicit TemporaryFile(CFileCalls& calls) : m_calls(calls) {}
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // Removed before it is closed: a copy of an old file is locked while it has its name.
    ~TemporaryFile()
    {
        if (!m_path.empty())
            static_cast<void>(m_calls.Remove(m_path));
        if (m_fd >= 0)
            static_cast<void>(m_calls.Close(m_fd));
    }

    // Beside target, so that the final rename stays within one file system.
    [[nodiscard]] int Create(const fs::path& target, unsigned mode)
    {
        m_target = target;
        int err = m_calls.CreateUnnamed(DirectoryOf(target).string(), mode, m_fd);
        m_unnamed = err == 0;
        if (CannotCreateUnnamed(err))
            err = WithFreshName(
                [this, mode](const std::string& name) { return m_calls.CreateNew(name, mode, m_fd); });
        return err;
    }

    // Gives the file old's owner and group where they differ from its own; fails where this
    // process may not.
    [[nodiscard]] int TakeOwner(const FileInfo& old)
    {
        FileInfo own;
        if (const int err = m_calls.InspectOpen(m_fd, own); err != 0)
            return err;
        if (own.uid == old.uid && own.gid == old.gid)
            return 0;
        return m_calls.SetOwner(m_fd, old.uid, old.gid);
    }

    // Sets the bits exactly, whatever the umask; after any change of owner, which may clear some.
    // A file system without permission bits refuses; the content matters more than the bits.
    void SetPermissions(unsigned mode) { static_cast<void>(m_calls.SetPermissions(m_fd, mode)); }

    [[nodiscard]] int Fd() const { return m_fd; }

    [[nodiscard]] int Write(std::span<const std::uint8_t> data) { return WriteAll(m_calls, m_fd, data); }

    // Flushes the content to disk, locks the file and gives it the name path, which must not exist
    // yet (EEXIST), keeping it open: from then on the file is path, removed with the lock held.
    [[nodiscard]] int Publish(const std::string& path)
    {
        if (const int err = m_calls.Sync(m_fd); err != 0)
            return err;
        // A file system without locks cannot tell a running replacement; the copy is still whole.
        static_cast<void>(m_calls.TryLock(m_fd));
        if (m_unnamed) {
            if (const int err = m_calls.LinkUnnamed(m_fd, path); err != 0)
                return err;
            m_unnamed = false;
        } else {
            if (const int err = m_calls.Link(m_path, path); err != 0)
                return err;
            static_cast<void>(m_calls.Remove(m_path));
        }
        m_path = path;
        return 0;
    }

    // Leaves the file under its name when this object goes.
    void Keep() { m_path.clear(); }

    // Flushes the content to disk and closes the file, naming it first if it has no name.
    [[nodiscard]] int Finish()
    {
        if (const int err = m_calls.Sync(m_fd); err != 0)
            return err;
        if (m_unnamed) {
            const int err =
                WithFreshName([this](const std::string& name) { return m_calls.LinkUnnamed(m_fd, name); });
            if (err != 0)
                return err;
        }
        const int err = m_calls.Close(m_fd);
        m_fd = -1;
        return err;
    }

    [[nodiscard]] int RenameTo(const fs::path& target)
    {
        const int err = m_calls.Rename(m_path, target.string());
        if (err == 0)
            m_path.clear();
        return err;
    }

private:
    // Tries names until one is free; on success it is the file's name.
    template <typename Make> [[nodiscard]] int WithFreshName(const Make& make)
    {
        int err = EEXIST;
        for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
            const std::string candidate = (DirectoryOf(m_target) / TemporaryName(m_target)).string();
            err = make(candidate);
            if (err == 0)
                m_path = candidate;
        }
        return err;
    }

    CFileCalls& m_calls;
    fs::path m_target;
    std::string m_path;
    int m_fd = -1;
    bool m_unnamed = false;
};

// Writes bytes into target itself, so that its owner stays and all its hard links see them, with
// the old content in a copy beside it until the new one is on disk.
std::optional<ReplaceFailure> ReplaceInPlace(const fs::path& target, const FileInfo& old,
                                             const ContentSource& source, CFileCalls& calls)
{
    TemporaryFile copy(calls);
    if (const int err = copy.Create(target, 0600); err != 0)
        return ReplaceFailure{err, true};
    // Under target's owner and group it may have target's bits, and the owner may put it back;
    // under this user's it must show no more than target did, to nobody else.
    const bool sameOwner = copy.TakeOwner(old) == 0;
    copy.SetPermissions(sameOwner ? old.mode & 0777 : 0600);
    int in = -1;
    if (const int err = calls.OpenForReading(target.string(), in); err != 0)
        return ReplaceFailure{err, true};
    std::uint64_t size = 0;
    if (const int err = CopyContent(calls, in, copy.Fd(), size); err != 0) {
        static_cast<void>(calls.Close(in));
        return ReplaceFailure{err, true};
    }
    static_cast<void>(calls.Close(in));
    const std::string copyPath = CopyPath(target);
    // Another process made a copy since this one looked: it is replacing the file right now.
    if (const int err = copy.Publish(copyPath); err != 0)
        return ReplaceFailure{err == EEXIST ? EBUSY : err, true};
    calls.SyncDirectory(DirectoryOf(target).string());

    int out = -1;
    if (const int err = calls.OpenForWriting(target.string(), out); err != 0)
        return ReplaceFailure{err, true};
    FileInfo now;
    if (calls.InspectOpen(out, now) != 0 || now.device != old.device || now.inode != old.inode) {
        static_cast<void>(calls.Close(out));
        return ReplaceFailure{EBUSY, true};
    }
    std::uint64_t written = 0;
    int err = source([&calls, out, &written](std::span<const std::uint8_t> data) {
        written += data.size();
        return WriteAll(calls, out, data);
    });
    if (err == 0)
        err = calls.Truncate(out, written);
    if (err == 0)
        err = calls.Sync(out);
    err = CloseAfter(calls, out, err);
    if (err == 0)
        return std::nullopt;
    // Where even the old content cannot go back, its copy stays for the next open or save.
    if (CopyInPlace(copyPath, target, calls) != 0)
        copy.Keep();
    return ReplaceFailure{err, false};
}

} // namespace

int FollowLinksForWriting(const fs::path& path, fs::path& resolved)
{
    resolved = path;
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    if (ec)
        return 0;
    // The names still to walk, the next one last.
    std::vector<fs::path> pending;
    const auto push = [&pending](const fs::path& names) {
        const std::vector<fs::path> parts(names.begin(), names.end());
        pending.insert(pending.end(), parts.rbegin(), parts.rend());
    };
    push(absolute.relative_path());
    fs::path walked = absolute.root_path();
    int links = 0;
    while (!pending.empty()) {
        const fs::path name = pending.back();
        pending.pop_back();
        if (name.empty() || name == ".")
            continue;
        if (name == "..") {
            walked = walked.parent_path();
            continue;
        }
        const fs::path next = walked / name;
        struct stat link
        {
        };
        if (::lstat(next.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            walked = next;
            continue;
        }
        if (++links > kMaxLinks)
            return ELOOP;
        struct stat folder
        {
        };
        if (link.st_uid != ::geteuid() &&
            (::stat(walked.c_str(), &folder) != 0 || folder.st_uid != link.st_uid))
            return kUntrustedLink;
        const fs::path target = fs::read_symlink(next, ec);
        if (ec || target.empty()) {
            walked = next;
            continue;
        }
        if (target.is_absolute())
            walked = target.root_path();
        push(target.relative_path());
    }
    resolved = walked;
    return 0;
}

std::optional<ReplaceFailure> ReplaceFile(const fs::path& path, std::span<const std::uint8_t> bytes,
                                          CFileCalls& calls, const ReplaceOptions& options)
{
    return ReplaceFile(
        path, [bytes](const ContentWrite& write) { return write(bytes); }, calls, options);
}

std::optional<ReplaceFailure> ReplaceFile(const fs::path& path, const ContentSource& source,
                                          CFileCalls& calls, const ReplaceOptions& options)
{
    fs::path target = path;
    if (options.followLinks) {
        if (const int err = FollowLinksForWriting(path, target); err != 0)
            return ReplaceFailure{err, true};
    }
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return ReplaceFailure{kNotRegularFile, true};
    if (const int err = calls.CheckWritable(target.string()); err != 0)
        return ReplaceFailure{err, true};
    if (const int err = RestoreLeftoverCopy(target, calls); err != 0)
        return ReplaceFailure{err, true};

    const std::optional<unsigned> bits = PermissionsOf(target);
    FileInfo old;
    // A link that is not followed is replaced by the new file, as a rename does.
    const bool regular = calls.Inspect(target.string(), old) == 0 && old.regular;
    bool inPlace = regular && old.links > 1;
    if (!inPlace) {
        TemporaryFile temporary(calls);
        if (const int err = temporary.Create(target, bits.value_or(options.newFileMode)); err != 0)
            return ReplaceFailure{err, true};
        inPlace = regular && temporary.TakeOwner(old) != 0;
        if (!inPlace) {
            if (bits)
                temporary.SetPermissions(*bits);
            const auto write = [&temporary](std::span<const std::uint8_t> data) {
                return temporary.Write(data);
            };
            if (const int err = source(write); err != 0)
                return ReplaceFailure{err, false};
            if (const int err = temporary.Finish(); err != 0)
                return ReplaceFailure{err, false};
            if (const int err = temporary.RenameTo(target); err != 0)
                return ReplaceFailure{err, false};
            calls.SyncDirectory(DirectoryOf(target).string());
        }
    }
    if (inPlace) {
        if (auto failure = ReplaceInPlace(target, old, source, calls))
            return failure;
    }
    RemoveLeftovers(target, calls);
    return std::nullopt;
}

fs::path RecoverReplacedFile(const fs::path& path, CFileCalls& calls)
{
    std::error_code ec;
    fs::path target = path;
    if (fs::is_symlink(path, ec) && FollowLinksForWriting(path, target) != 0)
        return path;
    FileInfo copy;
    if (calls.Inspect(CopyPath(target), copy) != 0)
        return path;
    if (RestoreLeftoverCopy(target, calls) == 0 || calls.Inspect(CopyPath(target), copy) != 0 ||
        !IsTrustedCopy(copy, target, calls))
        return path;
    return CopyPath(target);
}

std::string ReplaceFailureText(int err)
{
    if (err == kNotRegularFile)
        return "it is not a regular file";
    if (err == kNothingWritten)
        return "nothing could be written";
    if (err == kUntrustedLink)
        return "it goes through a symbolic link that another user owns";
    return std::generic_category().message(err);
}

} // namespace mw
