#pragma once

#include <array>
#include <cstdint>

#include "core/dayview/rect.h"

namespace mw {

// What the day view's layout is measured from: the client area of the first day window of a
// run, shown maximised, the screen it is on, the view's default font and the system's icon size.
struct DayViewMetrics final
{
    int width = 0;        // client width W
    int height = 0;       // client height H
    int screenHeight = 0; // decides the short-screen rule of the sort buttons
    int charWidth = 0;    // average character width of the font
    int lineHeight = 0;   // character height plus external leading
    int iconWidth = 0;
    int iconHeight = 0;
};

inline constexpr int kPanelColumnCount = 6; // Information, Food Item, Meal Total, Day Total, % RDA, Unit
inline constexpr int kPanelRowCount = 5;    // one per NutrientIndex
inline constexpr int kValueColumnCount = 3; // Food Item, Meal Total, Day Total

// Where every control of a day view and every cell of its totals panel sits. One set serves all
// day views of a run: it is computed once and kept, also when a window is resized or a later
// window has another size.
//
// Bitmap buttons are sized to their bitmap once created, so of FatIcon, EntryGraph, TopButton1/2
// and SortButton1/2 only the top-left corner is binding; their right and bottom are those of a
// system icon at that corner. The bottoms of MealSel and GroupSel include their dropped lists.
struct DayViewLayout final
{
    CRect mealSel;
    CRect groupSel;
    CRect searchBox;
    CRect mealList;
    CRect foodList;
    CRect deleteButton;
    CRect amtOk;
    CRect amountBox;
    CRect search;
    CRect iEat;
    CRect fatIcon;
    CRect entryGraph;
    CRect topButton1; // Normal or Global
    CRect topButton2; // Reverse or Local
    CRect sortButton1;
    CRect sortButton2;

    CRect panel;
    std::array<CRect, kPanelColumnCount> column;
    std::array<CRect, kPanelColumnCount> headingBox;
    std::array<CRect, kPanelColumnCount> columnFrame;
    // Rows carry only their top and bottom; they span the panel's width.
    std::array<CRect, kPanelRowCount> row;
    std::array<CRect, kPanelRowCount> nameCell;
    std::array<std::array<CRect, kValueColumnCount>, kPanelRowCount> valueCell; // [row][value column]
    std::array<CRect, kPanelRowCount> rdaCell;
    std::array<CRect, kPanelRowCount> unitCell;

    // Value cells (0, c) to (4, c): what a repaint of value column c covers.
    [[nodiscard]] CRect ValueColumn(int c) const;
    // RDA cells 1 - 4, the intake bars; row 0 of the % RDA column stays empty.
    [[nodiscard]] CRect IntakeBars() const;

    friend bool operator==(const DayViewLayout&, const DayViewLayout&) = default;
};

// The layout for the given measurements. All arithmetic is in whole pixels, every division
// drops its fraction, and every coordinate is kept in 16 signed bits as the window system
// takes it. A window too small for its panel gives rectangles that overlap or turn inside out;
// they are kept as computed.
[[nodiscard]] DayViewLayout ComputeDayViewLayout(const DayViewMetrics& metrics);

} // namespace mw
