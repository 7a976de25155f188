#include "gui/app/day_window.h"

#include <QCloseEvent>
#include <QApplication>
#include <QScrollArea>

#include "gui/app/about_dialog.h"
#include "gui/dayview/kel_view.h"
#include "gui/document/autosave.h"
#include "gui/document/kel_doc.h"
#include "gui/resources/resources.h"

namespace mw::gui {

CDayWindow::CDayWindow(std::unique_ptr<CKelDoc> document, const CSettingsFile& settings, AppState& state,
                       CPrintContext& printing, QWidget* parent)
    : QMdiSubWindow(parent), m_document(std::move(document)), m_scroll(new QScrollArea(this)),
      m_view(new CKelView(m_document.get(), settings, state, printing, m_scroll))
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
    connect(m_view, &CKelView::aboutRequested, this, [this] { RunAboutBox(window()); });
    // Bound to the view, which goes first: the window's state still changes as it is destroyed.
    connect(this, &QMdiSubWindow::windowStateChanged, m_view,
            [view = m_view](Qt::WindowStates before, Qt::WindowStates now) {
                if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                    view->OnWindowActivated();
                else if (!now.testFlag(Qt::WindowActive) && before.testFlag(Qt::WindowActive))
                    view->OnWindowDeactivated();
            });
    (void)CAutosave::Of(*m_document);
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
    // Saved, or the user said No: nothing is left to recover.
    CAutosave::Of(*m_document).Discard();
    QMdiSubWindow::closeEvent(event);
}

QString MarkedTitle(QString title)
{
    // "[*]" in a title is Qt's place for the modified mark; doubled it shows as written.
    title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    return title + QStringLiteral("[*]");
}

} // namespace mw::gui
