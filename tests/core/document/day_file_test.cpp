#include "../../support/byte_files.h"
#include "../../support/failing_file_calls.h"
#include "../../support/special_files.h"
#include "core/document/day_file.h"

#include <cerrno>
#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/document/day_archive.h"

namespace mw {
namespace {

namespace fs = std::filesystem;
using test_support::Bytes;
using test_support::Call;
using test_support::FailingCalls;
using test_support::FifoWatchdog;
using test_support::MakeFifo;
using test_support::MakeSocketFile;
using test_support::ReadBytes;
using test_support::WriteBytes;

// Only the first %1 is replaced, and a pattern without one comes back unchanged, so messages with
// and without a path can go through the same comparison.
std::string WithPath(std::string pattern, const fs::path& path)
{
    if (const auto at = pattern.find("%1"); at != std::string::npos)
        pattern.replace(at, 2, path.string());
    return pattern;
}

// A day longer than SmallDay, so that SmallDay written over part of it leaves no valid day.
CDay LongDay()
{
    CDay day;
    for (std::uint16_t i = 0; i < 20; ++i)
        day.Meal(MealSlot::Lunch).Append(CFood(i, 10));
    return day;
}

struct stat StatOf(const fs::path& path)
{
    struct stat info
    {
    };
    ::lstat(path.c_str(), &info);
    return info;
}

// Differs from an empty CDay, which several tests use as the old content, so that a file wrongly
// overwritten would show. One of its entries has an amount of zero, which has to survive the round
// trip too.
CDay SmallDay()
{
    CDay day;
    day.Meal(MealSlot::Breakfast).Append(CFood(5, 56));
    day.Meal(MealSlot::Dinner).Append(CFood(961, 0));
    return day;
}

class DayFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int serial = 0;
        m_dir = fs::temp_directory_path() /
                ("mw_day_file_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        fs::create_directories(m_dir);
        // Error messages hold the full path, so a temporary folder reached through a link would
        // spoil the comparison of texts. The folder must exist before canonical can resolve it,
        // hence this order.
        m_dir = fs::canonical(m_dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        // One test takes write permission from the folder, and without it nothing inside could be
        // deleted. Errors go to ec, so a failed cleanup does not throw.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }

    // Names of everything in the folder, so a test can see that no temporary file is left.
    std::vector<std::string> Listing() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir))
            names.push_back(e.path().filename().string());
        // A directory iterator gives names in no particular order; sorting lets the tests compare
        // the list with a fixed one.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_dir;
};

TEST_F(DayFile, SaveWritesTheArchiveAndReadGivesTheDayBack)
{
    const fs::path path = m_dir / "day.mwr";
    WriteBytes(path, Bytes(500, 0xAB)); // a longer old file leaves nothing behind
    ASSERT_TRUE(SaveDayFile(SmallDay(), path));
    EXPECT_EQ(ReadBytes(path), *EncodeDay(SmallDay()));
    EXPECT_EQ(Listing(), std::vector<std::string>{"day.mwr"});

    const auto back = ReadDayFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, SmallDay());
}

TEST_F(DayFile, SaveKeepsThePermissionsAndTheLinkOfTheOldFile)
{
    const fs::path real = m_dir / "real.mwr";
    const fs::path link = m_dir / "link.mwr";
    WriteBytes(real, Bytes(12, 0));
    // Set explicitly, so that the expected mode does not depend on the umask the tests run under.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(real, link);

    // Saving through the link must change the file it points to. A rename onto the link's own name
    // would turn the link into a regular file and leave real.mwr with its old bytes.
    ASSERT_TRUE(SaveDayFile(SmallDay(), link));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), *EncodeDay(SmallDay()));
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DayFile, ReadingAnInvalidFileFailsWithUnexpectedFormat)
{
    const fs::path path = m_dir / "truncated_in_first_record.mwr";
    WriteBytes(path, {0x01, 0x00, 0xFF, 0xFF, 0x00});
    const auto day = ReadDayFile(path);
    ASSERT_FALSE(day);
    EXPECT_EQ(day.error().kind, ErrorKind::UnexpectedFormat);
    EXPECT_EQ(day.error().message, "Unexpected file format.");
}

TEST_F(DayFile, MessagesNameTheFullPathOfARelativeName)
{
    const fs::path before = fs::current_path();
    fs::create_directory(m_dir / "sub");
    fs::current_path(m_dir / "sub");
    const auto day = ReadDayFile("../missing.mwr");
    // The current folder belongs to the whole process, so it is restored before the first
    // assertion: a failing ASSERT returns at once and would leave later tests in a folder that
    // TearDown deletes.
    fs::current_path(before);

    ASSERT_FALSE(day);
    EXPECT_EQ(day.error().kind, ErrorKind::FileNotFound);
    // The name was given relative to sub, so the message must show it with the \"..\" resolved:
    // sub/../missing.mwr becomes missing.mwr in m_dir.
    EXPECT_EQ(day.error().message, (m_dir / "missing.mwr").string() +
                                       "\nCannot find this file.\nPlease verify that the correct path "
                                       "and file name are given.");
}

