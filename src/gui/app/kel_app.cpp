#include "gui/app/kel_app.h"

#include <cerrno>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "core/analysis/fat_warning.h"
#include "core/document/doc_template.h"
#include "core/fooddb/user_food_file.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"
#include "gui/app/about_dialog.h"
#include "gui/actions/command_router.h"
#include "gui/actions/commands.h"
#include "gui/app/day_window.h"
#include "gui/app/help_window.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_run.h"
#include "gui/app/splash_dialog.h"
#include "gui/dayview/kel_view.h"
#include "gui/dialogs/message_box.h"
#include "gui/document/kel_doc.h"
#include "gui/document/recovery_offer.h"
#include "gui/platform/desktop_integration.h"
#include "gui/platform/path_text.h"

namespace mw::gui {
namespace {

constexpr std::uint32_t kSplashMilliseconds = 2500;
constexpr int kIdleCheckMilliseconds = 50;
// Desktop registration reads the whole MIME database; it waits until the user sees the window.
constexpr int kAfterPaintDelayMilliseconds = 1000;
// How often the recovery question looks again whether another dialog has closed.
constexpr int kRecoveryRetryMilliseconds = 200;

CKelApp::Clock SteadyClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] {
        return static_cast<std::uint32_t>(timer->elapsed());
    };
}

bool ClosesSplash(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
        return true;
    default:
        return false;
    }
}

} // namespace

QStringList PersonalFoodNotices(const CUserFoodFile& file, bool named, const QString& shownPath)
{
    QStringList notices;
    const auto notice = [&](const std::string& fragment) {
        QString text = QString::fromStdString(fragment);
        text[0] = text[0].toUpper();
        notices.append(shownPath + QLatin1Char('\n') + text + QLatin1Char('.'));
    };
    if (file.OpenError() != 0 && (named || file.OpenError() != ENOENT))
        notice(UserFoodFileProblem(file) + "; no personal foods are available");
    if (const std::string ignored = IgnoredPersonalFoodsText(file); !ignored.empty())
        notice(ignored);
    return notices;
}

QString OtherFoodFileText(const QString& shownPath)
{
    return shownPath + QStringLiteral("\nMealwright is running already with another personal food file. "
                                      "Close it to use this one.");
}

CKelApp::CKelApp(QObject* parent) : QObject(parent), m_clock(SteadyClock()) {}

CKelApp::~CKelApp()
{
    qApp->removeEventFilter(this);
}

CSplashDialog* CKelApp::Splash() const
{
    return m_splash.data();
}

CHelpWindow* CKelApp::HelpWindow() const
{
    return m_help.get();
}

void CKelApp::LoadStdProfileSettings()
{
    QStringList recent;
    for (const settings::TextSetting& file : settings::kRecentFile) {
        const std::string path = ReadSetting(m_run->settings, file);
        if (!path.empty())
            recent.append(BytesToQString(path));
    }
    m_frame->SetRecentFiles(recent);
    m_previewPages = ReadSetting(m_run->settings, settings::kPreviewPageCount);
}

void CKelApp::SaveStdProfileSettings() const
{
    if (!m_frame)
        return;
    // Every key is still tried and the run still ends; one box tells the first refusal.
    std::optional<Error> refused;
    const auto note = [&refused](const Status& status) {
        if (!status && !refused)
            refused = status.error();
    };
    // A settings value ends at a line break, so a name holding one would come back as the
    // name of another file; such names stay out of the stored list.
    std::vector<std::string> recent;
    for (const QString& path : m_frame->RecentFiles()) {
        std::string bytes = QStringToBytes(path);
        if (bytes.find_first_of("\r\n") == std::string::npos)
            recent.push_back(std::move(bytes));
    }
    for (std::size_t i = 0; i < settings::kRecentFile.size(); ++i)
        note(WriteSetting(m_run->settings, settings::kRecentFile[i],
                          i < recent.size() ? recent[i] : std::string()));
    note(WriteSetting(m_run->settings, settings::kPreviewPageCount,
                      static_cast<std::int16_t>(m_previewPages)));
    if (refused)
        MessageBox::Warning(m_frame.get(), QString::fromStdString(refused->message));
}

bool CKelApp::InitInstance(const QString& commandLine, bool startMinimised)
{
    m_run = std::make_unique<CProgramRun>();
    m_frame = std::make_unique<CMainFrame>(*m_run);
    SetFatWarningLevel(m_run->state, ReadFatWarningSetting(m_run->settings));
    LoadStdProfileSettings();
    CCommandRouter& commands = m_frame->Commands();
    commands.Bind(CommandHandler::Application, cmd::kAppAbout, [this] { RunAbout(); });
    for (const int help : {cmd::kHelpIndex, cmd::kHelpUsing, cmd::kHelp})
        commands.Bind(CommandHandler::Application, help, [this, help] { ShowHelp(help); });

    if (startMinimised)
        m_frame->showMinimized();
    else
        m_frame->showMaximized();

    const QString trimmed = commandLine.trimmed();
    // The splash comes up over the frame once the frame has been painted; the dialogs a new day
    // may ask for come after it.
    m_splashWanted = m_splashEnabled && !startMinimised && trimmed.isEmpty();
    m_frame->SetDayStart([](QWidget* window) {
        if (auto* day = qobject_cast<CDayWindow*>(window))
            day->View()->CompleteInitialUpdate();
    });
    m_frame->HoldDayStarts(m_splashWanted);
    m_splashStart = m_clock();
    qApp->installEventFilter(this);

    switch (ClassifyCommandLine(QStringToBytes(trimmed))) {
    case StartupAction::NewDay:
        m_frame->NewDay();
        break;
    case StartupAction::Nothing:
        break;
    case StartupAction::OpenFile:
        (void)m_frame->OpenDay(trimmed);
        break;
    }

    // What is not needed for the first paint waits until the window is on screen.
    m_waitingForFirstPaint = true;
    return true;
}

