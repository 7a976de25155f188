#include "core/document/day_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/document/day_archive.h"
#include "core/document/day_file_error.h"
#include "core/document/day_totals.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// A write that stored nothing without naming a cause.
constexpr int kNoProgress = -1;

// Whether the file was being opened or created (a cause the table does not know is then
// reported as a failed open or an invalid name) or its bytes were being moved.
enum class Step
{
    Opening,
    Transfer,
};

bool IsPathError(int err)
{
    return err == ENOENT || err == ENOTDIR || err == ENAMETOOLONG || err == ELOOP;
}

bool IsGenericIoError(int err)
{
    return err == EIO || err == EMFILE || err == ENFILE || err == ESPIPE || err == EOVERFLOW ||
           err == ENXIO || err == ENODEV || err == EBADF || err == EINVAL || err == ESTALE;
}

ErrorKind ReadingKind(int err, Step step)
{
    if (err == kNotRegularFile)
        return ErrorKind::CannotOpen;
    if (IsPathError(err))
        return ErrorKind::FileNotFound;
    if (err == EACCES || err == EPERM || err == EBUSY || err == ETXTBSY)
        return ErrorKind::AccessDeniedReading;
    if (IsGenericIoError(err) || err == EISDIR || step == Step::Transfer)
        return ErrorKind::ReadError;
    return ErrorKind::CannotOpen;
}

ErrorKind WritingKind(int err, Step step)
{
    if (IsPathError(err))
        return ErrorKind::FileNotFound;
    if (err == EACCES || err == EPERM || err == EROFS || err == EBUSY || err == ETXTBSY)
        return ErrorKind::AccessDeniedWriting;
    if (err == ENOSPC || err == EDQUOT || err == EFBIG)
        return ErrorKind::DiskFull;
    if (err == EISDIR)
        return ErrorKind::InvalidFilename;
    if (IsGenericIoError(err))
        return ErrorKind::WriteError;
    return step == Step::Opening ? ErrorKind::InvalidFilename : ErrorKind::FailedToSave;
}

unsigned PermissionsFor(const fs::path& target)
{
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    if (ec || !fs::exists(status))
        return 0666;
    return static_cast<unsigned>(status.permissions() & fs::perms::all);
}

// The name of a temporary file beside target: ".NAME.<pid>-<serial>.tmp". Unique among the
// saves of this process; the process id keeps other processes apart.
std::string TemporaryName(const fs::path& target)
{
    static unsigned long serial = 0;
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

// Temporary files of target that a killed save left behind. Only files of this naming, owned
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

// The new content of a day file until it replaces the old one. Where the file system allows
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

    // Beside target, so that the final rename stays within one file system.
    [[nodiscard]] int Create(const fs::path& target, unsigned mode)
    {
        m_target = target;
        const int err = m_calls.CreateUnnamed(DirectoryOf(target).string(), mode, m_fd);
        m_unnamed = err == 0;
        if (!CannotCreateUnnamed(err))
            return err;
        return WithFreshName(
            [this, mode](const std::string& name) { return m_calls.CreateNew(name, mode, m_fd); });
    }

    [[nodiscard]] int WriteAll(std::span<const std::uint8_t> data)
    {
        while (!data.empty()) {
            std::size_t written = 0;
            if (const int err = m_calls.Write(m_fd, data, written); err != 0)
                return err;
            if (written == 0)
                return kNoProgress;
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

fs::path DayFileTarget(const fs::path& path)
{
    std::error_code ec;
    if (!fs::is_symlink(path, ec))
        return path;
    const fs::path target = fs::weakly_canonical(path, ec);
    return ec ? path : target;
}

Result<CDay> ReadDayFile(const fs::path& path, CFileCalls& calls)
{
    int fd = -1;
    if (const int err = calls.OpenForReading(path.string(), fd); err != 0)
        return DayFileError(ReadingKind(err, Step::Opening), path);

    // Read no further than the longest day the reader can consume: trailing bytes are
    // ignored anyway, and a huge or endless file must not be taken into memory.
    std::vector<std::uint8_t> bytes;
    int readErr = 0;
    // Most days are a few hundred bytes; the buffer grows fourfold for the rare long one.
    constexpr std::size_t kFirstChunk = 4096;
    while (bytes.size() < kMaxDayFileBytes) {
        const std::size_t have = bytes.size();
        bytes.resize(std::min(have + std::max(3 * have, kFirstChunk), kMaxDayFileBytes));
        std::size_t count = 0;
        readErr = calls.Read(fd, std::span(bytes).subspan(have), count);
        bytes.resize(have + count);
        if (readErr != 0 || count == 0)
            break;
    }
    static_cast<void>(calls.Close(fd));
    if (readErr != 0)
        return DayFileError(ReadingKind(readErr, Step::Transfer), path);
    return DecodeDay(bytes);
}

Status SaveDayFile(const CDay& day, const fs::path& path, CFileCalls& calls)
{
    // Encoding first: a day too large for the format fails before any file is touched.
    auto bytes = EncodeDay(day);
    if (!bytes)
        return bytes.error();

    const fs::path target = DayFileTarget(path);
    // A folder, a pipe or a device is never replaced by a day.
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return DayFileError(ErrorKind::InvalidFilename, path);
    // Replacing by rename would succeed over a read-only file; refuse it as a write would.
    if (const int err = calls.CheckWritable(target.string()); err != 0)
        return DayFileError(WritingKind(err, Step::Opening), path);

    TemporaryFile temporary(calls);
    if (const int err = temporary.Create(target, PermissionsFor(target)); err != 0)
        return DayFileError(WritingKind(err, Step::Opening), path);
    if (const int err = temporary.WriteAll(*bytes); err != 0)
        return DayFileError(WritingKind(err, Step::Transfer), path);
    if (const int err = temporary.Finish(); err != 0)
        return DayFileError(WritingKind(err, Step::Transfer), path);
    if (const int err = temporary.RenameTo(target); err != 0)
        return DayFileError(WritingKind(err, Step::Transfer), path);

    calls.SyncDirectory(DirectoryOf(target).string());
    RemoveLeftovers(target, calls);
    return {};
}

CNutrients LoadDayTotals(const fs::path& path)
{
    const auto day = ReadDayFile(path);
    return day ? GetDayTotals(*day) : CNutrients{};
}

} // namespace mw
