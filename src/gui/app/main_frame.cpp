#include "gui/app/main_frame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDockWidget>
#include <QDropEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QStatusTipEvent>
#include <QSignalBlocker>
#include <QTimer>
#include <QUndoGroup>
#include <QUndoStack>
#include <QUrl>
#include <QWhatsThis>

#include "core/analysis/fat_warning.h"
#include "core/analysis/report_micronutrients.h"
#include "core/dayview/entry_csi.h"
#include "core/document/doc_template.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"
#include "core/state/caloric_equivalence.h"
#include "core/strings/string_table.h"
#include "gui/actions/command_event.h"
#include "gui/actions/command_router.h"
#include "gui/actions/commands.h"
#include "gui/app/day_area.h"
#include "gui/app/day_window.h"
#include "gui/platform/file_identity.h"
#include "gui/document/kel_doc.h"
#include "gui/platform/path_text.h"
#include "gui/printing/print_setup.h"
#include "gui/analysis/tool_dialogs.h"
#include "gui/resources/resources.h"
#include "gui/app/frame_bars.h"
#include "gui/app/program_run.h"
#include "gui/app/recent_files.h"
#include "gui/calculators/bmi_dialog.h"
#include "gui/calculators/cal_exp_dialog.h"
#include "gui/dayview/kel_view.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/printing/print_service.h"

