// Checks on the saturated fat and cholesterol table of the built-in foods: its coverage, rows
// checked by hand against USDA SR24, and the rules every row must keep.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/fooddb/csi.h"
#include "core/fooddb/food_table.h"

namespace mw {
namespace {

TEST(CsiTable, HoldsOneRowPerBuiltinFoodInIndexOrder)
{
    for (int i = 0; i < kBuiltinFoodCount; ++i)
        ASSERT_EQ(CsiSourceAt(static_cast<FoodIndex>(i)).index, i);
}

struct HandChecked
{
    FoodIndex index;
    double saturatedFat; // g per serving
    double cholesterol;  // mg per serving
};

// SR24 per 100 g, times the serving's grams.
constexpr HandChecked kHandChecked[] = {
    {73, 5.2927, 21.2625}, // 01004 blue cheese, 18.669 g and 75 mg; 1 oz = 28.35 g
    {170, 1.563, 186.0},   // 01123 whole raw egg, 3.126 g and 372 mg; 50 g
    {174, 7.2943, 30.53},  // 01001 salted butter, 51.368 g and 215 mg; 1 Tbsp = 14.2 g
    {48, 0.0, 0.0},        // 14400 cola, none of either; 368 g
    {244, 0.0333, 0.0},    // 09011 dried apple, 0.052 g and 0 mg; 10 rings of 6.4 g
    {727, 0.7302, 0.66},   // 22 g of 06118 dry brown gravy (3.319 g, 3 mg) in 261 g with water
    {426, 3.8767, 1.7292}, // 1/9 of a 1096 g cake, 71% 18139 white cake (3.269 g, 2 mg) and
                           // 29% 19230 vanilla frosting (2.974 g, 0 mg)
};

TEST(CsiTable, RowsMatchTheHandCheckedSourceFigures)
{
    for (const HandChecked& expected : kHandChecked) {
        SCOPED_TRACE(expected.index);
        const CsiSource& row = CsiSourceAt(expected.index);
        ASSERT_TRUE(row.saturatedFat && row.cholesterol);
        // The table keeps milligrams of fat and hundredths of a milligram of cholesterol.
        EXPECT_NEAR(*row.saturatedFat, expected.saturatedFat, 0.0005);
        EXPECT_NEAR(*row.cholesterol, expected.cholesterol, 0.005);
    }
}

TEST(CsiTable, OnlyFoodsWithoutASourceFigureLackOne)
{
    // 406, 407: carrot cake, from no SR food; 14: instant grits and 550: navy beans, whose SR
    // rows give no cholesterol; 519: cooked quinoa and 860: freeze-dried parsley, no saturated fat.
    const std::set<FoodIndex> lacking = {14, 406, 407, 519, 550, 860};
    for (int i = 0; i < kBuiltinFoodCount; ++i) {
        const auto index = static_cast<FoodIndex>(i);
        const CsiSource& row = CsiSourceAt(index);
        SCOPED_TRACE(i);
        EXPECT_EQ(!row.saturatedFat || !row.cholesterol, lacking.contains(index));
        EXPECT_EQ(ServingCsi(index).has_value(), !lacking.contains(index));
    }
    EXPECT_FALSE(CsiSourceAt(406).saturatedFat || CsiSourceAt(406).cholesterol);
    EXPECT_TRUE(CsiSourceAt(14).saturatedFat);
    EXPECT_TRUE(CsiSourceAt(519).cholesterol);
}

TEST(CsiTable, FiguresAreNeverNegativeAndSaturatedFatStaysWithinTotalFat)
{
    for (int i = 0; i < kBuiltinFoodCount; ++i) {
        const auto index = static_cast<FoodIndex>(i);
        const CsiSource& row = CsiSourceAt(index);
        SCOPED_TRACE(i);
        if (row.saturatedFat) {
            EXPECT_TRUE(std::isfinite(*row.saturatedFat));
            EXPECT_GE(*row.saturatedFat, 0.0);
            // The food table's fat is whole grams of the same serving; a serving weighed wrongly
            // would break this.
            EXPECT_LT(*row.saturatedFat, BuiltinFoodAt(index).nutrients.fat + 1.0);
        }
        if (row.cholesterol) {
            EXPECT_TRUE(std::isfinite(*row.cholesterol));
            EXPECT_GE(*row.cholesterol, 0.0);
        }
    }
}

} // namespace
} // namespace mw
