/*
 * Checks the journal commands, which keep one day file for each date in a folder, and the summary
 * command's date range over that folder. The folder comes from the environment variable
 * MEALWRIGHT_JOURNAL, which the fixture points at a path inside a temporary folder before each
 * test and clears afterwards. Tests add days through the command itself, sometimes put odd files
 * beside them, and compare the output with paths and totals worked out from one built-in food. A
 * second, parameterized suite checks that wrong arguments give usage errors and make no folder.
 */
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "../../support/byte_files.h"
#include "../cli_run.h"
#include "core/document/day_archive.h"
#include "core/document/journal.h"

namespace mw::cli {
namespace {

namespace fs = std::filesystem;
using test_support::CliRun;
using test_support::RunArgs;

// A journal folder named by MEALWRIGHT_JOURNAL, not yet made.
class JournalCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Process id and test name together keep tests apart that run at the same time in several
        // processes. A folder left by an earlier run is cleared first.
        m_dir = fs::temp_directory_path() / ("mw_journal_cli_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // Resolves links in the temporary path, as tests compare printed paths as text. This works
        // on existing paths only, so it follows the creation, and it must come before the variable
        // is set, because Journal() builds on m_dir.
        m_dir = fs::canonical(m_dir);
        ::setenv("MEALWRIGHT_JOURNAL", Journal().c_str(), 1);
    }
    // The variable belongs to the whole process, so it is cleared for the tests that follow.
    void TearDown() override
    {
        ::unsetenv("MEALWRIGHT_JOURNAL");
        fs::remove_all(m_dir);
    }

    // The space and the ampersand in the name check that paths pass through the commands and
    // outputs unchanged. The folder is not made here; the first add has to do it.
    fs::path Journal() const { return m_dir / "journal & days"; }
    std::string DayFile(const std::string& date) const { return (Journal() / (date + ".mwr")).string(); }
    static std::string Today() { return FormatJournalDate(SystemJournalClock().Today()); }

    // Built-in food 1, amaranth flakes: 100 g are 357 kcal, 14 g protein, 71 g carbohydrate, 7 g fat.
    CliRun Add(const std::string& date, const std::string& grams) const
    {
        return RunArgs({"journal", "add", "--date", date, "2", "1", grams});
    }

    fs::path m_dir;
};

TEST_F(JournalCli, AddMakesTheFolderAndTheDateFileAndPathNamesTheFolder)
{
    const CliRun added = RunArgs({"journal", "add", "2", "1", "100"});
    EXPECT_EQ(added.status, 0) << added.err;
    EXPECT_TRUE(fs::is_regular_file(DayFile(Today())));
    // The folder is made for its owner alone, mode 0700, as a food journal is private.
    EXPECT_EQ((fs::status(Journal()).permissions() & fs::perms::all), fs::perms::owner_all);
    EXPECT_EQ(RunArgs({"journal", "path"}).out, Journal().string() + "\n");
    EXPECT_EQ(RunArgs({"--json", "journal", "path"}).out, R"({"folder":")" + Journal().string() + "\"}\n");

    const CliRun shown = RunArgs({"journal", "show", "today", "--csv"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    // Showing a day through the journal must give the same bytes as showing its file directly.
    // Meal 2 appears as LUNCH and the food by its index 1.
    EXPECT_EQ(shown.out, RunArgs({"day", "show", DayFile(Today()), "--csv"}).out);
    EXPECT_NE(shown.out.find("LUNCH,1,"), std::string::npos) << shown.out;
}

TEST_F(JournalCli, ListGivesEachDateWithItsTotalsInEveryOutput)
{
    // The second date gets 300 g in two steps, so its totals are three times those of 100 g: 3 x
    // 357 = 1071 kcal and 3 x 14 = 42 g protein.
    ASSERT_EQ(Add("2027-01-04", "100").status, 0);
    ASSERT_EQ(Add("2027-01-05", "200").status, 0);
    ASSERT_EQ(Add("2027-01-05", "100").status, 0);

    const CliRun json = RunArgs({"--json", "journal", "list"});
    EXPECT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(json.out,
              R"({"folder":")" + Journal().string() + R"(","days":[{"date":"2027-01-04","file":")" +
                  DayFile("2027-01-04") +
                  R"(","energy_kcal":357,"protein_g":14,"carbohydrate_g":71,"fat_g":7,"weight_g":100},)" +
                  R"({"date":"2027-01-05","file":")" + DayFile("2027-01-05") +
                  R"(","energy_kcal":1071,"protein_g":42,"carbohydrate_g":213,"fat_g":21,"weight_g":300}]})" +
                  "\n");

    // The start date itself is included. The last column is for an error, so the row of a readable
    // day ends with an empty field.
    const CliRun csv = RunArgs({"journal", "list", "--csv", "--from", "2027-01-05"});
    EXPECT_EQ(csv.out, "date,file,weight_g,energy_kcal,protein_g,carbohydrate_g,fat_g,error\r\n2027-01-05," +
                           DayFile("2027-01-05") + ",300,1071,42,213,21,\r\n");

    const CliRun text = RunArgs({"journal", "list", "--to", "2027-01-04"});
    EXPECT_TRUE(text.out.starts_with("date ")) << text.out;
    EXPECT_NE(text.out.find("\n2027-01-04 "), std::string::npos) << text.out;
    EXPECT_EQ(text.out.find("2027-01-05"), std::string::npos) << text.out;
}

