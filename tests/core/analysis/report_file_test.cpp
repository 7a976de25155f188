/*
 * Tests how WriteReportFile puts a report on disk, from bytes in memory or from a source that
 * hands over pieces. The rule behind the cases is that a path ends up with the whole new report or
 * keeps what it had, with no temporary file left in the folder. The fixture gives a test its own
 * folder, Listing exposes stray files, and FailingCalls makes a chosen file operation fail.
 * Further cases cover owners, permissions, hard links and symbolic links.
 */
#include "core/analysis/report_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../../support/byte_files.h"
#include "../../support/failing_file_calls.h"

namespace mw {
namespace {

namespace fs = std::filesystem;
using test_support::Bytes;
using test_support::Call;
using test_support::FailingCalls;
using test_support::ReadBytes;
using test_support::WriteBytes;

class ReportFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int serial = 0;
        m_dir = fs::temp_directory_path() /
                ("mw_report_file_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        fs::create_directories(m_dir);
        // The temporary folder may itself be reached through a symbolic link. Resolving it here
        // leaves only the links a test creates, which matters because the writer examines links on
        // the path.
        m_dir = fs::canonical(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A directory is read in no fixed order, so the names are sorted before they can be compared
    // with a list.
    std::vector<std::string> Listing() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_dir;
    const Bytes m_pdf{'%', 'P', 'D', 'F', '-', '1', '.', '4', '\n', 'x', 'y'};
};

TEST_F(ReportFile, WritesTheBytesAndReplacesAnOldFileKeepingItsPermissions)
{
    const fs::path path = m_dir / "day.pdf";
    ASSERT_TRUE(WriteReportFile(path, m_pdf));
    EXPECT_EQ(ReadBytes(path), m_pdf);

    WriteBytes(path, Bytes{'o', 'l', 'd'});
    // Group read without read for others differs from what a new file gets under the common umask
    // of 022, so permissions that were not carried over would show.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(WriteReportFile(path, m_pdf));
    EXPECT_EQ(ReadBytes(path), m_pdf);
    EXPECT_EQ(fs::status(path).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Listing(), std::vector<std::string>{"day.pdf"});
}

// With a second hard link the old file has to be overwritten in place, because a rename would
// leave link.pdf with the old content. Once that link is gone, a rename is possible, and the new
// file then has to be given the old one's owner and group.
TEST_F(ReportFile, AnOldReportKeepsItsOwnerAndEveryHardLinkSeesTheNewOne)
{
    const fs::path path = m_dir / "day.pdf";
    WriteBytes(path, Bytes{'o', 'l', 'd'});
    fs::create_hard_link(path, m_dir / "link.pdf");
    // Changing a file's owner needs root. Other users still run the hard link checks before the
    // test reports itself as skipped.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), 12345, 12346), 0);
    }
    ASSERT_TRUE(WriteReportFile(path, m_pdf));
    EXPECT_EQ(ReadBytes(path), m_pdf);
    EXPECT_EQ(ReadBytes(m_dir / "link.pdf"), m_pdf);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"day.pdf", "link.pdf"}));

    // A single name of another user's report is replaced by rename, under its owner's name.
    if (!root)
        GTEST_SKIP() << "only root can give a file to another user";
    fs::remove(m_dir / "link.pdf");
    ASSERT_TRUE(WriteReportFile(path, Bytes{'n', 'e', 'w'}));
    // The word struct is needed because a function has the same name, and the empty braces set the
    // fields to zero.
    struct stat info
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 12345U);
    EXPECT_EQ(info.st_gid, 12346U);
    EXPECT_EQ(ReadBytes(path), (Bytes{'n', 'e', 'w'}));
}

TEST_F(ReportFile, FollowsALinkToTheFileItNames)
{
    WriteBytes(m_dir / "target.pdf", Bytes{'o', 'l', 'd'});
    fs::create_symlink(m_dir / "target.pdf", m_dir / "link.pdf");
    ASSERT_TRUE(WriteReportFile(m_dir / "link.pdf", m_pdf));
    EXPECT_TRUE(fs::is_symlink(m_dir / "link.pdf"));
    EXPECT_EQ(ReadBytes(m_dir / "target.pdf"), m_pdf);

    // Not one that another user put into a folder of a third.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give links to other users";
    fs::create_directory(m_dir / "shared");
    fs::create_symlink(m_dir / "target.pdf", m_dir / "shared" / "planted.pdf");
    // lchown changes the link itself, where chown would follow it and give away target.pdf. The
    // link, its folder and the writing process then belong to three different users, which is the
    // case that is refused.
    ASSERT_EQ(::lchown((m_dir / "shared" / "planted.pdf").c_str(), 23456, 23456), 0);
    ASSERT_EQ(::chown((m_dir / "shared").c_str(), 54321, 54321), 0);
    const Status planted = WriteReportFile(m_dir / "shared" / "planted.pdf", Bytes{'x'});
    ASSERT_FALSE(planted);
    EXPECT_EQ(planted.error().kind, ErrorKind::UntrustedLink);
    EXPECT_EQ(planted.error().message, "Cannot write the report to " +
                                           (m_dir / "shared" / "planted.pdf").string() +
                                           ": it goes through a symbolic link that another user owns");
    // The target still holds the report written earlier, so the refusal came before anything went
    // through the link.
    EXPECT_EQ(ReadBytes(m_dir / "target.pdf"), m_pdf);
}

