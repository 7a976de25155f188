#include "core/format/number_format.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

TEST(FormatWhole, NegativeShowsNotAvailable)
{
    EXPECT_EQ(FormatWhole(-1), "NA ");
    EXPECT_EQ(FormatWhole(static_cast<std::int16_t>(-1)), "NA ");
    EXPECT_EQ(FormatWhole(0), "0");
    EXPECT_EQ(FormatWhole(2649), "2649");
    EXPECT_EQ(FormatUnsigned(65535), "65535");
    EXPECT_EQ(FormatUnsigned(0), "0");
}

struct TenthsCase
{
    double x;
    const char* text;
};

class FormatTenthsTest : public ::testing::TestWithParam<TenthsCase>
{
};

TEST_P(FormatTenthsTest, Formats)
{
    EXPECT_EQ(FormatTenths(GetParam().x), GetParam().text) << GetParam().x;
}

INSTANTIATE_TEST_SUITE_P(Cases, FormatTenthsTest,
                         ::testing::Values(TenthsCase{0.0, "0.0"}, TenthsCase{0.04, ".0"},
                                           TenthsCase{0.05, "0.1"}, TenthsCase{0.06, "0.1"},
                                           TenthsCase{0.25, "0.3"}, TenthsCase{2.04, "2.0"},
                                           TenthsCase{4.6875, "4.7"}, TenthsCase{9.94, "9.9"},
                                           TenthsCase{9.96, "9"}, // rounds to 10.0
                                           TenthsCase{12.7, "12"}, TenthsCase{12.97, "12"},
                                           TenthsCase{14.0625, "14"}, TenthsCase{457.14, "457"},
                                           TenthsCase{-3.0, "NA "}));

struct FourDigitsCase
{
    float x;
    int decimals;
    int limit;
    const char* text;
};

class FormatFourDigitsTest : public ::testing::TestWithParam<FourDigitsCase>
{
};

TEST_P(FormatFourDigitsTest, Formats)
{
    const FourDigitsCase& c = GetParam();
    EXPECT_EQ(FormatFourDigits(c.x, c.decimals, c.limit), c.text) << c.x;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFourDigitsTest,
    ::testing::Values(FourDigitsCase{23.456f, 1, 0, "23.4"}, // the 4-digit text is 23.46; cut, not rounded
                      FourDigitsCase{23.456f, 1, 2, "23"}, FourDigitsCase{0.07f, 1, 0, "0.1"},
                      FourDigitsCase{0.02f, 2, 0, "0"}, FourDigitsCase{123.45f, 1, 3, "123"},
                      FourDigitsCase{5.0f, 1, 0, "5"}, FourDigitsCase{20.6f, 0, 0, "20.6"},
                      FourDigitsCase{4.8664f, 0, 0, "4.866"}, FourDigitsCase{0.05f, 0, 0, "0.1"},
                      FourDigitsCase{-2.0f, 1, 0, "0"}));

TEST(FormatFeetInches, SplitsIntoFeetAndInches)
{
    EXPECT_EQ(FormatFeetInches(70), "5'10\"");
    EXPECT_EQ(FormatFeetInches(59), "4'11\"");
    EXPECT_EQ(FormatFeetInches(0), "0'0\"");
    EXPECT_EQ(FormatFeetInches(66), "5'6\"");
}

TEST(UnitConversions, UseTheirFixedFactors)
{
    EXPECT_NEAR(PoundsToKilograms(180), 81.6466f, 1e-4f);
    EXPECT_EQ(PoundsToKilograms(0), 0.0f);
    EXPECT_NEAR(InchesToMetres(66), 1.6764f, 1e-5f);
    EXPECT_EQ(InchesToMetres(0), 0.0f);
}

TEST(DisplayClasses, FollowTheScreen)
{
    EXPECT_TRUE(IsMonochromeDisplay(1, 1));
    EXPECT_FALSE(IsMonochromeDisplay(1, 8));
    EXPECT_FALSE(IsMonochromeDisplay(4, 1));
    for (int height : {480, 600}) {
        EXPECT_FALSE(IsLowResolution(height)) << height;
        EXPECT_FALSE(IsHighResolution(height)) << height;
    }
    EXPECT_TRUE(IsLowResolution(479));
    EXPECT_TRUE(IsHighResolution(768));
}

} // namespace
} // namespace mw
