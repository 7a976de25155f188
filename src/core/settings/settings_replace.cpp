#include "core/settings/settings_replace.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/strings/string_table.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSuffixLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kSuffixLength = 6;
constexpr int kNameAttempts = 100;

std::string TemporaryPrefix(const fs::path& target)
{
    return "." + target.filename().string() + ".tmp-";
}

std::string RandomSuffix()
{
    // Uniqueness comes from O_EXCL and linkat refusing an existing name; the letters only need
    // to make a clash unlikely, also between threads of one process.
    static std::atomic<std::uint64_t> serial{0};
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::mt19937_64 random(now ^ (static_cast<std::uint64_t>(::getpid()) << 32U) ^ serial.fetch_add(1));
    std::string suffix(kSuffixLength, 'x');
    for (auto& c : suffix)
        c = kSuffixLetters[random() % kSuffixLetters.size()];
    return suffix;
}

fs::path TemporaryPath(const fs::path& dir, const fs::path& target)
{
    return dir / (TemporaryPrefix(target) + std::to_string(::getpid()) + "-" + RandomSuffix());
}

// The process id in a name of the temporary pattern, or nothing for any other name.
std::optional<pid_t> WriterOf(std::string_view name, std::string_view prefix)
{
    if (!name.starts_with(prefix))
        return std::nullopt;
    name.remove_prefix(prefix.size());
    const auto dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 10)
        return std::nullopt;
    long long pid = 0;
    for (const char c : name.substr(0, dash)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    const auto suffix = name.substr(dash + 1);
    if (pid <= 0 || pid > INT_MAX || suffix.size() != kSuffixLength ||
        suffix.find_first_not_of(kSuffixLetters) != std::string_view::npos)
        return std::nullopt;
    return static_cast<pid_t>(pid);
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// An open temporary file; closes it and removes its name unless Commit() succeeded.
class CTemporary final
{
public:
    CTemporary(int fd, fs::path name) : m_fd(fd), m_name(std::move(name)) {}
    CTemporary(const CTemporary&) = delete;
    CTemporary& operator=(const CTemporary&) = delete;
    ~CTemporary()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_name.empty())
            ::unlink(m_name.c_str());
    }

    [[nodiscard]] int Fd() const { return m_fd; }
    void SetName(fs::path name) { m_name = std::move(name); }

    // Fills the file; 0 or the errno value of the failure.
    [[nodiscard]] int Fill(std::string_view bytes, std::optional<mode_t> mode) const
    {
        if (mode && ::fchmod(m_fd, *mode) != 0)
            return errno;
        if (!WriteAll(m_fd, bytes) || ::fsync(m_fd) != 0)
            return errno;
        return 0;
    }

    // Closes the file and renames it over target; 0 or the errno value of the failure.
    [[nodiscard]] int Commit(const fs::path& target)
    {
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0)
            return errno;
        if (::rename(m_name.c_str(), target.c_str()) != 0)
            return errno;
        m_name.clear();
        return 0;
    }

private:
    int m_fd;
    fs::path m_name;
};

Status Failure(const fs::path& target, int err)
{
    return SettingsWriteError(target, std::strerror(err));
}

// The unnamed way: nothing has a name until the bytes are on disk. Nothing when the system
// offers no unnamed files here (old kernels, some file systems, no /proc to name one by).
std::optional<Status> ReplaceViaUnnamed(const fs::path& dir, const fs::path& target, std::string_view bytes,
                                        std::optional<mode_t> mode)
{
    const int fd = ::open(dir.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return std::nullopt;
        return Failure(target, errno);
    }
    CTemporary temporary(fd, {});
    if (const int err = temporary.Fill(bytes, mode); err != 0)
        return Failure(target, err);
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        auto name = TemporaryPath(dir, target);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            temporary.SetName(std::move(name));
            if (const int err = temporary.Commit(target); err != 0)
                return Failure(target, err);
            return Status{};
        }
        if (errno == ENOENT)
            return std::nullopt;
        if (errno != EEXIST)
            return Failure(target, errno);
    }
    return Failure(target, EEXIST);
}

Status ReplaceViaNamed(const fs::path& dir, const fs::path& target, std::string_view bytes,
                       std::optional<mode_t> mode)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        auto name = TemporaryPath(dir, target);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return Failure(target, errno);
        }
        CTemporary temporary(fd, std::move(name));
        if (const int err = temporary.Fill(bytes, mode); err != 0)
            return Failure(target, err);
        if (const int err = temporary.Commit(target); err != 0)
            return Failure(target, err);
        return {};
    }
    return Failure(target, EEXIST);
}

} // namespace

Error SettingsWriteError(const fs::path& target, std::string_view why)
{
    // In one pass, so that a "%2" in the file's name stays as it is.
    const std::string_view pattern = LoadString(kStrSettingsWriteFailed);
    std::string message;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            message += pattern[i + 1] == '1' ? target.string() : std::string(why);
            ++i;
        } else {
            message += pattern[i];
        }
    }
    return Error{ErrorKind::WriteError, std::move(message)};
}

void RemoveStaleTemporaries(const fs::path& target)
{
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    DIR* listing = ::opendir(dir.c_str());
    if (listing == nullptr)
        return;
    const std::string prefix = TemporaryPrefix(target);
    const uid_t self = ::geteuid();
    while (const dirent* entry = ::readdir(listing)) {
        const auto pid = WriterOf(entry->d_name, prefix);
        if (!pid || *pid == ::getpid())
            continue;
        // A process of another user answers EPERM: it exists, and its file is not ours anyway.
        if (::kill(*pid, 0) == 0 || errno != ESRCH)
            continue;
        struct stat st
        {
        };
        if (::fstatat(::dirfd(listing), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode) || st.st_uid != self)
            continue;
        ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

Status ReplaceSettingsFile(const fs::path& target, std::string_view bytes, TemporaryKind kind)
{
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec)
        return SettingsWriteError(target, ec.message());
    RemoveStaleTemporaries(target);

    std::optional<mode_t> mode;
    if (struct stat old{}; ::stat(target.c_str(), &old) == 0)
        mode = old.st_mode & 07777;

    std::optional<Status> done;
    if (kind == TemporaryKind::UnnamedWherePossible)
        done = ReplaceViaUnnamed(dir, target, bytes, mode);
    if (!done)
        done = ReplaceViaNamed(dir, target, bytes, mode);
    if (!done->ok())
        return *done;
    // Make the rename itself durable; the data already is, so a failure here is not reported.
    if (const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return {};
}

} // namespace mw
