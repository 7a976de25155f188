/*
 * Runs the summary command over a folder that mixes readable days, unreadable files and files it
 * must pass over, and checks the JSON, CSV and text forms, the exit status and the error stream.
 * SetUp builds the folder; tests remove or rename files in it before they call Run, to get the
 * case they need. The refusal cases use no folder of their own, and one test starts the real
 * program to see which folder it takes by default.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../../support/byte_files.h"
#include "../../support/special_files.h"
#include "../cli_run.h"
#include "core/document/day_archive.h"

namespace mw::cli {
namespace {

namespace fs = std::filesystem;
using test_support::CliRun;
using test_support::RunArgs;

// A folder of days of the two personal foods: a.mwr and B.mwr can be read, bad.mwr and pipe.mwr
// cannot; .hidden.mwr and notes.txt are no day files of the folder.
class SummaryCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int serial = 0;
        m_dir = fs::temp_directory_path() /
                ("mw_summary_cli_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        fs::create_directories(m_dir / "days");
        m_dir = fs::canonical(m_dir);
        // Grams, kcal, protein, carbohydrate and fat follow the name. a.mwr holds one portion of
        // each food: 200 + 10 = 210 g, 300 + 70 = 370 kcal and 6 + 8 = 14 g of fat.
        std::ofstream(m_dir / "userfood.txt", std::ios::binary)
            << "\"Porridge\",200,300,10,50,6,5\r\n\"Butter pat\",10,70,0,0,8\r\n";
        Day("a.mwr", {CFood(961, 200), CFood(962, 10)}); // {210, 370, 10, 50, 14}
        Day("B.mwr", {CFood(961, 100)});                 // {100, 150, 5, 25, 3}
        // A thousand grams in this file and the next, so that reading either would shift the
        // average far from the expected 155 g.
        Day(".hidden.mwr", {CFood(961, 1000)});
        Day("notes.txt", {CFood(961, 1000)});
        mw::test_support::WriteBytes(Days() / "bad.mwr", {0x01, 0x00, 0xFF, 0xFF});
        ASSERT_TRUE(mw::test_support::MakeFifo(Days() / "pipe.mwr"));
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path Days() const { return m_dir / "days"; }

    void Day(const std::string& name, const std::vector<CFood>& lunch) const
    {
        CDay day;
        for (const CFood& entry : lunch)
            day.Meal(MealSlot::Lunch).Append(entry);
        mw::test_support::WriteBytes(Days() / name, *EncodeDay(day));
    }

    CliRun Run(std::vector<std::string> args) const
    {
        args.insert(args.begin(), {"--userfood", (m_dir / "userfood.txt").string(), "summary"});
        // The watchdog has to stand ready before the tool runs: opening a pipe for reading
        // normally waits until something opens it for writing. If Stop returns true, the run
        // counts as having hung on the pipe.
        mw::test_support::FifoWatchdog watchdog(Days() / "pipe.mwr");
        CliRun run = RunArgs(args);
        EXPECT_FALSE(watchdog.Stop()) << "the summary blocked on the pipe";
        return run;
    }

    fs::path m_dir;
};

// The average is of the two days read: 155 g, 260 kcal, 7 g protein, 37 g carbohydrate, 8 g fat.
// The shares are those of the analyses: fat 8 x 900 / 260 = 27 %, and the other 73 % split as
// protein and carbohydrate grams are, 73 x 7 / 44 = 11 % of protein.
TEST_F(SummaryCli, JsonListsEachDayAndAveragesOnlyTheDaysRead)
{
    const CliRun run = Run({Days().string(), "--json"});
    // Every day is reported, and each file that could not be read is named once more.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mealwright-cli: " + (Days() / "bad.mwr").string() + ": Unexpected file format.\n" +
                           "mealwright-cli: " + (Days() / "pipe.mwr").string() +
                           ": Failed to open document.\n");
    // The order a, B, bad, pipe ignores case; by byte values B would come first. Carbohydrate
    // takes what the other two shares leave: B.mwr has fat 3 x 900 / 150 = 18 %, protein 82 x 5 /
    // 30 = 13 % and so 100 - 18 - 13 = 69 %.
    EXPECT_EQ(
        run.out,
        R"({"folder":")" + Days().string() + R"(","days":[)" +
            R"({"file":"a.mwr","totals":{"weight_g":210,"energy_kcal":370,"protein_g":10,"carbohydrate_g":50,"fat_g":14},)"
            R"("protein_percent":11,"carbohydrate_percent":55,"fat_percent":34},)"
            R"({"file":"B.mwr","totals":{"weight_g":100,"energy_kcal":150,"protein_g":5,"carbohydrate_g":25,"fat_g":3},)"
            R"("protein_percent":13,"carbohydrate_percent":69,"fat_percent":18},)"
            R"({"file":"bad.mwr","error":"Unexpected file format."},)"
            R"({"file":"pipe.mwr","error":"Failed to open document."}],"read":2,"unreadable":2,)"
            R"("average":{"totals":{"weight_g":155,"energy_kcal":260,"protein_g":7,"carbohydrate_g":37,"fat_g":8},)"
            R"("protein_percent":11,"carbohydrate_percent":62,"fat_percent":27}})"
            "\n");
}

TEST_F(SummaryCli, CsvHasARecordForEachFileAndTheAverage)
{
    const CliRun run = Run({"--csv", Days().string()});
    ASSERT_EQ(run.status, 1) << run.err;
    // Each record has eleven fields. An unreadable file leaves the eight figures empty and fills
    // the error; the average has no file name, and its record ends with the empty error field.
    EXPECT_EQ(run.out, "row,file,weight_g,energy_kcal,protein_g,carbohydrate_g,fat_g,"
                       "protein_percent,carbohydrate_percent,fat_percent,error\r\n"
                       "day,a.mwr,210,370,10,50,14,11,55,34,\r\n"
                       "day,B.mwr,100,150,5,25,3,13,69,18,\r\n"
                       "unreadable,bad.mwr,,,,,,,,,Unexpected file format.\r\n"
                       "unreadable,pipe.mwr,,,,,,,,,Failed to open document.\r\n"
                       "average,,155,260,7,37,8,11,62,27,\r\n");
}

TEST_F(SummaryCli, CsvKeepsASpreadsheetFromRunningAFileNameAsAFormula)
{
    fs::remove(Days() / "bad.mwr");
    fs::remove(Days() / "pipe.mwr");
    fs::rename(Days() / "a.mwr", Days() / "+cmd|' calc'!A0.mwr");
    fs::rename(Days() / "B.mwr", Days() / "@B.mwr");
    const CliRun run = Run({"--csv", Days().string()});
    ASSERT_EQ(run.status, 0) << run.err;
    // Spreadsheets take a field that begins with + or @ as a formula; with an apostrophe in front
    // it no longer begins with that sign. The field is quoted although neither name has a comma or
    // a double quote in it.
    EXPECT_NE(run.out.find("\r\nday,\"'+cmd|' calc'!A0.mwr\",210,370,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\r\nday,\"'@B.mwr\",100,150,"), std::string::npos) << run.out;
}

TEST_F(SummaryCli, TextIsATableWithTheAverageLast)
{
    const CliRun run = Run({Days().string()});
    ASSERT_EQ(run.status, 1) << run.err;
    // Each line has 52 characters before its figures or its error: 4 + 40 + 8 for "file", 5 + 40 +
    // 7 for "a.mwr" and 17 + 35 for "Average of 2 days".
    const std::string pad(40, ' ');
    EXPECT_EQ(run.out,
              "file" + pad + "        " +
                  "   wt g    kcal  prot g  carb g   fat g  prot %  carb %   fat %\n"
                  "a.mwr" +
                  pad + "       " + "    210     370      10      50      14      11      55      34\n" +
                  "B.mwr" + pad + "       " +
                  "    100     150       5      25       3      13      69      18\n" + "bad.mwr" + pad +
                  "     " + "unreadable: Unexpected file format.\n" + "pipe.mwr" + pad + "    " +
                  "unreadable: Failed to open document.\n" + "Average of 2 days" + pad.substr(5) +
                  "    155     260       7      37       8      11      62      27\n");
}

TEST_F(SummaryCli, AFolderWithoutReadableDaysHasNoAverage)
{
    // With just unreadable files left there is nothing to average, and each form shows it in its
    // own way: null in JSON, a sentence in text and no average record in CSV.
    fs::remove(Days() / "a.mwr");
    fs::remove(Days() / "B.mwr");
    CliRun run = Run({Days().string(), "--json"});
    ASSERT_EQ(run.status, 1) << run.err;
    EXPECT_TRUE(run.out.ends_with(R"("read":0,"unreadable":2,"average":null})"
                                  "\n"))
        << run.out;
    run = Run({Days().string()});
    EXPECT_TRUE(run.out.ends_with("\nNo day could be read, so there is no average.\n")) << run.out;
    run = Run({Days().string(), "--csv"});
    EXPECT_EQ(run.out.find("average"), std::string::npos) << run.out;
}

TEST_F(SummaryCli, AFolderOfReadableDaysSucceedsQuietly)
{
    fs::remove(Days() / "bad.mwr");
    fs::remove(Days() / "pipe.mwr");
    const CliRun run = Run({Days().string(), "--csv"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The same 155 g as with the unreadable files in the folder: they do not enter the average,
    // unlike in a plan, where they count as empty days.
    EXPECT_NE(run.out.find("\r\naverage,,155,"), std::string::npos) << run.out;
}

TEST_F(SummaryCli, RealBinarySummarisesTheJournalByDefault)
{
    // This test does not go through Run, so no watchdog looks after a program stuck on the pipe.
    fs::remove(Days() / "pipe.mwr");
    fs::create_directory(m_dir / "journal");
    fs::copy_file(Days() / "a.mwr", m_dir / "journal" / "2027-01-04.mwr");
    const CliRun run =
        test_support::RunCommand("cd '" + Days().string() + "' && MEALWRIGHT_JOURNAL=../journal " +
                                 MW_CLI_BINARY + " --userfood ../userfood.txt summary --csv");
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_NE(run.out.find("\r\nday,2027-01-04.mwr,210,"), std::string::npos) << run.out;
    // The working folder holds days too, so a.mwr in the output would mean that it was read
    // instead of the folder in MEALWRIGHT_JOURNAL.
    EXPECT_EQ(run.out.find("a.mwr"), std::string::npos) << run.out;
}

struct UsageCase
{
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* message; // the start of what it prints to the error stream
};

void PrintTo(const UsageCase& c, std::ostream* os)
{
    *os << c.name;
}

class SummaryCliRefusal : public ::testing::TestWithParam<UsageCase>
{
};

TEST_P(SummaryCliRefusal, PrintsWhyAndNothingElse)
{
    const std::string missing = "/nonexistent/mw_summary_" + std::to_string(::getpid());
    std::vector<std::string> args = {"summary"};
    for (const std::string& a : GetParam().args)
        args.push_back(a == "MISSING" ? missing : a);
    const CliRun run = RunArgs(args);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_EQ(run.out, "");
    std::string message = GetParam().message;
    // The loop ends because the path put in does not hold the word MISSING itself; 7 is the length
    // of that word.
    for (auto at = message.find("MISSING"); at != std::string::npos; at = message.find("MISSING"))
        message.replace(at, 7, missing);
    EXPECT_TRUE(run.err.starts_with(message)) << run.err;
}

// A folder that cannot be read is a failure of the run, status 1; wrong arguments give 2. The
// folders a and b need not exist, since two names are already one too many.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryCliRefusal,
    ::testing::Values(
        UsageCase{"MissingFolder",
                  {"MISSING"},
                  1,
                  "mealwright-cli: MISSING: Cannot read the folder MISSING: No such file or directory\n"},
        UsageCase{"TwoFolders", {"a", "b"}, 2, "mealwright-cli summary: summary takes at most one"},
        UsageCase{"CsvAndJson",
                  {"--csv", "--json"},
                  2,
                  "mealwright-cli summary: --csv and --json exclude each other"},
        UsageCase{"UnknownOption", {"--all"}, 2, "mealwright-cli summary: unknown option --all"}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace mw::cli
