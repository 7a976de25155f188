/*
 * Runs the plan command on day files written for each test and compares its status, output and
 * error stream with the expected text. PlanFolder makes the personal foods and the files, and its
 * Run method turns "@name" arguments into paths there before it calls the tool. A table of cases
 * pins the JSON figures; the tests after it cover the text form, the naming of unreadable files
 * and the refusal of wrong arguments. The folder has to outlive each run, since its destructor
 * deletes the files.
 */
#include <filesystem>
#include <fstream>
#include <ostream>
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

// Day files in a folder of their own, made of two personal foods: 100 g of the first are 2020
// kcal, 100 g of the second 3020.
class PlanFolder
{
public:
    PlanFolder()
    {
        // The process id keeps apart test programs running at once, the counter the folders made
        // within one of them.
        static int serial = 0;
        m_dir = fs::temp_directory_path() /
                ("mw_plan_cli_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        fs::create_directories(m_dir);
        // The first five numbers after the name are grams, kcal, protein, carbohydrate and fat, as
        // the JSON averages below show. The stream is a temporary, so the file is closed and
        // complete at the end of this statement.
        std::ofstream(m_dir / "userfood.txt", std::ios::binary)
            << "\"Light day\",100,2020,100,250,50,6\r\n\"Heavy day\",100,3020,100,400,100,6\r\n";
        // Food numbers 961 and 962 are the first and second row of userfood.txt, so the order of
        // those rows matters.
        Write("light.mwr", 961);
        Write("heavy.mwr", 962);
        // The tool refuses these bytes with "Unexpected file format.", a different message from
        // that for missing.mwr, which is not made here.
        WriteBytes(m_dir / "bad.mwr", {0x01, 0x00, 0x01, 0x80});
    }
    ~PlanFolder() { fs::remove_all(m_dir); }
    // A copy would delete the same folder from its own destructor while the first object still
    // uses it.
    PlanFolder(const PlanFolder&) = delete;
    PlanFolder& operator=(const PlanFolder&) = delete;

    std::string File(const std::string& name) const { return (m_dir / name).string(); }

    // Runs the tool on this folder's personal foods; "@name" arguments name this folder's files.
    CliRun Run(std::vector<std::string> args) const
    {
        // args is a copy of the caller's list and can be rewritten in place: "@light.mwr" becomes
        // the full path of light.mwr.
        for (std::string& a : args) {
            if (a.starts_with('@'))
                a = File(a.substr(1));
        }
        args.insert(args.begin(), {"--userfood", File("userfood.txt")});
        return RunArgs(args);
    }

private:
    void Write(const std::string& name, FoodIndex food) const
    {
        CDay day;
        day.Meal(MealSlot::Lunch).Append(CFood(food, 100));
        WriteBytes(m_dir / name, *EncodeDay(day));
    }

    fs::path m_dir;
};

struct PlanCase
{
    const char* name;
    std::vector<std::string> args;
    const char* json;
    bool warns = false; // names files it could not read on the error stream
};

void PrintTo(const PlanCase& c, std::ostream* os)
{
    for (const std::string& a : c.args)
        *os << a << ' ';
}

class PlanJson : public ::testing::TestWithParam<PlanCase>
{
};

TEST_P(PlanJson, PrintsTheFiguresOfThePlan)
{
    const PlanFolder folder;
    std::vector<std::string> args = {"--json", "plan"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const CliRun run = folder.Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    // The wording of the warnings is checked in NamesEachFileItCountsAsAnEmptyDayOnceAndSucceeds;
    // here the other cases must stay silent.
    if (!GetParam().warns) {
        EXPECT_EQ(run.err, "");
    }
    EXPECT_EQ(run.out, std::string(GetParam().json) + "\n");
}

// Averages drop the fraction: light, heavy and light give (2020 + 3020 + 2020) / 3 = 2353 kcal and
// (50 + 100 + 50) / 3 = 66 g of fat, a share of 66 x 900 / 2353 = 25 %. Unreadable files stay in
// the divisor, so light.mwr with two of them gives 2020 / 3 = 673 kcal. With no files the averages
// are null, though the label still reads LOSE.
INSTANTIATE_TEST_SUITE_P(
    Plans, PlanJson,
    ::testing::Values(
        PlanCase{
            "LosingFiveHundredADay",
            {"180", "5", "60", "@light.mwr"},
            R"({"count":1,"weight_lb":180,"activity":5,"forecast_days":60,"maintenance_kcal":2520,)"
            R"("average":{"weight_g":100,"energy_kcal":2020,"protein_g":100,"carbohydrate_g":250,"fat_g":50},)"
            R"("fat_percent":22,"label":"LOSE","week_lb":1.1,"month_lb":4.7,"quarter_lb":14,"projected_lb":171})"},
        PlanCase{
            "GainingFiveHundredADay",
            {"180", "5", "60", "@heavy.mwr"},
            R"({"count":1,"weight_lb":180,"activity":5,"forecast_days":60,"maintenance_kcal":2520,)"
            R"("average":{"weight_g":100,"energy_kcal":3020,"protein_g":100,"carbohydrate_g":400,"fat_g":100},)"
            R"("fat_percent":29,"label":"GAIN","week_lb":1.1,"month_lb":4.7,"quarter_lb":14,"projected_lb":189})"},
        PlanCase{
            "NoDayFiles",
            {"180", "5", "60"},
            R"({"count":0,"weight_lb":180,"activity":5,"forecast_days":60,"maintenance_kcal":2520,)"
            R"("average":null,"fat_percent":null,"label":"LOSE","week_lb":null,"month_lb":null,"quarter_lb":null,"projected_lb":null})"},
        PlanCase{
            "ARepeatedFileCountsTwice",
            {"180", "5", "60", "@light.mwr", "@heavy.mwr", "@light.mwr"},
            R"({"count":3,"weight_lb":180,"activity":5,"forecast_days":60,"maintenance_kcal":2520,)"
            R"("average":{"weight_g":100,"energy_kcal":2353,"protein_g":100,"carbohydrate_g":300,"fat_g":66},)"
            R"("fat_percent":25,"label":"LOSE","week_lb":0.4,"month_lb":1.6,"quarter_lb":4.7,"projected_lb":177})"},
        PlanCase{
            "UnreadableFilesCountAsEmptyDays",
            {"180", "5", "60", "@light.mwr", "@missing.mwr", "@bad.mwr"},
            R"({"count":3,"weight_lb":180,"activity":5,"forecast_days":60,"maintenance_kcal":2520,)"
            R"("average":{"weight_g":33,"energy_kcal":673,"protein_g":33,"carbohydrate_g":83,"fat_g":16},)"
            R"("fat_percent":21,"label":"LOSE","week_lb":4.0,"month_lb":17,"quarter_lb":51,"projected_lb":146})",
            true},
        PlanCase{
            "AProjectionBelowZeroWeighsNothing",
            {"400", "10", "365", "@heavy.mwr"},
            R"({"count":1,"weight_lb":400,"activity":10,"forecast_days":365,"maintenance_kcal":7200,)"
            R"("average":{"weight_g":100,"energy_kcal":3020,"protein_g":100,"carbohydrate_g":400,"fat_g":100},)"
            R"("fat_percent":29,"label":"LOSE","week_lb":9.1,"month_lb":39,"quarter_lb":117,"projected_lb":0.0})"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PlanCli, TextReadsLikeTheDialog)
{
    const PlanFolder folder;
    CliRun run = folder.Run({"plan", "180", "5", "60", "@light.mwr"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The same plan as LosingFiveHundredADay in the table, so both forms must agree: 2520 - 2020 =
    // 500 kcal a day under the need.
    EXPECT_EQ(run.out,
              "Your 1-day plan: " + folder.File("light.mwr") +
                  "\nYour weight: 180 lbs.; activity level 5 [ 1 = Sedentary   to   10 = Strenuous ]\n"
                  "Calories required to maintain your current weight: 2520 Calories a day.\n"
                  "Average daily caloric intake: 2020\n"
                  "Average fat content of plan: 22 %\n"
                  "With this plan, on average, you LOSE 1.1 lbs. per week, 4.7 lbs. per month, 14 lbs. "
                  "per quarter.\n"
                  "In other words, you should weigh 171 lbs. in 60 days.\n");

    run = folder.Run({"plan", "180", "5", "60"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("Your 0-day plan: no day files.\n"), std::string::npos) << run.out;
    // Without files there is no average to project from, so the sentence with the future weight
    // must be left out.
    EXPECT_EQ(run.out.find("should weigh"), std::string::npos) << run.out;
}

TEST(PlanCli, NamesEachFileItCountsAsAnEmptyDayOnceAndSucceeds)
{
    const PlanFolder folder;
    const CliRun run =
        folder.Run({"plan", "180", "5", "60", "@missing.mwr", "@light.mwr", "@bad.mwr", "@missing.mwr"});
    EXPECT_EQ(run.status, 0);
    // missing.mwr is given twice and counted twice, which makes four days, but it is named once.
    // Its path shows twice in the line because the message text itself starts with the path.
    EXPECT_EQ(run.err,
              "mealwright-cli: " + folder.File("missing.mwr") + ": " + folder.File("missing.mwr") +
                  " Cannot find this file. Please verify that the correct path and file name are given.\n"
                  "mealwright-cli: " +
                  folder.File("bad.mwr") + ": Unexpected file format.\n");
    EXPECT_NE(run.out.find("Your 4-day plan: "), std::string::npos) << run.out;
}

// The numbers 401, 11 and 366 are refused here, while the table above has 400, 10 and 365
// accepted. The --pdf row names no day file, and the --paper row has no --pdf.
TEST(PlanCli, WrongUsageExitsWithTwo)
{
    const PlanFolder folder;
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"99", "5", "60"},
                                               {"401", "5", "60"},
                                               {"180", "0", "60"},
                                               {"180", "11", "60"},
                                               {"180", "5", "6"},
                                               {"180", "5", "366"},
                                               {"180", "5"},
                                               {"heavy", "5", "60"},
                                               {"180", "5", "60", "@light.mwr", "--bogus"},
                                               {"180", "5", "60", "--pdf", "@plan.pdf"},
                                               {"180", "5", "60", "@light.mwr", "--paper", "letter"}}) {
        std::vector<std::string> full = {"plan"};
        full.insert(full.end(), args.begin(), args.end());
        const CliRun run = folder.Run(full);
        EXPECT_EQ(run.status, 2) << args[0] << ' ' << args[1];
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: mealwright-cli plan WEIGHT ACTIVITY DAYS [FILE...]"),
                  std::string::npos)
            << run.err;
    }
}

} // namespace
} // namespace mw::cli
