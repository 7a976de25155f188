/*
 * Checks the rectangles that ComputeDayViewLayout derives from the window size, screen height,
 * font size and icon size. Two tests pin the controls and the nutrient panel on one large screen,
 * and a table repeats selected rectangles for other windows and fonts, where integer division
 * drops remainders. The remaining tests move one input across a limit to show when the fat icon
 * changes place, when the sort buttons drop and how large coordinates wrap.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/dayview/day_view_layout.h"

namespace mw {

// GoogleTest finds this by argument-dependent lookup, so it must stay outside the unnamed
// namespace below. It makes a failed comparison show coordinates.
void PrintTo(const CRect& r, std::ostream* os)
{
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace {

// A maximised window on a 1280 x 1024 screen with an 8 x 16 font and 32-pixel icons.
constexpr DayViewMetrics kTallScreen{1280, 900, 1024, 8, 16, 32, 32};

// Gaps are half a line, here 8, and buttons are 9 characters wide, here 72. Two buttons and six
// gaps leave (1280 - 144 - 48) / 2 = 544 for each list. Some rectangles overlap by design of the
// expected values: mealSel covers the top of mealList, and search starts at the same corner as
// topButton1.
TEST(DayViewLayout, EveryControlOnATallScreen)
{
    const DayViewLayout l = ComputeDayViewLayout(kTallScreen);
    EXPECT_EQ(l.mealSel, (CRect{8, 8, 552, 144}));
    EXPECT_EQ(l.groupSel, (CRect{648, 8, 1192, 512}));
    EXPECT_EQ(l.searchBox, (CRect{648, 8, 1192, 32}));
    EXPECT_EQ(l.mealList, (CRect{8, 40, 552, 768}));
    EXPECT_EQ(l.foodList, (CRect{648, 40, 1192, 768}));
    EXPECT_EQ(l.deleteButton, (CRect{560, 40, 632, 72}));
    EXPECT_EQ(l.amtOk, (CRect{560, 736, 632, 768}));
    EXPECT_EQ(l.amountBox, (CRect{560, 704, 632, 728}));
    EXPECT_EQ(l.search, (CRect{1200, 8, 1272, 32}));
    EXPECT_EQ(l.iEat, (CRect{1200, 40, 1272, 72}));
    EXPECT_EQ(l.fatIcon, (CRect{560, 80, 592, 112}));
    EXPECT_EQ(l.entryGraph, (CRect{592, 80, 624, 112}));
    EXPECT_EQ(l.topButton1, (CRect{1200, 8, 1232, 40}));
    EXPECT_EQ(l.topButton2, (CRect{1232, 8, 1264, 40}));
    EXPECT_EQ(l.sortButton1, (CRect{1200, 736, 1232, 768}));
    EXPECT_EQ(l.sortButton2, (CRect{1232, 736, 1264, 768}));
}

// The panel is 7 lines plus three quarter-line gaps high: 7 x 16 + 3 x 4 = 124, so it starts at
// 900 - 124 = 776. The lists end half a line above it, at 768.
TEST(DayViewLayout, EveryPanelRectangleOnATallScreen)
{
    const DayViewLayout l = ComputeDayViewLayout(kTallScreen);
    EXPECT_EQ(l.panel, (CRect{0, 776, 1280, 900}));

    // Six columns share the width left by seven gaps: (1280 - 7 x 8) / 6 = 204. Adding one gap
    // gives the step of 212 between left edges.
    constexpr std::int16_t columnLeft[] = {8, 220, 432, 644, 856, 1068};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE("column " + std::to_string(i));
        const auto left = columnLeft[i];
        // The sum is an int, and the cast back to 16 bits is needed to use it in the braces of
        // CRect without a narrowing error.
        const auto right = static_cast<std::int16_t>(left + 204);
        EXPECT_EQ(l.column[i], (CRect{left, 780, right, 892}));
        EXPECT_EQ(l.headingBox[i], (CRect{left, 780, right, 796}));
        EXPECT_EQ(l.columnFrame[i], (CRect{left, 800, right, 892}));
    }

    // The three value cells lie in columns 1 to 3, each inset by 8 on both sides: 220 + 8 = 228,
    // and 204 - 16 leaves a width of 188.
    constexpr std::int16_t valueLeft[] = {228, 440, 652};
    for (std::size_t r = 0; r < 5; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        const auto top = static_cast<std::int16_t>(804 + 16 * r);
        const auto bottom = static_cast<std::int16_t>(top + 16);
        EXPECT_EQ(l.row[r], (CRect{0, top, 1280, bottom}));
        // The name cell starts 8 inside column 0 but runs to 2 short of its right edge at 212, a
        // quarter of the half line, so names get more room than values.
        EXPECT_EQ(l.nameCell[r], (CRect{16, top, 210, bottom}));
        for (std::size_t c = 0; c < 3; ++c)
            EXPECT_EQ(l.valueCell[r][c],
                      (CRect{valueLeft[c], top, static_cast<std::int16_t>(valueLeft[c] + 188), bottom}));
        // The bar cell stops 2 pixels above the row's end, which keeps bars in neighbouring rows
        // apart. The 2 stays the same for the other fonts in the table.
        EXPECT_EQ(l.rdaCell[r], (CRect{864, top, 1052, static_cast<std::int16_t>(bottom - 2)}));
        EXPECT_EQ(l.unitCell[r], (CRect{1076, top, 1264, bottom}));
    }

    // ValueColumn spans all five rows of one value column. IntakeBars leaves out row 0, so it
    // starts at 820, and it ends at 882 because of the 2 pixels cut from the last bar cell.
    EXPECT_EQ(l.ValueColumn(1), (CRect{440, 804, 628, 884}));
    EXPECT_EQ(l.IntakeBars(), (CRect{864, 820, 1052, 882}));
}

// Windows, fonts and screens in turn: the rectangles that show each formula's divisions.
struct LayoutCase
{
    const char* name;
    DayViewMetrics metrics;
    // The digits at the end of the next line's names are indices: valueCell42 is checked against
    // valueCell[4][2], and column5 against column[5].
    CRect mealSel, mealList, amountBox, iEat, fatIcon, entryGraph, sortButton1, sortButton2;
    CRect column5, valueCell42, rdaCell1, nameCell0;
};

class DayViewLayoutTable : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(DayViewLayoutTable, PlacesControlsAndCells)
{
    const LayoutCase& c = GetParam();
    const DayViewLayout l = ComputeDayViewLayout(c.metrics);
    EXPECT_EQ(l.mealSel, c.mealSel);
    EXPECT_EQ(l.mealList, c.mealList);
    EXPECT_EQ(l.amountBox, c.amountBox);
    EXPECT_EQ(l.iEat, c.iEat);
    EXPECT_EQ(l.fatIcon, c.fatIcon);
    EXPECT_EQ(l.entryGraph, c.entryGraph);
    EXPECT_EQ(l.sortButton1, c.sortButton1);
    EXPECT_EQ(l.sortButton2, c.sortButton2);
    EXPECT_EQ(l.column[5], c.column5);
    EXPECT_EQ(l.valueCell[4][2], c.valueCell42);
    EXPECT_EQ(l.rdaCell[1], c.rdaCell1);
    EXPECT_EQ(l.nameCell[0], c.nameCell0);
}

// In the comments below, hl is half the line height and h15 one and a half lines, both cut to
// whole pixels. With the 13-pixel font, hl is 6 and h15 is 19, so mealList starts at 6 + 19 + 6 =
// 31. The name cell ends hl / 4 = 1 before its column's edge at 132, hence 131.
INSTANTIATE_TEST_SUITE_P(
    Table, DayViewLayoutTable,
    ::testing::Values(LayoutCase{"TallScreen8x16",
                                 kTallScreen,
                                 {8, 8, 552, 144},
                                 {8, 40, 552, 768},
                                 {560, 704, 632, 728},
                                 {1200, 40, 1272, 72},
                                 {560, 80, 592, 112},
                                 {592, 80, 624, 112},
                                 {1200, 736, 1232, 768},
                                 {1232, 736, 1264, 768},
                                 {1068, 780, 1272, 892},
                                 {652, 868, 840, 884},
                                 {864, 820, 1052, 834},
                                 {16, 804, 210, 820}},
                      // Odd line height: hl 6, h15 19, hl / 2 3, hl / 4 1; colW 758 / 6 = 126; the sort
                      // buttons end hl / 3 = 2 below the lists.
                      LayoutCase{"ShortScreenOddFont7x13",
                                 {800, 560, 460, 7, 13, 32, 32},
                                 {6, 6, 325, 117},
                                 {6, 31, 325, 454},
                                 {331, 403, 394, 422},
                                 {731, 31, 794, 57},
                                 {331, 63, 363, 95},
                                 {363, 63, 395, 95},
                                 {731, 424, 763, 456},
                                 {763, 424, 795, 456},
                                 {666, 463, 792, 554},
                                 {408, 534, 522, 547},
                                 {540, 495, 654, 506},
                                 {12, 482, 131, 495}},
                      LayoutCase{"LargeFont10x20",
                                 {1024, 740, 768, 10, 20, 32, 32},
                                 {10, 10, 402, 180},
                                 {10, 50, 402, 575},
                                 {412, 495, 502, 525},
                                 {924, 50, 1014, 90},
                                 {412, 100, 444, 132},
                                 {444, 100, 476, 132},
                                 {924, 543, 956, 575},
                                 {956, 543, 988, 575},
                                 {855, 590, 1014, 730},
                                 {527, 700, 666, 720},
                                 {696, 640, 835, 658},
                                 {20, 620, 167, 640}},
                      // Too low for the fat icon under Delete: it and the entry graph move right, above the
                      // sort buttons; icons of 30 x 24 show which size is used where.
                      LayoutCase{"LowWindowMovesFatIcon",
                                 {640, 300, 480, 8, 16, 30, 24},
                                 {8, 8, 232, 144},
                                 {8, 40, 232, 168},
                                 {240, 104, 312, 128},
                                 {560, 40, 632, 72},
                                 {560, 120, 590, 144},
                                 {590, 120, 620, 144},
                                 {560, 144, 590, 168},
                                 {590, 144, 620, 168},
                                 {533, 180, 630, 292},
                                 {331, 268, 412, 284},
                                 {436, 220, 517, 234},
                                 {16, 204, 103, 220}}),
    [](const auto& param) { return std::string(param.param.name); });

// The icon stays under Delete only while its bottom is strictly above the amount box; touching at
// 104 is already enough to move it. The entry graph moves with it, one icon width to the right.
TEST(DayViewLayout, FatIconMovesOnceItReachesTheAmountBox)
{
    // With this font and icon the amount box's top is H - 196 and the fat icon under Delete
    // ends at 104.
    DayViewMetrics m{640, 301, 480, 8, 16, 30, 24};
    DayViewLayout l = ComputeDayViewLayout(m);
    // Stops the test if the premise no longer holds, since the icon checks mean nothing unless the
    // amount box sits exactly one pixel below the limit.
    ASSERT_EQ(l.amountBox.top, 105);
    EXPECT_EQ(l.fatIcon, (CRect{240, 80, 270, 104}));
    EXPECT_EQ(l.entryGraph, (CRect{270, 80, 300, 104}));

    m.height = 300;
    l = ComputeDayViewLayout(m);
    ASSERT_EQ(l.amountBox.top, 104);
    EXPECT_EQ(l.fatIcon.left, 560);
    EXPECT_EQ(l.entryGraph.left, 590);
}

// Only the screen height varies while the window stays 560 high, so the drop must depend on the
// screen. Below 480 the buttons end 2 pixels lower, at 456 instead of 454; they keep their
// 32-pixel height, and the list does not move.
TEST(DayViewLayout, SortButtonsDropOnlyOnAShortScreen)
{
    struct Case
    {
        int screenHeight;
        std::int16_t bottom;
    };
    for (const Case c : {Case{479, 456}, Case{480, 454}, Case{1024, 454}}) {
        SCOPED_TRACE("screen height " + std::to_string(c.screenHeight));
        const DayViewLayout l = ComputeDayViewLayout({800, 560, c.screenHeight, 7, 13, 32, 32});
        EXPECT_EQ(l.sortButton1.bottom, c.bottom);
        EXPECT_EQ(l.sortButton2.bottom, c.bottom);
        EXPECT_EQ(l.sortButton1.top, c.bottom - 32);
        EXPECT_EQ(l.mealList.bottom, 454);
    }
}

// The expected bottom is -30336, so the value wraps instead of being clamped at 32767.
TEST(DayViewLayout, CoordinatesWrapAtSixteenBits)
{
    // A 32-line dropped list of a 1100-pixel line is 35200, past the 16-bit range.
    const DayViewLayout l = ComputeDayViewLayout({1280, 900, 1024, 8, 1100, 32, 32});
    EXPECT_EQ(l.groupSel.bottom, 35200 - 65536);
}

} // namespace
} // namespace mw
