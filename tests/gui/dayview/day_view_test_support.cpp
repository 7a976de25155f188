/*
 * Gives day view tests a running frame, pixel checks of the panel and scripted popup answers.
 * DayFrame resets the shared state and shows a CMainFrame, and Open() brings up the view that
 * measures the layout; Layout(), ValueCellShows() and PanelPaintLog read that layout and so come
 * after it. PaintLog and PanelRects() pass their rectangles through the same sorting, which lets a
 * test compare painted with expected lists directly. PopupAnswers replaces the popup runner for as
 * long as it lives.
 */
#include "day_view_test_support.h"

#include <algorithm>

#include <QMdiArea>
#include <QPaintEvent>
#include <QPainter>
#include <QTest>

#include "core/dayview/totals_panel.h"
#include "core/document/day_file.h"
#include "core/state/app_state.h"
#include "gui/app/day_window.h"
#include "gui/app/main_frame.h"
#include "gui/app/path_text.h"
#include "gui/dayview/food_list_box.h"
#include "gui/dayview/kel_view.h"

namespace mw::gui::test {

QRect ToQRect(const CRect& r)
{
    return {r.left, r.top, r.Width(), r.Height()};
}

const DayViewLayout& Layout()
{
    return *SharedState().dayViewLayout;
}

bool AllOf(const QImage& image, const QRect& rect, const QColor& colour)
{
    // QRect's bottom() and right() are the last row and column inside it, hence <=; an empty rect
    // has no pixel to differ and gives true.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return true;
}

bool CellShows(const QImage& shot, const QWidget& view, const CRect& cell, const QString& text,
               const QColor& colour, int flags)
{
    const QRect rect = ToQRect(cell);
    QImage expected(rect.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(QColor(kPanelLightGrey.red, kPanelLightGrey.green, kPanelLightGrey.blue));
    QPainter p(&expected);
    p.setFont(view.font());
    p.setPen(colour);
    p.drawText(QRect(QPoint(0, 0), rect.size()), flags | Qt::TextSingleLine, text);
    p.end();
    return shot.copy(rect).convertToFormat(expected.format()) == expected;
}

bool ValueCellShows(const QImage& shot, const QWidget& view, int row, int column, const QString& text)
{
    const CRgb colour = PanelRowColour(row);
    return CellShows(shot, view, Layout().valueCell[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)],
                     text, QColor(colour.red, colour.green, colour.blue), Qt::AlignRight | Qt::AlignVCenter);
}

void ClickItem(CFoodListBox* list, int row)
{
    const QRect item = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
}

namespace {

// Corners alone would leave two rectangles with one top left corner unordered; bottom and right
// break the tie, so only equal ones rank the same.
bool CornerOrder(const QRect& a, const QRect& b)
{
    return std::pair(a.top(), a.left()) < std::pair(b.top(), b.left()) ||
           (a.topLeft() == b.topLeft() && std::pair(a.bottom(), a.right()) < std::pair(b.bottom(), b.right()));
}

QList<QRect> Unique(QList<QRect> rects)
{
    // std::unique drops neighbours only, so equal rectangles must be sorted together first: A, B,
    // A becomes A, A, B and then A, B.
    std::sort(rects.begin(), rects.end(), CornerOrder);
    rects.erase(std::unique(rects.begin(), rects.end()), rects.end());
    return rects;
}

} // namespace

PaintLog::PaintLog(QWidget* widget, const QRect& area) : m_widget(widget), m_area(area)
{
    m_widget->installEventFilter(this);
}

PaintLog::~PaintLog()
{
    // Uses m_widget, so the widget has to outlive the log.
    m_widget->removeEventFilter(this);
}

QList<QRect> PaintLog::Painted() const
{
    return Unique(m_painted);
}

bool PaintLog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget && event->type() == QEvent::Paint) {
        const QRect painted = static_cast<QPaintEvent*>(event)->rect();
        // A paint that overlaps the area only in part is kept whole, not cut to it.
        if (painted.intersects(m_area))
            m_painted.append(painted);
    }
    return QObject::eventFilter(watched, event);
}

QList<QRect> PanelRects(const QList<CRect>& rects)
{
    QList<QRect> converted;
    for (const CRect& r : rects)
        converted.append(ToQRect(r));
    return Unique(converted);
}

PanelPaintLog::PanelPaintLog(QWidget* view) : log(view, ToQRect(Layout().panel)) {}

DayFrame::DayFrame()
{
    // The settings path and the reset precede the frame, so that it is built on the temporary file
    // and a fresh state.
    qputenv("MEALWRIGHT_SETTINGS", SettingsPath().toLocal8Bit());
    ResetSharedState();
    m_frame = std::make_unique<CMainFrame>();
    m_frame->resize(1000, 740);
    m_frame->show();
    (void)QTest::qWaitForWindowExposed(m_frame.get());
}

DayFrame::~DayFrame() = default;

QString DayFrame::SettingsPath() const
{
    return m_dir.filePath(QStringLiteral("mealwright.INI"));
}

CKelView* DayFrame::Open(const CDay& day)
{
    if (day.EntryCount() == 0) {
        m_frame->NewDay();
    } else {
        // The counter gives day1.mwr, day2.mwr and so on, so a second Open() does not write over a
        // file opened before.
        const QString path = m_dir.filePath(QStringLiteral("day%1.mwr").arg(++m_files));
        if (!SaveDayFile(day, QStringToPath(path)))
            return nullptr;
        m_frame->OpenDay(path);
    }
    auto* window = qobject_cast<CDayWindow*>(m_frame->MdiArea()->currentSubWindow());
    QTest::qWait(10);
    return window != nullptr ? window->View() : nullptr;
}

PopupAnswers::PopupAnswers()
{
    PopupMenu::SetRunner([this](const PopupMenu::Request& request) {
        m_requests.append(request);
        if (m_handler)
            return m_handler(request);
        if (m_answers.isEmpty())
            return -1;
        // takeFirst() uses the answer up even when no item shows it; indexOf() then yields -1, the
        // same as having no answers left.
        return static_cast<int>(request.items.indexOf(m_answers.takeFirst()));
    });
}

PopupAnswers::~PopupAnswers()
{
    PopupMenu::SetRunner(nullptr);
}

void PopupAnswers::Choose(const QStringList& texts)
{
    m_answers = texts;
}

void PopupAnswers::Handle(std::function<int(const PopupMenu::Request&)> handler)
{
    m_handler = std::move(handler);
}

} // namespace mw::gui::test
