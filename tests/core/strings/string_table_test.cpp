#include "core/strings/string_table.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "core/fooddb/food_table.h" // group names are numbered from the food group table

namespace mw {
namespace {

TEST(StringTable, RunEndsAndPunctuatedTextsByNumber)
{
    // The first and last entries of the table, the ends of each run, and texts whose blanks or
    // punctuation matter to the code that joins them.
    const std::pair<int, std::string_view> cases[] = {
        {18, "Unavailable"},
        {22, "%lu KB Free"},
        {400, "Mealwright"},
        {500, "Aerobic dance, intense"},
        {700, "BREAKFAST"},
        {705, "SNACK - Evening"},
        {706, "BREAKFAST CEREALS"},
        {735, "MISCELLANEOUS ITEMS"},
        {774, "% RDA"},
        {799, "*.mwr"},
        {804, "Total Fat"},
        {850, "Weight"},
        {864, "Fat"},
        {901, "kcalorie"},
        {941, "kcal"},
        {985, "6 - Bread, Cereal and Pasta"},
        {991, "6 - 11 servings"},
        {20010, "Enter text to be searched"},
        {20045, "9999;Name missing from database!"},
        {20050, "1 unit "},
        {20052, " units"},
        {20068, "Please select your favorite exercise from Caloric Expenditure Dialog."},
        {20074, "LOW"},
        {20079, "VERY HIGH"},
        {20080, "Very Low (0.5 times average)"},
        {20085, "Very High (3 times average)"},
        {20091, "Fat Warning Percent"},
        {32782, "Set warning flag when fat calories exceeds threshold"},
        {32936, "Find food lowest in a nutrient"},
        {32942, "Perform USDA Food Pyramid analysis"},
        {57344, "Mealwright"},
        {57345, "For Help, press F1"},
        {57607, "Print the active document"},
        {57668, "Context sensitive help: Display help for clicked on buttons, menus and windows"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(LoadString(number), text) << number;
}

TEST(StringTable, NumberedRunsAreComplete)
{
    // Code reaches these texts as base + index, so a gap in a run is a missing name.
    const std::pair<int, int> runs[] = {
        {kStrActivityNameBase, 130}, {kStrMealNameBase, 6},      {kFoodGroupNameBase, kFoodGroupCount},
        {kStrColumnHeadingBase, 6},  {kStrNutrientNameBase, 5},  {kStrNutrientName2Base, 5},
        {kStrNutrientShortBase, 5},  {kStrUnitWordBase, 5},      {kStrUnitAbbrevBase, 5},
        {kStrPyramidGroupBase, 6},   {kStrPyramidAdviceBase, 6}, {20074, 12},
    };
    for (const auto& [base, count] : runs)
        for (int n = base; n < base + count; ++n)
            EXPECT_FALSE(LoadString(n).empty()) << n;
    EXPECT_EQ(LoadString(kStrActivityNameBase + 129), "Writing, sitting");
}

TEST(StringTable, MissingNumberIsEmpty)
{
    for (int n : {-1, 0, 17, 23, 499, 630, 736, 1961, 20000, 20086, 20094, 57346, 70000}) {
        EXPECT_TRUE(LoadString(n).empty()) << n;
    }
}

} // namespace
} // namespace mw
