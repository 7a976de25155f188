/*
 * Keeps days with unsaved changes on disk and finds them again later. Writing encodes a record
 * into one run of bytes and replaces the file with it; reading checks the file, loads it whole and
 * decodes the fields in the same order, so encoder and decoder must change together. The folder
 * scan picks files by name, reads each one, and judges it by whether an owner still runs and by
 * what the original day holds now. Claiming a file changes only its name, which is why the scan
 * looks at the owner in the name as well as the one in the content.
 */
#include "core/document/recovery_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <system_error>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/document/day_archive.h"
#include "core/document/day_file.h"
#include "core/files/file_replace.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSignature = "MWRECOV1";
constexpr std::string_view kSuffix = ".mwrecovery";

// Every field but the texts and the day: the last change, the owner's id and start, two
// stamps of a flag and five numbers each, four lengths.
constexpr std::size_t kFixedBytes = kSignature.size() + 8 + 8 + 8 + 2 * (1 + 5 * 8) + 4 * 4;
// The fixed fields come to 130 bytes: 8 for the signature, 24 for three numbers, 82 for two stamps
// and 16 for four lengths. EncodeRecovery returns nothing longer than this sum, so
// ReadRecoveryFile can refuse a larger file before opening it.
constexpr std::size_t kMaxRecoveryBytes =
    kFixedBytes + kMaxRecoveryPathBytes + kMaxRecoveryTitleBytes + kMaxBootIdBytes + kMaxDayFileBytes;

std::string ErrorText(int err)
{
    return std::generic_category().message(err);
}

Error Damaged()
{
    return {ErrorKind::UnexpectedFormat, "the recovery file is damaged"};
}

