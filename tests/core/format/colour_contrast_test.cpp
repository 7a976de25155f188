/*
 * Checks the contrast ratio between two colours and the search for a shade that stands out enough
 * from its background. The ratio is pinned to known figures first, because the shade tests then
 * use it, with the relative luminance, to judge what ShadeForContrast returns. The table cases
 * cover colours that are kept, darkened and lightened, and the last test asks for more contrast
 * than exists.
 */
#include <gtest/gtest.h>

#include "core/format/colour_contrast.h"

namespace mw {
namespace {

constexpr CRgb kBlack{0, 0, 0};
constexpr CRgb kWhite{255, 255, 255};
constexpr CRgb kLightFace{245, 245, 245};

TEST(ColourContrast, RatiosRunFromOneForAlikeToTwentyOneForBlackOnWhite)
{
    // Black has luminance 0 and white 1, and the formula adds 0.05 to both: 1.05 / 0.05 = 21.
    // Swapping the two colours must not change the result.
    EXPECT_DOUBLE_EQ(ContrastRatio(kBlack, kWhite), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(kWhite, kBlack), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(CRgb{255, 0, 0}, CRgb{255, 0, 0}), 1.0);
    // Reference figures of the guidelines' formula, to two places.
    EXPECT_NEAR(ContrastRatio(CRgb{255, 0, 0}, kWhite), 4.00, 0.005);
    EXPECT_NEAR(ContrastRatio(CRgb{0, 0, 255}, kWhite), 8.59, 0.005);
    EXPECT_NEAR(ContrastRatio(CRgb{128, 128, 128}, kWhite), 3.95, 0.005);
    // Only green counts here: 128 is about 0.2159 in linear light, and 0.7152 * 0.2159 = 0.1544.
    EXPECT_NEAR(RelativeLuminance(CRgb{0, 128, 0}), 0.1544, 0.0001);
}

struct ShadeCase
{
    const char* name;
    CRgb colour;
    CRgb background;
};

class ShadeForContrastTest : public testing::TestWithParam<ShadeCase>
{
};

// The shade reaches 3:1 and the step before it does not: no more change than needed.
TEST_P(ShadeForContrastTest, ReachesTheMinimumWithTheSmallestChange)
{
    const ShadeCase& c = GetParam();
    const CRgb shade = ShadeForContrast(c.colour, c.background, kGraphicsContrast);
    EXPECT_GE(ContrastRatio(shade, c.background), kGraphicsContrast);
    // A colour that has enough contrast already must come back unchanged, as red on the light grey
    // does with about 3.7.
    if (ContrastRatio(c.colour, c.background) >= kGraphicsContrast) {
        EXPECT_EQ(shade, c.colour);
        return;
    }
    EXPECT_NE(shade, c.colour);
    // Towards black on a background that black stands out from more than white.
    const bool darker = ContrastRatio(kBlack, c.background) >= ContrastRatio(kWhite, c.background);
    EXPECT_EQ(RelativeLuminance(shade) < RelativeLuminance(c.colour), darker);
    // One step less in each channel falls short.
    const auto back = [darker](std::uint8_t v) {
        // Goes back towards the given colour by two levels, held to 0..255: a darkened 100 becomes
        // 102, a lightened 100 becomes 98. The sum is an int, so 255 + 2 cannot wrap before it is
        // clamped.
        return static_cast<std::uint8_t>(darker ? std::min(255, v + 2) : std::max(0, v - 2));
    };
    const CRgb lessChanged{back(shade.red), back(shade.green), back(shade.blue)};
    EXPECT_LT(ContrastRatio(lessChanged, c.background), kGraphicsContrast);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShadeForContrastTest,
                         testing::Values(ShadeCase{"CreamOnLightGrey", {255, 251, 240}, kLightFace},
                                         ShadeCase{"YellowOnLightGrey", {255, 255, 0}, kLightFace},
                                         ShadeCase{"RedOnLightGreyIsKept", {255, 0, 0}, kLightFace},
                                         ShadeCase{"BlackOnLightGreyIsKept", kBlack, kLightFace},
                                         ShadeCase{"NavyOnBlackIsLightened", {0, 0, 128}, kBlack},
                                         ShadeCase{"GreyOnMidGrey", {120, 120, 120}, {128, 128, 128}}),
                         [](const testing::TestParamInfo<ShadeCase>& param) { return param.param.name; });

// No two colours exceed 21, so 22 cannot be met and the search must end at the far end of its
// direction.
TEST(ColourContrast, AMinimumNoShadeReachesGivesBlackOrWhite)
{
    EXPECT_EQ(ShadeForContrast(CRgb{200, 200, 200}, kWhite, 22.0), kBlack);
    EXPECT_EQ(ShadeForContrast(CRgb{20, 20, 20}, kBlack, 22.0), kWhite);
}

} // namespace
} // namespace mw
