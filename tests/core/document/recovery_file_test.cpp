/*
 * Exercises recovery files from raw bytes up to a scanned folder: records are encoded and decoded,
 * then named, judged, written, scanned and claimed. A process identity links the stages, since it
 * stands both in the record and in the file name, and a scan offers no file whose owner still
 * runs. The fixture only names the recovery folder without creating it, so each test on it calls
 * PrepareRecoveryFolder before it writes.
 */
#include "../../support/byte_files.h"
#include "../../support/ended_process.h"
#include "../../support/failing_file_calls.h"
#include "../../support/special_files.h"
#include "core/document/recovery_file.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/document/day_archive.h"
#include "core/document/day_file.h"

namespace mw {
namespace {

namespace fs = std::filesystem;
using test_support::Bytes;
using test_support::Call;
using test_support::EndedProcess;
using test_support::FailingCalls;
using test_support::FifoWatchdog;
using test_support::MakeFifo;
using test_support::ReadBytes;
using test_support::WriteBytes;

// One lunch entry only, so two calls that differ in the amount give days that differ in a single
// value.
CDay DayWith(std::uint16_t food, std::int16_t amount)
{
    CDay day;
    day.Meal(MealSlot::Lunch).Append(CFood(food, amount));
    return day;
}

Bytes DayBytes(const CDay& day)
{
    return EncodeDay(day).value();
}

// The stamps base and written keep their defaults here; a test that depends on them sets them
// itself.
RecoveryRecord Record(std::string path, const CDay& day, ProcessIdentity owner)
{
    RecoveryRecord record;
    record.originalPath = std::move(path);
    record.title = "day.mwr";
    record.lastChange = 1'780'000'000'123;
    record.owner = std::move(owner);
    record.dayBytes = DayBytes(day);
    return record;
}

TEST(RecoveryRecord, SurvivesEncodingWithHostileNamesAndStamps)
{
    // The path holds a line break and the bytes FF FE, which are not valid UTF-8, so it must
    // travel as raw bytes.
    RecoveryRecord record = Record("/tmp/a\nb & c/\xFF\xFE.mwr", DayWith(73, 150), *CurrentProcess());
    record.title = "caf\xC3\xA9 [*] & \n";
    // The two stamps share no number, and include a negative and the largest 64-bit value, so a
    // swap, a lost sign or a narrowed field breaks the equality below.
    record.base = {true, 1, 2, 3, -4, 5};
    record.written = {true, 0xFFFFFFFFFFFFFFFF, 7, 8, 9, 999'999'999};
    const Bytes bytes = EncodeRecovery(record).value();
    const Result<RecoveryRecord> back = DecodeRecovery(bytes);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(*back, record);
}

TEST(RecoveryRecord, EveryTruncationAndEveryTrailingByteIsDamage)
{
    const Bytes bytes = EncodeRecovery(Record("/d.mwr", DayWith(1, 2), *CurrentProcess())).value();
    // Runs from no bytes at all to one byte short, so the cut falls inside each length, string and
    // stamp in turn.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const Result<RecoveryRecord> cut = DecodeRecovery(std::span(bytes).first(size));
        ASSERT_FALSE(cut.ok()) << size;
        EXPECT_EQ(cut.error().kind, ErrorKind::UnexpectedFormat);
        EXPECT_EQ(cut.error().message, "the recovery file is damaged");
    }
    Bytes longer = bytes;
    longer.push_back(0);
    EXPECT_FALSE(DecodeRecovery(longer).ok());
}

// Describes one overwrite of a valid record. The patch replaces bytes from offset on and must end
// inside the encoding, because the copy neither grows the buffer nor checks its bounds.
struct DamageCase
{
    const char* name;
    std::size_t offset;
    std::vector<std::uint8_t> patch;
};

class RecoveryDamage : public ::testing::TestWithParam<DamageCase>
{
};

TEST_P(RecoveryDamage, IsRefused)
{
    // Path "/d" (2 bytes) and an empty title: the layout the offsets below count on.
    RecoveryRecord record = Record("/d", DayWith(1, 2), ProcessIdentity{42, 7, "b"});
    // Record() fills in a seven-byte title, which would shift the offsets of the fields after it.
    record.title.clear();
    Bytes bytes = EncodeRecovery(record).value();
    const DamageCase& c = GetParam();
    std::copy(c.patch.begin(), c.patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.offset));
    EXPECT_FALSE(DecodeRecovery(bytes).ok());
}

