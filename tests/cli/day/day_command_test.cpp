#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "../../support/byte_files.h"
#include "../../support/special_files.h"
#include "cli/cli.h"
#include "../cli_run.h"
#include "../micronutrient_json.h"
#include "core/document/day_archive.h"
#include "core/document/day_file.h"
#include "core/document/meal_slot.h"
#include "core/fooddb/food_table.h"
#include "core/fooddb/personal_food.h"

namespace mw::cli {
namespace {

using test_support::CliRun;
using test_support::RunArgs;
using test_support::UnknownMicronutrientSums;

namespace fs = std::filesystem;
using mw::test_support::Bytes;
using mw::test_support::ReadBytes;
using mw::test_support::WriteBytes;

class DayCli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Together with the process id this gives each test a directory of its own, also when
        // several test programs run at once.
        static int serial = 0;
        m_dir = fs::temp_directory_path() /
                ("mw_day_cli_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        fs::create_directories(m_dir);
        // Takes symbolic links out of the temporary path, so the paths the tests expect in the
        // output have none. The directory must exist by now, or the call throws.
        m_dir = fs::canonical(m_dir);
        // Two personal foods, 961 and 962; the second counts in no pyramid group.
        std::ofstream foods(m_dir / "userfood.txt", std::ios::binary);
        // The numbers after the name are the grams of one serving and its energy, protein,
        // carbohydrate and fat, then the pyramid group, which the second food leaves out.
        foods << "\"Porridge\",200,300,10,50,6,5\r\n\"Butter pat\",10,70,0,0,8\r\n";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::string File(const std::string& name) const { return (m_dir / name).string(); }

    // Runs the tool with this test's personal food file.
    CliRun RunWithFoods(std::vector<std::string> args) const
    {
        // Prepended to a copy, so the same argument list can be used again.
        args.insert(args.begin(), {"--userfood", File("userfood.txt")});
        return RunArgs(args);
    }

    fs::path m_dir;
};

TEST_F(DayCli, ShowJsonListsSixMealsWithEntriesAndTotals)
{
    CDay day;
    day.Meal(MealSlot::Breakfast).Append(CFood(961, 100));
    day.Meal(MealSlot::Breakfast).Append(CFood(962, 0));
    day.Meal(MealSlot::EveningSnack).Append(CFood(963, 40));
    WriteBytes(File("d.mwr"), *EncodeDay(day));

    const CliRun run = RunWithFoods({"--json", "day", "show", File("d.mwr")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    std::string expected = R"({"meals":[)";
    for (const MealSlot slot : kAllMealSlots) {
        if (slot != MealSlot::Breakfast)
            expected += ',';
        expected += R"({"meal":)" + std::to_string(static_cast<int>(slot)) + R"(,"name":")" +
                    std::string(MealSlotName(slot)) + R"(","entries":[)";
        if (slot == MealSlot::Breakfast)
            expected +=
                R"({"food":961,"grams":100,"item":"961;Porridge","nutrients":{"weight_g":100,"energy_kcal":150,"protein_g":5,"carbohydrate_g":25,"fat_g":3})" +
                UnknownMicronutrientSums() +
                R"(},{"food":962,"grams":0,"item":"962;Butter pat","nutrients":{"weight_g":10,"energy_kcal":70,"protein_g":0,"carbohydrate_g":0,"fat_g":8})" +
                UnknownMicronutrientSums() +
                R"(}],"totals":{"weight_g":110,"energy_kcal":220,"protein_g":5,"carbohydrate_g":25,"fat_g":11})" +
                UnknownMicronutrientSums() + "}";
        else if (slot == MealSlot::EveningSnack)
            expected +=
                R"({"food":963,"grams":40,)"
                R"("item":"9999;Food has been deleted from personal database!","nutrients":{"weight_g":1,"energy_kcal":0,"protein_g":0,"carbohydrate_g":0,"fat_g":0})" +
                UnknownMicronutrientSums() +
                R"(}],"totals":{"weight_g":1,"energy_kcal":0,"protein_g":0,"carbohydrate_g":0,"fat_g":0})" +
                UnknownMicronutrientSums() + "}";
        else
            expected +=
                R"(],"totals":{"weight_g":0,"energy_kcal":0,"protein_g":0,"carbohydrate_g":0,"fat_g":0})" +
                UnknownMicronutrientSums() + "}";
    }
    expected +=
        R"(],"totals":{"weight_g":111,"energy_kcal":220,"protein_g":5,"carbohydrate_g":25,"fat_g":11})" +
        UnknownMicronutrientSums() + "}";
    EXPECT_EQ(run.out, expected + "\n");
}

// Names that need escaping (a backslash, a tab, a byte that is not UTF-8) among plain ones.
TEST_F(DayCli, ShowJsonEscapesTheNamesThatNeedItAndNoOthers)
{
    std::ofstream(File("userfood.txt"), std::ios::binary)
        << "\"Oats\",100,300\n\"Back\\slash\tand \xE9 caf\xC3\xA9\",100,50\n";
    CDay day;
    day.Meal(MealSlot::Lunch).Append(CFood(961, 100));
    day.Meal(MealSlot::Lunch).Append(CFood(962, 100));
    day.Meal(MealSlot::Lunch).Append(CFood(961, 50));
    WriteBytes(File("d.mwr"), *EncodeDay(day));
    const CliRun run = RunWithFoods({"--json", "day", "show", File("d.mwr")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(R"("entries":[{"food":961,"grams":100,"item":"961;Oats","nutrients":{)"
                           R"("weight_g":100,"energy_kcal":300,)"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(R"(},{"food":962,"grams":100,"item":"962;Back\\slash\tand )"
                           "\xEF\xBF\xBD caf\xC3\xA9\","
                           R"("nutrients":{"weight_g":100,"energy_kcal":50,)"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(R"(},{"food":961,"grams":50,"item":"961;Oats","nutrients":{"weight_g":50,)"),
              std::string::npos)
        << run.out;
}

TEST_F(DayCli, ShowTextIsATableOfTheDay)
{
    CDay day;
    day.Meal(MealSlot::Lunch).Append(CFood(961, 0));
    WriteBytes(File("d.mwr"), *EncodeDay(day));

    const CliRun run = RunWithFoods({"day", "show", File("d.mwr")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("  961;Porridge"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Day total"), std::string::npos) << run.out;
    // The stored amount is 0, so the row shows the full 200 g serving.
    EXPECT_NE(run.out.find("    200     300      10      50       6\n"), std::string::npos) << run.out;
}

TEST_F(DayCli, ShowCsvIsOneRecordPerEntryUnderAHeader)
{
    // Appended, so this food becomes 963 and the two from the set-up keep their numbers; 964 is
    // then the first number without a food.
    std::ofstream(m_dir / "userfood.txt", std::ios::binary | std::ios::app)
        << "\"Rice, brown\",150,170,4,36,1\r\n";
    CDay day;
    day.Meal(MealSlot::Breakfast).Append(CFood(961, 100));
    day.Meal(MealSlot::Lunch).Append(CFood(164, 0));
    day.Meal(MealSlot::EveningSnack).Append(CFood(963, 300));
    day.Meal(MealSlot::EveningSnack).Append(CFood(964, 40));
    WriteBytes(File("d.mwr"), *EncodeDay(day));

    const CliRun run = RunWithFoods({"day", "show", File("d.mwr"), "--csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The grams column repeats what is stored and weight_g is what was counted: the eggs have 0
    // and 46. Records end in a carriage return and a newline, and a name that holds a comma is put
    // in quotes.
    EXPECT_EQ(run.out, "meal,food,name,grams,weight_g,energy_kcal,protein_g,carbohydrate_g,fat_g\r\n"
                       "BREAKFAST,961,Porridge,100,100,150,5,25,3\r\n"
                       "LUNCH,164,\"Eggs, cooked, fried [1 egg]\",0,46,90,6,1,7\r\n"
                       "SNACK - Evening,963,\"Rice, brown\",300,300,340,8,72,2\r\n"
                       "SNACK - Evening,964,Food has been deleted from personal database!,40,1,0,0,0,0\r\n");
    // The option may stand before or after the file name with the same result.
    EXPECT_EQ(RunWithFoods({"day", "show", "--csv", File("d.mwr")}).out, run.out);
}

TEST_F(DayCli, ShowCsvKeepsASpreadsheetFromRunningAFoodNameAsAFormula)
{
    std::ofstream(m_dir / "userfood.txt", std::ios::binary | std::ios::app)
        << "\"=HYPERLINK(1)\",150,170,4,36,1\r\n\"-1\",10,20,1,1,1\r\n";
    CDay day;
    day.Meal(MealSlot::Breakfast).Append(CFood(963, 150));
    day.Meal(MealSlot::Breakfast).Append(CFood(964, 10));
    WriteBytes(File("d.mwr"), *EncodeDay(day));

    const CliRun run = RunWithFoods({"day", "show", File("d.mwr"), "--csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "meal,food,name,grams,weight_g,energy_kcal,protein_g,carbohydrate_g,fat_g\r\n"
                       "BREAKFAST,963,\"'=HYPERLINK(1)\",150,150,170,4,36,1\r\n"
                       "BREAKFAST,964,\"'-1\",10,10,20,1,1,1\r\n");
}

TEST_F(DayCli, TotalsCsvIsOneRecordPerFile)
{
    CDay day;
    day.Meal(MealSlot::Dinner).Append(CFood(961, 400));
    WriteBytes(File("a,b.mwr"), *EncodeDay(day));

    const CliRun run = RunWithFoods({"day", "totals", "--csv", File("a,b.mwr"), File("missing.mwr")});
    ASSERT_EQ(run.status, 1) << run.err;
    // A personal food has no micronutrients: their fields stay empty, never 0.
    const std::string unknown(std::size(test_support::kMicronutrientKeys), ',');
    std::string heads;
    for (const char* key : test_support::kMicronutrientKeys)
        heads += std::string(",") + key;
    EXPECT_EQ(run.out, "file,weight_g,energy_kcal,protein_g,carbohydrate_g,fat_g" + heads + "\r\n\"" +
                           File("a,b.mwr") + "\",400,600,20,100,12" + unknown + "\r\n" + File("missing.mwr") +
                           ",0,0,0,0,0" + unknown + "\r\n");
}

// A fried egg (one serving, 46 g), 100 g of raw orange juice and 100 g of a personal food
// without micronutrient data.
TEST_F(DayCli, MicronutrientsSumOverWhatIsKnownWithTheGramsTheyCover)
{
    CDay day;
    day.Meal(MealSlot::Breakfast).Append(CFood(164, 0));
    day.Meal(MealSlot::Breakfast).Append(CFood(354, 100));
    day.Meal(MealSlot::Dinner).Append(CFood(961, 100));
    WriteBytes(File("d.mwr"), *EncodeDay(day));

    // SR 01128: 401 mg cholesterol, 207 mg sodium, no vitamin C per 100 g; SR 09206: 1 mg sodium and
    // 50 mg vitamin C.
    const std::string egg = R"("cholesterol_mg":184.46,"sodium_mg":95.22,)";
    const std::string both = R"("cholesterol_mg":184.46,"sodium_mg":96.22,)";
    const CliRun totals = RunWithFoods({"--json", "day", "totals", File("d.mwr")});
    ASSERT_EQ(totals.status, 0) << totals.err;
    EXPECT_NE(totals.out.find(both), std::string::npos) << totals.out;
    EXPECT_NE(totals.out.find(R"("vitamin_c_mg":50,)"), std::string::npos) << totals.out;
    // The personal food's 100 g are not known.
    EXPECT_NE(totals.out.find(R"("micronutrients_known_g":{"fiber_g":146,)"), std::string::npos)
        << totals.out;

    const CliRun show = RunWithFoods({"--json", "day", "show", File("d.mwr")});
    ASSERT_EQ(show.status, 0) << show.err;
    const std::size_t first = show.out.find(egg);
    ASSERT_NE(first, std::string::npos) << show.out;
    // The entry, then the breakfast total and the day total, each the sum of egg and juice.
    const std::size_t meal = show.out.find(both, first);
    ASSERT_NE(meal, std::string::npos) << show.out;
    EXPECT_NE(show.out.find(both, meal + 1), std::string::npos) << show.out;
    // The dinner of the personal food sums to no data; its grams are known for nothing.
    EXPECT_NE(show.out.find(R"("fat_g":3},"micronutrients":{"fiber_g":null,)"), std::string::npos)
        << show.out;

    const CliRun csv = RunWithFoods({"day", "totals", "--csv", File("d.mwr")});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_NE(csv.out.find(",cholesterol_mg,sodium_mg,potassium_mg,"), std::string::npos) << csv.out;
    EXPECT_NE(csv.out.find(",184.46,96.22,"), std::string::npos) << csv.out;
}

TEST_F(DayCli, ShowOfAFileThatCannotBeReadPrintsTheMessageAndNothingElse)
{
    WriteBytes(File("truncated.mwr"), {0x01, 0x00, 0xFF, 0xFF});
    CliRun run = RunWithFoods({"--json", "day", "show", File("truncated.mwr")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "mealwright-cli: " + File("truncated.mwr") + ": Unexpected file format.\n");

    run = RunWithFoods({"day", "show", File("missing.mwr")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "mealwright-cli: " + File("missing.mwr") + ": " + File("missing.mwr") +
                           " Cannot find this file. Please verify that the correct path and file name are "
                           "given.\n");
}

TEST_F(DayCli, TotalsCountsUnreadableFilesAsZeroNamesThemAndFails)
{
    CDay day;
    day.Meal(MealSlot::Dinner).Append(CFood(961, 400));
    WriteBytes(File("a.mwr"), *EncodeDay(day));
    WriteBytes(File("bad.mwr"), {0x01, 0x00, 0x01, 0x80});
    ASSERT_TRUE(mw::test_support::MakeFifo(File("pipe.mwr")));

    mw::test_support::FifoWatchdog watchdog(File("pipe.mwr"));
    const CliRun run = RunWithFoods(
        {"--json", "day", "totals", File("a.mwr"), File("missing.mwr"), File("bad.mwr"), File("pipe.mwr")});
    ASSERT_FALSE(watchdog.Stop()) << "the command blocked on the pipe";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "mealwright-cli: " + File("missing.mwr") + ": " + File("missing.mwr") +
                  " Cannot find this file. Please verify that the correct path and file name are given.\n"
                  "mealwright-cli: " +
                  File("bad.mwr") +
                  ": Unexpected file format.\n"
                  "mealwright-cli: " +
                  File("pipe.mwr") + ": Failed to open document.\n");
    EXPECT_EQ(
        run.out,
        R"([{"file":")" + File("a.mwr") +
            R"(","totals":{"weight_g":400,"energy_kcal":600,"protein_g":20,"carbohydrate_g":100,"fat_g":12})" +
            UnknownMicronutrientSums() + R"(},{"file":")" + File("missing.mwr") +
            R"(","totals":{"weight_g":0,"energy_kcal":0,"protein_g":0,"carbohydrate_g":0,"fat_g":0})" +
            UnknownMicronutrientSums() + R"(},{"file":")" + File("bad.mwr") +
            R"(","totals":{"weight_g":0,"energy_kcal":0,"protein_g":0,"carbohydrate_g":0,"fat_g":0})" +
            UnknownMicronutrientSums() + R"(},{"file":")" + File("pipe.mwr") +
            R"(","totals":{"weight_g":0,"energy_kcal":0,"protein_g":0,"carbohydrate_g":0,"fat_g":0})" +
            UnknownMicronutrientSums() + "}]\n");
}

TEST_F(DayCli, NewWritesAnEmptyDayAndReplacesOnlyWithForce)
{
    ASSERT_EQ(RunWithFoods({"day", "new", File("d.mwr")}).status, 0);
    // An empty day is twelve zero bytes.
    EXPECT_EQ(ReadBytes(File("d.mwr")), Bytes(12, 0));

    // These bytes are not what an empty day looks like, so a file that was overwritten in spite of
    // the refusal would show.
    const Bytes kept = {1, 2, 3};
    WriteBytes(File("d.mwr"), kept);
    const CliRun refused = RunWithFoods({"day", "new", File("d.mwr")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("--force"), std::string::npos);
    EXPECT_EQ(ReadBytes(File("d.mwr")), kept);

    ASSERT_EQ(RunWithFoods({"day", "new", "--force", File("d.mwr")}).status, 0);
    EXPECT_EQ(ReadBytes(File("d.mwr")), Bytes(12, 0));
}

TEST_F(DayCli, AddCreatesTheFileAndAppendsInOrder)
{
    CliRun run = RunWithFoods({"--json", "day", "add", File("d.mwr"), "4", "961"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(
        run.out,
        R"({"file":")" + File("d.mwr") +
            R"(","meal":4,"food":961,"grams":200,"item":"961;Porridge",)"
            R"("nutrients":{"weight_g":200,"energy_kcal":300,"protein_g":10,"carbohydrate_g":50,"fat_g":6},"entries":1})"
            "\n");
    ASSERT_EQ(RunWithFoods({"day", "add", File("d.mwr"), "4", "962", "3"}).status, 0);
    ASSERT_EQ(RunWithFoods({"day", "add", File("d.mwr"), "0", "962", "0"}).status, 0);

    CDay expected;
    expected.Meal(MealSlot::Dinner).Append(CFood(961, 200)); // one serving by default
    expected.Meal(MealSlot::Dinner).Append(CFood(962, 3));
    expected.Meal(MealSlot::Breakfast).Append(CFood(962, 0));
    EXPECT_EQ(ReadBytes(File("d.mwr")), *EncodeDay(expected));
}

TEST_F(DayCli, AddLeavesAFileItCannotReadAlone)
{
    const Bytes bad = {0x01, 0x00, 0x00, 0x00};
    WriteBytes(File("bad.mwr"), bad);
    const CliRun run = RunWithFoods({"day", "add", File("bad.mwr"), "0", "961"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mealwright-cli: " + File("bad.mwr") + ": Unexpected file format.\n");
    EXPECT_EQ(ReadBytes(File("bad.mwr")), bad);
}

TEST_F(DayCli, AddToAFullDayIsRefusedAndLeavesTheFile)
{
    CDay day;
    for (std::size_t i = 0; i < kMaxDayEntries; ++i)
        day.Meal(MealSlot::Lunch).Append(CFood(164, 46));
    const Bytes full = *EncodeDay(day);
    WriteBytes(File("full.mwr"), full);
    const CliRun run = RunWithFoods({"day", "add", File("full.mwr"), "0", "961"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mealwright-cli: " + File("full.mwr") +
                           ": This day is full: a day file holds no more than 32764 foods.\n");
    EXPECT_EQ(ReadBytes(File("full.mwr")), full);
}

TEST_F(DayCli, FileNamesThatAreNotUtf8ArePrintedWithReplacementCharacters)
{
    const std::string fffd = "\xEF\xBF\xBD";
    CDay day;
    day.Meal(MealSlot::Dinner).Append(CFood(961, 400));
    WriteBytes(File("n\xE9.mwr"), *EncodeDay(day));

    CliRun run = RunWithFoods({"--json", "day", "totals", File("n\xE9.mwr")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(
        run.out,
        R"([{"file":")" + File("n" + fffd + ".mwr") +
            R"(","totals":{"weight_g":400,"energy_kcal":600,"protein_g":20,"carbohydrate_g":100,"fat_g":12})" +
            UnknownMicronutrientSums() +
            "}]"
            "\n");

    run = RunWithFoods({"day", "totals", File("n\xE9.mwr")});
    EXPECT_EQ(run.status, 0) << run.err;
    // The amounts stay in their columns: the replacement character is one column, not three bytes.
    const std::string label = File("n" + fffd + ".mwr");
    const std::size_t columns = label.size() - 2;
    EXPECT_NE(run.out.find('\n' + label + std::string(columns < 52 ? 52 - columns : 1, ' ') +
                           "    400     600      20     100      12\n"),
              std::string::npos)
        << run.out;

    run = RunWithFoods({"--json", "day", "show", File("gone\xE9.mwr")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mealwright-cli: " + File("gone" + fffd + ".mwr") + ": " +
                           File("gone" + fffd + ".mwr") +
                           " Cannot find this file. Please verify that the correct path and file name are "
                           "given.\n");
}

TEST_F(DayCli, FileNamesWithControlsArePrintedOnOneLineWithoutThem)
{
    const std::string hostile = File("a\x1B]0;x\x07\tb\nc.mwr");
    const std::string shown = File("a?]0;x??b?c.mwr");
    CliRun run = RunWithFoods({"day", "new", hostile});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Wrote an empty day to " + shown + "\n");

    run = RunWithFoods({"day", "new", hostile});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mealwright-cli: " + shown + ": This file already exists; --force replaces it.\n");

    run = RunWithFoods({"day", "add", hostile, "0", "961"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Added 961;Porridge, 200 g, to BREAKFAST of " + shown + "\n");

    // The message names the file again, in full, and still takes one line.
    run = RunWithFoods({"day", "show", File("gone\x1B[2J\n.mwr")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "mealwright-cli: " + File("gone?[2J?.mwr") + ": " + File("gone?[2J .mwr") +
                           " Cannot find this file. Please verify that the correct path and file name are "
                           "given.\n");

    run = RunWithFoods({"day", "show", "--bad\x1B[2J"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with("mealwright-cli day: unknown option --bad?[2J; usage: ")) << run.err;
}

struct UsageCase
{
    const char* name;
    // What follows "day"; the word FILE is replaced by a path in the temporary directory.
    std::vector<std::string> args;
    const char* mentions;
};

class DayCliUsage : public ::testing::TestWithParam<UsageCase>
{
};

TEST_P(DayCliUsage, ExitsTwoAndWritesNothing)
{
    // The cases can share this path within a process, because each one must leave it without a
    // file.
    const fs::path file =
        fs::temp_directory_path() / ("mw_day_cli_usage_" + std::to_string(::getpid()) + ".mwr");
    std::vector<std::string> args = {"day"};
    for (const std::string& a : GetParam().args)
        args.push_back(a == "FILE" ? file.string() : a);
    // No personal food file is named here. The case that expects 961 to be unknown depends on
    // that, since the fixture's file would define it.
    const CliRun run = RunArgs(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(GetParam().mentions), std::string::npos) << run.err;
    // Shows that the arguments are checked before anything is written, which matters for the new
    // and add cases, as those would create the file.
    EXPECT_FALSE(fs::exists(file));
}

// Meal 6 is the first number past the last meal. A misspelled option is reported and not ignored,
// and "--csv", which the show command accepts, is unknown to the new command.
INSTANTIATE_TEST_SUITE_P(
    Cases, DayCliUsage,
    ::testing::Values(UsageCase{"NoOperation", {}, "which day operation"},
                      UsageCase{"UnknownOperation", {"eat", "FILE"}, "unknown day operation"},
                      UsageCase{"ShowWithoutFile", {"show"}, "day show FILE"},
                      UsageCase{"TotalsWithoutFile", {"totals"}, "day totals FILE..."},
                      UsageCase{"UnknownOption", {"new", "FILE", "--frce"}, "unknown option --frce"},
                      UsageCase{"MealOutOfRange", {"add", "FILE", "6", "1"}, "MEAL must be between 0 and 5"},
                      UsageCase{"FoodOutOfRange", {"add", "FILE", "0", "70000"}, "FOOD must be between"},
                      UsageCase{"NoSuchPersonalFood", {"add", "FILE", "0", "961"}, "neither a built-in food"},
                      UsageCase{"NegativeGrams", {"add", "FILE", "0", "1", "-1"}, "GRAMS must be between"},
                      UsageCase{"AddWithoutFood", {"add", "FILE", "0"}, "day add FILE MEAL FOOD [GRAMS]"},
                      UsageCase{"CsvAndJsonAtOnce",
                                {"show", "FILE", "--csv", "--json"},
                                "--csv and --json exclude each other"},
                      UsageCase{"CsvOfANewDay", {"new", "FILE", "--csv"}, "unknown option --csv"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(DayCli, ShowsBuiltinFoodsWithTheirServingLabel)
{
    ASSERT_EQ(RunWithFoods({"day", "add", File("d.mwr"), "2", "164"}).status, 0);
    ASSERT_EQ(RunWithFoods({"day", "add", File("d.mwr"), "2", "42", "355"}).status, 0);
    const CliRun run = RunWithFoods({"--json", "day", "show", File("d.mwr")});
    ASSERT_EQ(run.status, 0) << run.err;
    // Each object goes on with its micronutrients.
    for (
        const char* piece :
        {R"({"meal":2,"name":"LUNCH","entries":[)"
         R"({"food":164,"grams":46,"item":"164;Eggs, cooked, fried [1 egg]","nutrients":{"weight_g":46,"energy_kcal":90,"protein_g":6,"carbohydrate_g":1,"fat_g":7},"micronutrients":)",
         R"(},{"food":42,"grams":355,"item":"42;Beer, light [12 fl oz]","nutrients":{"weight_g":355,"energy_kcal":95,"protein_g":1,"carbohydrate_g":5,"fat_g":0},"micronutrients":)",
         R"(}],"totals":{"weight_g":401,"energy_kcal":185,"protein_g":7,"carbohydrate_g":6,"fat_g":7},"micronutrients":)"})
        EXPECT_NE(run.out.find(piece), std::string::npos) << piece << "\n" << run.out;
    EXPECT_NE(run.out.find(R"({"meal":0,"name":"BREAKFAST","entries":[],)"), std::string::npos) << run.out;
}

TEST_F(DayCli, RealBinaryExitsOneOnAFailedRead)
{
    const std::string command =
        std::string(MW_CLI_BINARY) + " day show '" + File("missing.mwr") + "' 2>/dev/null";
    const CliRun run = test_support::RunCommand(command);
    EXPECT_EQ(run.out, "");
    // pclose gives a wait status and not the exit code, so it has to be decoded: an exit with 1
    // usually arrives as 256.
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 1);
}

// A command given a pipe where a file belongs; PIPE stands for the pipe, DAY for a good day.
struct PipeCase
{
    const char* name;
    // The full command line, passed on without the fixture's personal food file, so that a case
    // can name the pipe as that file.
    std::vector<std::string> args;
    // The complete error text without its final newline, and not just a piece of it.
    const char* message;
};

void PrintTo(const PipeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes its parameter through the interface class because the base is already a test fixture,
// whose temporary directory holds the pipe and the day.
class DayCliPipe : public DayCli, public ::testing::WithParamInterface<PipeCase>
{
};

TEST_P(DayCliPipe, PrintsTheMessageAndExitsOneWithoutBlocking)
{
    const std::string pipe = File("pipe");
    ASSERT_TRUE(mw::test_support::MakeFifo(pipe));
    WriteBytes(File("day.mwr"), *EncodeDay(CDay{}));
    std::vector<std::string> args;
    for (const std::string& a : GetParam().args)
        args.push_back(a == "PIPE" ? pipe : a == "DAY" ? File("day.mwr") : a);

    mw::test_support::FifoWatchdog watchdog(pipe);
    const CliRun run = RunArgs(args);
    ASSERT_FALSE(watchdog.Stop()) << "the command blocked on the pipe";
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "mealwright-cli: " + pipe + ": " + GetParam().message + "\n");
    EXPECT_TRUE(fs::is_fifo(pipe));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DayCliPipe,
    ::testing::Values(PipeCase{"Show", {"day", "show", "PIPE"}, "Failed to open document."},
                      PipeCase{"Add", {"day", "add", "PIPE", "0", "1"}, "Failed to open document."},
                      PipeCase{"NewReplacingIt", {"day", "new", "--force", "PIPE"}, "Invalid filename."},
                      PipeCase{"PersonalFoodsOfShow",
                               {"--userfood", "PIPE", "day", "show", "DAY"},
                               "Failed to open document."},
                      PipeCase{"PersonalFoodsOfAdd",
                               {"day", "add", "DAY", "0", "1", "--userfood", "PIPE"},
                               "Failed to open document."},
                      PipeCase{"PersonalFoodsOfFoodShow",
                               {"--userfood", "PIPE", "food", "show", "1"},
                               "Failed to open document."},
                      PipeCase{"PersonalFoodsOfFoodPersonal",
                               {"--userfood", "PIPE", "food", "personal"},
                               "Failed to open document."}),
    [](const auto& param) { return std::string(param.param.name); });

// Four shells add fifteen foods each to the same day at the same time. An add reads the day,
// extends it and writes it back, so two that overlapped without waiting for each other would drop
// an entry. The file does not exist at the start, so its creation is contested too.
TEST_F(DayCli, RealBinariesAddingToOneDayAtOnceLoseNothing)
{
    constexpr int kRuns = 4;
    constexpr int kAddsEach = 15;
    // The paths are in single quotes for the shell. The food and the grams come from the loop
    // variables that are put after this text.
    const std::string add = std::string(MW_CLI_BINARY) + " --userfood '" + File("userfood.txt") +
                            "' day add '" + File("d.mwr") + "' 2 ";
    std::string script = "for r in";
    for (int r = 1; r <= kRuns; ++r)
        script += ' ' + std::to_string(r);
    // Each loop runs in a background subshell, and the final wait keeps the script from ending
    // before they do. A failed add prints a word where success prints nothing, so empty output
    // means that no add failed.
    script += "; do (i=0; while [ $i -lt " + std::to_string(kAddsEach) + " ]; do " + add +
              "$r $i >/dev/null 2>&1 || echo failed; i=$((i+1)); done) & done; wait";
    const CliRun run = test_support::RunCommand(script);
    EXPECT_EQ(run.out, "");

    const auto day = ReadDayFile(File("d.mwr"));
    ASSERT_TRUE(day);
    // 4 times 15 makes 60 entries; a smaller number would mean that one process overwrote what
    // another had added, although both reported success.
    EXPECT_EQ(day->Meal(MealSlot::Lunch).size(), static_cast<std::size_t>(kRuns * kAddsEach));
}

} // namespace
} // namespace mw::cli