TEST_F(JournalCli, ARangeWithoutDaysAndAMissingFolderAreEmptyLists)
{
    // No folder yet is an empty journal and not an error, and reading must not create it.
    const CliRun missing = RunArgs({"--json", "journal", "list"});
    EXPECT_EQ(missing.status, 0);
    EXPECT_EQ(missing.out, R"({"folder":")" + Journal().string() + R"(","days":[]})" + "\n");
    EXPECT_FALSE(fs::exists(Journal())) << "listing never makes the folder";

    ASSERT_EQ(Add("2027-01-04", "100").status, 0);
    const CliRun none = RunArgs({"--json", "journal", "list", "--from", "2027-01-05", "--to", "2027-01-31"});
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, R"({"folder":")" + Journal().string() + R"(","days":[]})" + "\n");
    // The summary treats a range without days the same way: nothing read, status 0.
    const CliRun summary = RunArgs({"--json", "summary", "--from", "2027-01-05"});
    EXPECT_EQ(summary.status, 0);
    EXPECT_NE(summary.out.find(R"("days":[],"read":0,)"), std::string::npos) << summary.out;
}

TEST_F(JournalCli, SummaryOfTheJournalCountsOnlyTheDaysBetweenTheDates)
{
    ASSERT_EQ(Add("2027-01-03", "400").status, 0);
    ASSERT_EQ(Add("2027-01-04", "100").status, 0);
    ASSERT_EQ(Add("2027-01-05", "300").status, 0);
    // A day file of another name is no day of the journal, and is left out of its summary.
    mw::test_support::WriteBytes(Journal() / "OV1.mwr", mw::test_support::ReadBytes(DayFile("2027-01-03")));

    // Both ends of the range count: (100 + 300) / 2 = 200.
    const CliRun between = RunArgs({"summary", "--csv", "--from", "2027-01-04", "--to", "2027-01-05"});
    EXPECT_EQ(between.status, 0) << between.err;
    EXPECT_NE(between.out.find("\r\nday,2027-01-04.mwr,100,"), std::string::npos) << between.out;
    EXPECT_NE(between.out.find("\r\nday,2027-01-05.mwr,300,"), std::string::npos) << between.out;
    EXPECT_NE(between.out.find("\r\naverage,,200,"), std::string::npos) << between.out;
    EXPECT_EQ(between.out.find("2027-01-03"), std::string::npos) << between.out;

    // Without dates the average is 800 / 3 = 266.67 and prints as 266. With the copy counted it
    // would be 1200 / 4 = 300.
    const CliRun whole = RunArgs({"summary", "--csv"});
    EXPECT_NE(whole.out.find("\r\naverage,,266,"), std::string::npos) << whole.out;
    EXPECT_EQ(whole.out.find("OV1"), std::string::npos) << whole.out;

    // A folder named with a range keeps to its dated days too.
    const CliRun named = RunArgs({"summary", Journal().string(), "--csv", "--to", "2027-01-03"});
    EXPECT_NE(named.out.find("\r\naverage,,400,"), std::string::npos) << named.out;
}

TEST_F(JournalCli, TwoFilesOfOneDateReadTheLowerCaseOneAndSaySoOnce)
{
    ASSERT_EQ(Add("2027-01-04", "100").status, 0);
    ASSERT_EQ(Add("2027-01-05", "100").status, 0);
    // Needs a file system that tells upper from lower case; on another the target already exists
    // and the copy throws.
    fs::copy_file(DayFile("2027-01-05"), Journal() / "2027-01-04.MWR");
    const CliRun run = RunArgs({"journal", "list", "--csv"});
    // The clash is a notice on the error stream, and the list still succeeds with the lower-case
    // file.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "mealwright-cli: " + Journal().string() +
                           ": The journal reads the day of the lower-case name and leaves alone "
                           "2027-01-04.MWR.\n");
    EXPECT_NE(run.out.find("2027-01-04," + DayFile("2027-01-04") + ",100,"), std::string::npos) << run.out;
}

