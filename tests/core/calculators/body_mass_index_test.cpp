#include "core/calculators/body_mass_index.h"

#include <string>

#include <gtest/gtest.h>

namespace mw {
namespace {

struct BmiCase
{
    const char* name;
    std::uint16_t weight, height;
    const char* text;
};

class BodyMassIndexTest : public ::testing::TestWithParam<BmiCase>
{
};

TEST_P(BodyMassIndexTest, IndexTextOfWeightAndHeight)
{
    const BmiCase& c = GetParam();
    EXPECT_EQ(BodyMassIndexText(BodyMassIndex({.weightPounds = c.weight, .heightInches = c.height})), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, BodyMassIndexTest,
                         ::testing::Values(BmiCase{"Obese", 225, 66, "36.32"},
                                           BmiCase{"Average", 150, 66, "24.21"},
                                           BmiCase{"Overweight", 180, 70, "25.83"},
                                           BmiCase{"TrailingZeroIsDropped", 120, 64, "20.6"},
                                           BmiCase{"HeaviestAndShortestKeepsFourDigits", 400, 48, "122.1"},
                                           BmiCase{"LightestAndTallestKeepsFourDigits", 50, 85, "4.866"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(BodyMassIndex, ReferenceBarsBySex)
{
    EXPECT_FLOAT_EQ(BmiReferenceFor(Sex::Male).average, 22.7f);
    EXPECT_FLOAT_EQ(BmiReferenceFor(Sex::Male).obese, 26.1f);
    EXPECT_FLOAT_EQ(BmiReferenceFor(Sex::Female).average, 22.1f);
    EXPECT_FLOAT_EQ(BmiReferenceFor(Sex::Female).obese, 25.2f);
    EXPECT_FLOAT_EQ(BmiReferenceFor(SexFromBmiSetting(7)).average, 22.7f); // any non-zero sex is male
}

} // namespace
} // namespace mw
