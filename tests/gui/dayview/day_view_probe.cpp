/*
 * Opens day windows and observes them from outside: pixels of a grab, paint events, popup requests
 * and clicks on list items. The cell checks draw the expected text themselves with the view's font
 * and compare the images, so they depend on the shared layout having been measured by a view. The
 * paint log and the popup answers hook in when constructed and unhook when destroyed, so their
 * scope decides what they record.
 */
#include "day_view_probe.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QTest>

#include "core/dayview/totals_panel.h"
#include "core/document/day_file.h"
#include "core/state/app_state.h"
#include "gui/app/day_window.h"
#include "gui/app/main_frame.h"
#include "gui/platform/path_text.h"
#include "gui/dayview/food_list_box.h"
#include "gui/dayview/kel_view.h"

namespace mw::gui::test {

CKelView* OpenDayWindow(CMainFrame& frame, const CDay& day, const QString& path)
{
    // An empty day is never written, so path stays unused in this case.
    if (day.EntryCount() == 0) {
        frame.NewDay();
    } else {
        if (!SaveDayFile(day, QStringToPath(path)))
            return nullptr;
        frame.OpenDay(path);
    }
    // The new window is found as the current one, so this must follow the opening directly. The
    // cast gives null for a missing window or one of another type.
    auto* window = qobject_cast<CDayWindow*>(frame.MdiArea()->currentSubWindow());
    QTest::qWait(10);
    return window != nullptr ? window->View() : nullptr;
}

QMdiSubWindow* DayWindowOf(const QWidget* view)
{
    for (QWidget* w = view->parentWidget(); w != nullptr; w = w->parentWidget())
        if (auto* window = qobject_cast<QMdiSubWindow*>(w))
            return window;
    return nullptr;
}

QRect ToQRect(const CRect& r)
{
    // Width and height are passed because QRect counts its right and bottom edges as inside, which
    // makes building it from two corners easy to get one pixel wrong.
    return {r.left, r.top, r.Width(), r.Height()};
}

const DayViewLayout& Layout()
{
    return *CKelView::RunLayout();
}

QImage TextInCell(const QWidget& view, const QRect& cell, const QString& text, const QColor& colour,
                  int flags)
{
    QImage image(cell.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(kPanelLightGrey.red, kPanelLightGrey.green, kPanelLightGrey.blue));
    QPainter p(&image);
    p.setFont(view.font());
    p.setPen(colour);
    // The text is placed from the image's own origin, since the image covers the cell alone.
    p.drawText(QRect(QPoint(0, 0), cell.size()), flags | Qt::TextSingleLine, text);
    return image;
}

bool CellShows(const QImage& shot, const QWidget& view, const CRect& cell, const QString& text,
               const QColor& colour, int flags)
{
    const QImage expected = TextInCell(view, ToQRect(cell), text, colour, flags);
    // The copy is converted first so that both images share a pixel format. The match is exact:
    // one differing pixel makes it false.
    return shot.copy(ToQRect(cell)).convertToFormat(expected.format()) == expected;
}

bool AllOf(const QImage& image, const QRect& rect, const QColor& colour)
{
    // QRect's bottom and right are the last pixels inside, hence <=. An empty rectangle is never
    // entered and yields true.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y) != colour)
                return false;
    return true;
}

QImage OnScreen(const QWidget& widget, const QRect& rect)
{
    // The grab is addressed by the top-level window's id, so the corner has to be in that window's
    // coordinates.
    const QPoint at = widget.mapTo(widget.window(), rect.topLeft());
    return widget.screen()
        ->grabWindow(widget.window()->winId(), at.x(), at.y(), rect.width(), rect.height())
        .toImage();
}

void ClickItem(CFoodListBox* list, int row)
{
    // Scrolling comes first because visualRect is in viewport coordinates, and a row out of sight
    // would give a point that cannot be clicked.
    list->scrollTo(list->model()->index(row, 0));
    const QRect item = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
}

void DoubleClickItem(CFoodListBox* list, int row)
{
    list->scrollTo(list->model()->index(row, 0));
    const QRect item = list->visualRect(list->model()->index(row, 0));
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, item.center());
}

CPaintLog::CPaintLog(QWidget* widget) : QObject(widget)
{
    // A log on a test's stack dies before the widget, and Qt then takes it off both the widget's
    // children and its event filters.
    widget->installEventFilter(this);
}

bool CPaintLog::eventFilter(QObject* watched, QEvent* event)
{
    // This is the bounding rectangle of the update, so several small regions painted in one event
    // count as one. The event is passed on and the widget still paints.
    if (event->type() == QEvent::Paint)
        m_rects.append(static_cast<QPaintEvent*>(event)->rect());
    return QObject::eventFilter(watched, event);
}

CPopupAnswers::CPopupAnswers()
{
    PopupMenu::SetRunner([this](QWidget* owner, const PopupRequest& request) {
        m_requests.push_back(request);
        // With a handler set, the queued commands are left untouched.
        if (m_handler)
            return m_handler(owner, request);
        if (m_queued.empty())
            return 0;
        const int command = m_queued.front();
        m_queued.erase(m_queued.begin());
        return command;
    });
}

CPopupAnswers::~CPopupAnswers()
{
    // The runner captures this object, so leaving it in place would have the next popup call into
    // a destroyed one.
    PopupMenu::SetRunner({});
}

} // namespace mw::gui::test
