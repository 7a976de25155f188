/*
 * Checks the whole-number arithmetic on a food's weight, energy, protein, carbohydrate and fat,
 * and the sums of food pyramid servings. Adding and subtracting skip negative amounts of the other
 * side and hold at the 32-bit limits. The energy shares build on each other: fat is taken from the
 * energy, protein gets its part of what is left, and carbohydrate gets the rest. Tables of
 * hand-worked cases cover the limits, and a sweep over many mixes checks that the shares stay
 * consistent.
 */
#include "core/fooddb/nutrients.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace mw {
namespace {

// The -3 must arrive as -3 in all five fields, not as a large positive number.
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
    // The rule works field by field: -50 and -1 are skipped and leave 100 and 20 as they were,
    // while the other three fields are added.
    total.Add(CNutrients(5, -50, 1, -1, 2));
    EXPECT_EQ(total, CNutrients(15, 100, 6, 20, 5));

    total.Subtract(CNutrients(20, -7, 10, 0, 1));
    EXPECT_EQ(total, CNutrients(-5, 100, -4, 20, 4)); // the result itself may go negative
}

// The limits at which sums are held. Wrapping past them would turn a huge total into a negative
// one.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

struct SumCase
{
    // Becomes part of the test's name, so it may hold letters, digits and underscores but no
    // blanks.
    std::string name;
    CNutrients start, other;
    // Picks Subtract when true and Add otherwise.
    bool subtract;
    CNutrients expected;
};

class HeldSums : public ::testing::TestWithParam<SumCase>
{
};

// Runs one operation and compares all five fields at once, so each case can test several limits
// side by side.
TEST_P(HeldSums, HoldAtTheLimitInsteadOfWrapping)
{
    const SumCase& c = GetParam();
    CNutrients n = c.start;
    if (c.subtract)
        n.Subtract(c.other);
    else
        n.Add(c.other);
    EXPECT_EQ(n, c.expected);
}

// Fields given as five numbers are weight, energy, protein, carbohydrate and fat. A sum is cut
// only when it really passes a limit: kMin + kMax is -1 and stays so, while kMax - 1 + 2 is held
// at kMax. A held total keeps no record of the excess, so taking kMax from it leaves 0.
INSTANTIATE_TEST_SUITE_P(Limits, HeldSums,
                         ::testing::Values(SumCase{"AddStopsAtTheLargestValue",
                                                   {kMax - 1, kMax, 1, 0, kMax - 5},
                                                   {2, 1, kMax, kMax, 5},
                                                   false,
                                                   {kMax, kMax, kMax, kMax, kMax}},
                                           SumCase{"AddToANegativeTotalStillCounts",
                                                   {kMin, -5, 0, 0, 0},
                                                   {kMax, kMax, 0, 0, 0},
                                                   false,
                                                   {-1, kMax - 5, 0, 0, 0}},
                                           SumCase{"SubtractStopsAtTheSmallestValue",
                                                   {kMin + 1, -kMax, 0, 0, 5},
                                                   {2, kMax, kMax, 1, 5},
                                                   true,
                                                   {kMin, kMin, -kMax, -1, 0}},
                                           SumCase{"SubtractFromAHeldTotalLeavesRoom",
                                                   {kMax, kMax, 0, 0, 0},
                                                   {kMax, 1, 0, 0, 0},
                                                   true,
                                                   {0, kMax - 1, 0, 0, 0}}),
                         [](const auto& param) { return param.param.name; });

// The fraction is dropped on both sides of zero: 7 / 2 gives 3 and -7 / 2 gives -3, not -4.
TEST(CNutrients, DivideTruncatesTowardZero)
{
    const CNutrients sum(7, -7, 2020, 9, 1);
    EXPECT_EQ(sum.Divide(2), CNutrients(3, -3, 1010, 4, 0));
}

struct ShareCase
{
    std::string name;
    CNutrients n;
    // Expected whole percentages of the energy.
    int fat, protein, carb;
};

class EnergyShares : public ::testing::TestWithParam<ShareCase>
{
};

// The mixed food has 2 g of fat and 110 kcal: 2 * 900 / 110 gives 16. Protein takes 4 of the 24 g
// of protein and carbohydrate from the remaining 84, which is 14, and carbohydrate gets the last
// 70.
TEST_P(EnergyShares, Compute)
{
    const ShareCase& c = GetParam();
    EXPECT_EQ(c.n.FatPercent(), c.fat);
    EXPECT_EQ(c.n.ProteinPercent(), c.protein);
    EXPECT_EQ(c.n.CarbPercent(), c.carb);
}

