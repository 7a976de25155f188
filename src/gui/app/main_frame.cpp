#include "gui/app/main_frame.h"

#include <optional>

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QProxyStyle>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QTimer>
#include <QWhatsThis>

#include "core/dayview/entry_csi.h"
#include "core/document/doc_template.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"
#include "core/state/caloric_equivalence.h"
#include "core/strings/string_table.h"
#include "gui/actions/commands.h"
#include "gui/app/day_window.h"
#include "gui/app/file_identity.h"
#include "gui/app/kel_doc.h"
#include "gui/app/path_text.h"
#include "gui/app/print_setup.h"
#include "gui/app/tool_dialogs.h"
#include "gui/app/resources.h"
#include "gui/calculators/bmi_dialog.h"
#include "gui/calculators/cal_exp_dialog.h"
#include "gui/actions/command_event.h"
#include "gui/dayview/kel_view.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/platform/lock_keys.h"
#include "gui/printing/print_service.h"

namespace mw::gui {
namespace {

constexpr int kRecentFileCount = 4;
constexpr int kStrPrintSetupCaption = 20130;
constexpr int kStrActivateWindow = 20131; // prompt of the numbered items of the Window menu

QString Prompt(int command)
{
    return QString::fromUtf8(LoadString(command));
}

// A menu text shows "&" only when it is doubled; a single one marks the next letter.
QString EscapedForMenu(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Greyed menu items stay reachable by mouse and keyboard, so that they show their prompt too;
// the stock styles skip them. Choosing one still does nothing.
class CMenuStyle final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The recent-file list shows short names; long paths lose their middle.
QString RecentFileLabel(int n, const QString& path)
{
    QString shown = QDir::toNativeSeparators(path);
    if (shown.size() > 40) {
        const QFileInfo info(path);
        shown = QStringLiteral("...") + QDir::separator() + info.dir().dirName() + QDir::separator() +
                info.fileName();
    }
    return QStringLiteral("&%1 %2").arg(n).arg(EscapedForMenu(ShownPath(shown)));
}

// The file a dropped URL names. A file manager percent-encodes the bytes of a name that are
// not UTF-8, and QUrl keeps them so; toLocalFile() would replace them.
QString DroppedFile(const QUrl& url)
{
    if (!url.host().isEmpty())
        return url.toLocalFile();
    const QByteArray bytes = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    return BytesToQString(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), m_mdi(new QMdiArea(this))
{
    InitResources();
    setObjectName(QStringLiteral("mainFrame"));
    setWindowIcon(RenderedIcon(QStringLiteral("mealwright")));
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setWhatsThis(QStringLiteral("The open days. Each day has its own window."));
    setCentralWidget(m_mdi);
    setAcceptDrops(true);

    CreateActions();
    CreateMenus();
    // Made after the menus, so that it outlives them when the frame's children go.
    m_menuStyle = new CMenuStyle;
    m_menuStyle->setParent(this);
    for (QMenu* m : findChildren<QMenu*>())
        m->setStyle(m_menuStyle);
    CreateToolBar();
    CreateStatusBar();

    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) {
        UpdateMenuBar();
        UpdateCaption();
        UpdateCommandStates();
        UpdateWindowMenu();
    });
    qApp->installEventFilter(this);
    UpdateMenuBar();
    UpdateRecentFileMenus();
    UpdateCaption();
    UpdateCommandStates();
    UpdateLockIndicators();
}

CMainFrame::~CMainFrame()
{
    qApp->removeEventFilter(this);
    // The day windows go with the frame; they must not call back into it on their way.
    for (const QPointer<CDayWindow>& w : std::as_const(m_dayWindows))
        if (w)
            w->disconnect(this);
    m_mdi->disconnect(this);
    ReleasePrinting();
}

QAction* CMainFrame::AddAction(int command, const QString& text, const QList<QKeySequence>& shortcuts)
{
    auto* action = new QAction(text, this);
    action->setObjectName(QStringLiteral("command%1").arg(command));
    action->setData(command);
    action->setStatusTip(Prompt(command));
    action->setWhatsThis(Prompt(command));
    if (!shortcuts.isEmpty()) {
        action->setShortcuts(shortcuts);
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    m_actions.insert(command, action);
    return action;
}

void CMainFrame::CreateActions()
{
    using QKS = QKeySequence;
    AddAction(cmd::kFileNew, QStringLiteral("&New\tCtrl+N"), {QKS(Qt::CTRL | Qt::Key_N)});
    AddAction(cmd::kFileOpen, QStringLiteral("&Open...\tCtrl+O"), {QKS(Qt::CTRL | Qt::Key_O)});
    AddAction(cmd::kFileClose, QStringLiteral("&Close"), {QKS(Qt::Key_F4)});
    AddAction(cmd::kFileSave, QStringLiteral("&Save\tCtrl+S"), {QKS(Qt::CTRL | Qt::Key_S)});
    AddAction(cmd::kFileSaveAs, QStringLiteral("Save &As..."));
    AddAction(cmd::kFilePrint, QStringLiteral("&Print...\tCtrl+P"), {QKS(Qt::CTRL | Qt::Key_P)});
    AddAction(cmd::kFilePrintSetup, QStringLiteral("P&rint Setup..."));
    AddAction(cmd::kAppExit, QStringLiteral("E&xit"));
    for (int i = 0; i < kRecentFileCount; ++i)
        AddAction(cmd::kFileMru1 + i, QStringLiteral("Recent File"));

    AddAction(cmd::kEditCut, QStringLiteral("Cu&t Meal\tCtrl+X"),
              {QKS(Qt::CTRL | Qt::Key_X), QKS(Qt::SHIFT | Qt::Key_Delete)});
    AddAction(cmd::kEditCopy, QStringLiteral("&Copy Meal\tCtrl+C"),
              {QKS(Qt::CTRL | Qt::Key_C), QKS(Qt::CTRL | Qt::Key_Insert)});
    AddAction(cmd::kEditPaste, QStringLiteral("&Paste Meal\tCtrl+V"),
              {QKS(Qt::CTRL | Qt::Key_V), QKS(Qt::SHIFT | Qt::Key_Insert)});
    AddAction(cmd::kEditClear, QStringLiteral("C&lear Meal"));
    // Undo has keys but no handler: it stays disabled.
    addAction(AddAction(cmd::kEditUndo, QStringLiteral("&Undo"),
                        {QKS(Qt::CTRL | Qt::Key_Z), QKS(Qt::ALT | Qt::Key_Backspace)}));

    AddAction(cmd::kViewCaloricAnalysis, QStringLiteral("&Caloric analysis ..."));
    AddAction(cmd::kViewNutrientAnalysis, QStringLiteral("&Nutrient analysis ..."));
    AddAction(cmd::kViewToolbar, QStringLiteral("&Toolbar"))->setCheckable(true);
    AddAction(cmd::kViewStatusBar, QStringLiteral("&Status Bar"))->setCheckable(true);

    AddAction(cmd::kToolsPyramid, QStringLiteral("&Food Pyramid Analysis..."));
    AddAction(cmd::kToolsWeightPlan, QStringLiteral("&Weight Control Plan ..."));
    AddAction(cmd::kToolsDesirableWeight, QStringLiteral("&Desirable weight ..."));
    AddAction(cmd::kToolsBodyMassIndex, QStringLiteral("&Body Mass Index ..."));
    AddAction(cmd::kToolsCaloricNeed, QStringLiteral("Caloric &need ..."));
    AddAction(cmd::kToolsCaloricExpenditure, QStringLiteral("Caloric &expenditure ..."));
    AddAction(cmd::kToolsCholesterol, QStringLiteral("C&holesterol Profile ..."));

    AddAction(cmd::kOptionsSearchFood, QStringLiteral("&Search Food by Name"));
    AddAction(cmd::kOptionsShowGroups, QStringLiteral("Show Food &Groups"));
    AddAction(cmd::kOptionsPersonalFoods, QStringLiteral("&Personal Food Database"));
    AddAction(cmd::kOptionsReverseGroups, QStringLiteral("Re&verse Food Group List"));
    AddAction(cmd::kOptionsPrinterFont, QStringLiteral("Choose Printer &Font ..."));
    AddAction(cmd::kOptionsScreenColor, QStringLiteral("Choose Screen &Color ..."));
    AddAction(cmd::kOptionsFatWarning, QStringLiteral("Set Fat &Warning Level ..."));
    AddAction(cmd::kOptionsIntakePreference, QStringLiteral("Set &Nutrient Intake Preference ..."));
    AddAction(cmd::kOptionsShowCsi, QStringLiteral("Show CS&I"));
    AddAction(cmd::kOptionsLeftQuickInput, QStringLiteral("&Left Mouse Button Quick Input On"));
    AddAction(cmd::kOptionsRightGrams, QStringLiteral("&Gram Quick Input Mode"));
    AddAction(cmd::kOptionsRightOunces, QStringLiteral("&Ounce Quick Input Mode"));
    AddAction(cmd::kOptionsRightServings, QStringLiteral("&Serving Quick Input Mode"));
    // The day view checks its options; the mark follows its state, not the clicks.
    for (int option : {cmd::kOptionsShowCsi, cmd::kOptionsLeftQuickInput, cmd::kOptionsRightGrams,
                       cmd::kOptionsRightOunces, cmd::kOptionsRightServings})
        m_actions[option]->setCheckable(true);

    AddAction(cmd::kFindLowest, QStringLiteral("Find food lowest in a nutrient"));
    AddAction(cmd::kFindHighest, QStringLiteral("Find food highest in a nutrient"));

    AddAction(cmd::kWindowCascade, QStringLiteral("&Cascade"));
    AddAction(cmd::kWindowTile, QStringLiteral("&Tile"));
    AddAction(cmd::kWindowArrange, QStringLiteral("&Arrange Icons"));
    addAction(AddAction(cmd::kNextPane, QStringLiteral("Next Window"), {QKS(Qt::Key_F6)}));
    addAction(AddAction(cmd::kPrevPane, QStringLiteral("Previous Window"), {QKS(Qt::SHIFT | Qt::Key_F6)}));

    AddAction(cmd::kHelpIndex, QStringLiteral("&Index"));
    AddAction(cmd::kHelpUsing, QStringLiteral("&Using Help"));
    AddAction(cmd::kAppAbout, QStringLiteral("&About ..."));
    addAction(AddAction(cmd::kContextHelp, QStringLiteral("Help"), {QKS(Qt::SHIFT | Qt::Key_F1)}));
    addAction(AddAction(cmd::kHelp, QStringLiteral("Help"), {QKS(Qt::Key_F1)}));

    // The tab in a menu text separates the shown shortcut; Qt shows the shortcut itself.
    for (QAction* action : std::as_const(m_actions)) {
        QString text = action->text();
        const qsizetype tab = text.indexOf(QLatin1Char('\t'));
        if (tab >= 0)
            action->setText(text.left(tab));
    }
    m_actions[cmd::kViewToolbar]->setChecked(true);
    m_actions[cmd::kViewStatusBar]->setChecked(true);
    m_actions[cmd::kFileNew]->setIcon(RenderedIcon(QStringLiteral("new")));
    m_actions[cmd::kFileOpen]->setIcon(RenderedIcon(QStringLiteral("open")));
    m_actions[cmd::kFileSave]->setIcon(RenderedIcon(QStringLiteral("save")));
    m_actions[cmd::kFilePrint]->setIcon(RenderedIcon(QStringLiteral("print")));
    m_actions[cmd::kAppAbout]->setIcon(RenderedIcon(QStringLiteral("about")));
    m_actions[cmd::kFindLowest]->setIcon(RenderedIcon(QStringLiteral("find_lowest")));
    m_actions[cmd::kFindHighest]->setIcon(RenderedIcon(QStringLiteral("find_highest")));
    m_actions[cmd::kEditCut]->setIcon(RenderedIcon(QStringLiteral("cut_meal")));
    m_actions[cmd::kEditCopy]->setIcon(RenderedIcon(QStringLiteral("copy_meal")));
    m_actions[cmd::kEditPaste]->setIcon(RenderedIcon(QStringLiteral("paste_meal")));
    m_actions[cmd::kEditClear]->setIcon(RenderedIcon(QStringLiteral("clear_meal")));
    m_actions[cmd::kToolsPyramid]->setIcon(RenderedIcon(QStringLiteral("pyramid")));
    m_actions[cmd::kOptionsSearchFood]->setIcon(RenderedIcon(QStringLiteral("search")));
    m_actions[cmd::kContextHelp]->setIcon(RenderedIcon(QStringLiteral("context_help")));
}

QMenu* CMainFrame::BuildFileMenu(bool dayOpen)
{
    auto* file = new QMenu(QStringLiteral("&File"), this);
    file->setObjectName(dayOpen ? QStringLiteral("dayFileMenu") : QStringLiteral("fileMenu"));
    file->addAction(m_actions[cmd::kFileNew]);
    file->addAction(m_actions[cmd::kFileOpen]);
    if (dayOpen) {
        file->addAction(m_actions[cmd::kFileClose]);
        file->addAction(m_actions[cmd::kFileSave]);
        file->addAction(m_actions[cmd::kFileSaveAs]);
        file->addSeparator();
        file->addAction(m_actions[cmd::kFilePrint]);
    } else {
        file->addSeparator();
    }
    file->addAction(m_actions[cmd::kFilePrintSetup]);
    file->addSeparator();
    for (int i = 0; i < kRecentFileCount; ++i)
        file->addAction(m_actions[cmd::kFileMru1 + i]);
    file->addSeparator();
    file->addAction(m_actions[cmd::kAppExit]);
    m_fileMenus.append(file);
    return file;
}

void CMainFrame::CreateMenus()
{
    auto menu = [this](const QString& title, const QString& name, std::initializer_list<int> commands) {
        auto* m = new QMenu(title, this);
        m->setObjectName(name);
        for (int command : commands) {
            if (command == 0)
                m->addSeparator();
            else
                m->addAction(m_actions[command]);
        }
        return m;
    };

    // While no day is open.
    QMenu* view =
        menu(QStringLiteral("&View"), QStringLiteral("viewMenu"), {cmd::kViewToolbar, cmd::kViewStatusBar});
    QMenu* tools = menu(QStringLiteral("&Tools"), QStringLiteral("toolsMenu"),
                        {cmd::kToolsWeightPlan, 0, cmd::kToolsDesirableWeight, cmd::kToolsBodyMassIndex,
                         cmd::kToolsCholesterol, 0, cmd::kToolsCaloricNeed, cmd::kToolsCaloricExpenditure});
    QMenu* help = menu(QStringLiteral("&Help"), QStringLiteral("helpMenu"),
                       {cmd::kHelpIndex, cmd::kHelpUsing, 0, cmd::kAppAbout});
    m_noDayMenus = {BuildFileMenu(false), view, tools, help};

    // While a day is open.
    QMenu* dayEdit = menu(QStringLiteral("&Edit"), QStringLiteral("dayEditMenu"),
                          {cmd::kEditCut, cmd::kEditCopy, cmd::kEditPaste, cmd::kEditClear});
    QMenu* dayView = menu(
        QStringLiteral("&View"), QStringLiteral("dayViewMenu"),
        {cmd::kViewCaloricAnalysis, cmd::kViewNutrientAnalysis, 0, cmd::kViewToolbar, cmd::kViewStatusBar});
    QMenu* dayTools = menu(QStringLiteral("&Tools"), QStringLiteral("dayToolsMenu"),
                           {cmd::kToolsPyramid, cmd::kToolsWeightPlan, 0, cmd::kToolsDesirableWeight,
                            cmd::kToolsBodyMassIndex, cmd::kToolsCholesterol, 0, cmd::kToolsCaloricNeed,
                            cmd::kToolsCaloricExpenditure});
    QMenu* dayOptions = menu(QStringLiteral("&Options"), QStringLiteral("dayOptionsMenu"),
                             {cmd::kOptionsSearchFood, cmd::kOptionsShowGroups, cmd::kOptionsPersonalFoods, 0,
                              cmd::kOptionsReverseGroups, 0, cmd::kOptionsPrinterFont,
                              cmd::kOptionsScreenColor, 0, cmd::kOptionsFatWarning, cmd::kOptionsShowCsi,
                              cmd::kOptionsIntakePreference, 0, cmd::kOptionsLeftQuickInput});
    QMenu* right = dayOptions->addMenu(QStringLiteral("&Right Mouse Button Options"));
    right->setObjectName(QStringLiteral("rightButtonMenu"));
    right->addAction(m_actions[cmd::kOptionsRightGrams]);
    right->addAction(m_actions[cmd::kOptionsRightOunces]);
    right->addAction(m_actions[cmd::kOptionsRightServings]);
    m_windowMenu = menu(QStringLiteral("&Window"), QStringLiteral("dayWindowMenu"),
                        {cmd::kWindowCascade, cmd::kWindowTile, cmd::kWindowArrange});
    QMenu* dayHelp = menu(QStringLiteral("&Help"), QStringLiteral("dayHelpMenu"),
                          {cmd::kHelpIndex, cmd::kHelpUsing, 0, cmd::kAppAbout});
    m_dayMenus = {BuildFileMenu(true), dayEdit, dayView, dayTools, dayOptions, m_windowMenu, dayHelp};
}

void CMainFrame::CreateToolBar()
{
    m_toolBar = new QToolBar(QStringLiteral("Toolbar"), this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setMovable(false);
    m_toolBar->setIconSize(QSize(20, 20));
    // The button table: 0 is the gap between groups of buttons.
    static constexpr int kButtons[20] = {
        cmd::kFileNew,
        cmd::kFileOpen,
        cmd::kFileSave,
        0,
        cmd::kFilePrint,
        cmd::kAppAbout,
        0,
        cmd::kFindLowest,
        cmd::kFindHighest,
        0,
        cmd::kEditCut,
        cmd::kEditCopy,
        cmd::kEditPaste,
        cmd::kEditClear,
        0,
        cmd::kToolsPyramid,
        0,
        cmd::kOptionsSearchFood,
        0,
        cmd::kContextHelp,
    };
    for (int command : kButtons) {
        if (command == 0)
            m_toolBar->addSeparator();
        else
            m_toolBar->addAction(m_actions[command]);
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    connect(m_toolBar, &QToolBar::visibilityChanged, this,
            [this](bool visible) { m_actions[cmd::kViewToolbar]->setChecked(visible); });
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusBar"));
    m_messageText = QString::fromUtf8(LoadString(kStrIdlePrompt));
    m_messagePane = new QLabel(m_messageText, bar);
    m_messagePane->setObjectName(QStringLiteral("messagePane"));
    // Food names reach the pane through the equivalence line; none of it is markup.
    m_messagePane->setTextFormat(Qt::PlainText);
    bar->addWidget(m_messagePane, 1);
    // The Cholesterol-Saturated Fat Index of the selected entry, shown only while there is one.
    m_csiPane = new QLabel(bar);
    m_csiPane->setObjectName(QStringLiteral("csiPane"));
    m_csiPane->setTextFormat(Qt::PlainText);
    m_csiPane->setWhatsThis(Prompt(cmd::kOptionsShowCsi));
    m_csiPane->hide();
    bar->addWidget(m_csiPane);
    auto indicator = [bar](const char* text, const char* name) {
        auto* label = new QLabel(QString::fromUtf8(text), bar);
        label->setObjectName(QString::fromUtf8(name));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QStringLiteral("SCRL")) + 12);
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setEnabled(false);
        bar->addPermanentWidget(label);
        return label;
    };
    m_capIndicator = indicator("CAP", "capIndicator");
    m_numIndicator = indicator("NUM", "numIndicator");
    m_scrlIndicator = indicator("SCRL", "scrlIndicator");
}

void CMainFrame::SetMessageText(const QString& text)
{
    m_messageText = text.isEmpty() ? QString::fromUtf8(LoadString(kStrIdlePrompt)) : text;
    m_messagePane->setText(m_messageText);
}

void CMainFrame::SetCsiText(const QString& text)
{
    m_csiPane->setText(text);
    m_csiPane->setVisible(!text.isEmpty());
}

void CMainFrame::UpdateLockIndicators()
{
    const std::optional<LockState> state = QueryLockState();
    m_capIndicator->setEnabled(state && state->caps);
    m_numIndicator->setEnabled(state && state->num);
    m_scrlIndicator->setEnabled(state && state->scroll);
}

bool CMainFrame::event(QEvent* event)
{
    // Prompts go into the message pane itself rather than the status bar's temporary message,
    // which Qt draws at its own margin beside the pane's text.
    if (event->type() == CCommandEvent::EventType()) {
        RunCommand(static_cast<CCommandEvent*>(event)->Command());
        return true;
    }
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
        m_messagePane->setText(tip.isEmpty() ? m_messageText : tip);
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

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease || event->type() == QEvent::ApplicationActivate)
        UpdateLockIndicators();
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::UpdateMenuBar()
{
    const bool dayOpen = ActiveDayWindow() != nullptr;
    if (menuBar()->actions().size() > 0 && dayOpen == m_dayMenusShown)
        return;
    m_dayMenusShown = dayOpen;
    menuBar()->clear();
    for (QMenu* m : dayOpen ? m_dayMenus : m_noDayMenus)
        menuBar()->addMenu(m);
}

void CMainFrame::UpdateRecentFileMenus()
{
    for (int i = 0; i < kRecentFileCount; ++i) {
        QAction* action = m_actions[cmd::kFileMru1 + i];
        if (i < m_recentFiles.size()) {
            action->setText(RecentFileLabel(i + 1, m_recentFiles[i]));
            action->setVisible(true);
            action->setEnabled(true);
        } else {
            // With an empty list the first slot is the greyed placeholder.
            action->setText(QStringLiteral("Recent File"));
            action->setVisible(i == 0 && m_recentFiles.isEmpty());
            action->setEnabled(false);
        }
    }
}

void CMainFrame::SetRecentFiles(const QStringList& files)
{
    m_recentFiles.clear();
    for (const QString& f : files)
        if (!f.isEmpty() && m_recentFiles.size() < kRecentFileCount && IndexOfFile(m_recentFiles, f) < 0)
            m_recentFiles.append(f);
    UpdateRecentFileMenus();
}

void CMainFrame::AddRecentFile(const QString& path)
{
    m_recentFiles.removeIf([&](const QString& r) { return IsSameFile(r, path); });
    m_recentFiles.prepend(path);
    while (m_recentFiles.size() > kRecentFileCount)
        m_recentFiles.removeLast();
    UpdateRecentFileMenus();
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

bool CMainFrame::FrameHandles(int command) const
{
    switch (command) {
    case cmd::kFileNew:
    case cmd::kFileOpen:
    case cmd::kFilePrintSetup:
    case cmd::kAppExit:
    case cmd::kViewToolbar:
    case cmd::kViewStatusBar:
    case cmd::kHelpIndex:
    case cmd::kHelpUsing:
    case cmd::kHelp:
    case cmd::kContextHelp:
    case cmd::kAppAbout:
    case cmd::kToolsCaloricNeed:
    case cmd::kToolsCaloricExpenditure:
    case cmd::kToolsDesirableWeight:
    case cmd::kToolsBodyMassIndex:
    case cmd::kToolsCholesterol:
    case cmd::kToolsWeightPlan:
        return true;
    case cmd::kFileClose:
    case cmd::kFileSave:
    case cmd::kFileSaveAs:
    case cmd::kFilePrint:
    case cmd::kOptionsPrinterFont:
    case cmd::kWindowCascade:
    case cmd::kWindowTile:
    case cmd::kWindowArrange:
    case cmd::kNextPane:
    case cmd::kPrevPane:
        return ActiveDayWindow() != nullptr;
    default:
        if (command >= cmd::kFileMru1 && command < cmd::kFileMru1 + kRecentFileCount)
            return command - cmd::kFileMru1 < m_recentFiles.size();
        return false;
    }
}

void CMainFrame::UpdateCommandStates()
{
    CDayWindow* day = ActiveDayWindow();
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const int command = it.key();
        if (command >= cmd::kFileMru1 && command < cmd::kFileMru1 + kRecentFileCount)
            continue;
        it.value()->setEnabled(FrameHandles(command) || (day != nullptr && day->HandlesCommand(command)));
        if (day != nullptr)
            if (const std::optional<bool> checked = day->View()->CommandChecked(command))
                it.value()->setChecked(*checked);
    }
}

void CMainFrame::RunCommand(int command)
{
    if (CDayWindow* day = ActiveDayWindow(); day != nullptr && day->HandleCommand(command)) {
        UpdateCommandStates();
        return;
    }
    CKelDoc* doc = ActiveDocument();
    switch (command) {
    case cmd::kFileNew:
        NewDay();
        break;
    case cmd::kFileOpen: {
        const QString path = FileDialog::OpenDay(this);
        if (!path.isEmpty())
            OpenDay(path);
        break;
    }
    case cmd::kFileClose:
        if (CDayWindow* day = ActiveDayWindow())
            day->close();
        break;
    case cmd::kFileSave:
    case cmd::kFileSaveAs:
        if (doc != nullptr)
            (void)doc->DoSave(command == cmd::kFileSaveAs, this);
        break;
    case cmd::kFilePrint:
        if (doc != nullptr)
            (void)PrintDay(*doc, this);
        break;
    case cmd::kOptionsPrinterFont:
        ChoosePrinterFont(this);
        break;
    case cmd::kFilePrintSetup:
        (void)PrintSetup::Run(Printer(), QString::fromUtf8(LoadString(kStrPrintSetupCaption)), this);
        break;
    case cmd::kAppExit:
        close();
        break;
    case cmd::kViewToolbar:
        m_toolBar->setVisible(!m_toolBar->isVisible());
        m_actions[cmd::kViewToolbar]->setChecked(m_toolBar->isVisible());
        break;
    case cmd::kViewStatusBar:
        statusBar()->setVisible(!statusBar()->isVisible());
        m_actions[cmd::kViewStatusBar]->setChecked(statusBar()->isVisible());
        break;
    case cmd::kWindowCascade:
        CascadeDayWindows(m_mdi);
        break;
    case cmd::kWindowTile:
        m_mdi->tileSubWindows();
        break;
    case cmd::kWindowArrange:
        ArrangeIcons();
        break;
    case cmd::kNextPane:
        m_mdi->activateNextSubWindow();
        break;
    case cmd::kPrevPane:
        m_mdi->activatePreviousSubWindow();
        break;
    case cmd::kContextHelp:
        QWhatsThis::enterWhatsThisMode();
        break;
    case cmd::kAppAbout:
        Q_EMIT aboutRequested();
        break;
    case cmd::kToolsCaloricExpenditure: {
        CCalExpDlg dialog(ProgramSettingsFile(), this);
        (void)dialog.exec();
        break;
    }
    case cmd::kUpdateEquivalence:
        SetMessageText(QString::fromStdString(CaloricEquivalenceLine(ProgramSettingsFile())));
        SetCsiText(QString::fromStdString(CsiLine(SharedState().showCsi, SharedState().selectedCsi)));
        break;
    case cmd::kToolsDesirableWeight:
    case cmd::kToolsCaloricNeed:
    case cmd::kToolsCholesterol:
    case cmd::kToolsWeightPlan:
        (void)RunToolDialog(command, ProgramSettingsFile(), this);
        break;
    case cmd::kToolsBodyMassIndex: {
        CBmiDlg dialog(ProgramSettingsFile(), this);
        (void)dialog.exec();
        break;
    }
    case cmd::kHelpIndex:
    case cmd::kHelpUsing:
    case cmd::kHelp:
        Q_EMIT helpRequested(command);
        break;
    default:
        if (command >= cmd::kFileMru1 && command < cmd::kFileMru1 + kRecentFileCount) {
            const int i = command - cmd::kFileMru1;
            if (i < m_recentFiles.size()) {
                const QString path = m_recentFiles[i];
                // A recent file that can no longer be opened leaves the list.
                if (OpenDay(path) == nullptr) {
                    m_recentFiles.removeAll(path);
                    UpdateRecentFileMenus();
                }
            }
        }
        break;
    }
    UpdateCommandStates();
}

void CMainFrame::ArrangeIcons()
{
    // Minimised day windows line up along the bottom edge of the window area.
    int x = 0;
    for (QMdiSubWindow* w : m_mdi->subWindowList()) {
        if (!w->isMinimized())
            continue;
        const QSize size = w->size();
        w->move(x, m_mdi->viewport()->height() - size.height());
        x += size.width();
    }
}

CDayWindow* CMainFrame::AddDayWindow(std::unique_ptr<CKelDoc> document)
{
    auto* window = new CDayWindow(std::move(document));
    const CKelDoc* doc = window->Document();
    m_mdi->addSubWindow(window);
    m_dayWindows.removeAll(nullptr);
    m_dayWindows.append(window);
    connect(doc, &CKelDoc::titleChanged, this, [this] {
        UpdateCaption();
        UpdateWindowMenu();
    });
    connect(doc, &CKelDoc::fileUsed, this, &CMainFrame::AddRecentFile);
    // Some commands of a day are offered only while it holds entries.
    connect(doc, &CKelDoc::contentChanged, this, &CMainFrame::UpdateCommandStates);
    connect(doc, &CKelDoc::modifiedChanged, this, &CMainFrame::UpdateCaption);
    connect(window, &QObject::destroyed, this, [this] {
        // With the last day gone no entry is selected: its equivalence and index go too.
        if (Documents().isEmpty()) {
            SetSelectedEnergy(-1);
            SharedState().selectedCsi.reset();
            SetMessageText(QString());
            SetCsiText(QString());
        }
        UpdateMenuBar();
        UpdateCaption();
        UpdateCommandStates();
        UpdateWindowMenu();
    });
    PlaceNewDayWindow(m_mdi, window);
    window->show();
    m_mdi->setActiveSubWindow(window);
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
    m_dayStart = std::move(start);
}

void CMainFrame::HoldDayStarts(bool hold)
{
    m_dayStartsHeld = hold;
    if (!hold && !m_pendingDayStarts.isEmpty())
        QTimer::singleShot(0, this, &CMainFrame::RunPendingDayStarts);
}

void CMainFrame::RunPendingDayStarts()
{
    // The dialogs run their own event loops, in which more windows may open; they join the queue.
    if (m_dayStartsHeld || m_runningDayStarts || !m_dayStart)
        return;
    m_runningDayStarts = true;
    while (!m_pendingDayStarts.isEmpty() && !m_dayStartsHeld) {
        const QPointer<CDayWindow> window = m_pendingDayStarts.takeFirst();
        if (window)
            m_dayStart(window.data());
    }
    m_runningDayStarts = false;
}

CKelDoc* CMainFrame::NewDay()
{
    auto doc = std::make_unique<CKelDoc>();
    doc->OnNewDocument(QString::fromStdString(NewDayTitle(++m_newDayCount)));
    return AddDayWindow(std::move(doc))->Document();
}

CKelDoc* CMainFrame::OpenDay(const QString& path)
{
    if (CDayWindow* open = WindowOf(path)) {
        m_mdi->setActiveSubWindow(open);
        return open->Document();
    }
    auto doc = std::make_unique<CKelDoc>();
    if (!doc->OnOpenDocument(path, this))
        return nullptr;
    AddRecentFile(doc->PathName());
    return AddDayWindow(std::move(doc))->Document();
}

bool CMainFrame::SaveAllModified()
{
    for (CKelDoc* doc : Documents())
        if (!doc->SaveModified(this))
            return false;
    return true;
}

CDayWindow* CMainFrame::ActiveDayWindow() const
{
    return qobject_cast<CDayWindow*>(m_mdi->currentSubWindow());
}

QPrinter* CMainFrame::Printer()
{
    return &RunPrinter();
}

CKelDoc* CMainFrame::ActiveDocument() const
{
    CDayWindow* w = ActiveDayWindow();
    return w != nullptr ? w->Document() : nullptr;
}

QList<CKelDoc*> CMainFrame::Documents() const
{
    QList<CKelDoc*> docs;
    for (QMdiSubWindow* w : m_mdi->subWindowList())
        if (auto* day = qobject_cast<CDayWindow*>(w))
            docs.append(day->Document());
    return docs;
}

CDayWindow* CMainFrame::WindowOf(const QString& path) const
{
    for (QMdiSubWindow* w : m_mdi->subWindowList()) {
        auto* day = qobject_cast<CDayWindow*>(w);
        if (day != nullptr && IsSameFile(day->Document()->PathName(), path))
            return day;
    }
    return nullptr;
}

void CMainFrame::UpdateWindowMenu()
{
    for (QAction* a : std::as_const(m_windowListActions))
        delete a;
    m_windowListActions.clear();
    const QList<QMdiSubWindow*> windows = m_mdi->subWindowList();
    if (windows.isEmpty())
        return;
    m_windowListActions.append(m_windowMenu->addSeparator());
    int n = 0;
    for (QMdiSubWindow* w : windows) {
        // The day's title as written: a window's title carries the place of its modified mark.
        const auto* day = qobject_cast<CDayWindow*>(w);
        const QString title = day != nullptr ? day->Document()->Title() : w->windowTitle();
        QAction* a = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(EscapedForMenu(title)));
        a->setStatusTip(QString::fromUtf8(LoadString(kStrActivateWindow)));
        a->setCheckable(true);
        a->setChecked(w == m_mdi->currentSubWindow());
        connect(a, &QAction::triggered, this, [this, w] { m_mdi->setActiveSubWindow(w); });
        m_windowListActions.append(a);
    }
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
    m_mdi->closeAllSubWindows();
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            OpenDay(DroppedFile(url));
    event->acceptProposedAction();
}

} // namespace mw::gui
