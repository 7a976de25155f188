#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/dayview/rect.h"
#include "core/fooddb/nutrients.h"
#include "core/format/colour.h"

namespace mw {

// The figures of the day view's totals panel: what each cell shows and how long each bar is,
// from the values and the cell rectangles of DayViewLayout; the view only paints them.

inline constexpr CRgb kPanelLightGrey{192, 192, 192}; // panel fill, cell erase, scale lines
inline constexpr CRgb kPanelLineGrey{128, 128, 128};  // outlines; the value columns' bars
inline constexpr CRgb kPanelWhite{255, 255, 255};
inline constexpr CRgb kHeadingText{216, 35, 112};
inline constexpr CRgb kHeadingBackground{192, 192, 192};

// Energy and carbohydrate read in blue, the other rows in black.
[[nodiscard]] CRgb PanelRowColour(int row);

// String numbers of the texts: column headings, row names and unit words. A tall screen takes
// the row names from another set of strings.
[[nodiscard]] int PanelHeadingStringId(int column);
[[nodiscard]] int PanelRowNameStringId(int row, int screenHeight);
[[nodiscard]] int PanelUnitStringId(int row);

// The first row a value column shows: the Food Item column's row 0 holds the servings text.
[[nodiscard]] int FirstValueRow(int valueColumn);
// The servings text of the selected entry: 1.5 servings read "1.5 units".
[[nodiscard]] std::string ServingsText(double servings);

// Energy-share bars of a value column, in the protein, carbohydrate and fat rows: 100 % of the
// energy fills 66 % of the cell. The fat bar turns white from the fat warning level on.
struct EnergyShareBars final
{
    int protein = 0;
    int carbohydrate = 0;
    int fat = 0;
    bool fatWhite = false;
};
[[nodiscard]] int EnergyShareBarWidth(int cellWidth, std::uint16_t percent);
[[nodiscard]] EnergyShareBars EnergyShareBarWidths(const CNutrients& values, int cellWidth,
                                                   std::uint16_t fatWarningLevel);
// The bar of the given width in a value cell: from the cell's left, 2 pixels in at top and bottom.
[[nodiscard]] CRect EnergyShareBar(const CRect& cell, int width);

// x of the scale's vertical lines over a value cell, drawn in the light grey: ten lines at a
// tenth of 66 % of the cell apart, then one at every x after the tenth up to 66 % of the cell,
// so no bar shows beyond the tenth line.
[[nodiscard]] std::vector<std::int16_t> ScaleLineXs(const CRect& cell);

// The day total as a percentage of the requirement, 32-bit, truncated; 0 when the requirement
// is 0. A product beyond 32 bits wraps as in 32-bit arithmetic.
[[nodiscard]] std::int32_t RdaPercent(std::int32_t dayTotal, std::int32_t requirement);
// The percentage as the % RDA column writes it: "NA %" for a negative one.
[[nodiscard]] std::string RdaPercentText(std::int32_t percent);

// Below the preferred range yellow, inside it green, up to half the range above it magenta,
// beyond that red.
enum class IntakeBarColour
{
    Yellow,
    Green,
    Magenta,
    Red,
};
[[nodiscard]] IntakeBarColour IntakeBarColourFor(std::int32_t dayTotal, std::int32_t low, std::int32_t high);
[[nodiscard]] CRgb IntakeBarRgb(IntakeBarColour colour);
// A full cell stands for 300 %; bars stop at 200 %, two thirds of the cell. A negative
// percentage gives a negative width.
[[nodiscard]] int IntakeBarWidth(int cellWidth, std::int32_t percent);
// The bar in an RDA cell: the cell's full height, from its left.
[[nodiscard]] CRect IntakeBar(const CRect& cell, std::int32_t percent);

} // namespace mw
