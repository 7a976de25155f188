// The real binary under a file size limit (ulimit -f): a save that would pass it fails like one
// to a full disk, with the old file intact, instead of the tool being killed by SIGXFSZ.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../../support/byte_files.h"
#include "../cli_run.h"
#include "core/document/day_archive.h"
#include "core/document/day_file.h"

namespace {

namespace fs = std::filesystem;
using mw::CDay;
using mw::CFood;
using mw::MealSlot;
using mw::cli::test_support::CliRun;
using mw::cli::test_support::RunCommand;
using mw::test_support::Bytes;
using mw::test_support::ReadBytes;
using mw::test_support::WriteBytes;

// The shell's limit is in blocks of 512 bytes.
constexpr const char* kLimit = "ulimit -f 1; ";

// 507 bytes: one more entry takes it past the limit.
CDay DayJustUnderTheLimit()
{
    CDay day;
    for (std::uint16_t i = 0; i < 81; ++i)
        day.Meal(MealSlot::Lunch).Append(CFood(i, 10));
    return day;
}

class FileSizeLimit : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("mw_file_size_limit_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        WriteBytes(m_dir / "userfood.txt", {});
    }
    void TearDown() override { fs::remove_all(m_dir); }

    [[nodiscard]] std::string Tool() const
    {
        return std::string(MW_CLI_BINARY) + " --userfood '" + (m_dir / "userfood.txt").string() +
               "' --settings '" + (m_dir / "mealwright.INI").string() + "' ";
    }

    fs::path m_dir;
};

TEST_P(FileSizeLimit, DayAddFailsLikeAFullDiskAndLeavesTheOldDay)
{
    const bool hardLinked = GetParam(); // written in place rather than replaced by rename
    const fs::path day = m_dir / "day.mwr";
    const Bytes old = *mw::EncodeDay(DayJustUnderTheLimit());
    ASSERT_LE(old.size(), 512U);
    WriteBytes(day, old);
    if (hardLinked)
        fs::create_hard_link(day, m_dir / "link.mwr");

    const CliRun run =
        RunCommand(std::string(kLimit) + Tool() + "day add '" + day.string() + "' 0 5 56 2>&1");
    ASSERT_TRUE(WIFEXITED(run.status)) << "killed by signal " << WTERMSIG(run.status);
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
    EXPECT_EQ(run.out, "mealwright-cli: " + day.string() + ": Destination disk drive is full.\n");
    EXPECT_EQ(ReadBytes(day), old);
    if (hardLinked) {
        EXPECT_EQ(ReadBytes(m_dir / "link.mwr"), old);
    }
    std::size_t names = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_dir))
        ++names;
    EXPECT_EQ(names, hardLinked ? 3U : 2U); // no temporary file, no copy of the old day
}

TEST_P(FileSizeLimit, AReportFailsWithTheCauseAndLeavesTheOldFile)
{
    const bool hardLinked = GetParam();
    const fs::path day = m_dir / "day.mwr";
    ASSERT_TRUE(mw::SaveDayFile(DayJustUnderTheLimit(), day));
    const fs::path pdf = m_dir / "day.pdf";
    const Bytes old{'o', 'l', 'd'};
    WriteBytes(pdf, old);
    if (hardLinked)
        fs::create_hard_link(pdf, m_dir / "link.pdf");

    const CliRun run = RunCommand(std::string(kLimit) + Tool() + "report '" + day.string() + "' --pdf '" +
                                  pdf.string() + "' 2>&1");
    ASSERT_TRUE(WIFEXITED(run.status)) << "killed by signal " << WTERMSIG(run.status);
    if (run.out.find("full build") != std::string::npos)
        GTEST_SKIP() << "this build writes no PDF";
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
    EXPECT_EQ(run.out, "mealwright-cli: " + pdf.string() + ": Cannot write the report to " + pdf.string() +
                           ": File too large\n");
    EXPECT_EQ(ReadBytes(pdf), old);
}

INSTANTIATE_TEST_SUITE_P(Files, FileSizeLimit, ::testing::Values(false, true), [](const auto& param) {
    return std::string(param.param ? "HardLinked" : "Single");
});

} // namespace
