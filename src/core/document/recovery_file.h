#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/day_file_stamp.h"
#include "core/document/recovery_owner.h"
#include "core/files/file_calls.h"
#include "core/result.h"

namespace mw {

// What a recovery file keeps of a day with unsaved changes: the day's bytes exactly as a save
// would write them, where and under which title it is open, when it last changed, and the
// program that keeps the file up to date. Beside the day file format, never inside it.
struct RecoveryRecord final
{
    // The bytes of the day's file name; empty for a day that was never saved.
    std::string originalPath;
    // The window's title, UTF-8.
    std::string title;
    // When the day last changed, in milliseconds since the epoch.
    std::int64_t lastChange = 0;
    ProcessIdentity owner;
    // The original as the day last read or saved it, and as it was when this record was written.
    DayFileStamp base;
    DayFileStamp written;
    std::vector<std::uint8_t> dayBytes;

    friend bool operator==(const RecoveryRecord&, const RecoveryRecord&) = default;
};

// Limits of a record that decoding enforces; longer fields are a damaged file.
inline constexpr std::size_t kMaxRecoveryPathBytes = 65536;
inline constexpr std::size_t kMaxRecoveryTitleBytes = 4096;
inline constexpr std::size_t kMaxBootIdBytes = 64;

// The record as the bytes of a recovery file: a signature, the fields in a fixed order, each
// text and the day preceded by its length, numbers little-endian. InvalidArgument for fields
// beyond the limits or a day longer than the longest day file.
[[nodiscard]] Result<std::vector<std::uint8_t>> EncodeRecovery(const RecoveryRecord& record);
// The record of a recovery file's bytes. Fails with UnexpectedFormat for a wrong signature, a
// field beyond its limit or past the end, bytes after the day, and a day that does not decode.
[[nodiscard]] Result<RecoveryRecord> DecodeRecovery(std::span<const std::uint8_t> bytes);

// The folder of the recovery files: $XDG_STATE_HOME/mealwright/recovery, where the variable
// holds an absolute path, else $HOME/.local/state/mealwright/recovery; empty with neither.
[[nodiscard]] std::filesystem::path RecoveryFolder(const char* stateHome, const char* home);
// The same from this process's environment.
[[nodiscard]] std::filesystem::path RecoveryFolder();
// Makes the folder, and each missing folder above it, with mode 0700. One that exists must be
// a folder of this user's, not a link; its group and others lose any access. 0 or the errno
// value of the failure (ENOTDIR for a link or a non-folder, EPERM for another user's).
[[nodiscard]] int PrepareRecoveryFolder(const std::filesystem::path& folder);

// The name of a recovery file of owner: "PID-START-N-BOOT.mwrecovery", N counting the files
// of that process. The owner in the name keeps a file taken over by rename apart from every
// other program before its content names the new owner too.
[[nodiscard]] std::string RecoveryFileName(const ProcessIdentity& owner, unsigned number);
// The owner a recovery file's name gives; nullopt for a name that is not one of them.
[[nodiscard]] std::optional<ProcessIdentity> RecoveryFileOwner(std::string_view name);

// Writes the record to file through the same atomic replacement as a save, a new file with
// mode 0600, never following a link. The error names the cause.
[[nodiscard]] Status WriteRecoveryFile(const std::filesystem::path& file, const RecoveryRecord& record,
                                       CFileCalls& calls = SystemFileCalls());
// Reads a recovery file: only a regular file of this user's, not a link, and never one larger
// than the largest record; a pipe, a device or a folder is never opened in a way that blocks.
[[nodiscard]] Result<RecoveryRecord> ReadRecoveryFile(const std::filesystem::path& file,
                                                      CFileCalls& calls = SystemFileCalls());

// What start-up does with a recovery file.
enum class RecoveryVerdict
{
    // Its program still runs (this one, or another start of the same user's): not ours to touch.
    OwnerRunning,
    // The original holds this very day: nothing is lost by removing it.
    SameAsOriginal,
    // Changes that exist nowhere else: offered, never removed without asking.
    Offer,
};

struct RecoveryJudgement final
{
    RecoveryVerdict verdict = RecoveryVerdict::Offer;
    // The original was changed, replaced or removed after the record was written.
    bool originalChanged = false;
    // The original does not exist (any more).
    bool originalMissing = false;

    friend bool operator==(const RecoveryJudgement&, const RecoveryJudgement&) = default;
};

// The decision for a record whose owner runs or not, the original being now as originalNow
// says, with originalBytes its day as a save would write it (nullopt when it cannot be read).
// A day never saved is always offered.
[[nodiscard]] RecoveryJudgement JudgeRecovery(const RecoveryRecord& record, bool ownerRunning,
                                              const DayFileStamp& originalNow,
                                              const std::optional<std::vector<std::uint8_t>>& originalBytes);

struct RecoveryCandidate final
{
    std::filesystem::path file;
    RecoveryRecord record;
    RecoveryJudgement judgement;
};

// The recovery files of folder that can be read, each judged: its owner is running when the
// owner in its name or in its content runs. Files that are not recovery files, cannot be read
// or are damaged are left alone and not listed; at most kMaxRecoveryFiles are looked at.
inline constexpr std::size_t kMaxRecoveryFiles = 256;
[[nodiscard]] std::vector<RecoveryCandidate> ScanRecoveryFolder(const std::filesystem::path& folder,
                                                                CFileCalls& calls = SystemFileCalls());

// Takes a file another program left for self by renaming it to self's name number in the same
// folder, in one step: of two programs that both try, one gets it and the other ENOENT.
// The new path, or the errno value.
[[nodiscard]] Result<std::filesystem::path> ClaimRecoveryFile(const std::filesystem::path& file,
                                                              const ProcessIdentity& self, unsigned number,
                                                              CFileCalls& calls = SystemFileCalls());

} // namespace mw
