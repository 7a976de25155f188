/*
 * Pins down the arithmetic of a day totals panel: energy share bars, scale lines, requirement
 * percentages, intake bars and the panel's strings. The functions take cells, totals and bounds
 * and return widths, rectangles, colours or texts, so the expected pixels stand here as plain
 * numbers. Many of them hinge on where a division truncates or on which side of a boundary a value
 * falls. The tests share no state.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "core/dayview/totals_panel.h"
#include "core/strings/string_table.h"

namespace mw {
namespace {

TEST(EnergyShareBars, SixtySixPercentOfTheCellIsAllTheEnergy)
{
    struct Case
    {
        int width;
        std::uint16_t percent;
        int expected;
    };
    // The fraction is dropped, not rounded: 66 % of 25 is 16.5 and gives 16.
    for (const Case c : {Case{100, 100, 66}, Case{100, 0, 0}, Case{50, 100, 33}, Case{25, 100, 16},
                         Case{188, 50, 62}, Case{188, 100, 124}, Case{188, 1, 1}, Case{150, 99, 98}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.percent) + " %");
        EXPECT_EQ(EnergyShareBarWidth(c.width, c.percent), c.expected);
    }
}

TEST(EnergyShareBars, PureFatFillsTheFatBarAndWhitensItFromTheLevelOn)
{
    const CNutrients pureFat(100, 900, 0, 0, 100);
    EnergyShareBars bars = EnergyShareBarWidths(pureFat, 188, 100);
    EXPECT_EQ(bars.protein, 0);
    EXPECT_EQ(bars.carbohydrate, 0);
    EXPECT_EQ(bars.fat, 124);
    EXPECT_TRUE(bars.fatWhite);
    // The last argument is the fat percentage from which the bar turns white, itself included: a
    // share of 100 meets level 100 but not 101.
    EXPECT_FALSE(EnergyShareBarWidths(pureFat, 188, 101).fatWhite);

    // 10 g protein, 20 g carbohydrate, 10 g fat in 210 kcal: fat 42 %, protein 19 %, carbohydrate 39 %.
    const CNutrients mixed(100, 210, 10, 20, 10);
    bars = EnergyShareBarWidths(mixed, 100, 42);
    // A full bar is 66 pixels here: 42 % of it is 27.72, 19 % is 12.54 and 39 % is 25.74, each cut
    // to whole pixels.
    EXPECT_EQ(bars.fat, 27);
    EXPECT_EQ(bars.protein, 12);
    EXPECT_EQ(bars.carbohydrate, 25);
    EXPECT_TRUE(bars.fatWhite);
    EXPECT_FALSE(EnergyShareBarWidths(mixed, 100, 43).fatWhite);
}

TEST(EnergyShareBars, BarSitsTwoPixelsInsideTheCellHeight)
{
    EXPECT_EQ(EnergyShareBar({228, 836, 416, 852}, 62), (CRect{228, 838, 290, 850}));
}

TEST(ScaleLines, TenLinesThenEveryPixelUpToTwoThirds)
{
    // 66 % of 100 is 66, a step of 6: lines at 5, 11, ... 59, then 60 - 66.
    std::vector<std::int16_t> expected;
    // Each line takes the last pixel of its step, hence the - 1: 228 + 6 - 1 = 233 is offset 5.
    for (int k = 1; k <= 10; ++k)
        expected.push_back(static_cast<std::int16_t>(228 + 6 * k - 1));
    for (int x = 288; x <= 294; ++x)
        expected.push_back(static_cast<std::int16_t>(x));
    EXPECT_EQ(ScaleLineXs({228, 836, 328, 852}), expected);

    // 66 % of 188 is 124.08: a step of 12, the tenth line at 119, filled to 124.
    const std::vector<std::int16_t> wide = ScaleLineXs({0, 0, 188, 16});
    ASSERT_EQ(wide.size(), 15u);
    EXPECT_EQ(wide[0], 11);
    EXPECT_EQ(wide[9], 119);
    EXPECT_EQ(wide.back(), 124);
}

TEST(ScaleLines, NarrowCellStacksTheTenLinesLeftOfIt)
{
    // 66 % of 10 is 6, a step of 0.
    const std::vector<std::int16_t> xs = ScaleLineXs({50, 0, 60, 16});
    // With a step of 0 all ten lines fall on 50 + 0 - 1 = 49, one pixel outside the cell, and the
    // duplicates are kept.
    const std::vector<std::int16_t> expected = {49, 49, 49, 49, 49, 49, 49, 49, 49,
                                                49, 50, 51, 52, 53, 54, 55, 56};
    EXPECT_EQ(xs, expected);
}

TEST(RdaPercent, TruncatedAndZeroWithoutRequirement)
{
    struct Case
    {
        const char* name;
        std::int32_t dayTotal;
        std::int32_t requirement;
        std::int32_t expected;
    };
    // The percentage is dayTotal x 100 / requirement, cut toward zero: 199900 / 2000 is 99.95 and
    // gives 99. A requirement of 0 has to be caught before the division. The product is kept to 32
    // bits, so 3,000,000,000 comes out as -1,294,967,296.
    for (const Case c : {Case{"NoRequirement", 1500, 0, 0}, Case{"NothingEaten", 0, 2000, 0},
                         Case{"JustBelow", 1999, 2000, 99}, Case{"Exact", 2000, 2000, 100},
                         Case{"ThreeTimes", 6000, 2000, 300},
                         Case{"SmallNegativeTruncatesToZero", -5, 2000, 0}, Case{"Negative", -50, 20, -250},
                         Case{"ProductWrapsAt32Bits", 30'000'000, 1,
                              static_cast<std::int32_t>(30'000'000 * 100LL - (1LL << 32))},
                         // 2^29 x 100 wraps to the smallest number, and that over -1 wraps again.
                         Case{"QuotientWrapsToo", 1 << 29, -1, INT_MIN}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RdaPercent(c.dayTotal, c.requirement), c.expected);
    }
}

TEST(RdaPercent, TextEndsInPercentAndShowsNaForNegative)
{
    EXPECT_EQ(RdaPercentText(300), "300%");
    EXPECT_EQ(RdaPercentText(0), "0%");
    // A wrapped product can make the percentage negative; such values get a fixed text, which has
    // a space before the sign.
    EXPECT_EQ(RdaPercentText(-250), "NA %");
}

TEST(IntakeBars, ColourBoundaries)
{
    struct Case
    {
        std::int32_t dayTotal, low, high;
        IntakeBarColour expected;
    };
    for (const Case c : {
             // Yellow lies below the low bound, green runs up to but not including the high one,
             // magenta covers another half of the range and red the rest: for 1800 - 2200 that
             // half is 200, so red starts at 2400. The low bound has to be tested first, or 2199
             // against 2200 - 1800 would come out red.
             Case{1799, 1800, 2200, IntakeBarColour::Yellow},
             Case{1800, 1800, 2200, IntakeBarColour::Green},
             Case{2199, 1800, 2200, IntakeBarColour::Green},
             Case{2200, 1800, 2200, IntakeBarColour::Magenta},
             Case{2399, 1800, 2200, IntakeBarColour::Magenta},
             Case{2400, 1800, 2200, IntakeBarColour::Red},
             // An odd range: half of 9998 is 4999.
             Case{14997, 1, 9999, IntakeBarColour::Magenta},
             Case{14998, 1, 9999, IntakeBarColour::Red},
             // Nothing read yet: the range is 0 - 0, so anything eaten is red.
             Case{0, 0, 0, IntakeBarColour::Red},
             Case{-1, 0, 0, IntakeBarColour::Yellow},
             // A low bound above the high one: from the low bound on it is red at once.
             Case{2199, 2200, 1800, IntakeBarColour::Yellow},
             Case{2200, 2200, 1800, IntakeBarColour::Red},
         }) {
        SCOPED_TRACE(std::to_string(c.dayTotal) + " in " + std::to_string(c.low) + " - " +
                     std::to_string(c.high));
        EXPECT_EQ(IntakeBarColourFor(c.dayTotal, c.low, c.high), c.expected);
    }
}

TEST(IntakeBars, TheFourColours)
{
    EXPECT_EQ(IntakeBarRgb(IntakeBarColour::Yellow), (CRgb{255, 255, 0}));
    EXPECT_EQ(IntakeBarRgb(IntakeBarColour::Green), (CRgb{0, 255, 0}));
    EXPECT_EQ(IntakeBarRgb(IntakeBarColour::Magenta), (CRgb{255, 0, 255}));
    EXPECT_EQ(IntakeBarRgb(IntakeBarColour::Red), (CRgb{255, 0, 0}));
}

TEST(IntakeBars, WidthStopsAtTwoHundredPercent)
{
    struct Case
    {
        std::int32_t percent;
        int expected;
    };
    // The width is cell x percent / 300, cut toward zero, with the percentage capped at 200: 188 x
    // 199 / 300 is 124.7 and gives 124. 188 x INT_MAX does not fit 32 bits, which is why the cap
    // belongs before the multiplication. There is no lower cap, so -30 gives -18.
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{100, 62}, Case{150, 94}, Case{199, 124},
                         Case{200, 125}, Case{300, 125}, Case{INT_MAX, 125}, Case{-30, -18}}) {
        SCOPED_TRACE(std::to_string(c.percent) + " %");
        EXPECT_EQ(IntakeBarWidth(188, c.percent), c.expected);
    }
    EXPECT_EQ(IntakeBar({864, 820, 1052, 834}, 300), (CRect{864, 820, 989, 834}));
}

TEST(PanelTexts, RowNamesDependOnTheScreenHeight)
{
    // Heights above 600 use ids from 800 on, 600 and below use those from 850 on; the row is added
    // to either base.
    EXPECT_EQ(PanelRowNameStringId(0, 601), 800);
    EXPECT_EQ(PanelRowNameStringId(4, 601), 804);
    EXPECT_EQ(PanelRowNameStringId(0, 600), 850);
    EXPECT_EQ(PanelRowNameStringId(4, 479), 854);
    EXPECT_EQ(LoadString(PanelRowNameStringId(3, 1024)), "Carbohydrate");
    EXPECT_EQ(LoadString(PanelRowNameStringId(3, 480)), "Carbohydrate");
    EXPECT_EQ(LoadString(PanelHeadingStringId(4)), "% RDA");
    EXPECT_EQ(LoadString(PanelUnitStringId(1)), "kcalorie");
}

TEST(PanelTexts, RowColoursAndFirstValueRows)
{
    const CRgb black{0, 0, 0};
    const CRgb blue{0, 0, 255};
    EXPECT_EQ(PanelRowColour(0), black);
    EXPECT_EQ(PanelRowColour(1), blue);
    EXPECT_EQ(PanelRowColour(2), black);
    EXPECT_EQ(PanelRowColour(3), blue);
    EXPECT_EQ(PanelRowColour(4), black);
    EXPECT_EQ(FirstValueRow(0), 1);
    EXPECT_EQ(FirstValueRow(1), 0);
    EXPECT_EQ(FirstValueRow(2), 0);
}

TEST(PanelTexts, ServingsText)
{
    EXPECT_EQ(ServingsText(1.5), "1.5 units");
    EXPECT_EQ(ServingsText(1.0), "1.0 units");
    // The decimal is cut off here, not rounded, which would give 13.
    EXPECT_EQ(ServingsText(12.7), "12 units");
}

} // namespace
} // namespace mw