void CKelApp::ShowSplash()
{
    if (!m_splashWanted || m_splashClosed || m_splash)
        return;
    m_splashWanted = false;
    m_splash = new CSplashDialog(m_frame.get());
    m_splash->show();
    m_splash->raise();
    m_splashStart = m_clock();
    auto* idle = new QTimer(this);
    idle->setObjectName(QStringLiteral("splashIdle"));
    idle->setInterval(kIdleCheckMilliseconds);
    connect(idle, &QTimer::timeout, this, [this, idle] {
        if (!OnIdle())
            idle->deleteLater();
    });
    idle->start();
}

void CKelApp::ShowStartNotices()
{
    for (const QString& notice : std::exchange(m_startNotices, {}))
        MessageBox::Warning(m_frame.get(), notice);
}

void CKelApp::OfferRecovery()
{
    if (!m_recoveryEnabled || m_recoveryOffered || !m_frame)
        return;
    // After the splash and whatever dialogs a first day asks, never over them.
    if (m_splash || QApplication::activeModalWidget() != nullptr) {
        m_recoverySettled = false;
        QTimer::singleShot(kRecoveryRetryMilliseconds, this, &CKelApp::OfferRecovery);
        return;
    }
    // Once more after what is queued already: the closed splash lets the first day's dialogs go.
    if (!std::exchange(m_recoverySettled, true)) {
        QTimer::singleShot(0, this, &CKelApp::OfferRecovery);
        return;
    }
    m_recoveryOffered = true;
    for (std::unique_ptr<CKelDoc>& day : OfferRecoveredDays(m_frame.get()))
        (void)m_frame->AddDay(std::move(day));
}

void CKelApp::AfterFirstPaint()
{
    if (!m_desktopIntegration)
        return;
    // Installed or not, the program may have registered the type under its former name before.
    (void)RemoveFormerDayFileType();
    if (RunsFromBuildTree())
        RegisterDayFileType();
}

bool CKelApp::OnIdle()
{
    if (!m_splash)
        return false;
    if (m_clock() - m_splashStart <= kSplashMilliseconds)
        return true;
    CloseSplash();
    return false;
}

void CKelApp::CloseSplash()
{
    // The input that closes the splash may still be on its way to it, so the window only hides
    // here and goes once control is back in the event loop. The pointer lets go first: while the
    // dialog is torn down its events still pass the event filter, which must not take the
    // half-destroyed object for a splash.
    if (const QPointer<CSplashDialog> splash = std::exchange(m_splash, nullptr)) {
        splash->hide();
        splash->deleteLater();
    }
    m_splashClosed = true;
    if (m_frame) {
        m_frame->repaint();
        m_frame->HoldDayStarts(false);
    }
}

bool CKelApp::eventFilter(QObject* watched, QEvent* event)
{
    if (m_waitingForFirstPaint && event->type() == QEvent::Paint && watched == m_frame.get()) {
        m_waitingForFirstPaint = false;
        QTimer::singleShot(0, this, [this] {
            ShowStartNotices();
            ShowSplash();
            OfferRecovery();
        });
        QTimer::singleShot(kAfterPaintDelayMilliseconds, this, &CKelApp::AfterFirstPaint);
    }
    if (m_splash && ClosesSplash(event->type()))
        CloseSplash();
    // A modal dialog blocks the frame's F1; its help opens in a window the dialog owns, which
    // the dialog does not block.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && watched == modal) {
            auto* help = new CHelpWindow(modal);
            help->setAttribute(Qt::WA_DeleteOnClose);
            help->ShowPage(HelpPageFor(modal));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CKelApp::OpenFromShell(const QString& path)
{
    if (!m_frame)
        return;
    if (path.isEmpty())
        m_frame->NewDay();
    else
        (void)m_frame->OpenDay(path);
    BringToFront();
}

void CKelApp::BringToFront()
{
    if (!m_frame)
        return;
    if (m_frame->isMinimized())
        m_frame->showMaximized();
    m_frame->raise();
    m_frame->activateWindow();
}

void CKelApp::RunAbout()
{
    RunAboutBox(m_frame.get());
}

void CKelApp::ShowHelp(int command)
{
    if (!m_help)
        m_help = std::make_unique<CHelpWindow>();
    switch (command) {
    case cmd::kHelpUsing:
        m_help->ShowPage(QStringLiteral("using_help"));
        break;
    case cmd::kHelp:
        m_help->ShowPage(HelpPageFor(QApplication::activeModalWidget() != nullptr
                                         ? QApplication::activeModalWidget()
                                         : static_cast<QWidget*>(m_frame->MdiArea()->currentSubWindow())));
        break;
    default:
        m_help->ShowPage(QStringLiteral("index"));
        break;
    }
}

} // namespace mw::gui
