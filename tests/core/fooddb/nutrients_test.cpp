#include "core/fooddb/nutrients.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

TEST(CNutrients, StartsAtZeroAndSetAllWidensTheSign)
{
    CNutrients n;
    EXPECT_EQ(n, CNutrients(0, 0, 0, 0, 0));
    n.SetAll(-3);
    EXPECT_EQ(n, CNutrients(-3, -3, -3, -3, -3));
}

TEST(CNutrients, AddAndSubtractIgnoreNegativeAmountsOfTheOtherSide)
{
    CNutrients total(10, 100, 5, 20, 3);
    total.Add(CNutrients(5, -50, 1, -1, 2));
    EXPECT_EQ(total, CNutrients(15, 100, 6, 20, 5));

    total.Subtract(CNutrients(20, -7, 10, 0, 1));
    EXPECT_EQ(total, CNutrients(-5, 100, -4, 20, 4)); // the result itself may go negative
}

TEST(CNutrients, DivideTruncatesTowardZero)
{
    const CNutrients sum(7, -7, 2020, 9, 1);
    EXPECT_EQ(sum.Divide(2), CNutrients(3, -3, 1010, 4, 0));
}

struct ShareCase
{
    CNutrients n;
    int fat, protein, carb;
};

class EnergyShares : public ::testing::TestWithParam<ShareCase>
{
};

TEST_P(EnergyShares, Compute)
{
    const ShareCase& c = GetParam();
    EXPECT_EQ(c.n.FatPercent(), c.fat);
    EXPECT_EQ(c.n.ProteinPercent(), c.protein);
    EXPECT_EQ(c.n.CarbPercent(), c.carb);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EnergyShares,
    ::testing::Values(ShareCase{{0, 0, 0, 0, 5}, 100, 0, 0},     // fat alone
                      ShareCase{{5, 0, 1, 0, 5}, 99, 1, 0},      // energy 0
                      ShareCase{{28, 100, 0, 10, 20}, 99, 0, 1}, // 180 % capped
                      ShareCase{{28, 110, 4, 20, 2}, 16, 14, 70}, ShareCase{{28, 110, 4, 0, 0}, 0, 100, 0},
                      ShareCase{{0, 0, 0, 0, 0}, 0, 0, 0},
                      ShareCase{{1, 50, 5, -5, 1}, 18, 0, 82})); // cancelling sum never divides by 0

TEST(CNutrients, FatLevelIsStrictlyAbove)
{
    const CNutrients n(28, 110, 4, 20, 2); // 16 %
    EXPECT_TRUE(n.IsAboveFatLevel(15));
    EXPECT_FALSE(n.IsAboveFatLevel(16));
}

TEST(CPyramidServings, AddIgnoresNegativeCounts)
{
    CPyramidServings a;
    a.SetAll(1);
    CPyramidServings b;
    b[0] = 0.5f;
    b[1] = -2.0f;
    a.Add(b);
    EXPECT_FLOAT_EQ(a[0], 1.5f);
    EXPECT_FLOAT_EQ(a[1], 1.0f);
    EXPECT_FLOAT_EQ(a[5], 1.0f);
}

} // namespace
} // namespace mw
