#include "core/document/day_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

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

// Saving through a link replaces what it points at, not the link.
fs::path SaveTarget(const fs::path& path)
{
    std::error_code ec;
    if (!fs::is_symlink(path, ec))
        return path;
    const fs::path target = fs::weakly_canonical(path, ec);
    return ec ? path : target;
}

unsigned PermissionsFor(const fs::path& target)
{
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    if (ec || !fs::exists(status))
        return 0666;
    return static_cast<unsigned>(status.permissions() & fs::perms::all);
}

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

    // A fresh name beside target, so that the final rename stays within one file system.
    [[nodiscard]] int Create(const fs::path& target, unsigned mode)
    {
        const fs::path directory = target.parent_path();
        const std::string stem = "." + target.filename().string() + ".";
        int err = EEXIST;
        for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
            const std::string candidate = (directory / (stem + Serial() + ".tmp")).string();
            err = m_calls.CreateNew(candidate, mode, m_fd);
            if (err == 0)
                m_path = candidate;
        }
        return err;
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

    [[nodiscard]] int SyncAndClose()
    {
        const int syncErr = m_calls.Sync(m_fd);
        const int closeErr = m_calls.Close(m_fd);
        m_fd = -1;
        return syncErr != 0 ? syncErr : closeErr;
    }

    [[nodiscard]] int RenameTo(const fs::path& target)
    {
        const int err = m_calls.Rename(m_path, target.string());
        if (err == 0)
            m_path.clear();
        return err;
    }

private:
    // Unique among the saves of this process; the process id keeps other processes apart.
    static std::string Serial()
    {
        static unsigned long serial = 0;
        return std::to_string(::getpid()) + "-" + std::to_string(++serial);
    }

    CFileCalls& m_calls;
    std::string m_path;
    int m_fd = -1;
};

} // namespace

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

    const fs::path target = SaveTarget(path);
    std::error_code ec;
    if (fs::is_directory(target, ec))
        return DayFileError(ErrorKind::InvalidFilename, path);
    // Replacing by rename would succeed over a read-only file; refuse it as a write would.
    if (const int err = calls.CheckWritable(target.string()); err != 0)
        return DayFileError(WritingKind(err, Step::Opening), path);

    TemporaryFile temporary(calls);
    if (const int err = temporary.Create(target, PermissionsFor(target)); err != 0)
        return DayFileError(WritingKind(err, Step::Opening), path);
    if (const int err = temporary.WriteAll(*bytes); err != 0)
        return DayFileError(WritingKind(err, Step::Transfer), path);
    if (const int err = temporary.SyncAndClose(); err != 0)
        return DayFileError(WritingKind(err, Step::Transfer), path);
    if (const int err = temporary.RenameTo(target); err != 0)
        return DayFileError(WritingKind(err, Step::Transfer), path);

    fs::path directory = target.parent_path();
    calls.SyncDirectory(directory.empty() ? std::string(".") : directory.string());
    return {};
}

CNutrients LoadDayTotals(const fs::path& path)
{
    const auto day = ReadDayFile(path);
    return day ? GetDayTotals(*day) : CNutrients{};
}

} // namespace mw
