/*
 * Checks which bitmap resource number DayViewBitmap returns for a button, a display and whether
 * the button's choice is in force. Each table row is one lookup. The sample displays sit on both
 * sides of the height limits, and two of them separate true monochrome from colour that is spread
 * over planes.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/dayview/day_view_bitmaps.h"

namespace mw {
namespace {

using B = DayViewButton;

struct BitmapCase
{
    const char* name;
    DayViewButton button;
    DayViewDisplay display;
    // Set when the order or mode that the button stands for is the current one, which selects a
    // second picture for the sort, Normal and Reverse buttons.
    bool inForce;
    int expected;
};

class DayViewBitmapTable : public ::testing::TestWithParam<BitmapCase>
{
};

TEST_P(DayViewBitmapTable, ChoosesTheResource)
{
    const BitmapCase& c = GetParam();
    EXPECT_EQ(DayViewBitmap(c.button, c.display, c.inForce), c.expected);
}

// The numbers are the screen height, the colour planes and the bits per pixel in a plane. The
// heights 479, 480, 600 and 601 bracket two limits: Normal and Reverse change pictures at 480, and
// the sort buttons only above 600.
constexpr DayViewDisplay kShort{479, 1, 8};
constexpr DayViewDisplay kMiddle{480, 1, 24};
constexpr DayViewDisplay kMiddleTop{600, 1, 24};
constexpr DayViewDisplay kTall{601, 1, 24};
constexpr DayViewDisplay kMonochrome{768, 1, 1};
// A test on bits per pixel alone would take this display for monochrome; 4 planes x 1 bit must
// still give the colour picture 134.
constexpr DayViewDisplay kFourPlanes{480, 4, 1}; // sixteen colours in planes: not monochrome

// The numbers follow no fixed offset, so they can't be computed from one another. Ascending goes
// from 140 to 145 when active but descending from 141 to 144, and Normal in force is the lower
// number on a short screen (159 against 160) and the higher one from 480 up (156 against 155).
INSTANTIATE_TEST_SUITE_P(
    Table, DayViewBitmapTable,
    ::testing::Values(BitmapCase{"FatBelowColour", B::FatIconBelowLevel, kTall, false, 134},
                      BitmapCase{"FatBelowMonochrome", B::FatIconBelowLevel, kMonochrome, false, 137},
                      BitmapCase{"FatBelowFourPlanes", B::FatIconBelowLevel, kFourPlanes, false, 134},
                      BitmapCase{"FatAboveColour", B::FatIconAboveLevel, kShort, false, 135},
                      BitmapCase{"FatAboveMonochrome", B::FatIconAboveLevel, kMonochrome, true, 138},
                      BitmapCase{"EntryGraph", B::EntryGraph, kMonochrome, false, 139},
                      BitmapCase{"AscendingTall", B::SortAscending, kTall, false, 142},
                      BitmapCase{"AscendingTallActive", B::SortAscending, kTall, true, 146},
                      BitmapCase{"AscendingAt600", B::SortAscending, kMiddleTop, false, 140},
                      BitmapCase{"AscendingAt600Active", B::SortAscending, kMiddleTop, true, 145},
                      BitmapCase{"AscendingShortActive", B::SortAscending, kShort, true, 145},
                      BitmapCase{"DescendingTall", B::SortDescending, kTall, false, 143},
                      BitmapCase{"DescendingTallActive", B::SortDescending, kTall, true, 147},
                      BitmapCase{"DescendingAt600", B::SortDescending, kMiddleTop, false, 141},
                      BitmapCase{"DescendingAt600Active", B::SortDescending, kMiddleTop, true, 144},
                      BitmapCase{"NormalShortInForce", B::Normal, kShort, true, 159},
                      BitmapCase{"NormalShort", B::Normal, kShort, false, 160},
                      BitmapCase{"NormalAt480InForce", B::Normal, kMiddle, true, 156},
                      BitmapCase{"NormalAt480", B::Normal, kMiddle, false, 155},
                      BitmapCase{"NormalTallInForce", B::Normal, kTall, true, 156},
                      BitmapCase{"ReverseShortInForce", B::Reverse, kShort, true, 158},
                      BitmapCase{"ReverseShort", B::Reverse, kShort, false, 157},
                      BitmapCase{"ReverseAt480InForce", B::Reverse, kMiddle, true, 154},
                      BitmapCase{"ReverseTall", B::Reverse, kTall, false, 153},
                      BitmapCase{"Global", B::Global, kShort, true, 162},
                      BitmapCase{"Local", B::Local, kTall, false, 163}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace mw