// A report written as it is made: its pieces in order, over a new name, a single one and one of
// several hard links (written in place, so the longer old content must not outlast the new);
// a source that fails halfway leaves each as it was and nothing beside it.
TEST_F(ReportFile, WritesAReportPieceByPieceAsItIsMadeOrLeavesTheOldOneWhenItFails)
{
    // The old content has 40 bytes and the new report 11, so a file overwritten in place without
    // being shortened would keep 29 old bytes at its end.
    const Bytes old(40, 'o');
    // Hands over 4 bytes and then the other 7. A source has to stop at the first error the writer
    // returns and pass it on; zero means success.
    const auto pieces = [this](const ContentWrite& write) {
        const std::span<const std::uint8_t> all(m_pdf);
        if (const int err = write(all.first(4)); err != 0)
            return err;
        return write(all.subspan(4));
    };
    // Gives 3 bytes that are accepted and then reports a full disk itself, so the failure comes
    // from the source and not from a file call.
    const auto failing = [](const ContentWrite& write) {
        const Bytes half{'%', 'P', 'D'};
        const int err = write(half);
        return err != 0 ? err : ENOSPC;
    };
    WriteBytes(m_dir / "single.pdf", old);
    WriteBytes(m_dir / "linked.pdf", old);
    fs::create_hard_link(m_dir / "linked.pdf", m_dir / "link.pdf");
    for (const char* name : {"new.pdf", "single.pdf", "linked.pdf"}) {
        SCOPED_TRACE(name);
        const fs::path path = m_dir / name;
        // Noted before the failed attempt, since new.pdf must not appear through it while the
        // other two must keep their old bytes.
        const bool existed = fs::exists(path);
        const Status failed = WriteReportFile(path, failing);
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error().kind, ErrorKind::DiskFull);
        EXPECT_EQ(fs::exists(path), existed);
        if (existed) {
            EXPECT_EQ(ReadBytes(path), old);
        }

        // Writing again to the same path shows that the failed attempt left nothing behind that
        // blocks a later one.
        ASSERT_TRUE(WriteReportFile(path, pieces));
        EXPECT_EQ(ReadBytes(path), m_pdf);
    }
    EXPECT_EQ(ReadBytes(m_dir / "link.pdf"), m_pdf);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"link.pdf", "linked.pdf", "new.pdf", "single.pdf"}));
}

// One file call that is made to fail, the errno it reports, and the error kind and system text
// that have to come out of it.
struct FailureCase
{
    const char* name;
    Call call;
    int err;
    ErrorKind kind;
    const char* why;
};

// Adds the parameter through WithParamInterface because ReportFile already derives from Test;
// TestWithParam would bring in that base a second time.
class ReportFileFailure : public ReportFile, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(ReportFileFailure, LeavesTheOldFileAndNoTemporaryFile)
{
    const fs::path path = m_dir / "day.pdf";
    const Bytes old{'o', 'l', 'd'};
    WriteBytes(path, old);
    // Passed as the third argument, this stands in for the writer's usual file calls and makes the
    // chosen one fail with the given errno.
    FailingCalls calls(GetParam().call, GetParam().err);
    const Status written = WriteReportFile(path, m_pdf, calls);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error().kind, GetParam().kind);
    EXPECT_EQ(written.error().message, "Cannot write the report to " + path.string() + ": " + GetParam().why);
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(Listing(), std::vector<std::string>{"day.pdf"});
}

// The cases follow a write from its first check to the final rename. The later ones fail when new
// content has already been started, so there the writer also has to clear away its unfinished
// file. EACCES and ENOSPC have error kinds of their own, while EIO and EXDEV end up as the general
// write error.
INSTANTIATE_TEST_SUITE_P(InjectedFailures, ReportFileFailure,
                         ::testing::Values(FailureCase{"ReadOnlyFile", Call::CheckWritable, EACCES,
                                                       ErrorKind::AccessDeniedWriting, "Permission denied"},
                                           FailureCase{"ReadOnlyFolder", Call::CreateUnnamed, EACCES,
                                                       ErrorKind::AccessDeniedWriting, "Permission denied"},
                                           FailureCase{"DiskFullWhileWriting", Call::Write, ENOSPC,
                                                       ErrorKind::DiskFull, "No space left on device"},
                                           FailureCase{"FlushFails", Call::Sync, EIO, ErrorKind::WriteError,
                                                       "Input/output error"},
                                           FailureCase{"RenameFails", Call::Rename, EXDEV,
                                                       ErrorKind::WriteError, "Invalid cross-device link"}),
                         [](const auto& param) { return std::string(param.param.name); });

// An existing folder is rejected for what it is, with a text that does not come from errno. A
// missing parent folder is not created but reported as not found.
TEST_F(ReportFile, AFolderOrAMissingFolderIsNoReportFile)
{
    const Status folder = WriteReportFile(m_dir, m_pdf);
    ASSERT_FALSE(folder);
    EXPECT_EQ(folder.error().kind, ErrorKind::InvalidFilename);
    EXPECT_EQ(folder.error().message,
              "Cannot write the report to " + m_dir.string() + ": it is not a regular file");

    const fs::path missing = m_dir / "gone" / "day.pdf";
    const Status gone = WriteReportFile(missing, m_pdf);
    ASSERT_FALSE(gone);
    EXPECT_EQ(gone.error().kind, ErrorKind::FileNotFound);
    EXPECT_EQ(gone.error().message,
              "Cannot write the report to " + missing.string() + ": No such file or directory");
}

} // namespace
} // namespace mw