// One entry of 65,535 g of a food with 32,767 of everything in each gram.
constexpr std::int32_t kHeavyEntry = 32767 * 65535;

// With protein or carbohydrate present, fat is capped at 99, as in the case where 20 * 900 / 100
// would be 180. The large cases need wider intermediate results: 10,000,000 * 900 does not fit in
// 32 bits. In the last one protein's share is just under 50 and is cut to 49, so carbohydrate
// shows 51.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnergyShares,
    ::testing::Values(
        ShareCase{"FatAlone", {0, 0, 0, 0, 5}, 100, 0, 0}, ShareCase{"NoEnergy", {5, 0, 1, 0, 5}, 99, 1, 0},
        ShareCase{"FatAboveAllTheEnergyIsCapped", {28, 100, 0, 10, 20}, 99, 0, 1},
        ShareCase{"MixedFood", {28, 110, 4, 20, 2}, 16, 14, 70},
        ShareCase{"ProteinAlone", {28, 110, 4, 0, 0}, 0, 100, 0},
        ShareCase{"Nothing", {0, 0, 0, 0, 0}, 0, 0, 0},
        ShareCase{"CancellingSumNeverDividesByZero", {1, 50, 5, -5, 1}, 18, 0, 82},
        ShareCase{"OneHeavyEntry", {65535, kHeavyEntry, kHeavyEntry, kHeavyEntry, kHeavyEntry}, 99, 0, 1},
        ShareCase{"FatTimesNineHundredBeyond32Bits",
                  {1, 200'000'000, 50'000'000, 150'000'000, 10'000'000},
                  45,
                  13,
                  42},
        ShareCase{"ProteinTimesShareBeyond32Bits",
                  {1, 90'000'000, 100'000'000, 100'000'000, 2'000'000},
                  20,
                  40,
                  40},
        ShareCase{"HeldTotals", {kMax, kMax, kMax, kMax, kMax}, 99, 0, 1},
        ShareCase{"ProteinAndCarbohydrateBeyond32Bits", {1, kMax, kMax - 1, kMax, 0}, 0, 49, 51}),
    [](const auto& param) { return param.param.name; });

// Over every mix of small, heavy and held amounts the shares stay percentages that add up.
TEST(CNutrients, SharesOfLargeAmountsStayPercentages)
{
    // The fifth amount is 900 * 65535, and the last two lie close to or at the 32-bit limit.
    const std::initializer_list<std::int32_t> amounts = {0, 1, 32767, 65535, 58'981'500, kHeavyEntry, kMax};
    for (const std::int32_t energy : amounts) {
        for (const std::int32_t protein : amounts) {
            for (const std::int32_t carb : amounts) {
                for (const std::int32_t fat : amounts) {
                    const CNutrients n(1, energy, protein, carb, fat);
                    // Names the mix in a failure message; without it a failing combination could
                    // not be told from the others.
                    SCOPED_TRACE(::testing::Message()
                                 << energy << ' ' << protein << ' ' << carb << ' ' << fat);
                    const int f = n.FatPercent();
                    const int p = n.ProteinPercent();
                    const int c = n.CarbPercent();
                    ASSERT_LE(f, 100);
                    if (fat == 0) {
                        ASSERT_EQ(f, 0);
                    }
                    ASSERT_LE(f + p, 100);
                    // Carbohydrate may show 0 in two cases only: there is none, or fat and protein
                    // already use up all 100.
                    ASSERT_EQ(c == 0, carb == 0 || f + p == 100);
                    // With neither protein nor carbohydrate nothing takes up the rest, so the
                    // shares need not reach 100. With all amounts 0 they are 0, 0 and 0.
                    if (protein != 0 || carb != 0) {
                        ASSERT_EQ(f + p + c, 100);
                    }
                }
            }
        }
    }
}

TEST(CPyramidServings, AddIgnoresNegativeCounts)
{
    CPyramidServings a;
    a.SetAll(1);
    CPyramidServings b;
    b[0] = 0.5f;
    // A negative count is skipped, so a[1] keeps its 1 instead of falling to -1.
    b[1] = -2.0f;
    a.Add(b);
    EXPECT_FLOAT_EQ(a[0], 1.5f);
    EXPECT_FLOAT_EQ(a[1], 1.0f);
    EXPECT_FLOAT_EQ(a[5], 1.0f);
}

} // namespace
} // namespace mw
