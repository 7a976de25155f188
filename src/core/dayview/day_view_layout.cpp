#include "core/dayview/day_view_layout.h"

#include "core/format/number_format.h"

namespace mw {
namespace {

// Coordinates and the figures they come from are 16-bit signed integers, so every sum wraps
// as it does there. Sums and products wrap the same wherever the cut is made; a quotient does
// not, so each dividend is cut before it is divided.
[[nodiscard]] std::int16_t Cut(int v)
{
    return static_cast<std::int16_t>(v);
}

[[nodiscard]] CRect Make(int left, int top, int right, int bottom)
{
    return {Cut(left), Cut(top), Cut(right), Cut(bottom)};
}

// A bitmap button's rectangle: its corner, and the size of a system icon.
[[nodiscard]] CRect IconAt(int left, int top, const DayViewMetrics& m)
{
    return Make(left, top, left + m.iconWidth, top + m.iconHeight);
}

// Width of the column of buttons between the lists and right of the food list: "Amt. OK" and
// one character on each side.
constexpr int kButtonChars = 7 + 2;

} // namespace

CRect DayViewLayout::ValueColumn(int c) const
{
    return Union(valueCell[0][static_cast<std::size_t>(c)],
                 valueCell[kPanelRowCount - 1][static_cast<std::size_t>(c)]);
}

CRect DayViewLayout::IntakeBars() const
{
    return Union(rdaCell[1], rdaCell[kPanelRowCount - 1]);
}

DayViewLayout ComputeDayViewLayout(const DayViewMetrics& m)
{
    const int W = Cut(m.width);
    const int H = Cut(m.height);
    const int lh = Cut(m.lineHeight);
    const int hl = lh / 2;
    const int h15 = Cut(3 * lh) / 2;
    const int bw = Cut(kButtonChars * m.charWidth);
    const int W2 = W / 2;
    const int colW = Cut(W - 7 * hl) / 6;
    const int Y0 = Cut(2 * hl + h15);
    const int YB = Cut(H - 7 * lh - 2 * hl - hl / 2);

    const int leftListRight = W2 - 2 * hl - bw;
    const int rightListRight = 2 * W2 - 2 * hl - bw;
    const int middleButtons = W2 - hl - bw;
    const int rightButtons = 2 * W2 - hl - bw;

    DayViewLayout l;
    l.mealSel = Make(hl, hl, leftListRight, 9 * lh);
    l.groupSel = Make(W2 + hl, hl, rightListRight, 32 * lh);
    l.searchBox = Make(W2 + hl, hl, rightListRight, hl + h15);
    l.mealList = Make(hl, Y0, leftListRight, YB);
    l.foodList = Make(W2 + hl, Y0, rightListRight, YB);
    l.deleteButton = Make(middleButtons, Y0, W2 - hl, Y0 + 2 * lh);
    l.amtOk = Make(middleButtons, YB - 2 * lh, W2 - hl, YB);
    l.amountBox = Make(middleButtons, YB - 2 * lh - hl - h15, W2 - hl, YB - 2 * lh - hl);
    l.search = Make(rightButtons, hl, 2 * W2 - hl, hl + h15);
    l.iEat = Make(rightButtons, Y0, 2 * W2 - hl, Y0 + 2 * lh);

    // The fat icon sits under Delete; where the middle column has no room left above the amount
    // box it goes to the right column, above the sort buttons. The entry graph stays beside it.
    l.fatIcon = IconAt(middleButtons, Y0 + 2 * lh + hl, m);
    if (l.fatIcon.bottom >= l.amountBox.top)
        l.fatIcon = IconAt(rightButtons, YB - 2 * (m.iconHeight + 2) + hl / 2, m);
    l.entryGraph = IconAt(l.fatIcon.right, l.fatIcon.top, m);
    l.entryGraph.bottom = l.fatIcon.bottom;

    l.topButton1 = IconAt(rightButtons, hl, m);
    l.topButton2 = IconAt(l.topButton1.left + m.iconWidth, hl, m);
    // The sort buttons end at the lists' bottom; on a short screen a little below it.
    const int sortBottom = IsLowResolution(m.screenHeight) ? YB + hl / 3 : YB;
    l.sortButton1 = Make(rightButtons, sortBottom - m.iconHeight, rightButtons + m.iconWidth, sortBottom);
    l.sortButton2 = Make(l.sortButton1.left + m.iconWidth, l.sortButton1.top,
                         l.sortButton1.left + 2 * m.iconWidth, sortBottom);

    l.panel = Make(0, H - 7 * lh - hl - hl / 2, W, H);
    for (int i = 0; i < kPanelColumnCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int left = hl + i * (colW + hl);
        const CRect column = Make(left, H - 7 * lh - hl, left + colW, H - hl);
        l.column[k] = column;
        l.headingBox[k] = Make(column.left, column.top, column.right, column.top + lh);
        l.columnFrame[k] = Make(column.left, column.top + lh + hl / 2, column.right, column.bottom);
    }
    for (int r = 0; r < kPanelRowCount; ++r) {
        const auto k = static_cast<std::size_t>(r);
        const CRect row = Make(l.panel.left, H - 6 * lh + r * lh, l.panel.right, H - 5 * lh + r * lh);
        l.row[k] = row;
        l.nameCell[k] = Make(l.column[0].left + hl, row.top, l.column[0].right - hl / 4, row.bottom);
        for (int c = 0; c < kValueColumnCount; ++c) {
            const CRect& column = l.column[static_cast<std::size_t>(c + 1)];
            l.valueCell[k][static_cast<std::size_t>(c)] =
                Make(column.left + hl, row.top, column.right - hl, row.bottom);
        }
        l.rdaCell[k] = Make(l.column[4].left + hl, row.top, l.column[4].right - hl, row.bottom - 2);
        l.unitCell[k] = Make(l.column[5].left + hl, row.top, l.column[5].right - hl, row.bottom);
    }
    return l;
}

} // namespace mw
