/*
 * Runs the report and plan commands with PDF output and reads the written pages back as text.
 * ReportCli gives each test a folder with personal foods, settings and a way to make a long day;
 * Report puts the shared options in front of a test's own arguments and runs the tool. What a test
 * needs decides whether it is skipped: those that read the pages need poppler and a build that
 * writes PDF, others just such a build, and one runs only in a build without it. The usage cases
 * need neither folder nor PDF output, and the last test starts the real program.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../../support/byte_files.h"
#include "../../support/pdf_text.h"
#include "../cli_run.h"
#include "cli/pdf_output.h"
#include "core/document/day_archive.h"
#include "core/document/meal_slot.h"

namespace mw::cli {
namespace {

using mw::test_support::kPopplerDir;
using mw::test_support::PdfInfo;
using mw::test_support::PdfPageText;
using mw::test_support::Quoted;
using test_support::CliRun;
using test_support::RunArgs;
using test_support::RunCommand;
namespace fs = std::filesystem;

class ReportCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int serial = 0;
        m_dir = fs::temp_directory_path() /
                ("mw_report_cli_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        fs::create_directories(m_dir);
        // canonical works only on a path that exists, so the folder is made first. Links in the
        // temporary path are resolved here, and the expected messages are built from the result.
        m_dir = fs::canonical(m_dir);
        // One portion of soup is 250 g with 120 kcal and 4 g of fat: 4 x 900 / 120 = 30 % of the
        // energy.
        std::ofstream(m_dir / "userfood.txt", std::ios::binary) << "\"My soup\",250,120,5,14,4,4\r\n";
        // The level the printout marks above.
        std::ofstream(m_dir / "mealwright.INI") << "[Options]\nFat Warning Percent=20\n";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A day too long for one A4 page at 10 points: seventy bowls of cereal (17 % fat), then an
    // egg (70 %) and a soup (30 %) for lunch.
    fs::path LongDay() const
    {
        CDay day;
        // Each bowl has 104 kcal and 2 g of fat: 2 x 900 / 104 = 17 %, under the level of 20 set
        // in SetUp, so no cereal row is marked.
        for (int i = 0; i < 70; ++i)
            day.Meal(MealSlot::Breakfast).Append(CFood(5, 28));
        day.Meal(MealSlot::Lunch).Append(CFood(164, 46));
        // Food 961 is the first personal food, the soup; 500 g of it are two portions.
        day.Meal(MealSlot::Lunch).Append(CFood(961, 500));
        const fs::path path = m_dir / "monday.mwr";
        mw::test_support::WriteBytes(path, *EncodeDay(day));
        return path;
    }

    CliRun Report(std::vector<std::string> args) const
    {
        // insert keeps the order of the list, so the shared options come before "report" and the
        // test's arguments after it.
        args.insert(args.begin(), {"--userfood", (m_dir / "userfood.txt").string(), "--settings",
                                   (m_dir / "mealwright.INI").string(), "report"});
        return RunArgs(args);
    }

    // Why the PDF cannot be written and read back here; empty when it can.
    static std::string MissingPdfTools()
    {
        if (!PdfOutputAvailable())
            return "this build has no PDF output";
        if (kPopplerDir.empty())
            return "pdftotext (poppler-utils) is not installed";
        return {};
    }

    fs::path m_dir;
};

TEST_F(ReportCli, WritesTheDayOnA4PagesWithEachTextOnItsPage)
{
    if (const std::string missing = MissingPdfTools(); !missing.empty())
        GTEST_SKIP() << missing;
    const fs::path pdf = m_dir / "day.pdf";
    const CliRun run = Report({LongDay().string(), "--pdf", pdf.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "Wrote 2 pages to " + pdf.string() + "\n");
    // The count in the tool's own line is compared with the one taken from the finished file, so
    // both must say 2.
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");
    EXPECT_TRUE(PdfInfo(pdf, "Page size").ends_with("(A4)")) << PdfInfo(pdf, "Page size");

    const std::string first = PdfPageText(pdf, 1);
    const std::string second = PdfPageText(pdf, 2);
    for (const std::string& page : {first, second}) {
        EXPECT_NE(page.find("NUTRITIONAL ANALYSIS File name: monday.mwr"), std::string::npos) << page;
        EXPECT_NE(page.find("Food Name"), std::string::npos);
    }
    EXPECT_NE(first.find("BREAKFAST - Cheerios cereal[1 oz x 1.0] 28 104 3 21 2"), std::string::npos)
        << first;
    // The totals belong after the last food, so they may not show up before page two.
    EXPECT_EQ(first.find("TOTAL FOR DAY"), std::string::npos);
    // Breakfast goes on without a second name line; the egg and the soup are marked.
    EXPECT_EQ(second.find("BREAKFAST"), std::string::npos) << second;
    EXPECT_NE(second.find("LUNCH * Eggs, cooked, fried[1 egg x 1.0] 46 90 6 1 7"), std::string::npos)
        << second;
    EXPECT_NE(second.find("* My soup [ x 2.0] 500 240 10 28 8"), std::string::npos) << second;
    // Seventy bowls, the egg and the soup: 70 x 28 + 46 + 500 = 2506 g and 70 x 104 + 90 + 240 =
    // 7610 kcal.
    EXPECT_NE(second.find("TOTAL FOR DAY 2506 7610 226 1499 155"), std::string::npos) << second;
    EXPECT_NE(second.find("* Food item has more than 20% of its calories from fat."), std::string::npos);

    // "Times New Roman" comes out in a face of the same measures.
    const std::string fonts = mw::test_support::PdfFonts(pdf);
    EXPECT_TRUE(fonts.find("LiberationSerif") != std::string::npos ||
                fonts.find("TimesNewRoman") != std::string::npos)
        << fonts;
}

TEST_F(ReportCli, LetterPaperAndALargerFontTakeMorePages)
{
    if (const std::string missing = MissingPdfTools(); !missing.empty())
        GTEST_SKIP() << missing;
    const fs::path pdf = m_dir / "day.pdf";
    // The day file stands between the options, so their order is not fixed. The same day takes two
    // A4 pages without --paper and --font-size, and three pages here.
    const CliRun run = Report(
        {"--pdf", pdf.string(), LongDay().string(), "--paper", "letter", "--font-size", "14", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "{\"file\":\"" + pdf.string() + "\",\"pages\":3}\n");
    EXPECT_TRUE(PdfInfo(pdf, "Page size").ends_with("(letter)")) << PdfInfo(pdf, "Page size");
    // The closing notice has to move along to the new last page.
    EXPECT_NE(PdfPageText(pdf, 3).find("IMPORTANT: Before adopting any diet"), std::string::npos);
}

TEST_F(ReportCli, WritesThePlanPageWithItsRowsAndFigures)
{
    if (const std::string missing = MissingPdfTools(); !missing.empty())
        GTEST_SKIP() << missing;
    // Eighty days of one bowl of cereal each: too many rows for one page.
    CDay day;
    day.Meal(MealSlot::Breakfast).Append(CFood(5, 28));
    std::vector<std::string> args = {"--userfood", (m_dir / "userfood.txt").string(), "plan", "180", "5",
                                     "60"};
    // The files have the same content but different names, so each row can be told by its name
    // while the average stays that of one bowl, 104 kcal.
    for (int i = 0; i < 80; ++i) {
        const fs::path file = m_dir / ("day" + std::to_string(i) + ".mwr");
        mw::test_support::WriteBytes(file, *EncodeDay(day));
        args.push_back(file.string());
    }
    const fs::path pdf = m_dir / "plan.pdf";
    args.insert(args.end(), {"--pdf", pdf.string()});
    const CliRun run = RunArgs(args);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Wrote 2 pages to " + pdf.string() + "\n");
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");

    const std::string first = PdfPageText(pdf, 1);
    const std::string second = PdfPageText(pdf, 2);
    EXPECT_NE(first.find("Mealwright - Weight Control Plan File name Weight Energy Protein"),
              std::string::npos)
        << first;
    // The blank after the last figure keeps the 2 from matching the start of a longer number.
    EXPECT_NE(first.find(" day0.mwr 28 104 3 21 2 "), std::string::npos) << first;
    EXPECT_EQ(first.find("day79.mwr"), std::string::npos);
    EXPECT_EQ(first.find("Your current weight"), std::string::npos);
    EXPECT_NE(second.find("Mealwright - Weight Control Plan"), std::string::npos);
    EXPECT_NE(second.find(" day79.mwr 28 104 3 21 2 "), std::string::npos) << second;
    // 2520 kcal keep 180 lbs at activity 5; 104 a day lose 2416 a day.
    EXPECT_NE(second.find("Calories needed to maintain weight: 2520 calories a day."), std::string::npos)
        << second;
    EXPECT_NE(second.find("Average caloric intake from plan: 104 calories a day."), std::string::npos);
    EXPECT_NE(second.find("LOSE 22 lbs. per month."), std::string::npos) << second;
    EXPECT_NE(second.find("In other words, you should weigh 135 lbs. in 60 days."), std::string::npos);
    int rows = 0;
    for (int i = 0; i < 80; ++i) {
        const std::string row = " day" + std::to_string(i) + ".mwr ";
        // Each find adds one, so a single row lost between the pages gives 79 and a single row
        // printed on both gives 81.
        rows += (first.find(row) != std::string::npos) + (second.find(row) != std::string::npos);
    }
    EXPECT_EQ(rows, 80);
}

TEST_F(ReportCli, ThePrintedPlanNamesAFileItCountsAsAnEmptyDayOnce)
{
    // The test just looks whether the PDF exists, so it runs without the poppler tools.
    if (!PdfOutputAvailable())
        GTEST_SKIP() << "this build has no PDF output";
    // The page reads the plan's files again for its rows; the file is still named only once.
    const fs::path missing = m_dir / "missing.mwr";
    const fs::path pdf = m_dir / "plan.pdf";
    const CliRun run =
        RunArgs({"--userfood", (m_dir / "userfood.txt").string(), "plan", "180", "5", "60",
                 LongDay().string(), missing.string(), missing.string(), "--pdf", pdf.string()});
    // A plan counts the missing file as an empty day and still succeeds, unlike a report, which
    // fails without its day.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "mealwright-cli: " + missing.string() + ": " + missing.string() +
                  " Cannot find this file. Please verify that the correct path and file name are given.\n");
    EXPECT_TRUE(fs::exists(pdf));
}

TEST_F(ReportCli, AnOutputThatCannotBeWrittenFailsWithTheReason)
{
    // The folder "gone" is not made, so the file cannot be opened for writing.
    const fs::path pdf = m_dir / "gone" / "day.pdf";
    const CliRun run = Report({LongDay().string(), "--pdf", pdf.string()});
    // Both kinds of build fail with status 1 and leave no file; just the reason differs.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    if (PdfOutputAvailable())
        EXPECT_EQ(run.err, "mealwright-cli: " + pdf.string() + ": Cannot write the report to " +
                               pdf.string() + ": No such file or directory\n");
    else
        EXPECT_EQ(run.err, "PDF output needs the full build.\n");
    EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(ReportCli, AMissingDayFailsWithTheProgramsMessage)
{
    if (!PdfOutputAvailable())
        GTEST_SKIP() << "this build has no PDF output";
    const fs::path day = m_dir / "missing.mwr";
    const CliRun run = Report({day.string(), "--pdf", (m_dir / "day.pdf").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "mealwright-cli: " + day.string() + ": " + day.string() +
                  " Cannot find this file. Please verify that the correct path and file name are given.\n");
    // Failing on the day must not leave an empty or partial PDF behind.
    EXPECT_FALSE(fs::exists(m_dir / "day.pdf"));
}

TEST_F(ReportCli, TheBuildWithoutQtSaysItNeedsTheFullBuild)
{
    if (PdfOutputAvailable())
        GTEST_SKIP() << "this build writes PDF";
    // The day file exists and can be read, so the refusal comes from the build and not from the
    // input. The plan command must answer the same.
    const CliRun run = Report({LongDay().string(), "--pdf", (m_dir / "day.pdf").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "PDF output needs the full build.\n");
    EXPECT_FALSE(fs::exists(m_dir / "day.pdf"));
    const CliRun plan = RunArgs({"--userfood", (m_dir / "userfood.txt").string(), "plan", "180", "5", "60",
                                 LongDay().string(), "--pdf", (m_dir / "plan.pdf").string()});
    EXPECT_EQ(plan.status, 1);
    EXPECT_EQ(plan.err, "PDF output needs the full build.\n");
    EXPECT_FALSE(fs::exists(m_dir / "plan.pdf"));
}

struct UsageCase
{
    const char* name;
    std::vector<std::string> args;
    const char* message;
};

class ReportUsage : public ::testing::TestWithParam<UsageCase>
{
};

TEST_P(ReportUsage, IsRefusedWithTheReasonAndTheUsageLine)
{
    std::vector<std::string> args = {"report"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const CliRun run = RunArgs(args);
    // None of the files named in the cases is made by this test. Status 2 rather than 1 shows that
    // the arguments are judged before a file is read or the build is asked for PDF output.
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: mealwright-cli report FILE --pdf OUT"), std::string::npos) << run.err;
}

// NoPdf and PageOptionWithoutPdf both lack --pdf, but a page option given without it brings a
// message of its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportUsage,
    ::testing::Values(
        UsageCase{"NoPdf", {"d.mwr"}, "report needs --pdf OUT"},
        UsageCase{"NoDay", {"--pdf", "d.pdf"}, "report takes one day file"},
        UsageCase{"TwoDays", {"a.mwr", "b.mwr", "--pdf", "d.pdf"}, "report takes one day file"},
        UsageCase{"PdfWithoutName", {"d.mwr", "--pdf"}, "--pdf needs a value"},
        UsageCase{
            "UnknownPaper", {"d.mwr", "--pdf", "d.pdf", "--paper", "a5"}, "--paper must be a4 or letter"},
        UsageCase{"FontTooLarge",
                  {"d.mwr", "--pdf", "d.pdf", "--font-size", "200"},
                  "--font-size must be between 4 and 72"},
        UsageCase{"PageOptionWithoutPdf", {"d.mwr", "--paper", "letter"}, "go with --pdf OUT"},
        UsageCase{"UnknownOption", {"d.mwr", "--pdf", "d.pdf", "--colour"}, "unknown option --colour"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(ReportCli, TheToolPrintsOnlyItsOwnLineWhateverTheDisplay)
{
    if (!PdfOutputAvailable())
        GTEST_SKIP() << "this build has no PDF output";
    const fs::path pdf = m_dir / "day.pdf";
    // No runtime folder and a display that is not there: Qt's notes about either stay silent.
    const std::string command = "env -u XDG_RUNTIME_DIR DISPLAY=:99 QT_QPA_PLATFORM=xcb " +
                                std::string(MW_CLI_BINARY) + " --userfood " + Quoted(m_dir / "userfood.txt") +
                                " report " + Quoted(LongDay()) + " --pdf " + Quoted(pdf) + " 2>&1";
    // The command sends the error stream into run.out, so one stray note there would break the
    // exact match below.
    const CliRun run = RunCommand(command);
    // RunCommand hands back a wait status, not an exit code: WEXITSTATUS means something only once
    // WIFEXITED is true.
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);
    EXPECT_EQ(run.out, "Wrote 2 pages to " + pdf.string() + "\n");
}

} // namespace
} // namespace mw::cli