TEST_F(DayFile, TooManyEntriesFailBeforeAnyFileIsTouched)
{
    const fs::path path = m_dir / "day.mwr";
    const Bytes old = *EncodeDay(SmallDay());
    WriteBytes(path, old);

    CDay big;
    // The <= adds one entry more than kMaxDayEntries, the smallest day that is refused.
    for (std::size_t i = 0; i <= kMaxDayEntries; ++i)
        big.Meal(MealSlot::Lunch).Append(CFood(1, 1));
    const Status saved = SaveDayFile(big, path);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, ErrorKind::UnexpectedFormat);
    EXPECT_EQ(saved.error().message, "Unexpected file format.");
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Listing(), std::vector<std::string>{"day.mwr"});
}

TEST_F(DayFile, SavingOntoAFolderIsAnInvalidFilename)
{
    const Status saved = SaveDayFile(SmallDay(), m_dir);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, ErrorKind::InvalidFilename);
    EXPECT_EQ(saved.error().message, "Invalid filename.");
}

TEST_F(DayFile, SavingIntoAReadOnlyFolderLeavesItAsItWas)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only folders; the injected failures cover this";
    const fs::path path = m_dir / "day.mwr";
    const Bytes old = *EncodeDay(CDay{});
    WriteBytes(path, old);
    // A save makes a new file beside the old one, so taking write permission from the folder is
    // enough to stop it, although day.mwr itself stays writable.
    fs::permissions(m_dir, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    const Status saved = SaveDayFile(SmallDay(), path);
    fs::permissions(m_dir, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, ErrorKind::AccessDeniedWriting);
    EXPECT_EQ(saved.error().message,
              WithPath("Unable to write to %1, it is read-only or opened by someone else.", path));
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Listing(), std::vector<std::string>{"day.mwr"});
}

// One injected failure and what the caller must see of it, used by both the save and the read
// suite.
struct FailureCase
{
    // Becomes part of the test's name, so it must be unique within its suite and hold only
    // letters, digits and underscores.
    const char* name;
    Call call;
    // The errno value the call reports. The one case with 0 stands for a write that reports no
    // error yet stores nothing.
    int err;
    ErrorKind kind;
    const char* message; // %1 is the full path
};

class DayFileSaveFailure : public DayFile, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(DayFileSaveFailure, LeavesTheOldFileAndNoTemporaryFile)
{
    const FailureCase& c = GetParam();
    const fs::path path = m_dir / "day.mwr";
    const Bytes old = *EncodeDay(CDay{});
    WriteBytes(path, old);

    // Everything apart from the chosen call has to work for the save to get that far, so each case
    // stops the save at a different step, from creating the file to renaming it.
    FailingCalls calls(c.call, c.err);
    const Status saved = SaveDayFile(SmallDay(), path, calls);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, c.kind);
    EXPECT_EQ(saved.error().message, WithPath(c.message, path));
    EXPECT_EQ(ReadBytes(path), old);
    // The old bytes alone would not prove a clean stop: a temporary file left behind would appear
    // here as a second name.
    EXPECT_EQ(Listing(), std::vector<std::string>{"day.mwr"});
}

constexpr const char* kWriteDenied = "Unable to write to %1, it is read-only or opened by someone else.";
constexpr const char* kDiskFull = "Destination disk drive is full.";
constexpr const char* kWriteError = "An unexpected error occured while writing %1.";

