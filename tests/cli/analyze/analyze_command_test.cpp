/*
 * Runs the program's pyramid analysis in process on day files and compares exit status, standard
 * output and standard error. A test fills a CDay, WriteDay encodes it into the test's own folder,
 * and Run puts the personal food file in front of the arguments before RunArgs captures the
 * result. Exact text is expected throughout, so a change of wording, key order or digits shows up
 * here. Failures come in two kinds: status 1 for a file that cannot be used, 2 for wrong usage.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "../../support/byte_files.h"
#include "../cli_run.h"
#include "core/document/day.h"
#include "core/document/day_archive.h"

namespace mw::cli {
namespace {

using test_support::CliRun;
using test_support::RunArgs;

namespace fs = std::filesystem;
using mw::test_support::WriteBytes;

constexpr FoodIndex kCornOilCup = 193; // all fat, in no pyramid group
constexpr FoodIndex kQuiche = 665;     // 176 g a milk serving, 350 g a bread serving
constexpr FoodIndex kMuesli = 961;     // the personal food below: 50 g a bread serving

class AnalyzeCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id separates test programs running at once, the counter separates tests
        // within one program. Without both, one test's TearDown could delete another's files.
        static int serial = 0;
        m_dir = fs::temp_directory_path() /
                ("mw_analyze_cli_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        fs::create_directories(m_dir);
        // The first number is the 50 g serving that kMuesli's expectations count on: 100 g are two
        // bread servings, 550 g eleven.
        std::ofstream(m_dir / "userfood.txt", std::ios::binary) << "\"Muesli\",50,180,5,30,3,6\r\n";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string File(const std::string& name) const { return (m_dir / name).string(); }

    // Hands back the full path, so a call can stand directly in an argument list. The day must be
    // one that EncodeDay accepts, as its result is used unchecked.
    std::string WriteDay(const std::string& name, const CDay& day) const
    {
        WriteBytes(File(name), *EncodeDay(day));
        return File(name);
    }

    CliRun Run(std::vector<std::string> args) const
    {
        // The option goes before the test's own arguments, which leaves those free to place --json
        // before or after the command.
        args.insert(args.begin(), {"--userfood", File("userfood.txt")});
        return RunArgs(args);
    }

    fs::path m_dir;
};

TEST_F(AnalyzeCli, AnEmptyDayOpensOnMilk)
{
    // Nothing eaten still leaves group 0 in range, while group 1 falls short of its 2 servings;
    // the analysis opens on group 1.
    const CliRun run = Run({"--json", "analyze", "pyramid", WriteDay("empty.mwr", CDay{})});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(
        run.out.starts_with(R"({"groups":[{"group":0,"name":"1 - Fats and Sweets","servings":0,)"
                            R"("servings_text":"0 servings","suggestion":"Eat sparingly.","percent":0,)"
                            R"("in_range":true},{"group":1,"name":"2 - Milk, Yogurt and Cheese",)"
                            R"("servings":0,"servings_text":"0 servings","suggestion":"2 - 3 servings",)"
                            R"("percent":0,"in_range":false},)"))
        << run.out;
    EXPECT_TRUE(run.out.ends_with(R"("panel_percents":[0,0,0,0,0,0,0,0],"opening_group":1})"
                                  "\n"))
        << run.out;
}

TEST_F(AnalyzeCli, ADayCountsItsFatAndItsPersonalFoods)
{
    CDay day;
    // Three different meals, so the totals are right only if the whole day is summed. The 122 g of
    // fat at 3.05 servings make 40 g a serving.
    day.Meal(MealSlot::Breakfast).Append(CFood(kCornOilCup, 80));
    day.Meal(MealSlot::Lunch).Append(CFood(kQuiche, 176));
    day.Meal(MealSlot::EveningSnack).Append(CFood(kMuesli, 100));
    const CliRun run = Run({"analyze", "pyramid", WriteDay("day.mwr", day), "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Fat 80 + 36 + 6 g is 3.05 servings of group 0; bread is 176 / 350 + 100 / 50 servings.
    // The servings in the digits the analysis shows: four significant, at most two decimals.
    EXPECT_TRUE(run.out.starts_with(R"({"groups":[{"group":0,"name":"1 - Fats and Sweets","servings":3.05,)"
                                    R"("servings_text":"3.05 servings","suggestion":"Eat sparingly.",)"
                                    R"("percent":15,"in_range":false},)"))
        << run.out;
    // Percentages come to 5 a serving with the fraction dropped: 2.503 bread servings give 12.51,
    // printed as 12, and 3.05 of fat give 15.25, printed as 15.
    EXPECT_NE(run.out.find(R"({"group":5,"name":"6 - Bread, Cereal and Pasta","servings":2.50,)"
                           R"("servings_text":"2.50 servings","suggestion":"6 - 11 servings","percent":12,)"
                           R"("in_range":false}],"panel_percents":[15,15,10,0,0,0,12,12],"opening_group":0})"
                           "\n"),
              std::string::npos)
        << run.out;
}

TEST_F(AnalyzeCli, TextIsATableOfTheSixGroups)
{
    CDay day;
    // 550 g at 50 g a serving is exactly 11, the top of the suggested 6 - 11. The expected bread
    // line therefore ends right after the percentage, with no remark such as "too little".
    day.Meal(MealSlot::Dinner).Append(CFood(kMuesli, 550));
    const CliRun run = Run({"analyze", "pyramid", WriteDay("bread.mwr", day)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Food pyramid of " + File("bread.mwr") + "\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("6 - Bread, Cereal and Pasta     11 servings      6 - 11 servings   55 %\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(
        run.out.find("4 - Vegetable                   0 servings       3 - 5 servings     0 %  too little\n"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("The analysis opens on 2 - Milk, Yogurt and Cheese.\n"), std::string::npos)
        << run.out;
}

TEST_F(AnalyzeCli, AFileThatCannotBeReadPrintsTheDayFileMessage)
{
    // The file exists and opens but holds no complete day, which separates the format message from
    // the two below.
    WriteBytes(File("truncated.mwr"), {0x01, 0x00, 0xFF, 0xFF});
    CliRun run = Run({"--json", "analyze", "pyramid", File("truncated.mwr")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "mealwright-cli: " + File("truncated.mwr") + ": Unexpected file format.\n");

    // The path is expected twice: once as the program's prefix, once inside the message itself.
    run = Run({"analyze", "pyramid", File("missing.mwr")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "mealwright-cli: " + File("missing.mwr") + ": " + File("missing.mwr") +
                           " Cannot find this file. Please verify that the correct path and file name are "
                           "given.\n");

    // A folder exists but cannot be read as a file, so it gets neither of the messages above.
    run = Run({"analyze", "pyramid", m_dir.string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mealwright-cli: " + m_dir.string() + ": Failed to open document.\n");
}

TEST_F(AnalyzeCli, WrongUsageExitsWithTwo)
{
    // A readable day, so that the last two cases can fail only on their arguments.
    const std::string day = WriteDay("empty.mwr", CDay{});
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"analyze"},
                                               {"analyze", "pyramid"},
                                               {"analyze", "pyramid", day, day},
                                               {"analyze", "pie", day}}) {
        const CliRun run = Run(args);
        // The four cases have 1, 2, 4 and 3 arguments, so the count alone tells which one failed.
        EXPECT_EQ(run.status, 2) << args.size();
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: mealwright-cli analyze pyramid FILE"), std::string::npos) << run.err;
    }
}

} // namespace
} // namespace mw::cli
