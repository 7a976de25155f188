/*
 * Feeds whole CSV texts to ParseFoodCsv and compares the foods and problems it returns. A bad row
 * costs only itself, with its line and reason recorded while later rows are still read, but a bad
 * header stops the reading before the first row. Problems are compared as the texts CsvProblemText
 * makes of them.
 */
#include "core/fooddb/food_csv.h"

#include <string>

#include <gtest/gtest.h>

namespace mw {
namespace {

std::vector<std::string> ProblemTexts(const FoodCsv& csv)
{
    std::vector<std::string> texts;
    for (const CsvProblem& problem : csv.problems)
        texts.push_back(CsvProblemText(problem));
    return texts;
}

TEST(FoodCsvTest, ReadsQuotedFieldsAnyColumnOrderAndLineEnd)
{
    // Opens with a UTF-8 byte order mark, which must not become part of the first column name. The
    // column "note" is unknown and ignored, and without a group column the group stays empty.
    const std::string text = "\xEF\xBB\xBF"
                             "Fat,KCAL,name,grams,protein,carbohydrate,note\r\n"
                             "7,130,\"Kefir, plain\",200,7,9,\"said \"\"fine\"\"\r\non two lines\"\r\n"
                             "\r\n"
                             "1,2,Caf\xC3\xA9,3,4,5,\n";
    const FoodCsv csv = ParseFoodCsv(text);
    // The message is only evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(csv.problems.empty()) << ProblemTexts(csv).front();
    ASSERT_EQ(csv.foods.size(), 2u);
    EXPECT_EQ(csv.foods[0].line, 2u);
    EXPECT_EQ(csv.foods[0].food, (PersonalFoodFields{"Kefir, plain", 200, 130, 7, 9, 7, std::nullopt}));
    // The quoted line break counts as a line.
    EXPECT_EQ(csv.foods[1].line, 5u);
    EXPECT_EQ(csv.foods[1].food, (PersonalFoodFields{"Caf\xC3\xA9", 3, 2, 4, 5, 1, std::nullopt}));
}

TEST(FoodCsvTest, ListsEveryBadRowWithItsLineAndReason)
{
    const std::string text = "name,grams,kcal,protein,carbohydrate,fat,group\n"
                             "Good,100,1,2,3,4,5\n"
                             "Short,100,1\n"
                             "Big,32768,1,2,3,4,5\n"
                             "Negative,100,-1,2,3,4,\n"
                             "Decimal,100,1.5,2,3,4,\n"
                             "Group,100,1,2,3,4,7\n"
                             ",100,1,2,3,4,\n"
                             "\"Quote \"\" in\",100,1,2,3,4,\n"
                             "\"Line\nbreak\",100,1,2,3,4,\n"
                             "Caf\xE9,100,1,2,3,4,\n"
                             "End\x1A,100,1,2,3,4,\n" +
                             std::string(110, 'n') +
                             ",100,1,2,3,4,\n"
                             "Also good,0,0,0,0,0,\n"
                             "\"Open,100,1,2,3,4,\n";
    const FoodCsv csv = ParseFoodCsv(text);
    ASSERT_EQ(csv.foods.size(), 2u);
    EXPECT_EQ(csv.foods[0].food.name, "Good");
    EXPECT_EQ(csv.foods[1].food.name, "Also good");
    EXPECT_EQ(csv.foods[1].line, 15u);
    const std::vector<std::string> expected = {
        "line 3: the row has 3 fields, the header 7",
        "line 4: grams: a whole number from 0 to 32,767 is needed",
        "line 5: kcal: a whole number from 0 to 32,767 is needed",
        "line 6: kcal: a whole number from 0 to 32,767 is needed",
        "line 7: group: the group is 1 - 6, or empty for none",
        "line 8: a name is needed",
        "line 9: a name cannot hold a double quote",
        "line 10: a name cannot hold a line break, a tab or another control character",
        "line 12: the name is not valid UTF-8",
        "line 13: a name cannot hold a line break, a tab or another control character",
        "line 14: the name is 7 bytes too long (a record holds 117 bytes)",
        "line 16: a quoted field is not closed",
    };
    EXPECT_EQ(ProblemTexts(csv), expected);
}

TEST(FoodCsvTest, AHeaderWithoutAColumnReadsNoRow)
{
    // Column names match in any case, so "Name" repeats "name". Blank lines before the header are
    // skipped but counted, and of several absent columns only the first is reported: protein, not
    // carbohydrate or fat.
    const struct
    {
        const char* text;
        const char* problem;
    } cases[] = {
        {"", "line 1: the file has no header naming its columns"},
        {"name,grams,kcal,protein,carbohydrate\nA,1,2,3,4\n",
         "line 1: the header does not name the column fat"},
        {"name,grams,kcal,protein,carbohydrate,fat,Name\n", "line 1: the header names the column name twice"},
        {"\"name,grams\n", "line 1: a quoted field is not closed"},
        {"\n\nname,grams,kcal\n", "line 3: the header does not name the column protein"},
    };
    for (const auto& c : cases) {
        const FoodCsv csv = ParseFoodCsv(c.text);
        EXPECT_TRUE(csv.foods.empty()) << c.text;
        EXPECT_EQ(ProblemTexts(csv), std::vector<std::string>{c.problem}) << c.text;
    }
}

} // namespace
} // namespace mw