// The kind depends on the call as well as on the errno. ENOSPC means DiskFull whether it comes
// from creating, writing or closing, but a cause with no meaning of its own gives InvalidFilename
// when creating a named file (EAGAIN) and FailedToSave when naming or renaming it (EXDEV). A write
// that stores nothing must end the save with FailedToSave rather than be retried forever.
INSTANTIATE_TEST_SUITE_P(
    InjectedFailures, DayFileSaveFailure,
    ::testing::Values(
        FailureCase{"ReadOnlyFolder", Call::CreateNew, EACCES, ErrorKind::AccessDeniedWriting, kWriteDenied},
        FailureCase{"ReadOnlyFileSystem", Call::CreateNew, EROFS, ErrorKind::AccessDeniedWriting,
                    kWriteDenied},
        FailureCase{"ReadOnlyFile", Call::CheckWritable, EACCES, ErrorKind::AccessDeniedWriting,
                    kWriteDenied},
        FailureCase{
            "FolderGone", Call::CreateNew, ENOENT, ErrorKind::FileNotFound,
            "%1\nCannot find this file.\nPlease verify that the correct path and file name are given."},
        FailureCase{"CreateForNoKnownCause", Call::CreateNew, EAGAIN, ErrorKind::InvalidFilename,
                    "Invalid filename."},
        FailureCase{"TooManyOpenFiles", Call::CreateNew, EMFILE, ErrorKind::WriteError, kWriteError},
        FailureCase{"DiskFullWhenCreating", Call::CreateNew, ENOSPC, ErrorKind::DiskFull, kDiskFull},
        FailureCase{"DiskFullWhileWriting", Call::Write, ENOSPC, ErrorKind::DiskFull, kDiskFull},
        FailureCase{"QuotaWhileWriting", Call::Write, EDQUOT, ErrorKind::DiskFull, kDiskFull},
        FailureCase{"HardwareErrorWhileWriting", Call::Write, EIO, ErrorKind::WriteError, kWriteError},
        FailureCase{"WriteStoresNothing", Call::Write, 0, ErrorKind::FailedToSave,
                    "Failed to save document."},
        FailureCase{"FlushFails", Call::Sync, EIO, ErrorKind::WriteError, kWriteError},
        FailureCase{"DiskFullOnClose", Call::Close, ENOSPC, ErrorKind::DiskFull, kDiskFull},
        FailureCase{"RenameForNoKnownCause", Call::Rename, EXDEV, ErrorKind::FailedToSave,
                    "Failed to save document."},
        FailureCase{"ReadOnlyFolderForAnUnnamedFile", Call::CreateUnnamed, EACCES,
                    ErrorKind::AccessDeniedWriting, kWriteDenied},
        FailureCase{"DiskFullForAnUnnamedFile", Call::CreateUnnamed, ENOSPC, ErrorKind::DiskFull, kDiskFull},
        FailureCase{"NamingTheFileFails", Call::LinkUnnamed, EIO, ErrorKind::WriteError, kWriteError},
        FailureCase{"NamingForNoKnownCause", Call::LinkUnnamed, EXDEV, ErrorKind::FailedToSave,
                    "Failed to save document."}),
    [](const auto& param) { return std::string(param.param.name); });

class DayFileReadFailure : public DayFile, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(DayFileReadFailure, ReportsTheKindAndTheMessage)
{
    const FailureCase& c = GetParam();
    const fs::path path = m_dir / "day.mwr";
    // The file itself is valid, so only the injected failure can make the read fail.
    WriteBytes(path, *EncodeDay(SmallDay()));

    FailingCalls calls(c.call, c.err);
    const auto day = ReadDayFile(path, calls);
    ASSERT_FALSE(day);
    EXPECT_EQ(day.error().kind, c.kind);
    EXPECT_EQ(day.error().message, WithPath(c.message, path));
}

constexpr const char* kReadError = "An unexpected error occured while reading %1.";

// As with saving, an errno without a meaning of its own falls back to the general message of the
// step: EAGAIN on opening gives CannotOpen, while EMFILE, which has a known cause, gives
// ReadError.
INSTANTIATE_TEST_SUITE_P(
    InjectedFailures, DayFileReadFailure,
    ::testing::Values(
        FailureCase{"AccessDenied", Call::OpenForReading, EACCES, ErrorKind::AccessDeniedReading,
                    "Unable to read from %1, it is opened by someone else."},
        FailureCase{
            "NotFound", Call::OpenForReading, ENOENT, ErrorKind::FileNotFound,
            "%1\nCannot find this file.\nPlease verify that the correct path and file name are given."},
        FailureCase{"OpenForNoKnownCause", Call::OpenForReading, EAGAIN, ErrorKind::CannotOpen,
                    "Failed to open document."},
        FailureCase{"TooManyOpenFiles", Call::OpenForReading, EMFILE, ErrorKind::ReadError, kReadError},
        FailureCase{"HardwareError", Call::Read, EIO, ErrorKind::ReadError, kReadError}),
    [](const auto& param) { return std::string(param.param.name); });

