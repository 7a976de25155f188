#include "core/calculators/body_mass_index.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

struct BmiCase
{
    std::uint16_t weight, height;
    const char* text;
};

class BodyMassIndexTest : public ::testing::TestWithParam<BmiCase>
{
};

TEST_P(BodyMassIndexTest, WorkedFigures)
{
    const BmiCase& c = GetParam();
    EXPECT_EQ(BodyMassIndexText(BodyMassIndex(c.weight, c.height)), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, BodyMassIndexTest,
                         ::testing::Values(BmiCase{225, 66, "36.32"}, BmiCase{150, 66, "24.21"},
                                           BmiCase{180, 70, "25.83"}, BmiCase{120, 64, "20.6"},
                                           BmiCase{400, 48, "122.1"}, BmiCase{50, 85, "4.866"}));

TEST(BodyMassIndex, ReferenceBarsBySex)
{
    EXPECT_FLOAT_EQ(BmiReferenceFor(1).average, 22.7f);
    EXPECT_FLOAT_EQ(BmiReferenceFor(1).obese, 26.1f);
    EXPECT_FLOAT_EQ(BmiReferenceFor(0).average, 22.1f);
    EXPECT_FLOAT_EQ(BmiReferenceFor(0).obese, 25.2f);
    EXPECT_FLOAT_EQ(BmiReferenceFor(7).average, 22.7f); // any non-zero sex is male
}

} // namespace
} // namespace mw