TEST_F(JournalCli, ADayThatCannotBeReadIsListedWithItsMessageAndFailsTheList)
{
    // The add also makes the folder that the damaged file is then written to.
    ASSERT_EQ(Add("2027-01-04", "100").status, 0);
    mw::test_support::WriteBytes(DayFile("2027-01-05"), {0x01, 0x00, 0xFF, 0xFF});
    const CliRun run = RunArgs({"--json", "journal", "list"});
    // A damaged day fails the command but does not cut the list short: its entry carries the
    // message in place of the totals, and the same message goes to the error stream with the path.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mealwright-cli: " + DayFile("2027-01-05") + ": Unexpected file format.\n");
    EXPECT_NE(run.out.find(R"({"date":"2027-01-05","file":")" + DayFile("2027-01-05") +
                           R"(","error":"Unexpected file format."})"),
              std::string::npos)
        << run.out;
}

TEST_F(JournalCli, AFileInPlaceOfTheFolderFailsTheAddAndIsLeftAlone)
{
    // An ordinary file takes the place where the folder should be, so the folder cannot be made.
    // The last check proves that the file was not replaced or written to.
    mw::test_support::WriteBytes(Journal(), {'x'});
    const CliRun run = Add("2027-01-04", "100");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mealwright-cli: " + Journal().string() + ": Cannot make the journal folder " +
                           Journal().string() + ": Not a directory\n");
    EXPECT_EQ(mw::test_support::ReadBytes(Journal()), (mw::test_support::Bytes{'x'}));
}

struct UsageCase
{
    // Becomes the last part of the test's name, so it must be unique and hold only letters and
    // digits.
    const char* name;
    std::vector<std::string> args;
    const char* message; // the start of what it prints to the error stream
};

// GoogleTest finds this function by the type's namespace and prints the case's name in reports
// instead of its raw bytes.
void PrintTo(const UsageCase& c, std::ostream* os)
{
    *os << c.name;
}

// Does not use the JournalCli fixture, so the test sets the variable and picks a folder itself.
class JournalCliUsage : public ::testing::TestWithParam<UsageCase>
{
};

TEST_P(JournalCliUsage, IsAUsageErrorThatTouchesNothing)
{
    // Nothing creates this folder, so finding it after the run means that a command touched the
    // disk before it had checked its arguments.
    const fs::path folder = fs::temp_directory_path() / ("mw_journal_usage_" + std::to_string(::getpid()));
    ::setenv("MEALWRIGHT_JOURNAL", folder.c_str(), 1);
    const CliRun run = RunArgs(GetParam().args);
    ::unsetenv("MEALWRIGHT_JOURNAL");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // Most cases give just the start of the message, enough to tell which check refused; the bad
    // date for show gives the full line with its usage.
    EXPECT_TRUE(run.err.starts_with(GetParam().message)) << run.err;
    EXPECT_FALSE(fs::exists(folder));
}

// 2027 is no leap year, so 2027-02-29 shows that dates are held against the calendar and not just
// the pattern. 1899-12-31 is the day before the first one allowed, and 2027-1-4 lacks the leading
// zeros. Of the relative words only today and yesterday are taken, so tomorrow fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, JournalCliUsage,
    ::testing::Values(
        UsageCase{"NoOperation", {"journal"}, "mealwright-cli journal: which journal operation?"},
        UsageCase{
            "UnknownOperation", {"journal", "remove"}, "mealwright-cli journal: unknown journal operation"},
        UsageCase{"ShowBadDate",
                  {"journal", "show", "2027-02-29"},
                  "mealwright-cli journal: DATE must be YYYY-MM-DD (1900 - 9999), today or yesterday, not "
                  "\"2027-02-29\"; usage: mealwright-cli journal show [DATE] [--csv]\n"},
        UsageCase{"AddBeforeTheJournalsYears",
                  {"journal", "add", "--date", "1899-12-31", "2", "1"},
                  "mealwright-cli journal: --date must be YYYY-MM-DD"},
        UsageCase{
            "AddWithoutFood", {"journal", "add", "2"}, "mealwright-cli journal: journal add takes a meal"},
        UsageCase{"AddBadMeal", {"journal", "add", "9", "1"}, "mealwright-cli journal: MEAL must be between"},
        UsageCase{"ListFromWithoutDate",
                  {"journal", "list", "--from"},
                  "mealwright-cli journal: --from needs a date"},
        UsageCase{
            "ListTomorrow", {"journal", "list", "--to", "tomorrow"}, "mealwright-cli journal: --to must be"},
        UsageCase{
            "PathWithOperand", {"journal", "path", "x"}, "mealwright-cli journal: journal path takes no"},
        UsageCase{
            "SummaryBadDate", {"summary", "--from", "2027-1-4"}, "mealwright-cli summary: --from must be"}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace mw::cli