// Something other than a regular file where a day is expected, made in the test's folder.
struct SpecialFileCase
{
    const char* name;
    // Makes the file in the given folder and returns its path, or an empty path where the system
    // does not allow it, in which case the test is skipped.
    std::function<fs::path(const fs::path& dir)> make;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it the
// struct would be shown as raw bytes.
void PrintTo(const SpecialFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class DayFileSpecialFile : public DayFile, public ::testing::WithParamInterface<SpecialFileCase>
{
};

TEST_P(DayFileSpecialFile, IsNeitherReadNorReplacedAndNothingBlocks)
{
    const fs::path path = GetParam().make(m_dir);
    if (path.empty())
        GTEST_SKIP() << "this file cannot be made here";
    // status follows links, so for the link to a pipe this is the pipe's type, and the last check
    // also shows that the link still leads to it.
    const fs::file_type type = fs::status(path).type();

    // Opening a pipe with no process at the other end can block forever, which would hang the
    // whole test program. The watchdog is therefore started before the three calls.
    FifoWatchdog watchdog(path);
    const auto day = ReadDayFile(path);
    const CNutrients totals = LoadDayTotals(path);
    const Status saved = SaveDayFile(SmallDay(), path);
    // Asked before the results are looked at, since a call that had blocked is the failure to
    // report first.
    ASSERT_FALSE(watchdog.Stop()) << "a call blocked on the file";

    ASSERT_FALSE(day);
    EXPECT_EQ(day.error().kind, ErrorKind::CannotOpen);
    EXPECT_EQ(day.error().message, "Failed to open document.");
    // LoadDayTotals has no error to return here, so a file it cannot read must count as zero
    // totals.
    EXPECT_EQ(totals, CNutrients{});
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, ErrorKind::InvalidFilename);
    EXPECT_EQ(saved.error().message, "Invalid filename.");
    EXPECT_EQ(fs::status(path).type(), type);
}

INSTANTIATE_TEST_SUITE_P(
    NotARegularFile, DayFileSpecialFile,
    ::testing::Values(SpecialFileCase{"PipeWithoutWriter",
                                      [](const fs::path& dir) {
                                          return MakeFifo(dir / "pipe.mwr") ? dir / "pipe.mwr" : fs::path();
                                      }},
                      SpecialFileCase{"LinkToAPipe",
                                      [](const fs::path& dir) {
                                          if (!MakeFifo(dir / "pipe"))
                                              return fs::path();
                                          fs::create_symlink(dir / "pipe", dir / "link.mwr");
                                          return dir / "link.mwr";
                                      }},
                      SpecialFileCase{"Socket",
                                      [](const fs::path& dir) {
                                          return MakeSocketFile(dir / "socket.mwr") ? dir / "socket.mwr"
                                                                                    : fs::path();
                                      }},
                      SpecialFileCase{"Folder",
                                      [](const fs::path& dir) {
                                          fs::create_directory(dir / "folder.mwr");
                                          return dir / "folder.mwr";
                                      }},
                      // A node of the null device, where making one is allowed: saving must never replace it,
                      // and a real device must not be at stake if it did.
                      SpecialFileCase{"Device",
                                      [](const fs::path& dir) {
                                          const fs::path node = dir / "null.mwr";
                                          // Making a device node usually needs special rights. A
                                          // refusal gives an empty path and so a skipped test, not
                                          // a failed one.
                                          return ::mknod(node.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0
                                                     ? node
                                                     : fs::path();
                                      }}),
    [](const auto& param) { return std::string(param.param.name); });

// The real file system, except that the process is killed at one call of a save, after its
// temporary file exists; unnamed says whether the file system can make unnamed files.
class KillingCalls final : public CFileCalls
{
public:
    KillingCalls(Call killAt, bool unnamed) : m_killAt(killAt), m_unnamed(unnamed) {}

    int CreateUnnamed(const std::string& directory, unsigned mode, int& fd) override
    {
        return m_unnamed ? CFileCalls::CreateUnnamed(directory, mode, fd) : EOPNOTSUPP;
    }
    int Sync(int fd) override
    {
        KillIf(Call::Sync);
        return CFileCalls::Sync(fd);
    }
    int Rename(const std::string& from, const std::string& to) override
    {
        KillIf(Call::Rename);
        return CFileCalls::Rename(from, to);
    }
    int Truncate(int fd, std::uint64_t size) override
    {
        KillIf(Call::Truncate);
        return CFileCalls::Truncate(fd, size);
    }

private:
    // SIGKILL cannot be caught, so no destructor or cleanup code of the save runs, just as when
    // the process is ended from outside.
    void KillIf(Call call) const
    {
        if (call == m_killAt)
            ::raise(SIGKILL);
    }

    Call m_killAt;
    bool m_unnamed;
};

// Where the save is killed, which kind of temporary file it uses, and whether that file outlives
// it.
struct KilledSaveCase
{
    const char* name;
    bool unnamed;
    Call killAt;
    bool leavesAFile; // until the next save
};

void PrintTo(const KilledSaveCase& c, std::ostream* os)
{
    *os << c.name;
}

class DayFileKilledSave : public DayFile, public ::testing::WithParamInterface<KilledSaveCase>
{
};

TEST_P(DayFileKilledSave, LeavesNothingAfterTheNextSave)
{
    const KilledSaveCase& c = GetParam();
    const fs::path path = m_dir / "day.mwr";
    const Bytes old = *EncodeDay(CDay{});
    WriteBytes(path, old);

    // The save runs in a child because the signal would otherwise end the test program itself.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KillingCalls calls(c.killAt, c.unnamed);
        static_cast<void>(SaveDayFile(SmallDay(), path, calls));
        ::_exit(0);
    }
    int status = 0;
    // An ended child keeps its process id until it is waited for. The next save must find the id
    // gone to tell that the leftover has no living owner.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // If the save never reached the chosen call, the child would exit normally with 0 and this
    // check would fail, so a case cannot pass without its kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(ReadBytes(path), old);
    // Two names are day.mwr and the leftover, one is day.mwr alone.
    EXPECT_EQ(Listing().size(), c.leavesAFile ? 2U : 1U);

    CDay next;
    next.Meal(MealSlot::Lunch).Append(CFood(7, 70));
    // Made with the ordinary calls, this save has to put the new day in place and also clear away
    // what the killed one left.
    ASSERT_TRUE(SaveDayFile(next, path));
    EXPECT_EQ(Listing(), std::vector<std::string>{"day.mwr"});
    EXPECT_EQ(ReadBytes(path), *EncodeDay(next));
}

// An unnamed file has no entry in the folder and vanishes with its process, so a kill at Sync
// leaves nothing. By the time of the rename it has been given a name, and from then on it stays
// behind like a file that was named from the start.
INSTANTIATE_TEST_SUITE_P(
    Killed, DayFileKilledSave,
    ::testing::Values(KilledSaveCase{"UnnamedFileBeforeItIsNamed", true, Call::Sync, false},
                      KilledSaveCase{"UnnamedFileAfterItIsNamed", true, Call::Rename, true},
                      KilledSaveCase{"NamedFileWhileWriting", false, Call::Sync, true},
                      KilledSaveCase{"NamedFileBeforeTheRename", false, Call::Rename, true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DayFile, SavingAFileWithSeveralHardLinksWritesItInPlaceForEveryName)
{
    const fs::path path = m_dir / "day.mwr";
    WriteBytes(path, *EncodeDay(LongDay()));
    fs::create_hard_link(path, m_dir / "link.mwr");
    const ino_t inode = StatOf(path).st_ino;

    ASSERT_TRUE(SaveDayFile(SmallDay(), path));
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(ReadBytes(path), *EncodeDay(SmallDay()));
    EXPECT_EQ(ReadBytes(m_dir / "link.mwr"), *EncodeDay(SmallDay()));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"day.mwr", "link.mwr"}));
}

