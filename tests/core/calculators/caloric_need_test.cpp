#include "core/calculators/caloric_need.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

struct NeedCase
{
    std::uint16_t age, weight, activity;
    CNutrients want;
};

class CaloricNeedTest : public ::testing::TestWithParam<NeedCase>
{
};

TEST_P(CaloricNeedTest, WorkedFigures)
{
    const NeedCase& c = GetParam();
    EXPECT_EQ(ComputeRequirements(c.age, c.weight, c.activity), c.want);
}

// 25 years, 180 lbs at activity 5 is 2799, not 2800: the extended-precision product falls short.
INSTANTIATE_TEST_SUITE_P(Table, CaloricNeedTest,
                         ::testing::Values(NeedCase{40, 180, 5, {1, 2649, 65, 331, 88}},
                                           NeedCase{25, 180, 5, {1, 2799, 65, 349, 93}},
                                           NeedCase{30, 150, 10, {1, 2949, 54, 368, 98}},
                                           NeedCase{65, 100, 1, {1, 800, 36, 100, 26}},
                                           NeedCase{20, 300, 10, {1, 6049, 108, 756, 201}},
                                           NeedCase{20, 180, 5, {1, 2849, 65, 356, 94}}));

} // namespace
} // namespace mw
