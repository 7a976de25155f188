#include "core/document/day_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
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

// What ReadAtMost read: a buffer left unfilled where the reads did not fill it.
struct ReadBytes final
{
    std::unique_ptr<std::uint8_t[]> data;
    std::size_t size = 0;

    [[nodiscard]] std::span<const std::uint8_t> Bytes() const { return {data.get(), size}; }
};

// Reads fd until its end or until bytes holds limit bytes; 0 or the errno value of the failed read.
int ReadAtMost(int fd, std::size_t limit, ReadBytes& bytes, CFileCalls& calls)
{
    // Most days are a few hundred bytes; the buffer grows fourfold for the rare long one. A file
    // that tells its size gets room for all of it at once, and a byte more that shows whether it
    // ends there: one that grew since, or a pipe, reads on as any other.
    constexpr std::size_t kFirstChunk = 4096;
    std::size_t capacity = kFirstChunk;
    if (FileInfo info; calls.InspectOpen(fd, info) == 0 && info.regular && info.size > 0)
        capacity = static_cast<std::size_t>(std::min<std::uint64_t>(info.size + 1, limit));
    capacity = std::min(capacity, limit);
    bytes.data.reset(new std::uint8_t[capacity]);
    bytes.size = 0;
    while (bytes.size < limit) {
        if (bytes.size == capacity) {
            const std::size_t larger = std::min(capacity * 4, limit);
            std::unique_ptr<std::uint8_t[]> moved(new std::uint8_t[larger]);
            std::memcpy(moved.get(), bytes.data.get(), bytes.size);
            bytes.data = std::move(moved);
            capacity = larger;
        }
        std::size_t count = 0;
        const int readErr =
            calls.Read(fd, std::span(bytes.data.get() + bytes.size, capacity - bytes.size), count);
        bytes.size += count;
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
    ReadBytes bytes;
    const int readErr = ReadAtMost(fd, kMaxDayFileBytes, bytes, calls);
    static_cast<void>(calls.Close(fd));
    if (readErr != 0)
        return DayFileError(ReadingKind(readErr, Step::Transfer), path);
    return DecodeDay(bytes.Bytes());
}

Result<CDay> ReadDayStream(int fd, std::string_view name, CFileCalls& calls)
{
    // One byte more than the longest day tells a stream that goes on from one that ends there.
    ReadBytes bytes;
    if (const int readErr = ReadAtMost(fd, kMaxDayFileBytes + 1, bytes, calls); readErr != 0)
        return DayStreamError(ReadingKind(readErr, Step::Transfer), name);
    if (bytes.size > kMaxDayFileBytes)
        return DayStreamError(ErrorKind::UnexpectedFormat, name);
    return DecodeDay(bytes.Bytes());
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