// Root saves a file of another user: by rename where the owner can be kept, else in place.
class DayFileOfAnotherUser : public DayFile, public ::testing::WithParamInterface<bool>
{
};

TEST_P(DayFileOfAnotherUser, KeepsItsOwnerGroupAndBits)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const bool ownerCanBeKept = GetParam();
    const fs::path path = m_dir / "day.mwr";
    WriteBytes(path, *EncodeDay(LongDay()));
    ASSERT_EQ(::chown(path.c_str(), 12345, 12346), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const ino_t inode = StatOf(path).st_ino;

    FailingCalls cannotChown(Call::SetOwner, EPERM);
    CFileCalls& calls = ownerCanBeKept ? SystemFileCalls() : cannotChown;
    ASSERT_TRUE(SaveDayFile(SmallDay(), path, calls));
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_uid, 12345U);
    EXPECT_EQ(after.st_gid, 12346U);
    EXPECT_EQ(after.st_mode & 07777, 0640U);
    EXPECT_EQ(after.st_ino == inode, !ownerCanBeKept);
    EXPECT_EQ(ReadBytes(path), *EncodeDay(SmallDay()));
    EXPECT_EQ(Listing(), std::vector<std::string>{"day.mwr"});
}

INSTANTIATE_TEST_SUITE_P(Owners, DayFileOfAnotherUser, ::testing::Values(true, false), [](const auto& param) {
    return std::string(param.param ? "ByRename" : "InPlaceWhereTheOwnerCannotBeKept");
});

struct InPlaceFailureCase
{
    const char* name;
    Call call;
    int err;
    int skip; // calls of this kind that succeed first: the copy of the old day makes some
    int times;
    ErrorKind kind;
    const char* message;
    bool copyLeft; // the old day could not be put back either
};