// Read as little-endian, the two path lengths are 65537 and 65535. The flag's offset is the sum 8
// + 6 + 4 + 8 + 8 + 8 + 5 = 47; 82 bytes of stamps and the 4 of the day's length then lead to 133.
// A change of the layout means recounting these.
INSTANTIATE_TEST_SUITE_P(
    Fields, RecoveryDamage,
    ::testing::Values(DamageCase{"signature", 0, {'X'}},
                      DamageCase{"path_length_beyond_its_limit", 8, {0x01, 0x00, 0x01, 0x00}},
                      DamageCase{"path_length_past_the_end", 8, {0xFF, 0xFF, 0x00, 0x00}},
                      // signature 8, path 4+2, title 4, change 8, pid 8, start 8, boot id 4+1
                      DamageCase{"stamp_flag_neither_0_nor_1", 47, {2}},
                      // two stamps of 41 bytes, then the day's length and its first count
                      DamageCase{"day_that_does_not_decode", 47 + 82 + 4, {0xFF, 0xFF}}),
    [](const auto& param) { return std::string(param.param.name); });

// The arguments are the state folder and the home folder. A relative, empty or null state folder
// falls back to the home folder, and without an absolute home the result is an empty path, not one
// relative to the working directory.
TEST(RecoveryFolder, FollowsTheStateVariableOnlyWhenAbsolute)
{
    EXPECT_EQ(RecoveryFolder("/s", "/h"), fs::path("/s/mealwright/recovery"));
    EXPECT_EQ(RecoveryFolder("rel/s", "/h"), fs::path("/h/.local/state/mealwright/recovery"));
    EXPECT_EQ(RecoveryFolder("", "/h"), fs::path("/h/.local/state/mealwright/recovery"));
    EXPECT_EQ(RecoveryFolder(nullptr, "/h"), fs::path("/h/.local/state/mealwright/recovery"));
    EXPECT_EQ(RecoveryFolder(nullptr, nullptr), fs::path());
    EXPECT_EQ(RecoveryFolder(nullptr, "h"), fs::path());
}

TEST(RecoveryFileName, NamesItsOwnerAndNothingElseDoes)
{
    const ProcessIdentity owner{1234, 98765, "0b5e6c3e-1f2a-4b3c-9d8e-7f6a5b4c3d2e"};
    const std::string name = RecoveryFileName(owner, 3);
    EXPECT_EQ(name, "1234-98765-3-0b5e6c3e-1f2a-4b3c-9d8e-7f6a5b4c3d2e.mwrecovery");
    // The boot id contains hyphens itself, so only the first three separate fields: 1234, 98765
    // and 3. The number 3 is not part of the identity.
    EXPECT_EQ(RecoveryFileOwner(name), owner);
    for (const char* other :
         {"1234-98765-3-0b5e.mwr", "1234-98765-3-.mwrecovery", "x1234-98765-3-ab.mwrecovery",
          "1234-98765-ab.mwrecovery", "0-1-2-ab.mwrecovery", "1234-98765-3-a b.mwrecovery",
          ".1234-98765-3-ab.mwrecovery.1-1.tmp", ".mwrecovery"})
        EXPECT_FALSE(RecoveryFileOwner(other)) << other;
}

TEST(ProcessStat, CountsFieldsFromTheLastParenthesis)
{
    // A program name may hold blanks and parentheses, as "a) (b c" does below, so fields count
    // from the last ")". The state is the first after it, and the start time is the twentieth,
    // behind the 1 and seventeen zeros.
    const std::string tail = " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 123456 0 0";
    const auto stat = ParseProcessStat("77 (a) (b c) S 1" + tail);
    ASSERT_TRUE(stat);
    EXPECT_EQ(stat->state, 'S');
    EXPECT_EQ(stat->startTime, 123456u);
    EXPECT_EQ(ParseProcessStat("77 (x) Z 1" + tail)->state, 'Z');
    EXPECT_FALSE(ParseProcessStat("77 (x) S 1 0 0"));
    EXPECT_FALSE(ParseProcessStat("77 x S 1" + tail));
    EXPECT_FALSE(ParseProcessStat("77 (x) S 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 12x"));
    EXPECT_FALSE(ParseProcessStat(""));
}

