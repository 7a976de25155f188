/*
 * Checks how a day's foods become servings in six pyramid groups, and how those servings become
 * bar heights, an opening group and display texts. Tests that start from foods go through OfDay,
 * which supplies the day's own totals, because fat adds to group 0 on top of the foods' servings.
 * The tables skip the foods and set the counts directly through Servings, which reaches limits and
 * fractions no handy food would give.
 */
#include "core/analysis/pyramid_analysis.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "core/document/day_totals.h"

namespace mw {
namespace {

using Percents = std::array<std::uint16_t, kPyramidPanelCount>;

// Built-in foods whose rows make round serving counts.
constexpr FoodIndex kCornOilCup = 193; // 218 g, all of it fat; no pyramid group
constexpr FoodIndex kSherbet = 153;    // 148 g a serving of group 0, 3 g of fat
constexpr FoodIndex kArtichoke = 777;  // 120 g a vegetable serving, no fat
constexpr FoodIndex kBagelPlain = 359; // 35 g a bread serving, 1 g of fat in 69 g
constexpr FoodIndex kQuiche = 665;     // 176 g a milk serving, 350 g a bread serving

// Takes any counts, including negative and huge ones that could not come from a day.
CPyramidServings Servings(const std::array<float, kPyramidGroupCount>& counts)
{
    CPyramidServings s;
    for (int g = 0; g < kPyramidGroupCount; ++g)
        s[g] = counts[static_cast<std::size_t>(g)];
    return s;
}

CPyramidServings OfDay(const CDay& day)
{
    return DayPyramidServings(day, GetDayTotals(day));
}

TEST(PyramidAnalysis, AnEmptyDayOpensOnMilkWithEmptyBars)
{
    const CDay day;
    const CPyramidServings s = OfDay(day);
    EXPECT_EQ(s, CPyramidServings{});
    EXPECT_EQ(PyramidPanelPercents(s), Percents{});
    // Group 0 has a low of 0, so an empty day is within its range; milk, with a low of 2, is the
    // first group that falls short.
    const int group = PyramidOpeningGroup(s);
    EXPECT_EQ(group, 1);
    EXPECT_EQ(PyramidGroupName(group), "2 - Milk, Yogurt and Cheese");
    EXPECT_EQ(PyramidSuggestion(group), "2 - 3 servings");
    EXPECT_EQ(PyramidServingsText(s[group]), "0 servings");
}

TEST(PyramidAnalysis, EightyGramsOfFatMakeTwoServingsOfFatsAndSweets)
{
    CDay day;
    day.Meal(MealSlot::Lunch).Append(CFood(kCornOilCup, 80));
    const CPyramidServings s = OfDay(day);
    // A gram of fat counts 0.025 of a serving, so 80 g make 2. The oil belongs to no group, so all
    // other groups stay at zero.
    EXPECT_FLOAT_EQ(s[0], 2.0f);
    for (int g = 1; g < kPyramidGroupCount; ++g)
        EXPECT_EQ(s[g], 0.0f) << "group " << g;
    // Group 0 fills two panels. Each shows a twentieth of the servings times 100: 200 / 20 = 10.
    const Percents p = PyramidPanelPercents(s);
    EXPECT_EQ(p[0], 10); // 1000
    EXPECT_EQ(p[1], 10); // 1001
    EXPECT_EQ(PyramidServingsText(s[0]), "2 servings");
}

TEST(PyramidAnalysis, FatCountsOnTopOfTheFoodsOfFatsAndSweets)
{
    CDay day;
    day.Meal(MealSlot::Breakfast).Append(CFood(kSherbet, 148));
    day.Meal(MealSlot::EveningSnack).Append(CFood(kCornOilCup, 80));
    const CPyramidServings s = OfDay(day);
    // The sherbet is one serving of group 0 and brings 3 g of fat, which joins the 80 g of the
    // oil: 1 + 2.075 = 3.075.
    EXPECT_FLOAT_EQ(s[0], 1.0f + 83 * 0.025f);
    EXPECT_EQ(PyramidGroupPercent(s, 0), 15); // trunc(307.5) / 20
    EXPECT_FALSE(IsPyramidGroupInRange(s, 0));
    EXPECT_EQ(PyramidOpeningGroup(s), 0);
    EXPECT_EQ(PyramidServingsText(s[0]), "3.07 servings");
}

TEST(PyramidAnalysis, TheFatRuleReadsTheTotalsItIsGiven)
{
    CDay day;
    day.Meal(MealSlot::Dinner).Append(CFood(kArtichoke, 360));
    // The artichokes have no fat, so the one serving in group 0 can come only from the 40 g in the
    // totals passed in.
    const CPyramidServings s = DayPyramidServings(day, CNutrients(0, 0, 0, 0, 40));
    EXPECT_FLOAT_EQ(s[0], 1.0f);
    EXPECT_FLOAT_EQ(s[3], 3.0f);
    EXPECT_EQ(PyramidPanelPercents(s)[4], 30); // 1004
}

TEST(PyramidAnalysis, ServingsOfAllMealsAddUp)
{
    CDay day;
    day.Meal(MealSlot::Breakfast).Append(CFood(kBagelPlain, 175));
    day.Meal(MealSlot::Lunch).Append(CFood(kBagelPlain, 210));
    day.Meal(MealSlot::Dinner).Append(CFood(kQuiche, 176));
    const CPyramidServings s = OfDay(day);
    EXPECT_FLOAT_EQ(s[1], 1.0f);
    // The bagels give 175 / 35 = 5 and 210 / 35 = 6 bread servings. The quiche counts in full in
    // both of its groups: one milk serving and about half a bread serving.
    EXPECT_FLOAT_EQ(s[5], 11.0f + 176.0f / 350.0f);
    // Two bagel entries of 2 g and 3 g of fat, 36 g of the quiche.
    EXPECT_FLOAT_EQ(s[0], 41 * 0.025f);
}

struct PercentCase
{
    const char* name;
    std::array<float, kPyramidGroupCount> servings;
    Percents percents; // panels 1000 - 1006, 1008
};

void PrintTo(const PercentCase& c, std::ostream* os)
{
    *os << c.name;
}

class PyramidPercents : public ::testing::TestWithParam<PercentCase>
{
};

TEST_P(PyramidPercents, FillTheBarsOfTheirGroups)
{
    EXPECT_EQ(PyramidPanelPercents(Servings(GetParam().servings)), GetParam().percents);
}

// Groups 1 to 4 have one panel each, at ten percent a serving. Groups 0 and 5 have two panels
// each, and theirs cut servings x 100 to a whole number and then divide by 20: 1.99 gives 199 / 20
// = 9. The huge counts must be capped without overflowing an integer on the way.
INSTANTIATE_TEST_SUITE_P(
    Servings, PyramidPercents,
    ::testing::Values(
        PercentCase{"ThreeVegetables", {0, 0, 0, 3, 0, 0}, {0, 0, 0, 0, 30, 0, 0, 0}},
        PercentCase{"ElevenBreads", {0, 0, 0, 0, 0, 11}, {0, 0, 0, 0, 0, 0, 55, 55}},
        PercentCase{"TwentyFiveBreadsFillTheBottom", {0, 0, 0, 0, 0, 25}, {0, 0, 0, 0, 0, 0, 100, 100}},
        PercentCase{"OneOfEachMiddleGroup", {0, 1, 1, 1, 1, 0}, {0, 0, 10, 10, 10, 10, 0, 0}},
        PercentCase{"FractionsAreCutNotRounded", {0.19f, 2.59f, 0, 0, 0, 1.99f}, {0, 0, 25, 0, 0, 0, 9, 9}},
        PercentCase{"TopRowIsAWholeDivisionByTwenty", {2.5f, 0, 0, 0, 0, 0}, {12, 12, 0, 0, 0, 0, 0, 0}},
        PercentCase{"EachBarStopsAtAHundred",
                    {21, 11, 10.5f, 30, 1e9f, 1e30f},
                    {100, 100, 100, 100, 100, 100, 100, 100}},
        PercentCase{"ANegativeCountFillsNothing", {-2, -1, 0, 0, 0, -3}, {0, 0, 0, 0, 0, 0, 0, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

struct RangeCase
{
    const char* name;
    std::array<float, kPyramidGroupCount> servings;
    int openingGroup;
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class PyramidOpening : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(PyramidOpening, SelectsTheFirstGroupOutOfRange)
{
    EXPECT_EQ(PyramidOpeningGroup(Servings(GetParam().servings)), GetParam().openingGroup);
}

INSTANTIATE_TEST_SUITE_P(Servings, PyramidOpening,
                         ::testing::Values(RangeCase{"EveryGroupAtItsLow", {0, 2, 2, 3, 2, 6}, 0},
                                           RangeCase{"EveryGroupAtItsHigh", {2.5f, 3, 3, 5, 4, 11}, 0},
                                           RangeCase{"TooMuchFatComesFirst", {2.6f, 0, 0, 0, 0, 0}, 0},
                                           RangeCase{"TooLittleMeat", {1, 2, 1.99f, 3, 2, 6}, 2},
                                           RangeCase{"TooManyVegetables", {1, 2, 2, 5.01f, 2, 20}, 3},
                                           RangeCase{"OnlyBreadOff", {1, 2.5f, 2.5f, 4, 3, 11.5f}, 5}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PyramidAnalysis, OutOfRangeMeansBelowTheLowOrAboveTheHigh)
{
    // Mixes values exactly on a limit, which pass, with values 0.01 beyond one, which do not.
    const CPyramidServings s = Servings({2.5f, 1.99f, 3.01f, 3, 4, 11});
    EXPECT_TRUE(IsPyramidGroupInRange(s, 0));
    EXPECT_FALSE(IsPyramidGroupInRange(s, 1));
    EXPECT_FALSE(IsPyramidGroupInRange(s, 2));
    EXPECT_TRUE(IsPyramidGroupInRange(s, 3));
    EXPECT_TRUE(IsPyramidGroupInRange(s, 5));
}

struct TextCase
{
    float servings;
    const char* text;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.servings;
}

class PyramidServingsTexts : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(PyramidServingsTexts, ShowAtMostTwoDecimals)
{
    EXPECT_EQ(PyramidServingsText(GetParam().servings), GetParam().text);
}

// Below a tenth the count is rounded to one decimal, so 0.04 shows 0 and 0.05 shows 0.1. Whole
// numbers and whole tenths drop their trailing zeros, but 0.503 is no whole tenth and keeps both
// decimals as 0.50.
INSTANTIATE_TEST_SUITE_P(Counts, PyramidServingsTexts,
                         ::testing::Values(TextCase{0.0f, "0 servings"}, TextCase{0.04f, "0 servings"},
                                           TextCase{0.05f, "0.1 servings"}, TextCase{0.07f, "0.1 servings"},
                                           TextCase{0.1f, "0.1 servings"}, TextCase{2.5f, "2.5 servings"},
                                           TextCase{3.0f, "3 servings"}, TextCase{12.35f, "12.35 servings"},
                                           TextCase{1.2346f, "1.23 servings"},
                                           TextCase{0.503f, "0.50 servings"}));

// Group numbers start at 0 while the displayed names start at 1, so group 5 is shown as "6 -
// Bread, Cereal and Pasta".
TEST(PyramidAnalysis, GroupsShowTheirOwnColour)
{
    EXPECT_EQ(PyramidGroupColor(0), (CRgb{0, 0, 0}));
    EXPECT_EQ(PyramidGroupColor(1), (CRgb{255, 251, 240}));
    EXPECT_EQ(PyramidGroupColor(3), (CRgb{0, 128, 0}));
    EXPECT_EQ(PyramidGroupColor(5), (CRgb{0, 0, 255}));
    EXPECT_EQ(PyramidGroupName(5), "6 - Bread, Cereal and Pasta");
    EXPECT_EQ(PyramidSuggestion(0), "Eat sparingly.");
}

} // namespace
} // namespace mw