void PrintTo(const InPlaceFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class DayFileInPlaceFailure : public DayFile, public ::testing::WithParamInterface<InPlaceFailureCase>
{
};

TEST_P(DayFileInPlaceFailure, LeavesAWholeOldDayForEveryName)
{
    const InPlaceFailureCase& c = GetParam();
    const fs::path path = m_dir / "day.mwr";
    const Bytes old = *EncodeDay(LongDay());
    WriteBytes(path, old);
    fs::create_hard_link(path, m_dir / "link.mwr");

    FailingCalls calls(c.call, c.err, c.skip, c.times);
    const Status saved = SaveDayFile(SmallDay(), path, calls);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, c.kind);
    EXPECT_EQ(saved.error().message, WithPath(c.message, path));
    if (c.copyLeft) {
        EXPECT_EQ(Listing(), (std::vector<std::string>{".day.mwr.old", "day.mwr", "link.mwr"}));
        // The next open under the name that was saved puts the old day back.
        const auto day = ReadDayFile(path);
        ASSERT_TRUE(day) << day.error().message;
        EXPECT_EQ(*day, LongDay());
    }
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(ReadBytes(m_dir / "link.mwr"), old);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"day.mwr", "link.mwr"}));
}

INSTANTIATE_TEST_SUITE_P(
    InjectedFailures, DayFileInPlaceFailure,
    ::testing::Values(InPlaceFailureCase{"CopyCannotBeMade", Call::CreateUnnamed, ENOSPC, 0, -1,
                                         ErrorKind::DiskFull, kDiskFull, false},
                      InPlaceFailureCase{"FileCannotBeOpenedForWriting", Call::OpenForWriting, EACCES, 0, -1,
                                         ErrorKind::AccessDeniedWriting, kWriteDenied, false},
                      InPlaceFailureCase{"DiskFullWhileWritingTheFile", Call::Write, ENOSPC, 1, 1,
                                         ErrorKind::DiskFull, kDiskFull, false},
                      InPlaceFailureCase{"FileSizeLimitWhileWritingTheFile", Call::Write, EFBIG, 1, 1,
                                         ErrorKind::DiskFull, kDiskFull, false},
                      InPlaceFailureCase{"CuttingTheFileFails", Call::Truncate, EIO, 0, 1,
                                         ErrorKind::WriteError, kWriteError, false},
                      InPlaceFailureCase{"FlushingTheFileFails", Call::Sync, EIO, 1, 1, ErrorKind::WriteError,
                                         kWriteError, false},
                      InPlaceFailureCase{"OldDayCannotGoBackEither", Call::Write, ENOSPC, 1, -1,
                                         ErrorKind::DiskFull, kDiskFull, true}),
    [](const auto& param) { return std::string(param.param.name); });

// A save in place killed after it wrote the new day over part of the old one.
class DayFileKilledInPlace : public DayFile, public ::testing::WithParamInterface<bool>
{
};

TEST_P(DayFileKilledInPlace, IsPutBackByTheNextOpenOrSave)
{
    const bool byOpen = GetParam();
    const fs::path path = m_dir / "day.mwr";
    const Bytes old = *EncodeDay(LongDay());
    WriteBytes(path, old);
    fs::create_hard_link(path, m_dir / "link.mwr");

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KillingCalls calls(Call::Truncate, true);
        static_cast<void>(SaveDayFile(SmallDay(), path, calls));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_NE(ReadBytes(path), old); // neither day
    EXPECT_EQ(Listing(), (std::vector<std::string>{".day.mwr.old", "day.mwr", "link.mwr"}));

    if (byOpen) {
        const auto day = ReadDayFile(path);
        ASSERT_TRUE(day) << day.error().message;
        EXPECT_EQ(*day, LongDay());
        EXPECT_EQ(ReadBytes(m_dir / "link.mwr"), old);
    } else {
        ASSERT_TRUE(SaveDayFile(SmallDay(), path));
        EXPECT_EQ(ReadBytes(m_dir / "link.mwr"), *EncodeDay(SmallDay()));
    }
    EXPECT_EQ(Listing(), (std::vector<std::string>{"day.mwr", "link.mwr"}));
}

INSTANTIATE_TEST_SUITE_P(Killed, DayFileKilledInPlace, ::testing::Values(true, false),
                         [](const auto& param) { return std::string(param.param ? "ByOpen" : "BySave"); });

// Reads the day in the middle of an in-place save, after the new day went into the file.
class ReadingMidSave final : public CFileCalls
{
public:
    explicit ReadingMidSave(fs::path path) : m_path(std::move(path)) {}

    int Truncate(int fd, std::uint64_t size) override
    {
        if (!m_seen)
            m_seen.emplace(ReadDayFile(m_path));
        return CFileCalls::Truncate(fd, size);
    }

    fs::path m_path;
    std::optional<Result<CDay>> m_seen;
};

