/*
 * Checks the food command by giving it argument lists and comparing exit status, standard output
 * and error text, mostly character for character. The fixture gives each test its own folder with
 * a personal food file; a test fills that file first and then runs the command, which reads it and
 * numbers its records from 961 on, right after the built-in foods. Most runs call RunCli within
 * the test process with string streams, while a few start the built program through a shell. The
 * expected figures for built-in foods are tied to the food table, so a change of that table
 * changes them too.
 */
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cli/cli.h"
#include "../cli_run.h"
#include "../micronutrient_json.h"

namespace mw::cli {
namespace {

using test_support::CliRun;
using test_support::RunArgs;

// Each test gets a fresh fixture, so records written by one test cannot shift the indexes another
// expects.
class FoodCli : public ::testing::Test
{
protected:
    FoodCli()
    {
        // Two random numbers in the folder name keep test processes that run at the same time out
        // of each other's files.
        std::random_device random;
        m_dir = std::filesystem::temp_directory_path() /
                ("mw-cli-food-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(m_dir);
        m_userFood = (m_dir / "userfood.txt").string();
        // A named file must be there; tests of the built-in foods have one without records.
        WriteUserFood("");
    }
    ~FoodCli() override
    {
        // The overload with an error code reports failure without throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // Replaces the whole file on each call. Binary mode keeps \r\n and stray bytes as written, and
    // the temporary stream closes at the end of the statement, so the text is on disk before the
    // next command runs.
    void WriteUserFood(const std::string& text) const { std::ofstream(m_userFood, std::ios::binary) << text; }

    // Runs "food ARGS..." with the throwaway personal food file.
    CliRun Food(std::vector<std::string> args, bool json = true) const
    {
        // The global options must stand before the word food here, and the test's own arguments
        // follow it. JSON is the default because most tests compare it; pass false for the text
        // form.
        std::vector<std::string> all = {"--userfood", m_userFood};
        if (json)
            all.push_back("--json");
        all.push_back("food");
        all.insert(all.end(), args.begin(), args.end());
        std::ostringstream out;
        std::ostringstream err;
        // This is the command's own return value, 0, 1 or 2, not the shell's wait status that
        // RunCommand gives.
        const int status = RunCli(all, out, err);
        return {status, out.str(), err.str()};
    }

    std::filesystem::path m_dir;
    std::string m_userFood;
};

// An index without a record shows this same text whatever the index was, so the number in it is
// part of the text and not the index asked for.
constexpr const char* kDeleted = "9999;Food has been deleted from personal database!";

TEST_F(FoodCli, ShowsAPersonalFoodByServingOrByGrams)
{
    WriteUserFood("\"Trail mix\",30,140,4,13,9,1\n");
    // Without grams the food is shown for one serving, the 30 g of its record, so the nutrients
    // are the record's own numbers. The record is the first of the file and gets 961.
    const CliRun serving = Food({"show", "961"});
    EXPECT_EQ(serving.status, 0) << serving.err;
    EXPECT_EQ(serving.out,
              R"({"food":961,"text":"961;Trail mix","item":"961;Trail mix","grams":30,)"
              R"("nutrients":{"weight_g":30,"energy_kcal":140,"protein_g":4,"carbohydrate_g":13,"fat_g":9},)"
              R"("servings":1.0,"pyramid_servings":[1.0,0,0,0,0,0],)"
              R"("protein_percent":10,"carbohydrate_percent":33,"fat_percent":57,)" +
                  test_support::NoMicronutrients() +
                  R"(,"usda_sources":[]})"
                  "\n");

    // Figures scale by 100/30 and drop the fraction: 140 kcal becomes 466.67 and prints as 466, 4
    // g protein becomes 13.33 and prints as 13. The servings keep four decimals, 3.3333.
    const CliRun grams = Food({"show", "961", "100"});
    EXPECT_EQ(
        grams.out,
        R"({"food":961,"text":"961;Trail mix","item":"961;Trail mix","grams":100,)"
        R"("nutrients":{"weight_g":100,"energy_kcal":466,"protein_g":13,"carbohydrate_g":43,"fat_g":30},)"
        R"("servings":3.3333,"pyramid_servings":[3.3333,0,0,0,0,0],)"
        R"("protein_percent":9,"carbohydrate_percent":34,"fat_percent":57,)" +
            test_support::NoMicronutrients() +
            R"(,"usda_sources":[]})"
            "\n");
}

TEST_F(FoodCli, ShowsADeletedFoodForAnyIndexBeyondTheFile)
{
    WriteUserFood("\"Trail mix\",30,140,4,13,9,1\n");
    // With one record in the file 961 is the last food in use. 962 is the first index past it and
    // 65535 the highest the command takes; 65536 is a usage error instead.
    for (const char* index : {"962", "9999", "65535"}) {
        const CliRun run = Food({"show", index});
        // A missing record is no failure: days may still refer to it, so it shows as a food of 1 g
        // with zero nutrients and exit status 0.
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(
            run.out,
            std::string(R"({"food":)") + index + R"(,"text":")" + kDeleted + R"(","item":")" + kDeleted +
                R"(","grams":1,"nutrients":{"weight_g":1,"energy_kcal":0,"protein_g":0,"carbohydrate_g":0,"fat_g":0},)"
                R"("servings":1.0,"pyramid_servings":[0,0,0,0,0,0],)"
                R"("protein_percent":0,"carbohydrate_percent":0,"fat_percent":0,)" +
                test_support::NoMicronutrients() +
                R"(,"usda_sources":[]})"
                "\n");
    }
}

TEST_F(FoodCli, ListsPersonalFoodsOrSaysThereAreNone)
{
    // Without --userfood a missing file means no personal foods.
    std::filesystem::create_directory(m_dir / "empty");
    // The default file is looked for in the working directory, so the program is started from an
    // empty folder. Its error stream is joined to the output because the message goes there.
    const CliRun none = test_support::RunCommand("cd '" + (m_dir / "empty").string() + "' && " +
                                                 std::string(MW_CLI_BINARY) + " food personal 2>&1");
    // The status from the shell is a wait status, which holds the exit code in its second byte:
    // exit code 1 reads as 256.
    EXPECT_EQ(none.status, 1 << 8);
    EXPECT_EQ(none.out, "mealwright-cli: userfood.txt: You don't have a personal food database!\n");

    // Covers two forms a record may have: lines ended by \r\n, and a record without the last
    // field, the group, as in the second line.
    WriteUserFood("\"Goat cheese\",28,75,5,0,6,2\r\n\"Kale chips\",28,140,2,14,9\r\n");
    EXPECT_EQ(Food({"personal"}).out,
              R"([{"food":961,"item":"961;Goat cheese"},{"food":962,"item":"962;Kale chips"}])"
              "\n");
    const CliRun text = Food({"personal"}, false);
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.out, "961;Goat cheese\n962;Kale chips\n");
}

TEST_F(FoodCli, SearchEndsWithPersonalFoodsAndFailsWithoutAMatch)
{
    // Records with nothing but a name still count and take an index, so the two kale foods are 962
    // and 963. Their different case shows that the search ignores it.
    WriteUserFood("\"Goat cheese\",28,75,5,0,6,2\n\"Kale chips\"\n\"kale salad\"\n");
    const CliRun kale = Food({"search", "KALE"});
    EXPECT_EQ(kale.status, 0);
    const std::string personal =
        R"({"food":962,"item":"962;Kale chips"},{"food":963,"item":"963;kale salad"}])";
    // Built-in foods may match as well, so only the end of the list is compared. The size check
    // must come first and must stop the test, as the subtraction below is unsigned and would wrap
    // on a short output.
    ASSERT_GE(kale.out.size(), personal.size() + 1);
    EXPECT_EQ(kale.out.substr(kale.out.size() - personal.size() - 1), personal + "\n");

    // No match is exit status 1 with a message and no output at all, not even an empty JSON list.
    const CliRun none = Food({"search", "qqqzzz"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "No entry found!\n");
}

TEST_F(FoodCli, GroupsAndGroupItems)
{
    const CliRun groups = Food({"groups"});
    EXPECT_EQ(groups.status, 0);
    // Pins the first and the last group. The last starts at 933 and has 28 foods, so the built-in
    // foods end at 960 and personal foods can begin at 961.
    EXPECT_TRUE(groups.out.starts_with(R"([{"group":0,"name":"BREAKFAST CEREALS","first":0,"count":42},)"))
        << groups.out;
    EXPECT_TRUE(groups.out.ends_with(R"({"group":29,"name":"MISCELLANEOUS ITEMS","first":933,"count":28}])"
                                     "\n"))
        << groups.out;

    const CliRun veal = Food({"group", "20"}, false);
    EXPECT_EQ(veal.status, 0);
    // Text output has one line for each food, so counting line ends counts the foods of the group.
    EXPECT_EQ(std::count(veal.out.begin(), veal.out.end(), '\n'), 2);
}

TEST_F(FoodCli, HostileNamesReachTheOutputWithoutControlsAndAsValidUtf8)
{
    // A title-setting and a colour sequence, a tab, DEL, a C1 control and a Latin-1 byte.
    WriteUserFood("\"Evil\x1B[31mRED\x1B]0;pwned\x07 caf\xE9\tx\x7F\xC2\x9B\",100,1,1,1,1,1\n");
    // U+FFFD, the replacement character, in UTF-8. It stands for the lone byte E9, which is no
    // valid UTF-8.
    const std::string fffd = "\xEF\xBF\xBD";

    const CliRun text = Food({"show", "961"}, false);
    EXPECT_EQ(text.status, 0) << text.err;
    // In text each control becomes one question mark, also the C1 control that takes two bytes, so
    // a terminal sees no escape sequence. The printable rest of a sequence, such as [31m, stays.
    EXPECT_TRUE(text.out.starts_with("961;Evil?[31mRED?]0;pwned? caf" + fffd + "?x??\n100 g: 1 kcal"))
        << text.out;
    EXPECT_EQ(Food({"personal"}, false).out, "961;Evil?[31mRED?]0;pwned? caf" + fffd + "?x??\n");

    // JSON loses nothing of the controls, as they are written as escapes. The invalid byte has no
    // code point to escape and becomes U+FFFD here too.
    const std::string json = R"(961;Evil\u001b[31mRED\u001b]0;pwned\u0007 caf)" + fffd + R"(\tx\u007f\u009b)";
    const CliRun shown = Food({"show", "961"});
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_TRUE(shown.out.starts_with(R"({"food":961,"text":")" + json + R"(","item":")" + json + R"(",)"))
        << shown.out;
}

TEST_F(FoodCli, WrongArgumentsAreUsageErrors)
{
    // The empty list is the bare word food. 65536 and group 30 are each one past the highest value
    // allowed; the others lack an operand, have one too many or give one that cannot be used.
    const std::vector<std::vector<std::string>> cases = {{},
                                                         {"show"},
                                                         {"show", "65536"},
                                                         {"show", "5", "-1"},
                                                         {"show", "x"},
                                                         {"search"},
                                                         {"search", "!"},
                                                         {"search", ""},
                                                         {"group", "30"},
                                                         {"groups", "1"},
                                                         {"personal", "x"},
                                                         {"list"}};
    for (const auto& args : cases) {
        const CliRun run = Food(args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        // Nothing may reach standard output on a usage error, so a script that reads it never
        // takes a message for data.
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: mealwright-cli food"), std::string::npos) << run.err;
    }
}

// The side file beside the personal food file gives personal foods their micronutrients; a row
// whose name is no longer its record's is left out and said once.
TEST_F(FoodCli, PersonalFoodsTakeTheirMicronutrientsFromTheSideFile)
{
    // Records are numbered from 0 in the side file, so row 0 belongs to food 961 and row 1 to 962.
    // Row 1 says Soup where the record says Stew, which makes it a row to be ignored.
    WriteUserFood("\"Trail mix\",30,140,4,13,9,1\n\"Stew\",300,600,30,75,20\n");
    std::string header = "record,name";
    for (const char* key : test_support::kMicronutrientKeys)
        header += std::string(",") + key;
    // There are 24 nutrient columns. The rows fill the first two, and 22 commas leave the other 22
    // empty.
    const std::string rest(22, ',');
    std::ofstream(m_dir / "userfood.nutrients.csv", std::ios::binary)
        << header << "\r\n0,Trail mix,2.5,8" << rest << "\r\n1,Soup,1,1" << rest << "\r\n";

    // The side file gives amounts for the serving of 30 g, so 60 g doubles them: 2.5 g fiber
    // becomes 5 and 8 g sugars 16. An empty column reads as null, meaning unknown, and not as 0.
    const CliRun run = Food({"show", "961", "60"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(R"("micronutrients":{"fiber_g":5,"sugars_g":16,"saturated_fat_g":null,)"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find(R"("usda_sources":[])"), std::string::npos);
    EXPECT_EQ(run.err, "mealwright-cli: " + (m_dir / "userfood.nutrients.csv").string() +
                           ": 1 row names a food that is no longer its record; it was ignored\n");
    // The stew's row named another food: it has none.
    EXPECT_NE(Food({"show", "962"}).out.find(R"("fiber_g":null)"), std::string::npos);

    // 8 g of sugars in 30 g rank the trail mix among all foods, not within a food group.
    const CliRun top = Food({"top", "sugars_g", "--per", "100g", "-n", "400"});
    EXPECT_EQ(top.status, 0) << top.err;
    EXPECT_NE(top.out.find(R"({"food":961,"item":"961;Trail mix","serving_g":30,"amount":26.6667})"),
              std::string::npos)
        << top.out;
    EXPECT_EQ(Food({"top", "sugars_g", "--group", "27", "-n", "400"}).out.find("961"), std::string::npos);
}

// The eggs (group 5) by sodium: SR24 gives per 100 g poached 297 mg, fried 207, white 166, omelet
// 155, scrambled 145, raw 142 and hard-cooked 124; the white's serving weighs 33 g, the others 46 - 61 g.
TEST_F(FoodCli, TopRanksFoodsByANutrientPerServing100GramsOr100Kcal)
{
    // Runs top on the sodium of the eggs with extra options and returns the food indexes in ranked
    // order, each followed by a space.
    const auto foods = [&](std::vector<std::string> args) {
        args.insert(args.begin(), {"top", "sodium_mg", "--group", "5"});
        const CliRun run = Food(args);
        EXPECT_EQ(run.status, 0) << run.err;
        std::string order;
        for (std::size_t at = run.out.find("\"food\":"); at != std::string::npos;
             at = run.out.find("\"food\":", at + 1))
            order += run.out.substr(at + 7, 3) + " ";
        return order;
    };
    EXPECT_EQ(foods({"--per", "100g"}), "167 164 169 166 168 170 165 ");
    // The minimum is held against the serving: the white with 33 g drops out, and the omelet, 166,
    // moves up to third.
    EXPECT_EQ(foods({"--per", "100g", "--min-grams", "40", "-n", "3"}), "167 164 166 ");
    // Per serving the white's small serving puts it last.
    EXPECT_EQ(foods({}), "167 164 166 168 170 165 169 ");
    EXPECT_EQ(foods({"--per", "serving", "-n", "1"}), "167 ");

    const CliRun run = Food({"top", "sodium_mg", "--group", "5", "--per", "100g", "-n", "1"});
    EXPECT_EQ(run.out,
              R"({"nutrient":"sodium_mg","per":"100g","foods":[)"
              R"({"food":167,"item":"167;Eggs, cooked, poached [1 egg]","serving_g":50,"amount":297}]})"
              "\n");
    // Text rounds for display; 0 mg per 100 kcal is a figure and ranks.
    const CliRun text = Food({"top", "vitamin_c_mg", "--group", "5", "-n", "7"}, false);
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("164;Eggs, cooked, fried [1 egg]"), std::string::npos) << text.out;
    EXPECT_NE(Food({"top", "sodium_mg", "-n", "2"}, false).out.find("mg\n"), std::string::npos);
}

TEST_F(FoodCli, TopRefusesUnknownNutrientsAndOptions)
{
    // The nutrient must be a full key with its unit, so sodium alone fails. A minimum of grams is
    // refused here when --per is absent, though it is accepted with --per 100g.
    const std::vector<std::vector<std::string>> cases = {
        {"top"},
        {"top", "sodium"},
        {"top", "sodium_mg", "iron_mg"},
        {"top", "sodium_mg", "--per", "cup"},
        {"top", "sodium_mg", "--per"},
        {"top", "sodium_mg", "--min-grams", "10"},
        {"top", "sodium_mg", "--per", "100g", "--min-grams", "-1"},
        {"top", "sodium_mg", "--group", "30"},
        {"top", "sodium_mg", "-n", "0"},
        {"top", "sodium_mg", "--sort"},
    };
    for (const auto& args : cases) {
        const CliRun run = Food(args);
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("usage: mealwright-cli food"), std::string::npos) << run.err;
    }
    EXPECT_NE(Food({"top", "sodium"}).err.find("NUTRIENT must be one of fiber_g, sugars_g,"),
              std::string::npos);
}

// The fried egg row is one the table fixes.
TEST_F(FoodCli, ShowsTheFriedEggPer100Grams)
{
    // The serving is 46 g, so 100 g are 2.1739 servings. The source's grams stay at the 46 g of
    // one serving and do not scale with the amount shown.
    EXPECT_EQ(
        Food({"show", "164", "100"}).out,
        R"({"food":164,"text":"164;Eggs, cooked, fried[1 egg","item":"164;Eggs, cooked, fried [1 egg]",)"
        R"("grams":100,"nutrients":{"weight_g":100,"energy_kcal":195,"protein_g":13,"carbohydrate_g":2,"fat_g":15},)"
        R"("servings":2.1739,"pyramid_servings":[0,0,1.0,0,0,0],)"
        R"("protein_percent":26,"carbohydrate_percent":5,"fat_percent":69,)"
        // SR 01128 per 100 g; the serving is one egg of 46 g of it.
        R"("micronutrients":{"fiber_g":0,"sugars_g":0.4,"saturated_fat_g":4.323,"monounsaturated_fat_g":6.182,)"
        R"("polyunsaturated_fat_g":3.251,"cholesterol_mg":401,"sodium_mg":207,"potassium_mg":152,"calcium_mg":62,)"
        R"("iron_mg":1.89,"magnesium_mg":13,"zinc_mg":1.39,"phosphorus_mg":215,"vitamin_a_iu":787,"vitamin_c_mg":0,)"
        R"("vitamin_d_iu":88,"vitamin_e_mg":1.31,"vitamin_k_ug":5.6,"thiamin_mg":0.044,"riboflavin_mg":0.495,)"
        R"("niacin_mg":0.082,"vitamin_b6_mg":0.184,"folate_ug":51,"vitamin_b12_ug":0.97},)"
        R"("usda_sources":[{"ndb":"01128","grams":46.0}]})"
        "\n");
}

TEST_F(FoodCli, ANamedPersonalFileThatCannotBeReadIsAnError)
{
    // The constructor made this file, so it has to go before the named file can be missing.
    std::filesystem::remove(m_userFood);
    std::filesystem::create_directory(m_dir / "folder.txt");
    const std::string folder = (m_dir / "folder.txt").string();
    // The option may stand before or after the command, and the summary command refuses a missing
    // file as well. RunArgs is used because Food would add its own options in a fixed place.
    for (const auto& [args, message] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--userfood", m_userFood, "food", "personal"},
              m_userFood + ": cannot read the personal food file: No such file or directory"},
             {{"food", "show", "961", "--userfood", m_userFood},
              m_userFood + ": cannot read the personal food file: No such file or directory"},
             {{"--userfood", m_userFood, "summary", m_dir.string()},
              m_userFood + ": cannot read the personal food file: No such file or directory"},
         }) {
        // A file the user named must exist, unlike the default one, so the commands stop with
        // status 1 before they print anything.
        const CliRun run = RunArgs(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "mealwright-cli: " + message + "\n");
    }
}

TEST_F(FoodCli, SaysHowManyPersonalFoodsPastTheLastIndexWereIgnored)
{
    std::string text;
    // Indexes 961 to 65535 leave room for 64,575 records. Record R64574 gets 961 + 64574 = 65535,
    // and the two after it have no index left.
    for (int r = 0; r < 64575 + 2; ++r)
        text += "\"R" + std::to_string(r) + "\",10,1,0,0,0\n";
    WriteUserFood(text);
    const CliRun run = Food({"show", "65535"}, false);
    // Too many records are a notice on the error stream and not a failure; the foods that fit can
    // still be used.
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("R64574"), std::string::npos) << run.out;
    EXPECT_EQ(run.err,
              "mealwright-cli: " + m_userFood + ": 2 personal foods past the first 64,575 were ignored\n");

    // Cuts the text just before the first record that did not fit. Exactly 64,575 records remain,
    // the full range, and the notice must be gone.
    WriteUserFood(text.substr(0, text.rfind("\"R64575")));
    EXPECT_EQ(Food({"show", "65535"}, false).err, "");
}

TEST_F(FoodCli, TheProgramReadsTheNamedPersonalFile)
{
    WriteUserFood("\"Goat cheese\",28,75,5,0,6,2\n");
    // Goes through the real program and the shell, so it also covers the way from the process
    // arguments to the command. The quotes keep the path one argument.
    const std::string command = std::string(MW_CLI_BINARY) + " --userfood '" + m_userFood + "' food personal";
    const CliRun run = test_support::RunCommand(command);
    const std::string& output = run.out;
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(output, "961;Goat cheese\n");
}

} // namespace
} // namespace mw::cli
