#include "core/calculators/caloric_expenditure.h"

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace mw {
namespace {

struct BurnCase
{
    const char* name;
    std::uint16_t weight, minutes;
    int row;
    std::int32_t kcal;
    const char* times;
};

class ExpenditureTest : public ::testing::TestWithParam<BurnCase>
{
};

TEST_P(ExpenditureTest, KcalAndRepetitionsOfAnActivity)
{
    const BurnCase& c = GetParam();
    const std::int32_t kcal =
        CaloricExpenditure({.row = c.row, .weightPounds = c.weight, .minutes = c.minutes});
    EXPECT_EQ(kcal, c.kcal);
    // The repetitions fit 3200 divided by the energy: 3200 / 548 = 5.8, and 3200 / 7 = 457 without
    // decimals.
    EXPECT_EQ(RepetitionText(c.row, kcal), c.times);
}

INSTANTIATE_TEST_SUITE_P(Table, ExpenditureTest,
                         ::testing::Values(BurnCase{"AerobicDanceIntense", 200, 45, 0, 548, "5.8 times."},
                                           BurnCase{"RunningSixMinuteMile", 150, 45, 79, 773, "4.1 times."},
                                           BurnCase{"WalkingOnAsphalt", 200, 45, 119, 327, "9.8 times."},
                                           BurnCase{"LyingStillTenMinutes", 100, 10, 63, 7, "457 times."},
                                           BurnCase{"AxChoppingThreeHours", 300, 180, 3, 7265, "0.4 times."}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ActivityTable, HoldsAllRowsInListOrder)
{
    const auto& table = ActivityTable();
    // Valid rows run from 0 to 129. Inserting or moving a row would shift the later ones and break
    // the row numbers used in these tests.
    EXPECT_EQ(table.size(), 130u);
    EXPECT_EQ(table[0], 67);
    EXPECT_EQ(table[63], 8);
    EXPECT_EQ(table[129], 14);
    EXPECT_EQ(ActivityName(0), "Aerobic dance, intense");
    EXPECT_EQ(ActivityName(79), "Running,  6 min mile");
    EXPECT_EQ(ActivityName(129), "Writing, sitting");
}

TEST(RepetitionText, WithoutSelection)
{
    // Without a row the text is a question mark, so an energy of 0 is not divided by.
    EXPECT_EQ(RepetitionText(std::nullopt, 0), "? times.");
}

TEST(CaloricEquivalence, Texts)
{
    EXPECT_EQ(CaloricEquivalenceText(110, 200, 119),
              "Caloric equivalence: 15 minutes of Walking, normal pace, asphalt road");
    // The divisor 44400 needs 32 bits.
    EXPECT_EQ(CaloricEquivalenceText(500, 300, 3), "Caloric equivalence: 12 minutes of Ax chopping, fast");
    EXPECT_EQ(CaloricEquivalenceText(500, 300, 98),
              "Caloric equivalence: 13 minutes of Skin diving, considerable motion");
    // A negative energy or weight gives an empty text, while a row outside the table gives the
    // request to select one.
    EXPECT_EQ(CaloricEquivalenceText(-1, 200, 119), "");
    EXPECT_EQ(CaloricEquivalenceText(110, -1, 119), "");
    EXPECT_EQ(CaloricEquivalenceText(110, 0, 119), ""); // an edited weight of 0 counts as unset
    for (int none : {-1, 130, 5000})
        EXPECT_EQ(CaloricEquivalenceText(110, 200, none),
                  "Please select your favorite exercise from Caloric Expenditure Dialog.")
            << none;
}

TEST(CaloricEquivalence, MinutesAreThoseTheLineNames)
{
    EXPECT_EQ(CaloricEquivalenceMinutes(110, 200, 119), 15);
    EXPECT_EQ(CaloricEquivalenceMinutes(500, 300, 3), 12);
    EXPECT_EQ(CaloricEquivalenceMinutes(0, 200, 119), 0);
    for (const auto [energy, weight, favourite] : {std::array{-1, 200, 119}, {110, 0, 119}, {110, 200, 130}})
        EXPECT_EQ(CaloricEquivalenceMinutes(energy, weight, favourite), std::nullopt)
            << energy << ' ' << weight;
}

} // namespace
} // namespace mw