TEST_F(DayFile, AReadDuringAnInPlaceSaveGivesTheOldDayAndLeavesTheSaveAlone)
{
    const fs::path path = m_dir / "day.mwr";
    WriteBytes(path, *EncodeDay(LongDay()));
    fs::create_hard_link(path, m_dir / "link.mwr");

    ReadingMidSave calls(path);
    ASSERT_TRUE(SaveDayFile(SmallDay(), path, calls));
    ASSERT_TRUE(calls.m_seen && *calls.m_seen) << "no read, or it failed";
    EXPECT_EQ(**calls.m_seen, LongDay());
    EXPECT_EQ(ReadBytes(m_dir / "link.mwr"), *EncodeDay(SmallDay()));
    EXPECT_EQ(Listing(), (std::vector<std::string>{"day.mwr", "link.mwr"}));
}

TEST_F(DayFile, WhileAnotherProgramSavesInPlaceReadsGiveTheOldDayAndSavesWait)
{
    const fs::path path = m_dir / "day.mwr";
    const fs::path copy = m_dir / ".day.mwr.old";
    WriteBytes(path, Bytes(30, 0xEE)); // half written
    WriteBytes(copy, *EncodeDay(LongDay()));
    const int held = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    const auto during = ReadDayFile(path);
    const Status saved = SaveDayFile(SmallDay(), path);
    ::close(held);
    ASSERT_TRUE(during) << during.error().message;
    EXPECT_EQ(*during, LongDay());
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, ErrorKind::FileLocked);
    EXPECT_EQ(saved.error().message,
              WithPath("Unable to write to %1, another program is saving it. Please try again later.", path));
    EXPECT_EQ(ReadBytes(path), Bytes(30, 0xEE));

    // That program is gone: its copy goes back.
    const auto after = ReadDayFile(path);
    ASSERT_TRUE(after);
    EXPECT_EQ(*after, LongDay());
    EXPECT_EQ(Listing(), std::vector<std::string>{"day.mwr"});
}

TEST_F(DayFile, ACopyThatAThirdUserMadeIsNeverPutBack)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const fs::path path = m_dir / "day.mwr";
    const fs::path copy = m_dir / ".day.mwr.old";
    WriteBytes(path, *EncodeDay(SmallDay()));
    ASSERT_EQ(::chown(path.c_str(), 12345, 12345), 0);
    WriteBytes(copy, *EncodeDay(LongDay()));
    ASSERT_EQ(::chown(copy.c_str(), 23456, 23456), 0);

    const auto day = ReadDayFile(path);
    ASSERT_TRUE(day);
    EXPECT_EQ(*day, SmallDay());
    ASSERT_TRUE(SaveDayFile(CDay{}, path));
    EXPECT_EQ(ReadBytes(path), *EncodeDay(CDay{}));
    EXPECT_EQ(ReadBytes(copy), *EncodeDay(LongDay()));
}

TEST_F(DayFile, ALoopOfLinksHasItsOwnMessage)
{
    fs::create_symlink(m_dir / "b.mwr", m_dir / "a.mwr");
    fs::create_symlink(m_dir / "a.mwr", m_dir / "b.mwr");
    const std::string message =
        WithPath("%1\nCannot follow this path: its symbolic links form a loop.", m_dir / "a.mwr");
    const auto day = ReadDayFile(m_dir / "a.mwr");
    ASSERT_FALSE(day);
    EXPECT_EQ(day.error().kind, ErrorKind::LinkLoop);
    EXPECT_EQ(day.error().message, message);
    const Status saved = SaveDayFile(SmallDay(), m_dir / "a.mwr");
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, ErrorKind::LinkLoop);
    EXPECT_EQ(saved.error().message, message);
    EXPECT_TRUE(fs::is_symlink(m_dir / "a.mwr"));
}

// A link to another user's file: "shared/today.mwr" (or "shared/days", a link to the folder, on
// the way) points into "victim"; the link and the folder that holds it belong to the users given.
struct LinkCase
{
    const char* name;
    unsigned folderOwner;
    unsigned folderMode;
    unsigned linkOwner;
    bool linkToFolder;
    bool followed;
};

void PrintTo(const LinkCase& c, std::ostream* os)
{
    *os << c.name;
}

class DayFileLinkOwner : public DayFile, public ::testing::WithParamInterface<LinkCase>
{
};

