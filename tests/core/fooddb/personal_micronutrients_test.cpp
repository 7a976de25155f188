// The side file of personal food nutrients: its form, what a read keeps and reports, and the
// lookups of personal foods through it.
#include "core/fooddb/personal_micronutrients.h"

#include <gtest/gtest.h>

#include <string>

#include "../../support/special_files.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"
#include "user_food_fixture.h"

namespace mw {
namespace {

using enum Micronutrient;

// Two leading fields and 24 nutrients make 26 fields, so a full row has 25 commas. The bad headers
// tried further down show that a changed or shortened first line makes the whole text be ignored.
const std::string kHeader =
    "record,name,fiber_g,sugars_g,saturated_fat_g,monounsaturated_fat_g,polyunsaturated_fat_g,cholesterol_mg,"
    "sodium_mg,potassium_mg,calcium_mg,iron_mg,magnesium_mg,zinc_mg,phosphorus_mg,vitamin_a_iu,vitamin_c_mg,"
    "vitamin_d_iu,vitamin_e_mg,vitamin_k_ug,thiamin_mg,riboflavin_mg,niacin_mg,vitamin_b6_mg,folate_ug,"
    "vitamin_b12_ug\r\n";

// A row with fibre and sodium and nothing else.
std::string Row(const std::string& record, const std::string& name, const std::string& fibre,
                const std::string& sodium)
{
    // Sodium is the seventh nutrient, so six commas lead from fibre to it and 17 more leave the
    // later columns empty: 1 + 1 + 6 + 17 = 25. A new column in the header needs one more comma
    // here.
    return record + "," + name + "," + fibre + ",,,,,," + sodium + std::string(17, ',') + "\r\n";
}

// Gives the parser the present name of a record, against which each row's own name is checked.
// Record 1 has a comma and quotes in its name to exercise the quoting, and nullopt means there is
// no such record.
std::optional<std::string> Names(std::uint16_t record)
{
    switch (record) {
    case 0:
        return "Stew";
    case 1:
        return "Pie, \"home\" style";
    default:
        return std::nullopt;
    }
}

TEST(PersonalNutrientsFile, IsBesideThePersonalFoodFileWithItsStem)
{
    EXPECT_EQ(PersonalNutrientsPath("/home/ann/userfood.txt"), "/home/ann/userfood.nutrients.csv");
    // The extension is replaced whatever its case.
    EXPECT_EQ(PersonalNutrientsPath("foods.TXT"), "foods.nutrients.csv");
}

TEST(PersonalNutrientsFile, WritesWhatItReadsBack)
{
    PersonalNutrientRow stew{0, "Stew", {}};
    stew.values[Column(Fiber)] = 4.5;
    stew.values[Column(Sodium)] = 0.0;
    PersonalNutrientRow pie{1, "Pie, \"home\" style", {}};
    // Compared for exact equality after the round trip, so the text must carry enough digits to
    // give back the same double.
    pie.values[Column(VitaminB12)] = 0.00012;
    const PersonalNutrientRow rows[] = {stew, pie};
    const std::string text = FormatPersonalNutrients(rows);
    EXPECT_TRUE(text.starts_with(kHeader));
    EXPECT_NE(text.find("\r\n1,\"Pie, \"\"home\"\" style\","), std::string::npos) << text;

    const PersonalNutrients read = ParsePersonalNutrients(text, Names, "f.csv");
    EXPECT_EQ(read.report, "");
    ASSERT_EQ(read.byRecord.size(), 2u);
    EXPECT_EQ(read.byRecord.at(0)[Column(Fiber)], 4.5);
    // A known 0 stays a figure; an empty field stays no data.
    EXPECT_EQ(read.byRecord.at(0)[Column(Sodium)], 0.0);
    EXPECT_FALSE(read.byRecord.at(0)[Column(Iron)]);
    EXPECT_EQ(read.byRecord.at(1)[Column(VitaminB12)], 0.00012);
}

TEST(PersonalNutrientsFile, LeavesOutRowsThatNoLongerMatchAndSaysSoOnce)
{
    // Cake is not record 1's name and record 5 does not exist, which makes the two mismatches. The
    // four unreadable rows are the fibre x, the record -1, the fibre -3 and the row of three
    // fields. The blank line counts as neither.
    const std::string text = kHeader + Row("0", "Stew", "1", "2") + Row("1", "Cake", "1", "2") +
                             Row("5", "Stew", "1", "2") + Row("0", "Stew", "x", "2") +
                             Row("-1", "Stew", "1", "") + Row("0", "Stew", "-3", "") + "\r\n" +
                             "0,Stew,1\r\n";
    const PersonalNutrients read = ParsePersonalNutrients(text, Names, "f.csv");
    EXPECT_EQ(read.byRecord.size(), 1u);
    EXPECT_EQ(read.mismatched, 2u);
    EXPECT_EQ(read.unreadable, 4u);
    EXPECT_EQ(read.report, "f.csv: 2 rows name foods that are no longer their records and 4 rows cannot be "
                           "read; they were ignored");

    // The last of these opens a quote that is never closed, and the empty one leaves the data row
    // in the header's place. Good rows after a bad header are not used.
    for (const std::string& bad :
         {std::string(), std::string("record,name\r\n"), "x" + kHeader, std::string("\"record,name")}) {
        const PersonalNutrients none =
            ParsePersonalNutrients(bad + Row("0", "Stew", "1", "2"), Names, "f.csv");
        EXPECT_TRUE(none.byRecord.empty()) << bad;
        EXPECT_EQ(none.report, "f.csv: not a file of personal food nutrients; it was ignored");
    }
}

using PersonalNutrientsRead = testing::UserFoodFolder;

TEST_F(PersonalNutrientsRead, AMissingFileIsSilentAndAPipeIsNeverOpened)
{
    const PersonalNutrients missing = ReadPersonalNutrients(Dir() / "none.nutrients.csv", Names);
    EXPECT_TRUE(missing.byRecord.empty());
    EXPECT_EQ(missing.report, "");

    // Opening a pipe that has no writer blocks, so a reader that opened it would hang here instead
    // of failing.
    ASSERT_TRUE(mw::test_support::MakeFifo(Dir() / "pipe.csv"));
    const PersonalNutrients pipe = ReadPersonalNutrients(Dir() / "pipe.csv", Names);
    EXPECT_TRUE(pipe.byRecord.empty());
    EXPECT_NE(pipe.report.find("cannot read the personal food nutrients"), std::string::npos) << pipe.report;
}

TEST_F(PersonalNutrientsRead, GivePersonalFoodsTheirMicronutrientsPerEntry)
{
    // Declared before the scope that points to it, so that it outlives the scope.
    const CUserFoodFile file(Write("\"Stew\",300,600,30,75,20\n"));
    const PersonalFoodSourceScope source(&file);
    PersonalNutrientRow stew{0, "Stew", {}};
    stew.values[Column(Sodium)] = 900.0;
    const PersonalNutrientRow rows[] = {stew};
    const auto path = PersonalNutrientsPath(Dir() / "userfood.txt");
    ASSERT_FALSE(WritePersonalNutrients(path, rows).has_value());

    EXPECT_FALSE(GetFoodMicronutrients(961, 0)[Column(Sodium)]);
    const PersonalNutrients read = ReadPersonalNutrients(path, Names);
    ASSERT_EQ(read.report, "");
    {
        const PersonalNutrientsScope scope(&read);
        EXPECT_EQ(GetFoodMicronutrients(961, 0)[Column(Sodium)], 900.0);
        // The stored figure is for the whole entry of 300, the first number after the name: 900 *
        // 100 / 300 = 300. An amount of 0 gives the entry's figure unscaled.
        EXPECT_EQ(GetFoodMicronutrients(961, 100)[Column(Sodium)], 300.0);
        EXPECT_FALSE(GetFoodMicronutrients(961, 100)[Column(Iron)]);
        EXPECT_FALSE(GetFoodMicronutrients(962, 100)[Column(Sodium)]);
    }
    // The end of the scope takes the figures away again; the lookup itself keeps none of them.
    EXPECT_FALSE(GetFoodMicronutrients(961, 0)[Column(Sodium)]);
}

} // namespace
} // namespace mw
