#include "core/calculators/desirable_weight.h"

#include <string>

#include <gtest/gtest.h>

namespace mw {
namespace {

struct RangeCase
{
    const char* name;
    std::uint16_t height;
    Sex sex;
    WeightAgeGroup age;
    DesirableWeightRange want;
};

class DesirableWeightTest : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(DesirableWeightTest, RangeForHeightSexAndAgeGroup)
{
    const RangeCase& c = GetParam();
    const DesirableWeightRange r = ComputeDesirableWeight(c.height, c.sex, c.age);
    EXPECT_EQ(r.lowerPounds, c.want.lowerPounds);
    EXPECT_EQ(r.upperPounds, c.want.upperPounds);
    EXPECT_EQ(r.lowerKilograms, c.want.lowerKilograms);
    EXPECT_EQ(r.upperKilograms, c.want.upperKilograms);
}

constexpr auto kMale = Sex::Male;
constexpr auto kFemale = Sex::Female;
constexpr auto kYoung = WeightAgeGroup::From19To34;
constexpr auto kOlder = WeightAgeGroup::Over34;

INSTANTIATE_TEST_SUITE_P(
    Table, DesirableWeightTest,
    ::testing::Values(RangeCase{"Male68From19To34", 68, kMale, kYoung, {132, 165, 59, 74}},
                      RangeCase{"Female68From19To34", 68, kFemale, kYoung, {126, 156, 57, 70}},
                      RangeCase{"Male68Over34", 68, kMale, kOlder, {148, 180, 67, 81}},
                      // 180 x 0.95 falls just short of 171 in binary arithmetic
                      RangeCase{"Female68Over34", 68, kFemale, kOlder, {141, 170, 63, 77}},
                      RangeCase{"ShortestMaleFrom19To34", 57, kMale, kYoung, {90, 112, 40, 50}},
                      RangeCase{"TallestFemaleOver34", 80, kFemale, kOlder, {190, 230, 86, 104}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(DesirableWeight, Texts)
{
    EXPECT_EQ(DesirableHeightText(68), "5'8\"   or   172 cm.");
    EXPECT_EQ(DesirableHeightText(57), "4'9\"   or   144 cm.");
    EXPECT_EQ(DesirableHeightText(80), "6'8\"   or   203 cm.");
    EXPECT_EQ(DesirableWeightText(ComputeDesirableWeight(68, Sex::Male, WeightAgeGroup::Over34)),
              "148 - 180 lbs.    or    67 - 81 kg.");
}

} // namespace
} // namespace mw