// Builds a record front to back. It checks no limits itself; EncodeRecovery does that before the
// first write.
class CWriter final
{
public:
    void Bytes(std::span<const std::uint8_t> bytes) { m_out.insert(m_out.end(), bytes.begin(), bytes.end()); }
    void Number(std::uint64_t value, int size)
    {
        // Lowest byte first, whatever the machine's own order: 0x0102 in four bytes becomes 02 01
        // 00 00.
        for (int i = 0; i < size; ++i)
            m_out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
    void Text(std::string_view text)
    {
        Number(text.size(), 4);
        Bytes({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    void Stamp(const DayFileStamp& stamp)
    {
        Number(stamp.exists ? 1 : 0, 1);
        Number(stamp.device, 8);
        Number(stamp.inode, 8);
        Number(static_cast<std::uint64_t>(stamp.size), 8);
        Number(static_cast<std::uint64_t>(stamp.seconds), 8);
        Number(static_cast<std::uint64_t>(stamp.nanoseconds), 8);
    }
    [[nodiscard]] std::vector<std::uint8_t> Take() { return std::move(m_out); }

private:
    std::vector<std::uint8_t> m_out;
};

// Reads fields from the front of a span; once a read runs past the end or past a limit every
// later read fails too, and the record is damaged.
class CReader final
{
public:
    // Keeps a view, not a copy: the spans handed out are valid only as long as the caller's bytes
    // are.
    explicit CReader(std::span<const std::uint8_t> bytes) : m_rest(bytes) {}

    [[nodiscard]] bool Ok() const { return m_ok; }
    [[nodiscard]] bool AtEnd() const { return m_rest.empty(); }

    std::span<const std::uint8_t> Bytes(std::size_t count)
    {
        // A failed read consumes nothing and m_ok never turns true again, so a caller may read
        // many fields and ask Ok once at the end.
        if (!m_ok || count > m_rest.size()) {
            m_ok = false;
            return {};
        }
        const auto taken = m_rest.first(count);
        m_rest = m_rest.subspan(count);
        return taken;
    }
    std::uint64_t Number(int size)
    {
        const auto bytes = Bytes(static_cast<std::size_t>(size));
        std::uint64_t value = 0;
        // Starts at the last byte, the reverse of CWriter::Number: 02 01 00 00 gives 0x0102 again.
        // A failed read leaves no bytes and gives 0.
        for (std::size_t i = bytes.size(); i-- > 0;)
            value = (value << 8) | bytes[i];
        return value;
    }
    std::span<const std::uint8_t> Counted(std::size_t limit)
    {
        const std::uint64_t count = Number(4);
        // The length is held against the limit before it is used, so a damaged one cannot make
        // Text copy more than limit bytes.
        if (count > limit)
            m_ok = false;
        return Bytes(m_ok ? static_cast<std::size_t>(count) : 0);
    }
    std::string Text(std::size_t limit)
    {
        const auto bytes = Counted(limit);
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
    DayFileStamp Stamp()
    {
        DayFileStamp stamp;
        const std::uint64_t exists = Number(1);
        // Only 0 and 1 are accepted, the two values the writer produces; any other byte marks the
        // record as damaged.
        if (exists > 1)
            m_ok = false;
        stamp.exists = exists == 1;
        stamp.device = Number(8);
        stamp.inode = Number(8);
        stamp.size = static_cast<std::int64_t>(Number(8));
        stamp.seconds = static_cast<std::int64_t>(Number(8));
        stamp.nanoseconds = static_cast<std::int64_t>(Number(8));
        return stamp;
    }

private:
    std::span<const std::uint8_t> m_rest;
    bool m_ok = true;
};

std::optional<std::uint64_t> Decimal(std::string_view text)
{
    std::uint64_t value = 0;
    // The largest 64-bit number has 20 digits. A 20-digit text can still be too large, which
    // from_chars reports as an error.
    if (text.empty() || text.size() > 20)
        return std::nullopt;
    const auto [at, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping before the end means a character that is no digit, so "12x" is refused rather than
    // read as 12.
    if (err != std::errc{} || at != text.data() + text.size())
        return std::nullopt;
    return value;
}

bool IsBootId(std::string_view text)
{
    return !text.empty() && text.size() <= kMaxBootIdBytes &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == '-'; });
}

// The original's day as a save of it would write it now; nullopt when it cannot be read.
std::optional<std::vector<std::uint8_t>> OriginalBytes(const std::string& path)
{
    // The file is decoded and encoded again because JudgeRecovery compares the result byte for
    // byte with a day that EncodeDay's format describes, not with the raw file.
    const Result<CDay> day = ReadDayFile(path);
    if (!day)
        return std::nullopt;
    Result<std::vector<std::uint8_t>> bytes = EncodeDay(*day);
    if (!bytes)
        return std::nullopt;
    return std::move(bytes).value();
}

} // namespace

Result<std::vector<std::uint8_t>> EncodeRecovery(const RecoveryRecord& record)
{
    // The same limits that DecodeRecovery enforces, so a record is never written with a field too
    // long to be read back.
    if (record.originalPath.size() > kMaxRecoveryPathBytes || record.title.size() > kMaxRecoveryTitleBytes ||
        record.owner.bootId.size() > kMaxBootIdBytes || record.dayBytes.size() > kMaxDayFileBytes)
        return Error{ErrorKind::InvalidArgument, "the day is too large for a recovery file"};
    CWriter out;
    out.Bytes({reinterpret_cast<const std::uint8_t*>(kSignature.data()), kSignature.size()});
    out.Text(record.originalPath);
    out.Text(record.title);
    out.Number(static_cast<std::uint64_t>(record.lastChange), 8);
    out.Number(static_cast<std::uint64_t>(record.owner.pid), 8);
    out.Number(record.owner.startTime, 8);
    out.Text(record.owner.bootId);
    out.Stamp(record.base);
    out.Stamp(record.written);
    out.Number(record.dayBytes.size(), 4);
    out.Bytes(record.dayBytes);
    return out.Take();
}

Result<RecoveryRecord> DecodeRecovery(std::span<const std::uint8_t> bytes)
{
    CReader in(bytes);
    const auto signature = in.Bytes(kSignature.size());
    // Ok must be asked first: input shorter than the signature gives an empty span, and std::equal
    // would call that a match.
    if (!in.Ok() || !std::equal(signature.begin(), signature.end(), kSignature.begin()))
        return Damaged();
    RecoveryRecord record;
    // The fields are read without a check after each one. The first failure turns the later ones
    // into empty texts and zeros, and the test after the day then discards the whole record.
    record.originalPath = in.Text(kMaxRecoveryPathBytes);
    record.title = in.Text(kMaxRecoveryTitleBytes);
    record.lastChange = static_cast<std::int64_t>(in.Number(8));
    record.owner.pid = static_cast<std::int64_t>(in.Number(8));
    record.owner.startTime = in.Number(8);
    record.owner.bootId = in.Text(kMaxBootIdBytes);
    record.base = in.Stamp();
    record.written = in.Stamp();
    const auto day = in.Counted(kMaxDayFileBytes);
    // A record ends with its day: anything after it is a file that is not ours.
    if (!in.Ok() || !in.AtEnd() || !DecodeDay(day).ok())
        return Damaged();
    // Until here the day is only a view into the caller's bytes, so the record takes its own copy.
    record.dayBytes.assign(day.begin(), day.end());
    return record;
}

fs::path RecoveryFolder(const char* stateHome, const char* home)
{
    // A relative value is to be ignored, as the base-directory rules say of every such variable.
    fs::path base;
    if (stateHome != nullptr && stateHome[0] == '/')
        base = stateHome;
    else if (home != nullptr && home[0] == '/')
        base = fs::path(home) / ".local" / "state";
    else
        return {};
    return base / "mealwright" / "recovery";
}

fs::path RecoveryFolder()
{
    return RecoveryFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
}

int PrepareRecoveryFolder(const fs::path& folder)
{
    if (folder.empty() || !folder.is_absolute())
        return EINVAL;
    // Each folder from the top down: made when missing, with no access for anyone else.
    fs::path at;
    // For /a/b the parts are /, a and b, so mkdir is tried on /, /a and /a/b in turn. EEXIST
    // passes for anything of that name, even a file; the checks after the loop decide about the
    // last folder.
    for (const fs::path& part : folder) {
        at /= part;
        if (::mkdir(at.c_str(), 0700) != 0 && errno != EEXIST)
            return errno;
    }
    struct stat info
    {
    };
    // lstat does not follow a link at the end of the path, so a link to a folder fails the
    // directory test instead of passing as its target.
    if (::lstat(folder.c_str(), &info) != 0)
        return errno;
    if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
    if (info.st_uid != ::geteuid())
        return EPERM;
    // Mode 0755 leaves 055 under the mask and is set to 0700; a folder already at 0700 leaves 0
    // and is not touched. The owner is checked before this, so another user's folder is never
    // changed.
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        return errno;
    return 0;
}

std::string RecoveryFileName(const ProcessIdentity& owner, unsigned number)
{
    // Process 12 started at 345 with file 1 and boot id ab-cd gives "12-345-1-ab-cd.mwrecovery".
    // The boot id comes last because RecoveryFileOwner splits at dashes and takes all that is left
    // as the id.
    return std::to_string(owner.pid) + "-" + std::to_string(owner.startTime) + "-" + std::to_string(number) +
           "-" + owner.bootId + std::string(kSuffix);
}

std::optional<ProcessIdentity> RecoveryFileOwner(std::string_view name)
{
    if (name.size() <= kSuffix.size() || !name.ends_with(kSuffix))
        return std::nullopt;
    name.remove_suffix(kSuffix.size());
    // Three numbers, then the boot id, which has dashes of its own.
    std::uint64_t numbers[3] = {};
    for (std::uint64_t& number : numbers) {
        const std::size_t dash = name.find('-');
        if (dash == std::string_view::npos)
            return std::nullopt;
        const std::optional<std::uint64_t> value = Decimal(name.substr(0, dash));
        if (!value)
            return std::nullopt;
        number = *value;
        name.remove_prefix(dash + 1);
    }
    // The process id must be from 1 to the largest signed 32-bit number. The third number only has
    // to parse; it is not part of the identity returned.
    if (!IsBootId(name) || numbers[0] == 0 || numbers[0] > 0x7FFFFFFF)
        return std::nullopt;
    return ProcessIdentity{static_cast<std::int64_t>(numbers[0]), numbers[1], std::string(name)};
}

Status WriteRecoveryFile(const fs::path& file, const RecoveryRecord& record, CFileCalls& calls)
{
    Result<std::vector<std::uint8_t>> bytes = EncodeRecovery(record);
    if (!bytes)
        return bytes.error();
    if (const auto failure = ReplaceFile(file, *bytes, calls, ReplaceOptions{.newFileMode = 0600}))
        return Error{ErrorKind::WriteError, file.string() + ": " + ReplaceFailureText(failure->err)};
    return {};
}

Result<RecoveryRecord> ReadRecoveryFile(const fs::path& file, CFileCalls& calls)
{
    const auto refused = [&file](const std::string& why) {
        return Error{ErrorKind::CannotOpen, file.string() + ": " + why};
    };
    FileInfo named;
    // Inspecting by name comes before opening, so a link, pipe or device found there is refused
    // without being opened.
    if (const int err = calls.Inspect(file.string(), named); err != 0)
        return refused(ErrorText(err));
    if (named.link || !named.regular)
        return refused("it is not a regular file");
    if (named.uid != ::geteuid())
        return refused("another user owns it");
    if (named.size > kMaxRecoveryBytes)
        return Damaged();

    int fd = -1;
    if (const int err = calls.OpenForReading(file.string(), fd); err != 0)
        return refused(err == kNotRegularFile ? "it is not a regular file" : ErrorText(err));
    // What was opened must be what was inspected: the name may have been replaced in between.
    FileInfo opened;
    const int inspectErr = calls.InspectOpen(fd, opened);
    // Device and inode together identify a file, so a match means the name still led to the one
    // inspected. From here on each way out has to close fd.
    if (inspectErr != 0 || opened.device != named.device || opened.inode != named.inode ||
        opened.uid != ::geteuid()) {
        static_cast<void>(calls.Close(fd));
        return refused("it changed while it was opened");
    }
    // One spare byte shows growth: a file of 100 bytes gets a buffer of 101, and only a file that
    // grew can fill it. The minimum bounds the buffer even when the file grew after the first size
    // check.
    std::vector<std::uint8_t> bytes(
        static_cast<std::size_t>(std::min<std::uint64_t>(opened.size, kMaxRecoveryBytes)) + 1);
    std::size_t have = 0;
    int readErr = 0;
    // A read may give less than was asked for, so the loop goes on until a count of 0 marks the
    // end, an error occurs or the buffer is full.
    while (have < bytes.size()) {
        std::size_t count = 0;
        readErr = calls.Read(fd, std::span(bytes).subspan(have), count);
        if (readErr != 0 || count == 0)
            break;
        have += count;
    }
    static_cast<void>(calls.Close(fd));
    if (readErr != 0)
        return refused(ErrorText(readErr));
    // One byte more than the file said it held: it grew while being read.
    if (have == bytes.size())
        return Damaged();
    bytes.resize(have);
    return DecodeRecovery(bytes);
}

RecoveryJudgement JudgeRecovery(const RecoveryRecord& record, bool ownerRunning,
                                const DayFileStamp& originalNow,
                                const std::optional<std::vector<std::uint8_t>>& originalBytes)
{
    // This comes first because a running owner may still rewrite the file; neither flag about the
    // original is set then.
    if (ownerRunning)
        return {RecoveryVerdict::OwnerRunning};
    if (record.originalPath.empty())
        return {RecoveryVerdict::Offer};
    RecoveryJudgement judgement;
    judgement.originalMissing = !originalNow.exists;
    // Compared with the stamp taken when the record was written, not with base, so a change the
    // owner's program had already seen by then does not count. The verdict stays Offer unless the
    // bytes below match, also when the original cannot be read.
    judgement.originalChanged = originalNow != record.written;
    // Killed between a save and the removal of its recovery file: the file has it all.
    if (originalBytes && *originalBytes == record.dayBytes)
        judgement.verdict = RecoveryVerdict::SameAsOriginal;
    return judgement;
}

std::vector<RecoveryCandidate> ScanRecoveryFolder(const fs::path& folder, CFileCalls& calls)
{
    std::vector<RecoveryCandidate> found;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return found;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (RecoveryFileOwner(name))
            names.emplace_back(name);
        // Only names that give an owner count towards the limit, so other files in the folder do
        // not use it up.
        if (names.size() == kMaxRecoveryFiles)
            break;
    }
    ::closedir(dir);
    // The order of the listing is the file system's; the question lists them the same way each time.
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        const fs::path file = folder / name;
        Result<RecoveryRecord> record = ReadRecoveryFile(file, calls);
        if (!record)
            continue;
        // A claimed file carries its new owner's name while its content still gives the old one,
        // so either of them running is enough to leave it alone. Every name kept above gave an
        // owner, so the dereference always has a value.
        const bool running = IsProcessRunning(*RecoveryFileOwner(name)) || IsProcessRunning(record->owner);
        const std::string& original = record->originalPath;
        const DayFileStamp now = original.empty() ? DayFileStamp{} : StampDayFile(original);
        // Reading the original is needed only when it could hold the same day.
        const auto bytes = running || original.empty() ? std::nullopt : OriginalBytes(original);
        RecoveryJudgement judgement = JudgeRecovery(*record, running, now, bytes);
        // The record is moved only now, after the judgement has used it; original refers into it
        // and must not be read after this.
        found.push_back({file, std::move(record).value(), judgement});
    }
    return found;
}

Result<fs::path> ClaimRecoveryFile(const fs::path& file, const ProcessIdentity& self, unsigned number,
                                   CFileCalls& calls)
{
    // The new name is in the same folder, so the rename stays within one directory. The number
    // must be one under which self has no file yet, and the content names the old owner until the
    // record is written again.
    const fs::path claimed = file.parent_path() / RecoveryFileName(self, number);
    // Our name is new, so the rename replaces nothing; of two programs only one finds the file.
    if (const int err = calls.Rename(file.string(), claimed.string()); err != 0)
        return Error{ErrorKind::CannotOpen, file.string() + ": " + ErrorText(err)};
    return claimed;
}

} // namespace mw
