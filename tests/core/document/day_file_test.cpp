#include "../../support/byte_files.h"
#include "core/document/day_file.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "core/document/day_archive.h"

namespace mw {
namespace {

namespace fs = std::filesystem;
using test_support::Bytes;
using test_support::ReadBytes;
using test_support::WriteBytes;

std::string WithPath(std::string pattern, const fs::path& path)
{
    if (const auto at = pattern.find("%1"); at != std::string::npos)
        pattern.replace(at, 2, path.string());
    return pattern;
}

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
        m_dir = fs::canonical(m_dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }

    // Names of everything in the folder, so a test can see that no temporary file is left.
    std::vector<std::string> Listing() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_dir))
            names.push_back(e.path().filename().string());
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
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(real, link);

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
    fs::current_path(before);

    ASSERT_FALSE(day);
    EXPECT_EQ(day.error().kind, ErrorKind::FileNotFound);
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

// The real file system, except that one call fails with a chosen errno. A failing write
// first stores half of what it is given, as a disk that fills up part-way would.
enum class Call
{
    OpenForReading,
    Read,
    CheckWritable,
    CreateNew,
    Write,
    Sync,
    Close,
    Rename,
};

class FailingCalls final : public CFileCalls
{
public:
    FailingCalls(Call call, int err) : m_call(call), m_err(err) {}

    int OpenForReading(const std::string& path, int& fd) override
    {
        return m_call == Call::OpenForReading ? m_err : CFileCalls::OpenForReading(path, fd);
    }
    int Read(int fd, std::span<std::uint8_t> buffer, std::size_t& count) override
    {
        count = 0;
        return m_call == Call::Read ? m_err : CFileCalls::Read(fd, buffer, count);
    }
    int CheckWritable(const std::string& path) override
    {
        return m_call == Call::CheckWritable ? m_err : CFileCalls::CheckWritable(path);
    }
    int CreateNew(const std::string& path, unsigned mode, int& fd) override
    {
        return m_call == Call::CreateNew ? m_err : CFileCalls::CreateNew(path, mode, fd);
    }
    int Write(int fd, std::span<const std::uint8_t> data, std::size_t& count) override
    {
        if (m_call != Call::Write)
            return CFileCalls::Write(fd, data, count);
        count = 0;
        if (m_wroteHalf || data.size() < 2)
            return m_err;
        m_wroteHalf = true;
        return CFileCalls::Write(fd, data.first(data.size() / 2), count);
    }
    int Sync(int fd) override { return m_call == Call::Sync ? m_err : CFileCalls::Sync(fd); }
    int Close(int fd) override
    {
        const int err = CFileCalls::Close(fd);
        return m_call == Call::Close ? m_err : err;
    }
    int Rename(const std::string& from, const std::string& to) override
    {
        return m_call == Call::Rename ? m_err : CFileCalls::Rename(from, to);
    }

private:
    Call m_call;
    int m_err;
    bool m_wroteHalf = false;
};

struct FailureCase
{
    const char* name;
    Call call;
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

    FailingCalls calls(c.call, c.err);
    const Status saved = SaveDayFile(SmallDay(), path, calls);
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error().kind, c.kind);
    EXPECT_EQ(saved.error().message, WithPath(c.message, path));
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Listing(), std::vector<std::string>{"day.mwr"});
}

constexpr const char* kWriteDenied = "Unable to write to %1, it is read-only or opened by someone else.";
constexpr const char* kDiskFull = "Destination disk drive is full.";
constexpr const char* kWriteError = "An unexpected error occured while writing %1.";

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
                    "Failed to save document."}),
    [](const auto& param) { return std::string(param.param.name); });

class DayFileReadFailure : public DayFile, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(DayFileReadFailure, ReportsTheKindAndTheMessage)
{
    const FailureCase& c = GetParam();
    const fs::path path = m_dir / "day.mwr";
    WriteBytes(path, *EncodeDay(SmallDay()));

    FailingCalls calls(c.call, c.err);
    const auto day = ReadDayFile(path, calls);
    ASSERT_FALSE(day);
    EXPECT_EQ(day.error().kind, c.kind);
    EXPECT_EQ(day.error().message, WithPath(c.message, path));
}

constexpr const char* kReadError = "An unexpected error occured while reading %1.";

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

} // namespace
} // namespace mw