TEST_P(DayFileLinkOwner, IsWrittenThroughOnlyWhenTheUserOrTheFolderOwnerMadeIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give links to other users";
    const LinkCase& c = GetParam();
    const fs::path victim = m_dir / "victim";
    const fs::path shared = m_dir / "shared";
    fs::create_directory(victim);
    fs::create_directory(shared);
    const Bytes notes{'n', 'o', 't', 'e', 's', '\n'};
    WriteBytes(victim / "notes.txt", notes);
    ASSERT_EQ(::chown((victim / "notes.txt").c_str(), 12345, 12345), 0);
    const fs::path link = c.linkToFolder ? shared / "days" : shared / "today.mwr";
    fs::create_symlink(c.linkToFolder ? victim : victim / "notes.txt", link);
    const fs::path path = c.linkToFolder ? link / "notes.txt" : link;
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    ASSERT_EQ(::chown(shared.c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);

    const Status saved = SaveDayFile(CDay{}, path);
    if (c.followed) {
        ASSERT_TRUE(saved) << saved.error().message;
        EXPECT_EQ(ReadBytes(victim / "notes.txt"), *EncodeDay(CDay{}));
    } else {
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.error().kind, ErrorKind::UntrustedLink);
        EXPECT_EQ(
            saved.error().message,
            WithPath("Unable to write to %1, it goes through a symbolic link that another user owns.", path));
        EXPECT_EQ(ReadBytes(victim / "notes.txt"), notes);
        // Reading through it stays as it was.
        EXPECT_EQ(ReadDayFile(path).error().kind, ErrorKind::UnexpectedFormat);
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(StatOf(victim / "notes.txt").st_uid, 12345U);
}

INSTANTIATE_TEST_SUITE_P(
    Links, DayFileLinkOwner,
    ::testing::Values(LinkCase{"AnotherUsersLinkInAStickyFolder", 0, 01777, 23456, false, false},
                      LinkCase{"AnotherUsersLinkInAPlainFolder", 54321, 0755, 23456, false, false},
                      LinkCase{"AnotherUsersLinkToAFolderOnTheWay", 54321, 0755, 23456, true, false},
                      LinkCase{"TheFolderOwnersLink", 54321, 01777, 54321, false, true},
                      LinkCase{"TheFolderOwnersLinkToAFolder", 54321, 0755, 54321, true, true},
                      LinkCase{"OwnLinkInAnotherUsersFolder", 54321, 01777, 0, false, true}),
    [](const auto& param) { return std::string(param.param.name); });

// The process id of a process that has ended.
pid_t EndedProcess()
{
    // The child ends at once and is waited for, so its id no longer belongs to any process when it
    // is returned, unless the system hands it out again.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST_F(DayFile, SaveRemovesOnlyLeftoversOfEndedSavesOfItsOwnTarget)
{
    const fs::path path = m_dir / "day.mwr";
    const std::string ended = std::to_string(EndedProcess());
    const std::string living = std::to_string(::getpid());
    // The pattern of a leftover: a dot, the target's name, the id of the saving process, a dash, a
    // number and .tmp. The names in kept each break one part of it, or name a process that is
    // still alive.
    const std::string leftover = ".day.mwr." + ended + "-3.tmp";
    const std::vector<std::string> kept = {
        ".day.mwr." + living + "-999.tmp", // a save that may still be running
        ".other.mwr." + ended + "-1.tmp",  // another day's
        ".day.mwr.x" + ended + "-1.tmp",   // not this program's naming
        "day.mwr." + ended + "-1.tmp",     ".day.mwr." + ended + "-1.tmp.bak", ".day.mwr." + ended + "-.tmp",
    };
    WriteBytes(m_dir / leftover, Bytes(5, 1));
    for (const std::string& name : kept)
        WriteBytes(m_dir / name, Bytes(5, 1));
    // Both names fit the pattern exactly and carry an ended process's id, but what they name is a
    // folder and a link. Only regular files may be removed, so these two must stay.
    const std::string folder = ".day.mwr." + ended + "-4.tmp";
    const std::string link = ".day.mwr." + ended + "-5.tmp";
    fs::create_directory(m_dir / folder);
    fs::create_symlink(m_dir / kept[1], m_dir / link);
    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {folder, link, "day.mwr"});
    // Giving a file to another user takes root's rights, so this part is added only when the tests
    // run as root.
    if (::geteuid() == 0) {
        // Another user's file of the same naming is not ours to remove.
        const std::string foreign = ".day.mwr." + ended + "-6.tmp";
        WriteBytes(m_dir / foreign, Bytes(5, 1));
        ASSERT_EQ(::chown((m_dir / foreign).c_str(), 54321, 54321), 0);
        expected.push_back(foreign);
    }
    // Listing returns sorted names, so the expected ones need the same order.
    std::sort(expected.begin(), expected.end());

    ASSERT_TRUE(SaveDayFile(SmallDay(), path));
    // The single file missing from the expected names is leftover, the only one that meets every
    // condition for removal.
    EXPECT_EQ(Listing(), expected);
}

} // namespace
} // namespace mw
