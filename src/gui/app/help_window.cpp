/*
 * Shows help pages from the program's Qt resources in a browser with a small toolbar. HelpPageFor
 * turns a widget into a page name, and ShowPage loads that page and brings the window to the
 * front, placing it only if it was not visible. Page names carry neither folder nor extension;
 * PagePath adds them and CurrentPage strips them.
 */
#include "gui/app/help_window.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "gui/app/day_window.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/resources/resources.h"

namespace mw::gui {
namespace {

QString PagePath(const QString& page)
{
    return QStringLiteral(":/help/%1.html").arg(page);
}

} // namespace

// The Window flag makes this a top-level window even with a parent, which still owns it.
CHelpWindow::CHelpWindow(QWidget* parent) : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    InitResources();
    setObjectName(QStringLiteral("helpWindow"));
    // An open help window must not keep the program running once the main window is closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Mealwright Help"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/mealwright.svg")));
    m_browser->setObjectName(QStringLiteral("helpBrowser"));
    m_browser->setSearchPaths({QStringLiteral(":/help")});
    m_browser->setOpenExternalLinks(false);

    auto* bar = new QToolBar(this);
    bar->addAction(QStringLiteral("Contents"), this, [this] { ShowPage(QStringLiteral("index")); });
    QAction* back = bar->addAction(QStringLiteral("Back"), m_browser, &QTextBrowser::backward);
    QAction* forward = bar->addAction(QStringLiteral("Forward"), m_browser, &QTextBrowser::forward);
    // There is no history yet, so both start disabled; the browser's signals switch them from then
    // on.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser);
    resize(640, 560);
}

CHelpWindow::~CHelpWindow() = default;

bool CHelpWindow::HasPage(const QString& page)
{
    return QFile::exists(PagePath(page));
}

void CHelpWindow::ShowPage(const QString& page)
{
    // An unknown page falls back to the index, which is not checked itself.
    const QString shown = HasPage(page) ? page : QStringLiteral("index");
    m_browser->setSource(QUrl(QStringLiteral("qrc") + PagePath(shown)));
    // A window already open stays where the user put it and just changes its page.
    if (!isVisible())
        ShowOverFrame();
    raise();
    activateWindow();
}

void CHelpWindow::ShowOverFrame()
{
    // Help opened from a dialog belongs to the dialog but sits over the frame, as help opened
    // from the menu does.
    QWidget* frame = ProgramFrame();
    if (frame == nullptr && parentWidget() != nullptr)
        frame = parentWidget()->window();
    // This only shrinks the window, and does so before centring, which depends on the size: with
    // 1280 by 520 available, 640 by 560 becomes 640 by 520.
    if (const QScreen* shownOn = frame != nullptr ? frame->screen() : screen())
        resize(size().boundedTo(shownOn->availableGeometry().size()));
    CentreOver(this, frame);
    show();
    CentreOnceFramed(this, frame);
}

void CHelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QString CHelpWindow::CurrentPage() const
{
    const QString path = m_browser->source().path();
    // "/help/day_window.html" gives "day_window.html" and then "day_window". The cut is at the
    // first dot, so page names must not contain one.
    return path.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
}

QString HelpPageFor(const QWidget* widget)
{
    if (widget == nullptr)
        return QStringLiteral("main_window");
    if (qobject_cast<const CDayWindow*>(widget) != nullptr)
        return QStringLiteral("day_window");
    // Object names double as page names, so renaming a widget or its page alone sends its help to
    // the main window's page.
    const QString name = widget->objectName();
    if (!name.isEmpty() && CHelpWindow::HasPage(name))
        return name;
    return QStringLiteral("main_window");
}

} // namespace mw::gui