// Process id, start tick and boot id must all agree. The id alone proves nothing, because the
// system hands it out again after a process ends.
TEST(ProcessIdentity, TellsARunningProcessFromAnEndedOneAndAReusedId)
{
    const ProcessIdentity self = CurrentProcess().value();
    EXPECT_EQ(self.pid, ::getpid());
    EXPECT_FALSE(self.bootId.empty());
    EXPECT_TRUE(IsProcessRunning(self));
    EXPECT_FALSE(IsProcessRunning(EndedProcess()));
    // This id now, but a process that started at another tick, or in another boot.
    EXPECT_FALSE(IsProcessRunning({self.pid, self.startTime + 1, self.bootId}));
    EXPECT_FALSE(IsProcessRunning({self.pid, self.startTime, "00000000-0000-0000-0000-000000000000"}));
}

TEST(ProcessIdentity, AZombieIsNotRunning)
{
    const pid_t child = ::fork();
    // _exit keeps the child from running the test program's exit handlers or flushing its copied
    // output buffers.
    if (child == 0)
        ::_exit(0);
    // Not reaped yet: the child stays a zombie until waitpid.
    for (int i = 0; i < 200; ++i) {
        siginfo_t info{};
        // WNOWAIT reports the exit without reaping the child, which keeps it a zombie for the
        // check below. The call itself waits for the exit; the loop only repeats it after a
        // failure, such as an interrupting signal.
        if (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) == 0)
            break;
    }
    EXPECT_FALSE(RunningProcess(child).has_value());
    ::waitpid(child, nullptr, 0);
}

struct JudgeCase
{
    const char* name;
    bool neverSaved;
    bool ownerRunning;
    bool originalSameDay;
    int original; // 0 as written, 1 changed since, 2 gone
    RecoveryJudgement expected;
};

class Judge : public ::testing::TestWithParam<JudgeCase>
{
};

TEST_P(Judge, Decides)
{
    const JudgeCase& c = GetParam();
    // An empty path marks a day that was never saved. The owner can stay blank because
    // JudgeRecovery is told whether it runs.
    RecoveryRecord record = Record(c.neverSaved ? "" : "/d.mwr", DayWith(3, 30), ProcessIdentity{});
    record.written = {true, 1, 2, 100, 5, 6};
    DayFileStamp now = record.written;
    // One nanosecond away from the written stamp already counts as a change.
    if (c.original == 1)
        now.nanoseconds += 1;
    if (c.original == 2)
        now = {};
    const auto originalBytes =
        c.original == 2 ? std::nullopt
                        : std::optional(DayBytes(c.originalSameDay ? DayWith(3, 30) : DayWith(3, 31)));
    EXPECT_EQ(JudgeRecovery(record, c.ownerRunning, now, originalBytes), c.expected);
}

constexpr auto kOffer = RecoveryVerdict::Offer;
// The cases fix the precedence. A running owner wins even over a changed original and reports no
// change. A never-saved day is offered without flags although no original exists. Equal day bytes
// give SameAsOriginal even when the stamp moved, and the change is still reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, Judge,
    ::testing::Values(JudgeCase{"owner_running", false, true, false, 1, {RecoveryVerdict::OwnerRunning}},
                      JudgeCase{"never_saved_day", true, false, false, 2, {kOffer}},
                      JudgeCase{"newer_than_its_original", false, false, false, 0, {kOffer}},
                      JudgeCase{"original_changed_after_it", false, false, false, 1, {kOffer, true}},
                      JudgeCase{"original_gone", false, false, false, 2, {kOffer, true, true}},
                      JudgeCase{
                          "saved_but_not_removed", false, false, true, 0, {RecoveryVerdict::SameAsOriginal}},
                      JudgeCase{"original_rewritten_with_the_same_day",
                                false,
                                false,
                                true,
                                1,
                                {RecoveryVerdict::SameAsOriginal, true}}),
    [](const auto& param) { return std::string(param.param.name); });

class RecoveryFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int serial = 0;
        // The process id separates test programs running at the same time, the serial number the
        // tests within one.
        m_dir = fs::temp_directory_path() /
                ("mw_recovery_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        fs::create_directories(m_dir);
        m_dir = fs::canonical(m_dir);
        m_folder = m_dir / "state" / "mealwright" / "recovery";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    // The name is built from the record's own owner, so name and content agree at first. A second
    // call with the same owner and number would hit the same file. EXPECT is used because ASSERT
    // needs a function returning void.
    fs::path Write(const RecoveryRecord& record, unsigned number)
    {
        const fs::path file = m_folder / RecoveryFileName(record.owner, number);
        EXPECT_TRUE(WriteRecoveryFile(file, record).ok());
        return file;
    }

    fs::path m_dir;
    fs::path m_folder;
};

