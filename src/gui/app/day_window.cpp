#include "gui/app/day_window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QApplication>
#include <QMdiArea>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>

#include "core/settings/settings_store.h"
#include "gui/app/kel_doc.h"
#include "gui/app/resources.h"
#include "gui/dayview/kel_view.h"

namespace mw::gui {

CDayWindow::CDayWindow(std::unique_ptr<CKelDoc> document, QWidget* parent)
    : QMdiSubWindow(parent), m_document(std::move(document)), m_scroll(new QScrollArea(this)),
      m_view(new CKelView(m_document.get(), ProgramSettingsFile(), m_scroll))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The view is as large as the layout of the run, at the least: a smaller window scrolls it.
    m_scroll->setObjectName(QStringLiteral("dayScrollArea"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidget(m_view);
    setWidget(m_scroll);
    // Whichever way the focus reaches a control (Tab, a mnemonic, a click, the view itself),
    // the control scrolls into sight.
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && now != m_view && m_view->isAncestorOf(now))
            m_scroll->ensureWidgetVisible(now, 0, 0);
    });
    setWindowIcon(RenderedIcon(QStringLiteral("day")));
    connect(m_document.get(), &CKelDoc::titleChanged, this, &CDayWindow::UpdateTitle);
    connect(m_document.get(), &CKelDoc::modifiedChanged, this, &QWidget::setWindowModified);
    // Bound to the view, which goes first: the window's state still changes as it is destroyed.
    connect(this, &QMdiSubWindow::windowStateChanged, m_view,
            [view = m_view](Qt::WindowStates before, Qt::WindowStates now) {
                if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                    view->OnWindowActivated();
                else if (!now.testFlag(Qt::WindowActive) && before.testFlag(Qt::WindowActive))
                    view->OnWindowDeactivated();
            });
    UpdateTitle();
}

CDayWindow::~CDayWindow()
{
    // Deleting the view moves the focus; the view is not there to look at any more.
    disconnect(m_focusWatch);
    // The view, a child that Qt would delete only after the members, goes before its document.
    delete m_view;
}

void CDayWindow::UpdateTitle()
{
    setWindowTitle(MarkedTitle(m_document->Title()));
    setWindowModified(m_document->IsModified());
}

bool CDayWindow::HandlesCommand(int command) const
{
    return m_view->HandlesCommand(command);
}

bool CDayWindow::HandleCommand(int command)
{
    return m_view->HandleCommand(command);
}

std::optional<bool> CDayWindow::CommandChecked(int command) const
{
    return m_view->CommandChecked(command);
}

void CDayWindow::closeEvent(QCloseEvent* event)
{
    if (!m_document->SaveModified(this)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

QString MarkedTitle(QString title)
{
    // "[*]" in a title is Qt's place for the modified mark; doubled it shows as written.
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return title + QStringLiteral("[*]");
}

namespace {

// A window placed before the frame is on screen was placed in an area that is not yet its real
// size: a window manager maximises the frame only after start-up opened the first day. Until
// the area is first painted, a window still where it was put follows the area's size.
class CProvisionalPlace final : public QObject
{
public:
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
        if (event->type() == QEvent::Resize && m_window->geometry() == m_placed) {
            m_placed =
                NewWindowGeometry(static_cast<QResizeEvent*>(event)->size(), CascadeStep(m_area), m_index);
            m_window->setGeometry(m_placed);
        } else if (event->type() == QEvent::Paint) {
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
    const QWindow* frame = area->window()->windowHandle();
    if (frame == nullptr || !frame->isExposed())
        new CProvisionalPlace(area, window, others);
}

void CascadeDayWindows(QMdiArea* area)
{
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
