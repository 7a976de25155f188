/*
 * Checks the texts shown for whole numbers, tenths, four-digit numbers and heights, along with two
 * unit conversions and the classing of displays. The two formatters with many edge cases run from
 * tables, one row per case, and the others are checked directly. The functions are called with
 * plain values and share no state here.
 */
#include "core/format/number_format.h"

#include <string>

#include <gtest/gtest.h>

namespace mw {
namespace {

// The "NA " text includes a trailing blank. FormatUnsigned has no such marker: 65535 must show as
// a number, though the same 16 bits read as signed would be -1.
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
    const char* name;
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

// The size of the number picks the form: below ten, one rounded decimal; from ten up, the whole
// part cut off, so 12.97 gives "12". An exact zero reads "0.0", but 0.04, which rounds to zero,
// reads ".0" without the leading digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatTenthsTest,
    ::testing::Values(
        TenthsCase{"Zero", 0.0, "0.0"}, TenthsCase{"RoundsToZeroWithoutLeadingDigit", 0.04, ".0"},
        TenthsCase{"HalfATenthRoundsUp", 0.05, "0.1"}, TenthsCase{"AboveHalfATenthRoundsUp", 0.06, "0.1"},
        TenthsCase{"QuarterRoundsAwayFromZero", 0.25, "0.3"},
        TenthsCase{"RoundsDownToWholeTenth", 2.04, "2.0"},
        TenthsCase{"FourDecimalsRoundToOne", 4.6875, "4.7"}, TenthsCase{"JustBelowTen", 9.94, "9.9"},
        TenthsCase{"RoundingUpToTenShowsTruncatedWhole", 9.96, "9"}, // rounds to 10.0
        TenthsCase{"TenAndAboveShowsWholePart", 12.7, "12"}, TenthsCase{"TenAndAboveTruncates", 12.97, "12"},
        TenthsCase{"TenAndAboveDropsFraction", 14.0625, "14"},
        TenthsCase{"HundredsShowWholePart", 457.14, "457"},
        TenthsCase{"NegativeIsNotAvailable", -3.0, "NA "}),
    [](const auto& param) { return std::string(param.param.name); });

struct FourDigitsCase
{
    const char* name;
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

// The number first becomes a text of four significant digits, which is then cut. For 23.456 that
// text is 23.46; one decimal cuts it to "23.4", and a limit of 2 characters to "23". Zero for
// decimals or limit means no cut, as "20.6" shows. Values below 0.1 skip this: from 0.05 they read
// "0.1", below that "0".
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFourDigitsTest,
    ::testing::Values(FourDigitsCase{"DecimalsAreCutNotRounded", 23.456f, 1, 0,
                                     "23.4"}, // the 4-digit text is 23.46; cut, not rounded
                      FourDigitsCase{"LimitTwoCutsAtThePoint", 23.456f, 1, 2, "23"},
                      FourDigitsCase{"BelowATenthReadsATenth", 0.07f, 1, 0, "0.1"},
                      FourDigitsCase{"BelowFiveHundredthsReadsZero", 0.02f, 2, 0, "0"},
                      FourDigitsCase{"LimitThreeCutsTheRoundedText", 123.45f, 1, 3, "123"},
                      FourDigitsCase{"WholeNumberHasNoPoint", 5.0f, 1, 0, "5"},
                      FourDigitsCase{"NoDecimalsKeepsFourDigitText", 20.6f, 0, 0, "20.6"},
                      FourDigitsCase{"FourSignificantDigits", 4.8664f, 0, 0, "4.866"},
                      FourDigitsCase{"FiveHundredthsReadsATenth", 0.05f, 0, 0, "0.1"},
                      FourDigitsCase{"NegativeReadsZero", -2.0f, 1, 0, "0"}),
    [](const auto& param) { return std::string(param.param.name); });

// Twelve inches make a foot: 70 = 5 * 12 + 10, and 59 stays one inch short of five feet.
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
    // Heights 480 and 600 are neither low nor high, so one test is not the opposite of the other.
    for (int height : {480, 600}) {
        EXPECT_FALSE(IsLowResolution(height)) << height;
        EXPECT_FALSE(IsHighResolution(height)) << height;
    }
    EXPECT_TRUE(IsLowResolution(479));
    EXPECT_TRUE(IsHighResolution(768));
}

} // namespace
} // namespace mw