TEST_F(RecoveryFiles, FolderIsMadePrivateAndOnlyAsAFolderOfOurs)
{
    ASSERT_EQ(PrepareRecoveryFolder(m_folder), 0);
    for (const fs::path& made : {m_folder, m_folder.parent_path(), m_folder.parent_path().parent_path()}) {
        struct stat info
        {
        };
        ASSERT_EQ(::lstat(made.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << made;
    }
    ::chmod(m_folder.c_str(), 0755);
    // The folder now exists with mode 0755; preparing it again must narrow it to 0700, not accept
    // it as found.
    ASSERT_EQ(PrepareRecoveryFolder(m_folder), 0);
    EXPECT_EQ(fs::status(m_folder).permissions(), fs::perms::owner_all);

    const fs::path link = m_dir / "link";
    // The link leads to a folder that would pass by itself, so the refusal can only come from the
    // link.
    fs::create_directory_symlink(m_folder, link);
    EXPECT_EQ(PrepareRecoveryFolder(link), ENOTDIR);
    WriteBytes(m_dir / "file", {1});
    EXPECT_EQ(PrepareRecoveryFolder(m_dir / "file"), ENOTDIR);
    EXPECT_EQ(PrepareRecoveryFolder("relative/folder"), EINVAL);
}

TEST_F(RecoveryFiles, AreWrittenPrivatelyAndReadBack)
{
    ASSERT_EQ(PrepareRecoveryFolder(m_folder), 0);
    // With the mask cleared, the mode 0600 checked below must come from the writing code. The mask
    // belongs to the whole process, hence its return right after the write.
    const mode_t mask = ::umask(0);
    const RecoveryRecord record = Record("/x/day.mwr", DayWith(9, 90), *CurrentProcess());
    const fs::path file = Write(record, 1);
    ::umask(mask);
    struct stat info
    {
    };
    ASSERT_EQ(::lstat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const Result<RecoveryRecord> back = ReadRecoveryFile(file);
    ASSERT_TRUE(back.ok()) << back.error().message;
    EXPECT_EQ(*back, record);
    // Nothing but the file itself is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1);
}

TEST_F(RecoveryFiles, AFailedWriteKeepsTheLastOne)
{
    ASSERT_EQ(PrepareRecoveryFolder(m_folder), 0);
    RecoveryRecord record = Record("/x/day.mwr", DayWith(9, 90), *CurrentProcess());
    const fs::path file = Write(record, 1);
    const Bytes before = ReadBytes(file);
    record.dayBytes = DayBytes(DayWith(9, 91));
    // Makes writing fail as on a full disk. The error has to name the target file, and the old
    // bytes must survive, which they would not if the target were truncated first.
    FailingCalls full(Call::Write, ENOSPC);
    const Status status = WriteRecoveryFile(file, record, full);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().message, file.string() + ": No space left on device");
    EXPECT_EQ(ReadBytes(file), before);
}

TEST_F(RecoveryFiles, HostileFilesAreRefusedWithoutBlocking)
{
    ASSERT_EQ(PrepareRecoveryFolder(m_folder), 0);
    const fs::path real = Write(Record("", DayWith(1, 1), *CurrentProcess()), 1);

    const fs::path link = m_folder / "link.mwrecovery";
    fs::create_symlink(real, link);
    EXPECT_EQ(ReadRecoveryFile(link).error().message, link.string() + ": it is not a regular file");

    const fs::path fifo = m_folder / "fifo.mwrecovery";
    ASSERT_TRUE(MakeFifo(fifo));
    {
        // A plain open of a FIFO for reading waits until a writer appears, so the watchdog has to
        // be in place before the read.
        FifoWatchdog watchdog(fifo);
        EXPECT_EQ(ReadRecoveryFile(fifo).error().message, fifo.string() + ": it is not a regular file");
        EXPECT_FALSE(watchdog.Stop());
    }

    // Sparse: as large as it claims without taking the disk.
    const fs::path huge = m_folder / "huge.mwrecovery";
    // Starts as a valid record and is then extended with zeros to 4 GiB, so only its size and tail
    // are wrong.
    WriteBytes(huge, ReadBytes(real));
    fs::resize_file(huge, std::uintmax_t{1} << 32);
    EXPECT_EQ(ReadRecoveryFile(huge).error().kind, ErrorKind::UnexpectedFormat);

    EXPECT_EQ(ReadRecoveryFile(m_folder / "none.mwrecovery").error().message,
              (m_folder / "none.mwrecovery").string() + ": No such file or directory");
}

TEST_F(RecoveryFiles, AnotherUsersFileIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a file to another user";
    ASSERT_EQ(PrepareRecoveryFolder(m_folder), 0);
    const fs::path file = Write(Record("", DayWith(1, 1), EndedProcess()), 1);
    // Root could still open the file after this, so the refusal must come from comparing owners,
    // not from the file mode.
    ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
    EXPECT_EQ(ReadRecoveryFile(file).error().message, file.string() + ": another user owns it");
    EXPECT_TRUE(ScanRecoveryFolder(m_folder).empty());
}

TEST_F(RecoveryFiles, ScanJudgesEachFileAndSkipsWhatIsNotOne)
{
    ASSERT_EQ(PrepareRecoveryFolder(m_folder), 0);
    const fs::path original = m_dir / "day.mwr";
    ASSERT_TRUE(SaveDayFile(DayWith(5, 50), original).ok());
    const ProcessIdentity ended = EndedProcess();

    const fs::path ours = Write(Record(original.string(), DayWith(5, 51), *CurrentProcess()), 1);
    RecoveryRecord newer = Record(original.string(), DayWith(5, 52), ended);
    // Stamped after the save and left alone since, the original counts as unchanged, which is why
    // originalChanged is false at the end.
    newer.written = StampDayFile(original);
    const fs::path left = Write(newer, 1);
    RecoveryRecord saved = Record(original.string(), DayWith(5, 50), ended);
    saved.written = newer.written;
    const fs::path same = Write(saved, 2);
    // Three entries the scan must leave out: a valid name over two bytes of content, a foreign
    // name, and a FIFO under a valid name.
    WriteBytes(m_folder / RecoveryFileName(ended, 3), {'M', 'W'});
    WriteBytes(m_folder / "notes.txt", {1, 2, 3});
    ASSERT_TRUE(MakeFifo(m_folder / RecoveryFileName(ended, 4)));

    FifoWatchdog watchdog(m_folder / RecoveryFileName(ended, 4));
    const std::vector<RecoveryCandidate> found = ScanRecoveryFolder(m_folder);
    EXPECT_FALSE(watchdog.Stop());
    std::vector<std::pair<fs::path, RecoveryVerdict>> verdicts;
    for (const RecoveryCandidate& c : found)
        verdicts.emplace_back(c.file, c.judgement.verdict);
    // Directory order is unspecified and either owner's process id may sort first, so both lists
    // are sorted before they are compared.
    std::sort(verdicts.begin(), verdicts.end());
    std::vector<std::pair<fs::path, RecoveryVerdict>> expected{{ours, RecoveryVerdict::OwnerRunning},
                                                               {left, RecoveryVerdict::Offer},
                                                               {same, RecoveryVerdict::SameAsOriginal}};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(verdicts, expected);
    const auto offered =
        std::find_if(found.begin(), found.end(), [&](const auto& c) { return c.file == left; });
    ASSERT_NE(offered, found.end());
    EXPECT_EQ(offered->record, newer);
    EXPECT_FALSE(offered->judgement.originalChanged);
}

TEST_F(RecoveryFiles, OnlyOneProgramClaimsAFileAndThenOwnsItByName)
{
    ASSERT_EQ(PrepareRecoveryFolder(m_folder), 0);
    const fs::path left = Write(Record("", DayWith(5, 52), EndedProcess()), 1);
    const ProcessIdentity self = *CurrentProcess();
    // Claiming moves the file within its folder to a name made of the claiming process and the
    // number 7.
    const Result<fs::path> claimed = ClaimRecoveryFile(left, self, 7);
    ASSERT_TRUE(claimed.ok()) << claimed.error().message;
    EXPECT_EQ(*claimed, m_folder / RecoveryFileName(self, 7));
    EXPECT_FALSE(fs::exists(left));
    // The second program finds the file gone.
    EXPECT_FALSE(ClaimRecoveryFile(left, ProcessIdentity{1, 1, "ab"}, 1).ok());
    // Its content still names the program that ended; its name names this one, which runs.
    const std::vector<RecoveryCandidate> found = ScanRecoveryFolder(m_folder);
    ASSERT_EQ(found.size(), 1u);
    // The scan goes by the owner in the file name. Going by the record's owner, which has ended,
    // would offer a file that is already claimed.
    EXPECT_EQ(found[0].judgement.verdict, RecoveryVerdict::OwnerRunning);
}

} // namespace
} // namespace mw
