#include "core/files/file_replace.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>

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
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            static_cast<void>(m_calls.Close(m_fd));
        if (!m_path.empty())
            static_cast<void>(m_calls.Remove(m_path));
    }

    // Beside target, so that the final rename stays within one file system. exact says whether
    // the bits must be mode whatever the umask: those a file being replaced had.
    [[nodiscard]] int Create(const fs::path& target, unsigned mode, bool exact)
    {
        m_target = target;
        int err = m_calls.CreateUnnamed(DirectoryOf(target).string(), mode, m_fd);
        m_unnamed = err == 0;
        if (CannotCreateUnnamed(err))
            err = WithFreshName(
                [this, mode](const std::string& name) { return m_calls.CreateNew(name, mode, m_fd); });
        // A file system without permission bits refuses; the content matters more than the bits.
        if (err == 0 && exact)
            static_cast<void>(m_calls.SetPermissions(m_fd, mode));
        return err;
    }

    [[nodiscard]] int WriteAll(std::span<const std::uint8_t> data)
    {
        while (!data.empty()) {
            std::size_t written = 0;
            if (const int err = m_calls.Write(m_fd, data, written); err != 0)
                return err;
            if (written == 0)
                return kNothingWritten;
            data = data.subspan(std::min(written, data.size()));
        }
        return 0;
    }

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

} // namespace

std::optional<ReplaceFailure> ReplaceFile(const fs::path& target, std::span<const std::uint8_t> bytes,
                                          CFileCalls& calls, const ReplaceOptions& options)
{
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return ReplaceFailure{kNotRegularFile, true};
    if (const int err = calls.CheckWritable(target.string()); err != 0)
        return ReplaceFailure{err, true};

    TemporaryFile temporary(calls);
    const std::optional<unsigned> old = PermissionsOf(target);
    if (const int err = temporary.Create(target, old.value_or(options.newFileMode), old.has_value());
        err != 0)
        return ReplaceFailure{err, true};
    if (const int err = temporary.WriteAll(bytes); err != 0)
        return ReplaceFailure{err, false};
    if (const int err = temporary.Finish(); err != 0)
        return ReplaceFailure{err, false};
    if (const int err = temporary.RenameTo(target); err != 0)
        return ReplaceFailure{err, false};

    calls.SyncDirectory(DirectoryOf(target).string());
    RemoveLeftovers(target, calls);
    return std::nullopt;
}

std::string ReplaceFailureText(int err)
{
    if (err == kNotRegularFile)
        return "it is not a regular file";
    if (err == kNothingWritten)
        return "nothing could be written";
    return std::generic_category().message(err);
}

} // namespace mw