namespace mw::gui {
namespace {

constexpr int kStrPrintSetupCaption = 20130;

// The file a dropped URL names. A file manager percent-encodes the bytes of a name that are
// not UTF-8, and QUrl keeps them so; toLocalFile() would replace them.
QString DroppedFile(const QUrl& url)
{
    // A URL with a host names a file on another machine; toLocalFile() keeps the host as part of
    // the path, which the byte route below would drop.
    if (!url.host().isEmpty())
        return url.toLocalFile();
    // The fully encoded path is plain ASCII, so toLatin1() loses nothing, and decoding gives back
    // the exact bytes of the name: "%20" becomes one space byte and "%E9" the single byte E9,
    // which is not valid UTF-8 by itself.
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return BytesToQString(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace

CMainFrame::CMainFrame(QWidget* parent) : CMainFrame(std::make_unique<CProgramRun>(), nullptr, parent) {}

CMainFrame::CMainFrame(CProgramRun& run, QWidget* parent) : CMainFrame(nullptr, &run, parent) {}

CMainFrame::CMainFrame(std::unique_ptr<CProgramRun> ownRun, CProgramRun* run, QWidget* parent)
    : QMainWindow(parent), m_ownRun(std::move(ownRun)), m_run(run != nullptr ? *run : *m_ownRun),
      m_area(new CDayArea(this)), m_commands(new CCommandRouter(this)), m_history(new QUndoGroup(this))
{
    InitResources();
    setObjectName(QStringLiteral("mainFrame"));
    setWindowIcon(RenderedIcon(QStringLiteral("mealwright")));
    setCentralWidget(m_area);
    setAcceptDrops(true);

    m_commands->SetFirstTarget([this]() -> CCommandTarget* { return ActiveDayWindow(); });
    BindCommands();
    m_commands->BuildMenus();
    m_commands->FollowHistory(m_history);
    std::array<QAction*, CRecentFiles::kCount> slots{};
    for (int i = 0; i < CRecentFiles::kCount; ++i)
        slots[static_cast<std::size_t>(i)] = Action(cmd::kFileMru1 + i);
    m_recentFiles = std::make_unique<CRecentFiles>(slots);

    m_toolBar = new CFrameToolBar(*m_commands, this);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    Action(cmd::kViewToolbar)->setChecked(true);
    connect(m_toolBar, &QToolBar::visibilityChanged, this,
            [this](bool visible) { Action(cmd::kViewToolbar)->setChecked(visible); });
    m_statusBar = new CFrameStatusBar(this);
    setStatusBar(m_statusBar);
    Action(cmd::kViewStatusBar)->setChecked(true);
    CreateNutrientsDock();
    Action(cmd::kOptionsPrintMicronutrients)->setChecked(ReadPrintMicronutrientsSetting(m_run.settings) == 1);

    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) {
        const CKelDoc* doc = ActiveDocument();
        m_history->setActiveStack(doc != nullptr ? doc->History() : nullptr);
        UpdateMenuBar();
        UpdateCaption();
        UpdateCommandStates();
        UpdateWindowMenu();
    });
    UpdateMenuBar();
    UpdateCaption();
    UpdateCommandStates();
}

CMainFrame::~CMainFrame()
{
    // The day windows go with the frame; they must not call back into it on their way.
    for (const QPointer<CDayWindow>& w : std::as_const(m_dayWindows))
        if (w)
            w->disconnect(this);
    m_area->disconnect(this);
    // The dock's visibility changes as it goes; the frame is no longer there to check its action.
    m_nutrientsDock->disconnect(this);
    m_history->disconnect(m_commands);
    m_run.printing.Release();
}

void CMainFrame::BindCommands()
{
    const auto bind = [this](int command, std::function<void()> run) {
        m_commands->Bind(CommandHandler::Frame, command, std::move(run));
    };
    bind(cmd::kFileNew, [this] { NewDay(); });
    bind(cmd::kFileOpen, [this] {
        if (const QString path = FileDialog::OpenDay(this); !path.isEmpty())
            OpenDay(path);
    });
    bind(cmd::kFileClose, [this] {
        if (CDayWindow* day = ActiveDayWindow())
            day->close();
    });
    for (const bool as : {false, true})
        bind(as ? cmd::kFileSaveAs : cmd::kFileSave, [this, as] {
            if (CKelDoc* doc = ActiveDocument())
                (void)doc->DoSave(as, this);
        });
    bind(cmd::kFilePrint, [this] {
        if (CKelDoc* doc = ActiveDocument())
            (void)PrintDay(m_run.printing, doc->Day(), doc->Title(), doc->PathName(),
                           FatWarningLevel(m_run.state), this,
                           ReadPrintMicronutrientsSetting(m_run.settings) == 1);
    });
    bind(cmd::kOptionsPrinterFont, [this] { ChoosePrinterFont(m_run.printing, this); });
    bind(cmd::kOptionsPrintMicronutrients, [this] {
        const bool on = ReadPrintMicronutrientsSetting(m_run.settings) != 1;
        (void)WritePrintMicronutrientsSetting(m_run.settings, on ? 1 : 0);
        Action(cmd::kOptionsPrintMicronutrients)->setChecked(on);
    });
    bind(cmd::kFilePrintSetup, [this] {
        (void)PrintSetup::Run(Printer(), QString::fromUtf8(LoadString(kStrPrintSetupCaption)), this);
    });
    for (int i = 0; i < CRecentFiles::kCount; ++i)
        bind(cmd::kFileMru1 + i, [this, i] { OpenRecentFile(i); });
    bind(cmd::kAppExit, [this] { close(); });
    bind(cmd::kViewToolbar, [this] {
        m_toolBar->setVisible(!m_toolBar->isVisible());
        Action(cmd::kViewToolbar)->setChecked(m_toolBar->isVisible());
    });
    bind(cmd::kViewStatusBar, [this] {
        m_statusBar->setVisible(!m_statusBar->isVisible());
        Action(cmd::kViewStatusBar)->setChecked(m_statusBar->isVisible());
    });
    bind(cmd::kWindowCascade, [this] { m_area->Cascade(); });
    bind(cmd::kWindowTile, [this] { m_area->Tile(); });
    bind(cmd::kWindowArrange, [this] { m_area->ArrangeIcons(); });
    bind(cmd::kNextPane, [this] { m_area->activateNextSubWindow(); });
    bind(cmd::kPrevPane, [this] { m_area->activatePreviousSubWindow(); });
    bind(cmd::kContextHelp, [] { QWhatsThis::enterWhatsThisMode(); });
    bind(cmd::kToolsCaloricExpenditure, [this] {
        CCalExpDlg dialog(m_run.settings, m_run.state, this);
        (void)dialog.exec();
    });
    bind(cmd::kToolsBodyMassIndex, [this] {
        CBmiDlg dialog(m_run.settings, m_run.printing, this);
        (void)dialog.exec();
    });
    for (const int tool :
         {cmd::kToolsDesirableWeight, cmd::kToolsCaloricNeed, cmd::kToolsCholesterol, cmd::kToolsWeightPlan})
        bind(tool,
             [this, tool] { (void)RunToolDialog(tool, m_run.settings, m_run.state, m_run.printing, this); });
    BindJournalCommands();
    BindFoodCommands();
    bind(cmd::kUpdateEquivalence, [this] {
        SetMessageText(QString::fromStdString(CaloricEquivalenceLine(m_run.settings, m_run.state)));
        SetCsiText(QString::fromStdString(CsiLine(m_run.state.showCsi, m_run.state.selectedCsi)));
    });
}

QAction* CMainFrame::Action(int command) const
{
    return m_commands->Action(command);
}

QMdiArea* CMainFrame::MdiArea() const
{
    return m_area;
}

QToolBar* CMainFrame::ToolBar() const
{
    return m_toolBar;
}

QLabel* CMainFrame::MessagePane() const
{
    return m_statusBar->MessagePane();
}

QLabel* CMainFrame::CsiPane() const
{
    return m_statusBar->CsiPane();
}

void CMainFrame::SetMessageText(const QString& text)
{
    m_statusBar->SetMessageText(text);
}

void CMainFrame::SetCsiText(const QString& text)
{
    m_statusBar->SetCsiText(text);
}

QStringList CMainFrame::RecentFiles() const
{
    return m_recentFiles->Files();
}

void CMainFrame::SetRecentFiles(const QStringList& files)
{
    m_recentFiles->Set(files);
}

void CMainFrame::AddRecentFile(const QString& path)
{
    m_recentFiles->Add(path);
}

void CMainFrame::OpenRecentFile(int slot)
{
    const QString path = m_recentFiles->File(slot);
    // A recent file that can no longer be opened leaves the list.
    if (!path.isEmpty() && OpenDay(path) == nullptr)
        m_recentFiles->Remove(path);
}

void CMainFrame::RunCommand(int command)
{
    m_commands->Run(command);
}

void CMainFrame::UpdateCommandStates()
{
    m_commands->UpdateStates();
}

bool CMainFrame::event(QEvent* event)
{
    if (event->type() == CCommandEvent::EventType()) {
        RunCommand(static_cast<CCommandEvent*>(event)->Command());
        return true;
    }
    // Prompts go into the message pane itself rather than the status bar's temporary message,
    // which Qt draws at its own margin beside the pane's text.
    if (event->type() == QEvent::StatusTip) {
        m_statusBar->ShowPrompt(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void CMainFrame::changeEvent(QEvent* event)
{
    // A maximised day window appends " - [its title]" to the frame's title; the caption shows
    // the program and the active day only. Qt ignores the title changes it causes itself, so
    // putting the caption back from here does not start it again.
    if (event->type() == QEvent::WindowTitleChange && !m_caption.isEmpty() && windowTitle() != m_caption)
        setWindowTitle(m_caption);
    // A day window leaving its maximised state puts back the frame's modified flag as it was
    // when it was maximised; the flag follows the active day.
    if (event->type() == QEvent::ModifiedChange) {
        const CKelDoc* doc = ActiveDocument();
        const bool modified = doc != nullptr && doc->IsModified();
        if (isWindowModified() != modified)
            setWindowModified(modified);
    }
    QMainWindow::changeEvent(event);
}

void CMainFrame::UpdateMenuBar()
{
    const bool dayOpen = ActiveDayWindow() != nullptr;
    if (menuBar()->actions().size() > 0 && dayOpen == m_dayMenusShown)
        return;
    m_dayMenusShown = dayOpen;
    QMenuBar* bar = menuBar();
    // A shown menu bar lays itself out again for each menu taken out or put in; hidden while its
    // menus change, it does so once, when it comes back.
    const bool shown = !bar->isHidden();
    if (shown)
        bar->hide();
    bar->clear();
    for (QMenu* m :
         m_commands->Menus(dayOpen ? CCommandRouter::MenuBar::WithDay : CCommandRouter::MenuBar::WithoutDay))
        bar->addMenu(m);
    if (shown)
        bar->show();
}

void CMainFrame::UpdateWindowMenu()
{
    m_area->UpdateWindowList(m_commands->Menu(CCommandRouter::MenuBar::WithDay, MenuId::Window));
}

void CMainFrame::UpdateCaption()
{
    const QString app = QStringLiteral("Mealwright");
    CKelDoc* doc = ActiveDocument();
    // A maximised day window has no title bar of its own: the caption carries its mark.
    m_caption = doc != nullptr ? app + QStringLiteral(" - ") + MarkedTitle(doc->Title()) : app;
    setWindowTitle(m_caption);
    setWindowModified(doc != nullptr && doc->IsModified());
}

CDayWindow* CMainFrame::AddDayWindow(std::unique_ptr<CKelDoc> document)
{
    auto* window = new CDayWindow(std::move(document), m_run.settings, m_run.state, m_run.printing);
    const CKelDoc* doc = window->Document();
    m_history->addStack(doc->History());
    // The history leaves the group unheard as its view goes: the window, or the frame, is going
    // and must not be asked about its commands.
    connect(window->View(), &QObject::destroyed, m_history, [group = m_history, stack = doc->History()] {
        const QSignalBlocker quiet(group);
        group->removeStack(stack);
    });
    m_dayWindows.removeAll(nullptr);
    m_dayWindows.append(window);
    connect(doc, &CKelDoc::titleChanged, this, [this] {
        UpdateCaption();
        UpdateWindowMenu();
        // The day may have become one of the journal, or left it.
        UpdateCommandStates();
    });
    connect(doc, &CKelDoc::fileUsed, this, &CMainFrame::AddRecentFile);
    // Some commands of a day are offered only while it holds entries.
    connect(doc, &CKelDoc::contentChanged, this, &CMainFrame::UpdateCommandStates);
    connect(doc, &CKelDoc::modifiedChanged, this, &CMainFrame::UpdateCaption);
    connect(window, &QObject::destroyed, this, [this] {
        // With the last day gone no entry is selected: its equivalence and index go too.
        if (Documents().isEmpty()) {
            SetSelectedEnergy(m_run.state, -1);
            m_run.state.selectedCsi.reset();
            SetMessageText(QString());
            SetCsiText(QString());
        }
        UpdateMenuBar();
        UpdateCaption();
        UpdateCommandStates();
        UpdateWindowMenu();
    });
    m_area->AddDayWindow(window);
    window->View()->OnInitialUpdate();
    // What the commands offer depends on the day as its view has totalled it.
    UpdateCommandStates();
    UpdateWindowMenu();
    if (m_dayStart) {
        m_pendingDayStarts.append(window);
        QTimer::singleShot(0, this, &CMainFrame::RunPendingDayStarts);
    }
    return window;
}

void CMainFrame::SetDayStart(std::function<void(QWidget* window)> start)
{
    // Only windows added from now on are queued for it. An empty function turns the starts off.
    m_dayStart = std::move(start);
}

void CMainFrame::HoldDayStarts(bool hold)
{
    m_dayStartsHeld = hold;
    // The timers of windows added during the hold have run without effect, so releasing it needs a
    // new one to get the queue moving.
    if (!hold && !m_pendingDayStarts.isEmpty())
        QTimer::singleShot(0, this, &CMainFrame::RunPendingDayStarts);
}

void CMainFrame::RunPendingDayStarts()
{
    // The dialogs run their own event loops, in which more windows may open; they join the queue.
    if (m_dayStartsHeld || m_runningDayStarts || !m_dayStart)
        return;
    // While a start runs its own event loop, the timer of a newly opened window comes back into
    // this method and returns at once because of this flag. If window A is being started with B
    // waiting and C opens, the queue becomes B, C and the outer loop takes both, one after the
    // other.
    m_runningDayStarts = true;
    while (!m_pendingDayStarts.isEmpty() && !m_dayStartsHeld) {
        // The window leaves the queue before its start runs, so it is started once only. If it was
        // closed while waiting, the pointer is null and it is skipped. A hold set during a start
        // ends the loop and leaves the rest queued.
        const QPointer<CDayWindow> window = m_pendingDayStarts.takeFirst();
        if (window)
            m_dayStart(window.data());
    }
    m_runningDayStarts = false;
}

CKelDoc* CMainFrame::NewDay()
{
    auto doc = std::make_unique<CKelDoc>();
    // The counter is raised before use, so the first new day gets number 1, and closing a day does
    // not give its number back.
    doc->OnNewDocument(QString::fromStdString(NewDayTitle(++m_newDayCount)));
    return AddDayWindow(std::move(doc))->Document();
}

CKelDoc* CMainFrame::OpenDay(const QString& path)
{
    if (CDayWindow* open = m_area->WindowOf(path)) {
        m_area->setActiveSubWindow(open);
        return open->Document();
    }
    auto doc = std::make_unique<CKelDoc>();
    if (!doc->OnOpenDocument(path, this))
        return nullptr;
    AddRecentFile(doc->PathName());
    CKelDoc* opened = AddDayWindow(std::move(doc))->Document();
    WarnAboutMovedFoods(opened);
    return opened;
}

CKelDoc* CMainFrame::AddDay(std::unique_ptr<CKelDoc> document)
{
    return AddDayWindow(std::move(document))->Document();
}

bool CMainFrame::SaveAllModified()
{
    // Asks about the days one by one and stops at the first that is not settled. Days saved before
    // that stay saved, but none has been closed.
    for (CKelDoc* doc : Documents())
        if (!doc->SaveModified(this))
            return false;
    return true;
}

CDayWindow* CMainFrame::ActiveDayWindow() const
{
    return m_area->ActiveDayWindow();
}

QPrinter* CMainFrame::Printer()
{
    return &m_run.printing.Printer();
}

CKelDoc* CMainFrame::ActiveDocument() const
{
    CDayWindow* w = ActiveDayWindow();
    return w != nullptr ? w->Document() : nullptr;
}

QList<CKelDoc*> CMainFrame::Documents() const
{
    return m_area->Documents();
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    if (!SaveAllModified()) {
        event->ignore();
        return;
    }
    // The days were offered for saving; the windows go without asking again.
    for (CKelDoc* doc : Documents())
        doc->SetModifiedFlag(false);
    m_area->closeAllSubWindows();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    // Without this acceptance Qt sends no drop event, so drags that carry no URLs are turned away
    // here.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    // Several files may be dropped together, and each opens in its own window or activates the one
    // it has. URLs that are not local are passed over, and a file that fails to open does not stop
    // the others.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            OpenDay(DroppedFile(url));
    event->acceptProposedAction();
}

} // namespace mw::gui
