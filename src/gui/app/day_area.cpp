/*
 * Holds the open days' windows, finds them by document or path, arranges them and lists them in a
 * menu. NewWindowGeometry and CascadeGeometries only calculate, from a size, a step and an index
 * or count; PlaceNewDayWindow and CascadeDayWindows feed them from the live area and apply the
 * results. A window added before the frame is exposed also gets a helper that repeats its
 * placement until the first paint. Qt's subwindow list is the record of the windows; the class
 * itself stores just the menu actions it made.
 */
#include "gui/app/day_area.h"

#include <algorithm>

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QResizeEvent>
#include <QStyle>
#include <QWindow>

#include "core/strings/string_table.h"
#include "gui/app/day_window.h"
#include "gui/platform/file_identity.h"
#include "gui/document/kel_doc.h"

namespace mw::gui {
namespace {

constexpr int kStrActivateWindow = 20131; // prompt of the numbered items of the Window menu

} // namespace

CDayArea::CDayArea(QWidget* parent) : QMdiArea(parent)
{
    setObjectName(QStringLiteral("mdiArea"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWhatsThis(QStringLiteral("The open days. Each day has its own window."));
}

CDayArea::~CDayArea() = default;

void CDayArea::AddDayWindow(CDayWindow* window)
{
    // The window has to be in the list before it is placed, because PlaceNewDayWindow subtracts
    // one from the count for it. Showing it last lets it appear already in place.
    addSubWindow(window);
    PlaceNewDayWindow(this, window);
    window->show();
    setActiveSubWindow(window);
}

CDayWindow* CDayArea::ActiveDayWindow() const
{
    // The current subwindow, unlike the active one, is still known while another program has the
    // focus. The cast gives nullptr when there is none or it is no day window.
    return qobject_cast<CDayWindow*>(currentSubWindow());
}

QList<CKelDoc*> CDayArea::Documents() const
{
    QList<CKelDoc*> docs;
    for (QMdiSubWindow* w : subWindowList())
        if (auto* day = qobject_cast<CDayWindow*>(w))
            docs.append(day->Document());
    return docs;
}

CDayWindow* CDayArea::WindowOf(const QString& path) const
{
    for (QMdiSubWindow* w : subWindowList()) {
        auto* day = qobject_cast<CDayWindow*>(w);
        if (day != nullptr && IsSameFile(day->Document()->PathName(), path))
            return day;
    }
    return nullptr;
}

void CDayArea::Cascade()
{
    CascadeDayWindows(this);
}

void CDayArea::Tile()
{
    tileSubWindows();
}

void CDayArea::ArrangeIcons()
{
    int x = 0;
    for (QMdiSubWindow* w : subWindowList()) {
        if (!w->isMinimized())
            continue;
        const QSize size = w->size();
        // Each window stands on the bottom edge by its own height: in a viewport 300 high, one 30
        // high goes to y 270. The next starts where this one ends.
        w->move(x, viewport()->height() - size.height());
        x += size.width();
    }
}

void CDayArea::UpdateWindowList(QMenu* menu)
{
    // Deleting an action also takes it out of its menu. The list is cleared before the early
    // return below, so a call without windows or without a menu just removes the old items.
    for (QAction* a : std::as_const(m_windowListActions))
        delete a;
    m_windowListActions.clear();
    const QList<QMdiSubWindow*> windows = subWindowList();
    if (windows.isEmpty() || menu == nullptr)
        return;
    m_windowListActions.append(menu->addSeparator());
    int n = 0;
    for (QMdiSubWindow* w : windows) {
        // The day's title as written: a window's title carries the place of its modified mark.
        const auto* day = qobject_cast<CDayWindow*>(w);
        QString title = day != nullptr ? day->Document()->Title() : w->windowTitle();
        // A menu text shows "&" only when it is doubled; a single one marks the next letter.
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The title is filled in last, so a percent sign in it is not taken for a placeholder.
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(title));
        a->setStatusTip(QString::fromUtf8(LoadString(kStrActivateWindow)));
        a->setCheckable(true);
        a->setChecked(w == currentSubWindow());
        // The item keeps a bare window pointer, so the list has to be rebuilt after a window goes
        // and before its item can be chosen.
        connect(a, &QAction::triggered, this, [this, w] { setActiveSubWindow(w); });
        m_windowListActions.append(a);
    }
}

namespace {

// A window placed before the frame is on screen was placed in an area that is not yet its real
// size: a window manager maximises the frame only after start-up opened the first day. Until
// the area is first painted, a window still where it was put follows the area's size.
class CProvisionalPlace final : public QObject
{
public:
    // The window's geometry is recorded here, so the helper must be made after the window got its
    // first place. The index is kept too, so that each window holds its own step when the area
    // changes.
    CProvisionalPlace(QMdiArea* area, QMdiSubWindow* window, int index)
        : QObject(window), m_area(area), m_window(window), m_index(index), m_placed(window->geometry())
    {
        // Qt drops the filter of an object that is gone; the window takes this with it.
        area->viewport()->installEventFilter(this);
    }
    Q_DISABLE_COPY_MOVE(CProvisionalPlace)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window moved or resized in the meantime no longer matches the recorded place and is
        // left alone. The new size comes from the event itself.
        if (event->type() == QEvent::Resize && m_window->geometry() == m_placed) {
            m_placed =
                NewWindowGeometry(static_cast<QResizeEvent*>(event)->size(), CascadeStep(m_area), m_index);
            m_window->setGeometry(m_placed);
        } else if (event->type() == QEvent::Paint) {
            // The object is still running its own filter here, so it is deleted later from the
            // event loop.
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMdiArea* m_area;
    QMdiSubWindow* m_window;
    int m_index;
    QRect m_placed;
};

} // namespace

int CascadeStep(const QMdiArea* area)
{
    const QStyle* style = area->style();
    return style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, area) +
           style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, area);
}

QRect NewWindowGeometry(QSize area, int step, int index)
{
    step = std::max(step, 1);
    // An area of 900 by 600 with step 30 gives 600 / 90 = 6 steps and windows of 720 by 420. Index
    // 6 sits at 180 and ends exactly at the area's edges; index 7 is back at 0. Raising the step
    // to 1 above rules out a division by zero.
    const int steps = std::max(std::min(area.width(), area.height()), 0) / (3 * step);
    const QSize size(std::max(area.width() - steps * step, 0), std::max(area.height() - steps * step, 0));
    const int offset = step * (std::max(index, 0) % (steps + 1));
    return {QPoint(offset, offset), size};
}

QList<QRect> CascadeGeometries(QSize area, int step, int count)
{
    QList<QRect> geometries;
    if (count <= 0)
        return geometries;
    step = std::max(step, 1);
    // In an area of 900 by 600 with step 30, 5 windows need 4 steps and are 780 by 480. With 12
    // windows the half height limits the steps to 10, the size is 600 by 300, and the last window
    // starts again at the corner.
    const int steps = std::max(std::min({count - 1, area.width() / 2 / step, area.height() / 2 / step}), 0);
    const QSize size(std::max(area.width() - steps * step, 0), std::max(area.height() - steps * step, 0));
    geometries.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int offset = step * (i % (steps + 1));
        geometries.append(QRect(QPoint(offset, offset), size));
    }
    return geometries;
}

void PlaceNewDayWindow(QMdiArea* area, QMdiSubWindow* window)
{
    const auto others = static_cast<int>(area->subWindowList().size()) - 1;
    window->setGeometry(NewWindowGeometry(area->viewport()->size(), CascadeStep(area), others));
    // The handle is null until the frame has a native window, so both tests mean that the area may
    // still change its size. The helper belongs to the window and needs no other owner.
    const QWindow* frame = area->window()->windowHandle();
    if (frame == nullptr || !frame->isExposed())
        new CProvisionalPlace(area, window, others);
}

void CascadeDayWindows(QMdiArea* area)
{
    // The windows are collected first because their number decides the common size. Hidden and
    // minimised ones are not counted and leave no gap in the steps.
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::StackingOrder)) {
        if (w->isHidden() || w->isMinimized())
            continue;
        if (w->isMaximized())
            w->showNormal();
        windows.append(w);
    }
    const QList<QRect> geometries =
        CascadeGeometries(area->viewport()->size(), CascadeStep(area), static_cast<int>(windows.size()));
    for (qsizetype i = 0; i < windows.size(); ++i)
        windows[i]->setGeometry(geometries[i]);
}

} // namespace mw::gui
