#include "core/document/day_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "core/document/day_archive.h"
#include "core/document/day_file_error.h"
#include "core/document/day_totals.h"
#include "core/files/file_replace.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// Whether the file was being opened or created (a cause the table does not know is then
// reported as a failed open or an invalid name) or its bytes were being moved.
enum class Step
{
    Opening,
    Transfer,
};

bool IsPathError(int err)
{
    return err == ENOENT || err == ENOTDIR || err == ENAMETOOLONG;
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
    if (err == ELOOP)
        return ErrorKind::LinkLoop;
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
    if (err == ELOOP)
        return ErrorKind::LinkLoop;
    if (err == kUntrustedLink)
        return ErrorKind::UntrustedLink;
    if (IsPathError(err))
        return ErrorKind::FileNotFound;
    // A copy of the old day beside the file that another program keeps: it is saving right now.
    if (err == EBUSY)
        return ErrorKind::FileLocked;
    if (err == EACCES || err == EPERM || err == EROFS || err == ETXTBSY)
        return ErrorKind::AccessDeniedWriting;
    if (err == ENOSPC || err == EDQUOT || err == EFBIG)
        return ErrorKind::DiskFull;
    if (err == EISDIR)
        return ErrorKind::InvalidFilename;
    if (IsGenericIoError(err))
        return ErrorKind::WriteError;
    return step == Step::Opening ? ErrorKind::InvalidFilename : ErrorKind::FailedToSave;
}

// Reads fd until its end or until bytes holds limit bytes; 0 or the errno value of the failed read.
int ReadAtMost(int fd, std::size_t limit, std::vector<std::uint8_t>& bytes, CFileCalls& calls)
{
    // Most days are a few hundred bytes; the buffer grows fourfold for the rare long one.
    constexpr std::size_t kFirstChunk = 4096;
    while (bytes.size() < limit) {
        const std::size_t have = bytes.size();
        bytes.resize(std::min(have + std::max(3 * have, kFirstChunk), limit));
        std::size_t count = 0;
        const int readErr = calls.Read(fd, std::span(bytes).subspan(have), count);
        bytes.resize(have + count);
        if (readErr != 0)
            return readErr;
        if (count == 0)
            break;
    }
    return 0;
}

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
    // A copy that an interrupted save left is put back first, or read while it cannot be.
    const fs::path from = RecoverReplacedFile(path, calls);
    int fd = -1;
    if (const int err = calls.OpenForReading(from.string(), fd); err != 0)
        return DayFileError(ReadingKind(err, Step::Opening), path);

    // Read no further than the longest day the reader can consume: trailing bytes are
    // ignored anyway, and a huge or endless file must not be taken into memory.
    std::vector<std::uint8_t> bytes;
    const int readErr = ReadAtMost(fd, kMaxDayFileBytes, bytes, calls);
    static_cast<void>(calls.Close(fd));
    if (readErr != 0)
        return DayFileError(ReadingKind(readErr, Step::Transfer), path);
    return DecodeDay(bytes);
}

Result<CDay> ReadDayStream(int fd, std::string_view name, CFileCalls& calls)
{
    // One byte more than the longest day tells a stream that goes on from one that ends there.
    std::vector<std::uint8_t> bytes;
    if (const int readErr = ReadAtMost(fd, kMaxDayFileBytes + 1, bytes, calls); readErr != 0)
        return DayStreamError(ReadingKind(readErr, Step::Transfer), name);
    if (bytes.size() > kMaxDayFileBytes)
        return DayStreamError(ErrorKind::UnexpectedFormat, name);
    return DecodeDay(bytes);
}

Status SaveDayFile(const CDay& day, const fs::path& path, CFileCalls& calls)
{
    // Encoding first: a day too large for the format fails before any file is touched.
    auto bytes = EncodeDay(day);
    if (!bytes)
        return bytes.error();

    if (const auto failure = ReplaceFile(path, *bytes, calls, ReplaceOptions{.followLinks = true}))
        return DayFileError(
            WritingKind(failure->err, failure->beforeWriting ? Step::Opening : Step::Transfer), path);
    return {};
}

CNutrients LoadDayTotals(const fs::path& path)
{
    const auto day = ReadDayFile(path);
    return day ? GetDayTotals(*day) : CNutrients{};
}

} // namespace mw
