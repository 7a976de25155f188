#include "gui/app/day_area.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>

#include "core/strings/string_table.h"
#include "gui/app/day_window.h"
#include "gui/app/file_identity.h"
#include "gui/app/kel_doc.h"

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
    addSubWindow(window);
    PlaceNewDayWindow(this, window);
    window->show();
    setActiveSubWindow(window);
}

CDayWindow* CDayArea::ActiveDayWindow() const
{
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
        w->move(x, viewport()->height() - size.height());
        x += size.width();
    }
}

void CDayArea::UpdateWindowList(QMenu* menu)
{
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
        QAction* a = menu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(title));
        a->setStatusTip(QString::fromUtf8(LoadString(kStrActivateWindow)));
        a->setCheckable(true);
        a->setChecked(w == currentSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { setActiveSubWindow(w); });
        m_windowListActions.append(a);
    }
}

} // namespace mw::gui
