/*
 * Checks the commands that change the personal food file: add, edit, retire, recipe and import.
 * Tests run a command on a file in a throwaway folder and then compare the output and often the
 * exact bytes of the file, since edits must leave other records and line ends as they were. A
 * food's index is 961 plus its position in the file, so records are appended or changed in place
 * and not removed. Later commands in a test build on the file the earlier ones left, so their
 * order matters.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/cli.h"
#include "../cli_run.h"

namespace mw::cli {
namespace {

using test_support::CliRun;

// Only the folder is made here. The personal food file is missing until a test or the add command
// writes it, which lets the tests tell who may create it.
class FoodEditCli : public ::testing::Test
{
protected:
    FoodEditCli()
    {
        std::random_device random;
        m_dir = std::filesystem::temp_directory_path() /
                ("mw-cli-foodedit-" + std::to_string(random()) + "-" + std::to_string(random()));
        std::filesystem::create_directories(m_dir);
        m_userFood = (m_dir / "userfood.txt").string();
    }
    ~FoodEditCli() override
    {
        // Cleanup must not throw from a destructor, so errors go to a code that is then dropped.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    void WriteFile(const std::string& path, const std::string& text) const
    {
        // Binary mode matters because tests compare \r\n line ends afterwards.
        std::ofstream(path, std::ios::binary) << text;
    }
    // Returns the file's exact bytes. A missing file gives an empty string, so use exists where
    // that difference counts.
    [[nodiscard]] std::string UserFood() const
    {
        std::ifstream in(m_userFood, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    // Each call hands the file's name to RunCli anew, so what one call wrote has to come back from
    // disk in the next. The command word is part of args, and text is the default output.
    CliRun Run(std::vector<std::string> args, bool json = false) const
    {
        std::vector<std::string> all = {"--userfood", m_userFood};
        if (json)
            all.push_back("--json");
        all.insert(all.end(), args.begin(), args.end());
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunCli(all, out, err);
        return {status, out.str(), err.str()};
    }

    std::filesystem::path m_dir;
    std::string m_userFood;
};

TEST_F(FoodEditCli, AddMakesTheFileAndTheFoodIsFoundAtOnce)
{
    const CliRun first = Run({"food", "add", "Protein shake", "300", "200", "30", "10", "3", "5"});
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "961\n");
    // Without the optional last operand the group is null in JSON, and the record is written with
    // five numbers instead of six.
    const CliRun second = Run({"food", "add", "Kefir", "200", "130", "7", "9", "7"}, true);
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.out, "{\"index\":962,\"name\":\"Kefir\",\"grams\":200,\"kcal\":130,\"protein\":7,"
                          "\"carbohydrate\":9,\"fat\":7,\"group\":null}\n");
    EXPECT_EQ(UserFood(), "\"Protein shake\",300,200,30,10,3,5\n\"Kefir\",200,130,7,9,7\n");
    EXPECT_EQ(Run({"food", "search", "kefir"}).out, "962;Kefir\n");
}

TEST_F(FoodEditCli, EditAndRetireKeepTheIndexes)
{
    // The first line ends in \r\n and the last has no line end at all. Both must survive the
    // changes below, as the comparison of the file shows.
    WriteFile(m_userFood, "\"Protein shake\",300,200,30,10,3,5\r\n\"Kefir\",200,130,7,9,7");
    // Retiring puts a mark in front of the name and leaves the record in its place. Removing the
    // line would turn Kefir from 962 into 961 and change what days that refer to it show.
    EXPECT_EQ(Run({"food", "retire", "961"}).out, "961\n");
    const CliRun edit = Run({"food", "edit", "962", "Kefir", "200", "120", "7", "9", "6", "4"}, true);
    EXPECT_EQ(edit.status, 0) << edit.err;
    EXPECT_EQ(edit.out, "{\"index\":962,\"name\":\"Kefir\",\"grams\":200,\"kcal\":120,\"protein\":7,"
                        "\"carbohydrate\":9,\"fat\":6,\"group\":4}\n");
    EXPECT_EQ(UserFood(), "\"(retired) Protein shake\",300,200,30,10,3,5\r\n\"Kefir\",200,120,7,9,6,4");
    // Days still show the retired food; lists no longer offer it.
    EXPECT_EQ(Run({"food", "show", "961"}).out.substr(0, 28), "961;(retired) Protein shake\n");
    EXPECT_EQ(Run({"food", "personal"}).out, "962;Kefir\n");
}

TEST_F(FoodEditCli, RefusesWhatItCannotWriteWithTheExitCodes)
{
    // One line of 154 characters is too long for a single record and is read as two: 961 and its
    // continuation 962. So 962 exists but cannot be edited, and 963 is the first index without a
    // food.
    const std::string longLine = "\"" + std::string(150, 'L') + "\",1\n";
    WriteFile(m_userFood, longLine);
    // Status 1 is for requests the file's content rules out, status 2 for operands that are wrong
    // in themselves. 960 is a built-in food and so no valid index here, and 32768 is one more than
    // a signed 16-bit number holds.
    const struct
    {
        std::vector<std::string> args;
        int status;
        const char* err;
    } cases[] = {
        {{"food", "edit", "962", "K", "1", "2", "3", "4", "5"},
         1,
         "is the continuation of an over-long line and cannot be edited"},
        {{"food", "retire", "963"}, 1, "Personal food 963 does not exist."},
        {{"food", "retire", "960"}, 2, "INDEX"},
        {{"food", "add", "Say \"cheese\"", "1", "2", "3", "4", "5"}, 2, "a name cannot hold a double quote"},
        {{"food", "add", std::string(110, 'n'), "1", "2", "3", "4", "5"}, 2, "bytes too long"},
        {{"food", "add", "K", "1", "2", "3", "4", "32768"}, 2, "FAT"},
        {{"food", "add", "K", "1", "2", "3", "4", "5", "7"}, 2, "GROUP"},
        {{"food", "add", "K", "1", "2"}, 2, "food add takes"},
    };
    for (const auto& c : cases) {
        const CliRun run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << c.args[1] << ": " << run.err;
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    // After all the refusals the file must hold the same bytes as before.
    EXPECT_EQ(UserFood(), longLine);
    // Only add makes a file that is not there.
    std::filesystem::remove(m_userFood);
    EXPECT_EQ(Run({"food", "retire", "961"}).status, 1);
    EXPECT_EQ(Run({"food", "import", (m_dir / "none.csv").string()}).status, 1);
    EXPECT_FALSE(std::filesystem::exists(m_userFood));
}

TEST_F(FoodEditCli, RecipeOfAMealHasTheSumsOfItsIngredients)
{
    const std::string day = (m_dir / "day.mwr").string();
    WriteFile(m_userFood, "\"Oats\",40,150,5,27,3,6\n");
    // Fills meal 2 of a new day file with three built-in foods, 110 g together. An add that fails
    // stops the test, since the comparison below would mean nothing.
    for (const auto& [food, grams] : {std::pair{"626", "70"}, {"75", "30"}, {"174", "10"}})
        ASSERT_EQ(Run({"day", "add", day, "2", food, grams}).status, 0);
    const CliRun totals = Run({"day", "totals", day}, true);
    const CliRun recipe = Run({"food", "recipe", "Ham and cheese", day, "2"});
    ASSERT_EQ(recipe.status, 0) << recipe.err;
    EXPECT_EQ(recipe.out, "962\n");
    const CliRun show = Run({"food", "show", "962"}, true);
    // One serving of the recipe is the meal: its totals are the day's (the only meal).
    const auto nutrients = [](const std::string& json, const char* key) {
        const std::size_t at = json.find(key);
        if (at == std::string::npos)
            return json;
        const std::size_t start = at + std::strlen(key);
        return json.substr(start, json.find('}', start) + 1 - start);
    };
    EXPECT_EQ(nutrients(show.out, "\"nutrients\":"), nutrients(totals.out, "\"totals\":"))
        << show.out << totals.out;

    // The last two operands are the number of servings and the finished weight: 90 g in 2 servings
    // make 45 g each, whatever the ingredients weighed.
    const CliRun halves = Run({"food", "recipe", "Half", day, "2", "2", "90"}, true);
    EXPECT_EQ(halves.status, 0) << halves.err;
    EXPECT_NE(halves.out.find("\"index\":963,\"name\":\"Half\",\"grams\":45,"), std::string::npos)
        << halves.out;
    // A meal without foods gives no recipe.
    EXPECT_EQ(Run({"food", "recipe", "Empty", day, "0"}).status, 1);
}

TEST_F(FoodEditCli, ImportWritesNothingWhenARowIsBadUnlessPartial)
{
    WriteFile(m_userFood, "\"Oats\",40,150,5,27,3,6\n");
    const std::string csv = (m_dir / "foods.csv").string();
    WriteFile(csv, "name,grams,kcal,protein,carbohydrate,fat,group\nKefir,200,130,7,9,7,4\n"
                   "\"Bad \"\"quote\"\"\",1,1,1,1,1,\nSkyr,150,90,16,6,0,\n");
    // The good row before the bad one is not written either: without --partial it is the whole
    // file or nothing.
    const CliRun refused = Run({"food", "import", csv});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "mealwright-cli: " + csv + ": line 3: a name cannot hold a double quote\n");
    EXPECT_EQ(UserFood(), "\"Oats\",40,150,5,27,3,6\n");

    // The good rows go in and get 962 and 963, but the status stays 1 so that a script notices the
    // row left out. An empty group column gives a record without a group.
    const CliRun partial = Run({"food", "import", csv, "--partial"}, true);
    EXPECT_EQ(partial.status, 1);
    EXPECT_EQ(partial.err, refused.err);
    EXPECT_EQ(partial.out.substr(0, 29), "{\"added\":[{\"index\":962,\"name\"");
    EXPECT_NE(
        partial.out.find("],\"problems\":[{\"line\":3,\"reason\":\"a name cannot hold a double quote\"}]}"),
        std::string::npos);
    EXPECT_EQ(UserFood(), "\"Oats\",40,150,5,27,3,6\n\"Kefir\",200,130,7,9,7,4\n\"Skyr\",150,90,16,6,0\n");

    // The group column may be missing from the header altogether. The next free index is 964,
    // after the two rows of the partial import.
    WriteFile(csv, "name,grams,kcal,protein,carbohydrate,fat\nMilk,250,160,8,12,9\n");
    const CliRun clean = Run({"food", "import", csv});
    EXPECT_EQ(clean.status, 0) << clean.err;
    EXPECT_EQ(clean.out, "964\n");
}

} // namespace
} // namespace mw::cli
