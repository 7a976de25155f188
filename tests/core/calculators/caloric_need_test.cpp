/*
 * Checks the daily requirements computed from age, ideal weight and activity, comparing the whole
 * CNutrients result for ordinary inputs and for the extremes of the ranges.
 */
#include "core/calculators/caloric_need.h"

#include <string>

#include <gtest/gtest.h>

namespace mw {
namespace {

struct NeedCase
{
    const char* name;
    std::uint16_t age, weight, activity;
    // In order: a constant 1, energy, protein, carbohydrate and fat. At 180 lbs and activity 5 the
    // energy falls by 10 a year, from 2849 at 20 to 2649 at 40, while protein stays at 65. The
    // last two follow the energy: 2649 / 8 = 331 and 2649 / 30 = 88.
    CNutrients want;
};

class CaloricNeedTest : public ::testing::TestWithParam<NeedCase>
{
};

TEST_P(CaloricNeedTest, RequirementsForAgeWeightAndActivity)
{
    const NeedCase& c = GetParam();
    EXPECT_EQ(
        ComputeRequirements({.ageYears = c.age, .idealWeightPounds = c.weight, .activity = {c.activity}}),
        c.want);
}

// 25 years, 180 lbs at activity 5 is 2799, not 2800: the extended-precision product falls short.
INSTANTIATE_TEST_SUITE_P(
    Table, CaloricNeedTest,
    ::testing::Values(NeedCase{"Age40Lbs180Activity5", 40, 180, 5, {1, 2649, 65, 331, 88}},
                      NeedCase{"Age25Lbs180Activity5", 25, 180, 5, {1, 2799, 65, 349, 93}},
                      NeedCase{"Age30Lbs150Activity10", 30, 150, 10, {1, 2949, 54, 368, 98}},
                      NeedCase{"OldestLightestLeastActive", 65, 100, 1, {1, 800, 36, 100, 26}},
                      NeedCase{"YoungestHeaviestMostActive", 20, 300, 10, {1, 6049, 108, 756, 201}},
                      NeedCase{"Age20Lbs180Activity5", 20, 180, 5, {1, 2849, 65, 356, 94}}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace mw
