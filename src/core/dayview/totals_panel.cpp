/*
 * Works out texts, colours and bar rectangles for the panel from plain numbers, without drawing or
 * keeping anything. Two kinds of bar are handled: energy shares, scaled to 66 % of a cell and
 * overlaid by the lines of ScaleLineXs, and intake against a requirement, where RdaPercent feeds
 * the text and the bar while the colour comes from the day total and its range. The energy bars
 * and their scale share one constant and have to keep doing so to line up. Intake figures use
 * wrapping 32-bit arithmetic throughout.
 */
#include "core/dayview/totals_panel.h"

#include <algorithm>

#include "core/analysis/fat_warning.h"
#include "core/format/number_format.h"
#include "core/strings/string_table.h"

namespace mw {
namespace {

// Each number is the base of a run of strings; the column or row is added to it, so the strings
// must stand in the order of the columns and rows.
constexpr int kHeadingStrings = 770;
constexpr int kTallRowNameStrings = 800;
constexpr int kRowNameStrings = 850;
constexpr int kUnitStrings = 900;
constexpr int kUnitsSuffixString = 20052;

constexpr CRgb kBlack{0, 0, 0};
constexpr CRgb kBlue{0, 0, 255};

// 66 % of the cell stands for 100 % of the energy. The constants are doubles and the product
// is carried in extended precision, then truncated.
constexpr double kBarScale = 0.66;
constexpr double kPercent = 0.01;

// 32-bit signed arithmetic that wraps instead of overflowing.
[[nodiscard]] std::int32_t Wrap32(std::int64_t v)
{
    // Going through unsigned keeps the low 32 bits: 2147483648 becomes -2147483648.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
}

[[nodiscard]] int SixtySixPercentOf(int width)
{
    return static_cast<int>(static_cast<long double>(kBarScale) * width);
}

} // namespace

CRgb PanelRowColour(int row)
{
    return row == kEnergy || row == kCarbohydrate ? kBlue : kBlack;
}

int PanelHeadingStringId(int column)
{
    return kHeadingStrings + column;
}

int PanelRowNameStringId(int row, int screenHeight)
{
    return (IsHighResolution(screenHeight) ? kTallRowNameStrings : kRowNameStrings) + row;
}

int PanelUnitStringId(int row)
{
    return kUnitStrings + row;
}

int FirstValueRow(int valueColumn)
{
    return valueColumn == 0 ? kEnergy : kWeight;
}

std::string ServingsText(double servings)
{
    return FormatTenths(servings) + std::string(LoadString(kUnitsSuffixString));
}

int EnergyShareBarWidth(int cellWidth, std::uint16_t percent)
{
    // A cell 90 pixels wide at 50 % gives 4500, then 45, then 29.7, and the bar is 29 pixels long.
    // Only the final result is truncated.
    const long double product = static_cast<long double>(cellWidth * int{percent});
    return static_cast<int>(product * static_cast<long double>(kPercent) *
                            static_cast<long double>(kBarScale));
}

EnergyShareBars EnergyShareBarWidths(const CNutrients& values, int cellWidth, std::uint16_t fatWarningLevel)
{
    // Read once, so the length of the fat bar and its warning colour rest on the same figure.
    const std::uint16_t fatPercent = values.FatPercent();
    EnergyShareBars bars;
    bars.protein = EnergyShareBarWidth(cellWidth, values.ProteinPercent());
    bars.carbohydrate = EnergyShareBarWidth(cellWidth, values.CarbPercent());
    bars.fat = EnergyShareBarWidth(cellWidth, fatPercent);
    bars.fatWhite = DayViewWarnsOfFat(fatPercent, fatWarningLevel);
    return bars;
}

CRect EnergyShareBar(const CRect& cell, int width)
{
    return {cell.left, static_cast<std::int16_t>(cell.top + 2), static_cast<std::int16_t>(cell.left + width),
            static_cast<std::int16_t>(cell.bottom - 2)};
}

std::vector<std::int16_t> ScaleLineXs(const CRect& cell)
{
    // For a cell from 0 to 100 the scale ends at 66 and the step is 6: ten lines at 5, 11 and so
    // on to 59, then one at each x from 60 to 66. The whole-number step leaves that remainder.
    const int scaleEnd = cell.left + SixtySixPercentOf(cell.Width());
    const int step = SixtySixPercentOf(cell.Width()) / 10;
    std::vector<std::int16_t> xs;
    // The max keeps a cell of negative width from turning into a huge reservation.
    xs.reserve(10 + static_cast<std::size_t>(std::max(0, scaleEnd - cell.left - 10 * step + 1)));
    for (int k = 1; k <= 10; ++k)
        xs.push_back(static_cast<std::int16_t>(cell.left + k * step - 1));
    for (int x = xs.back() + 1; x <= scaleEnd; ++x)
        xs.push_back(static_cast<std::int16_t>(x));
    return xs;
}

std::int32_t RdaPercent(std::int32_t dayTotal, std::int32_t requirement)
{
    // Guards the division below. Otherwise 45 of 60 gives 4500 / 60 = 75.
    if (requirement == 0)
        return 0;
    // In 64 bits the one quotient that leaves 32 bits (the smallest number over -1) wraps too.
    return Wrap32(std::int64_t{Wrap32(std::int64_t{dayTotal} * 100)} / requirement);
}

std::string RdaPercentText(std::int32_t percent)
{
    return FormatWhole(percent) + '%';
}

IntakeBarColour IntakeBarColourFor(std::int32_t dayTotal, std::int32_t low, std::int32_t high)
{
    if (dayTotal < low)
        return IntakeBarColour::Yellow;
    if (dayTotal < high)
        return IntakeBarColour::Green;
    // With a range of 50 to 100 half the range is 25, so 100 to 124 is magenta and 125 is red. If
    // low equals high the half is 0 and magenta is skipped.
    const std::int32_t halfRange = Wrap32(std::int64_t{high} - low) / 2;
    if (dayTotal < Wrap32(std::int64_t{high} + halfRange))
        return IntakeBarColour::Magenta;
    return IntakeBarColour::Red;
}

CRgb IntakeBarRgb(IntakeBarColour colour)
{
    switch (colour) {
    case IntakeBarColour::Yellow:
        return {255, 255, 0};
    case IntakeBarColour::Green:
        return {0, 255, 0};
    case IntakeBarColour::Magenta:
        return {255, 0, 255};
    case IntakeBarColour::Red:
        // Red shares the final return with any value outside the enum.
        break;
    }
    return {255, 0, 0};
}

int IntakeBarWidth(int cellWidth, std::int32_t percent)
{
    // In a cell 90 pixels wide, 100 % gives 9000 / 300 = 30 pixels, and 250 % is capped at 200 and
    // gives 60.
    return Wrap32(std::int64_t{Wrap32(std::int64_t{cellWidth} * std::min(percent, 200))} / 300);
}

CRect IntakeBar(const CRect& cell, std::int32_t percent)
{
    return {cell.left, cell.top, static_cast<std::int16_t>(cell.left + IntakeBarWidth(cell.Width(), percent)),
            cell.bottom};
}

} // namespace mw
