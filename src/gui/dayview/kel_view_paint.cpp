// The day view's painting: the background and the totals panel.
#include "gui/dayview/kel_view.h"

#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "core/analysis/fat_warning.h"
#include "core/dayview/totals_panel.h"
#include "core/dayview/view_background.h"
#include "core/document/meal.h"
#include "core/fooddb/food_lookup.h"
#include "core/format/number_format.h"
#include "core/state/app_state.h"
#include "core/state/requirements.h"
#include "core/strings/string_table.h"
#include "gui/calculators/caloric_need_dialog.h"
#include "gui/dayview/bitmap_button.h"
#include "gui/dayview/food_list_box.h"
#include "gui/document/kel_doc.h"

namespace mw::gui {
namespace {

QColor ToQColor(CRgb c)
{
    return {c.red, c.green, c.blue};
}

QRect ToQRect(const CRect& r)
{
    return {r.left, r.top, r.Width(), r.Height()};
}

// Lines are one pixel wide and end before their end point, as the window system draws them;
// drawn as filled rectangles they cover the same pixels at any scale.
void HorizontalLine(QPainter& p, int left, int right, int y, const QColor& colour)
{
    // The end is exclusive: left 10 and right 14 fill the four pixels 10 to 13. A reversed or
    // empty span draws nothing.
    if (right > left)
        p.fillRect(QRect(left, y, right - left, 1), colour);
}

void VerticalLine(QPainter& p, int x, int top, int bottom, const QColor& colour)
{
    if (bottom > top)
        p.fillRect(QRect(x, top, 1, bottom - top), colour);
}

// The outline of a rectangle on its outermost pixels.
void Outline(QPainter& p, const CRect& r, const QColor& colour)
{
    // The rectangle's right and bottom lie just past its last pixels, hence the - 1 for the lower
    // and right edges. With top 10 and bottom 20 the horizontal lines fall on rows 10 and 19.
    HorizontalLine(p, r.left, r.right, r.top, colour);
    HorizontalLine(p, r.left, r.right, r.bottom - 1, colour);
    VerticalLine(p, r.left, r.top, r.bottom, colour);
    VerticalLine(p, r.right - 1, r.top, r.bottom, colour);
}

// A rectangle with an outline: the outline on its outermost pixels, the inside filled.
void OutlinedRectangle(QPainter& p, const CRect& r, const QColor& outline, const QColor& fill)
{
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    // The fill covers the outline's pixels too, so the outline has to be drawn after it.
    p.fillRect(ToQRect(r), fill);
    Outline(p, r, outline);
}

// The sums are computed as int, and the casts bring them back to the 16-bit coordinates of CRect.
// All four edges move by the same amount, so the size stays as it was.
CRect Shifted(const CRect& r, int by)
{
    return {static_cast<std::int16_t>(r.left + by), static_cast<std::int16_t>(r.top + by),
            static_cast<std::int16_t>(r.right + by), static_cast<std::int16_t>(r.bottom + by)};
}

QString Text(int stringId)
{
    return QString::fromUtf8(LoadString(stringId));
}

const QColor kLightGrey = ToQColor(kPanelLightGrey);
const QColor kLineGrey = ToQColor(kPanelLineGrey);
const QColor kWhite = ToQColor(kPanelWhite);

constexpr int kSingleLine = Qt::TextSingleLine;

} // namespace

// Paints before it returns, with what the caller has just stored in the column members. The flag
// tells paintEvent to leave those members alone; without it TakeStateOfPaintRequest would
// overwrite them with the selected entry and the current totals. It can be cleared straight after
// because repaint() does not defer the paint.
void CKelView::RepaintNow(const CRect& rect)
{
    m_repaintingDirectly = true;
    repaint(ToQRect(rect));
    m_repaintingDirectly = false;
}

// Shows given values in one column until the next ordinary paint request takes the state afresh.
// Without a layout the values are dropped, not kept for later.
void CKelView::RedrawColumn(int column, const CNutrients& values)
{
    if (column < 0 || column >= kValueColumnCount)
        return;
    // Sent ahead of the layout test, so listeners hear of the change even when nothing can be
    // drawn. It also precedes the storing below; the nutrients pane copes because its slot just
    // posts a refresh.
    Q_EMIT valuesShown();
    if (!RunLayout())
        return;
    m_columnValues[static_cast<std::size_t>(column)] = values;
    // The column's first cell is erased with the rest; the Food Item column's servings text
    // comes back with DrawServingText.
    if (column == 0)
        m_servingText.reset();
    RepaintNow(RunLayout()->ValueColumn(column));
}

// Call this after RedrawColumn for column 0, not before, since that call resets the servings text.
void CKelView::DrawServingText(const QString& text)
{
    if (!RunLayout())
        return;
    m_servingText = text;
    RepaintNow(RunLayout()->valueCell[0][0]);
}

// Unlike RedrawColumn, this resets the stored values even without a layout. The repaint then finds
// column 0 empty, and PaintValueColumn leaves it as plain grey.
void CKelView::ClearEntryDisplay()
{
    Q_EMIT valuesShown();
    m_columnValues[0].reset();
    m_servingText.reset();
    if (RunLayout())
        RepaintNow(RunLayout()->ValueColumn(0));
    m_amountBox->clear();
    m_fatIconBelow->hide();
    m_fatIconAbove->hide();
    m_entryGraph->hide();
}

void CKelView::UpdateFatIcon(const CNutrients& values)
{
    // One flag drives both icons, so exactly one of them is set to show; ClearEntryDisplay is what
    // hides the pair.
    const bool above = DayViewWarnsOfFat(values.FatPercent(), FatWarningLevel(m_state));
    m_fatIconBelow->setVisible(!above);
    m_fatIconAbove->setVisible(above);
    m_entryGraph->show();
}

void CKelView::DrawIntakeBars()
{
    // Cleared so that a later paint can post another refresh. The bars are repainted whatever the
    // refresh returns, and through RepaintNow, so that paint neither retakes the state nor posts
    // again.
    m_intakeRefreshPosted = false;
    (void)RefreshDailyRequirement(m_settings, m_state,
                                  [this] { return RunCaloricNeedDialog(m_settings, m_state, this); });
    if (RunLayout())
        RepaintNow(RunLayout()->IntakeBars());
}

void CKelView::TakeStateOfPaintRequest()
{
    // A full repaint shows the entry selected in the meal list, or a blank Food Item column,
    // and the totals of the current meal and the day.
    m_columnValues[0].reset();
    m_servingText.reset();
    // Without a meal list the row is -1, which the test below treats like no selection.
    const int row = m_mealList != nullptr ? m_mealList->CurrentRow() : -1;
    const CMeal& meal = m_document->Day().Meal(m_currentMeal);
    // The sign is tested first, because -1 cast to size_t would become a huge index. The second
    // half covers a list row that the meal has no entry for.
    if (row >= 0 && static_cast<std::size_t>(row) < meal.size()) {
        const CFood& entry = meal[static_cast<std::size_t>(row)];
        m_columnValues[0] = m_selectedValues;
        m_servingText = QString::fromStdString(ServingsText(GetServingCount(entry.food, entry.amount)));
    }
    m_columnValues[1] = MealTotal(m_currentMeal);
    m_columnValues[2] = DayTotal();
}

void CKelView::paintEvent(QPaintEvent* event)
{
    // Direct repaints skip this block and draw the members as their caller left them.
    if (!m_repaintingDirectly && m_initialised) {
        TakeStateOfPaintRequest();
        // Changed requirements may need the caloric need dialog, which a paint cannot open: the
        // bars take them up just after.
        if (m_state.requirementsChanged && !m_intakeRefreshPosted) {
            m_intakeRefreshPosted = true;
            // The zero timer fires from the event loop once this paint is over, and is dropped if
            // the view is destroyed first. The posted flag keeps several paints in a row from
            // queuing more than one call.
            QTimer::singleShot(0, this, &CKelView::DrawIntakeBars);
        }
    }
    QPainter painter(this);
    const std::optional<DayViewLayout>& layout = RunLayout();
    // The background shows wherever the panel does not cover it; its colour is read again each
    // time it is erased, so a colour chosen in one day view shows in all of them.
    QRegion background = event->region();
    // Taking the panel out avoids painting its area twice. Without a layout the whole region is
    // background.
    if (layout)
        background -= ToQRect(layout->panel);
    // A repaint confined to the panel, such as that of a single column, leaves nothing here and so
    // does not read the setting.
    if (!background.isEmpty()) {
        const QColor colour = ToQColor(ColorRefRgb(ReadViewBackground(m_settings)));
        for (const QRect& r : background)
            painter.fillRect(r, colour);
    }
    if (layout && event->rect().intersects(ToQRect(layout->panel)))
        PaintPanel(painter, *layout, event->rect());
}

// Paints in layers, from the panel's ground up to the bars. The ground is filled whole on each
// call but clipped to the region being painted, so each part that meets the dirty rectangle has to
// be drawn again over it.
void CKelView::PaintPanel(QPainter& p, const DayViewLayout& layout, const QRect& dirty)
{
    OutlinedRectangle(p, layout.panel, kLineGrey, kLightGrey);

    // Etched column frames and raised headings, the heading text on its own grey.
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(ToQColor(kHeadingBackground));
    p.setPen(ToQColor(kHeadingText));
    for (int i = 0; i < kPanelColumnCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The second frame below is shifted one pixel right and down, so the test reaches one
        // pixel further on those sides.
        if (!dirty.intersects(ToQRect(layout.column[k]).adjusted(0, 0, 1, 1)))
            continue;
        Outline(p, layout.columnFrame[k], kLineGrey);
        // Drawn second, so white wins where the two outlines cross. A frame with left 10 and right
        // 50 gets grey at x 10 and 49, and white at 11 and 50.
        Outline(p, Shifted(layout.columnFrame[k], 1), kWhite);
        p.drawText(ToQRect(layout.column[k]), Qt::AlignLeft | Qt::AlignTop | kSingleLine,
                   QStringLiteral("  ") + Text(PanelHeadingStringId(i)));
        const CRect& box = layout.headingBox[k];
        // White on the left and top against grey on the right and bottom makes the box look
        // raised. The white lines stop one pixel short, which leaves the corners at their far ends
        // to the grey ones.
        VerticalLine(p, box.left, box.top, box.bottom - 1, kWhite);
        HorizontalLine(p, box.left, box.right - 1, box.top, kWhite);
        VerticalLine(p, box.right - 1, box.top, box.bottom, kLineGrey);
        HorizontalLine(p, box.left, box.right, box.bottom - 1, kLineGrey);
    }
    // Has to be undone before the figures are drawn, or each text would bring a block of heading
    // grey with it over the bars.
    p.setBackgroundMode(Qt::TransparentMode);

    for (int c = 0; c < kValueColumnCount; ++c) {
        if (dirty.intersects(ToQRect(layout.ValueColumn(c))))
            PaintValueColumn(p, layout, c);
    }
    // Comes after the value columns, because PaintValueColumn fills the whole of column 0, this
    // cell included.
    if (dirty.intersects(ToQRect(layout.valueCell[0][0])))
        PaintServingText(p, layout);
    // Names and units are drawn in one pass, so touching either column draws both; the clip
    // discards what falls outside the painted region.
    if (dirty.intersects(ToQRect(layout.column[0])) || dirty.intersects(ToQRect(layout.column[5])))
        PaintRowTexts(p, layout);
    if (dirty.intersects(ToQRect(layout.IntakeBars())))
        PaintIntakeBars(p, layout);
}

void CKelView::PaintValueColumn(QPainter& p, const DayViewLayout& layout, int column) const
{
    const auto c = static_cast<std::size_t>(column);
    // Erases the old figures first, so a column without values ends up blank.
    p.fillRect(ToQRect(layout.ValueColumn(column)), kLightGrey);
    const std::optional<CNutrients>& values = m_columnValues[c];
    if (!values)
        return;

    // Energy-share bars in the protein, carbohydrate and fat rows; a scale over them.
    const int cellWidth = layout.valueCell[0][c].Width();
    const EnergyShareBars bars = EnergyShareBarWidths(*values, cellWidth, FatWarningLevel(m_state));
    const std::array<std::pair<int, int>, 3> barRows = {std::pair{kProtein, bars.protein},
                                                        std::pair{kCarbohydrate, bars.carbohydrate},
                                                        std::pair{kFat, bars.fat}};
    for (const auto& [row, width] : barRows) {
        const CRect bar = EnergyShareBar(layout.valueCell[static_cast<std::size_t>(row)][c], width);
        // A share too small for a bar leaves an empty rectangle, which is skipped. Only the fat
        // bar can turn white; the other two stay grey.
        if (bar.Width() > 0 && bar.Height() > 0)
            p.fillRect(ToQRect(bar), row == kFat && bars.fatWhite ? kWhite : kLineGrey);
    }
    const int scaleTop = layout.valueCell[kProtein][c].top;
    const int scaleBottom = layout.valueCell[kFat][c].bottom;
    // The lines have the colour of the ground, so they show just where they cut through a bar and
    // divide it into steps. They must follow the bars and precede the figures.
    for (const std::int16_t x : ScaleLineXs(layout.valueCell[0][c]))
        VerticalLine(p, x, scaleTop, scaleBottom, kLightGrey);

    for (int row = FirstValueRow(column); row < kPanelRowCount; ++row) {
        p.setPen(ToQColor(PanelRowColour(row)));
        p.drawText(ToQRect(layout.valueCell[static_cast<std::size_t>(row)][c]),
                   Qt::AlignRight | Qt::AlignVCenter | kSingleLine,
                   QString::fromStdString(FormatWhole((*values)[row])));
    }
}

void CKelView::PaintServingText(QPainter& p, const DayViewLayout& layout) const
{
    if (!m_servingText)
        return;
    const QRect cell = ToQRect(layout.valueCell[0][0]);
    p.fillRect(cell, kLightGrey);
    p.setPen(ToQColor(PanelRowColour(kWeight)));
    p.drawText(cell, Qt::AlignRight | Qt::AlignTop | kSingleLine, *m_servingText);
}

void CKelView::PaintRowTexts(QPainter& p, const DayViewLayout& layout) const
{
    const int screenHeight = Display().screenHeight;
    for (int row = 0; row < kPanelRowCount; ++row) {
        const auto r = static_cast<std::size_t>(row);
        p.setPen(ToQColor(PanelRowColour(row)));
        p.drawText(ToQRect(layout.nameCell[r]), Qt::AlignLeft | Qt::AlignTop | kSingleLine,
                   Text(PanelRowNameStringId(row, screenHeight)));
        p.drawText(ToQRect(layout.unitCell[r]), Qt::AlignLeft | Qt::AlignTop | kSingleLine,
                   Text(PanelUnitStringId(row)));
    }
}

void CKelView::PaintIntakeBars(QPainter& p, const DayViewLayout& layout) const
{
    const AppState& state = m_state;
    const CNutrients day = DayTotal();
    // Rows before kEnergy get no bar. The day's total is worked out afresh above instead of being
    // read from the third column, so the bars do not depend on what that column shows.
    for (int row = kEnergy; row < kPanelRowCount; ++row) {
        const CRect& cell = layout.rdaCell[static_cast<std::size_t>(row)];
        p.fillRect(ToQRect(cell), kLightGrey);
        // The percentage of the requirement sets the bar's length and the text, while the colour
        // comes from the low and high limits. The two are independent of each other.
        const std::int32_t percent = RdaPercent(day[row], state.dailyRequirement[row]);
        const CRect bar = IntakeBar(cell, percent);
        if (bar.Width() > 0) {
            const QColor colour = ToQColor(
                IntakeBarRgb(IntakeBarColourFor(day[row], state.intakeLow[row], state.intakeHigh[row])));
            OutlinedRectangle(p, bar, kLineGrey, colour);
            // A light inner edge along the bottom and up the right side.
            HorizontalLine(p, bar.left, bar.right - 1, bar.bottom - 1, kWhite);
            // Both white lines replace grey pixels of the outline, so they must come after it.
            // Starting at top + 1 keeps the top right corner grey: with top 10 and bottom 20,
            // white covers rows 11 to 19.
            VerticalLine(p, bar.right - 1, bar.top + 1, bar.bottom, kWhite);
        }
        p.setPen(ToQColor(PanelRowColour(row)));
        // A QRect made from two points includes both corners. A cell with top 10, bottom 26 and
        // right 100 gives rows 9 to 24 and a last pixel at x 97: the same height, one row higher,
        // with a small gap on the right.
        p.drawText(QRect(QPoint(cell.left, cell.top - 1), QPoint(cell.right - 3, cell.bottom - 2)),
                   Qt::AlignRight | Qt::AlignTop | kSingleLine,
                   QString::fromStdString(RdaPercentText(percent)));
    }
}

} // namespace mw::gui
