#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace mw {
class CUserFoodFile;
}

namespace mw::gui {

// What start-up tells about the personal food file, shownPath naming it: why it cannot be read
// (a missing file only when the user named it) and how many records it leaves out.
[[nodiscard]] QStringList PersonalFoodNotices(const CUserFoodFile& file, bool named,
                                              const QString& shownPath);
// What a later start says when the running program reads another personal food file.
[[nodiscard]] QString OtherFoodFileText(const QString& shownPath);

class CMainFrame;
class CSplashDialog;
class CHelpWindow;
class CSingleInstance;
struct CProgramRun;

// The application: start-up, the splash window's life, the help window and the end of the
// run. One per process; it holds the run's state and settings file for the frame and its windows.
class CKelApp final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CKelApp)

public:
    // Milliseconds of some steady clock; tests pass their own.
    using Clock = std::function<std::uint32_t()>;

    explicit CKelApp(QObject* parent = nullptr);
    ~CKelApp() override;

    void SetClock(Clock clock) { m_clock = std::move(clock); }
    // Registers the day type with the desktop once the window is up, when the program runs from
    // its build folder (off in tests).
    void SetDesktopIntegration(bool enabled) { m_desktopIntegration = enabled; }
    // Whether a start without a file shows the splash over the frame (off for timing runs).
    void SetSplashEnabled(bool enabled) { m_splashEnabled = enabled; }
    // Whether start-up offers the days that a program which did not end normally left unsaved
    // (off for timing runs).
    void SetRecoveryEnabled(bool enabled) { m_recoveryEnabled = enabled; }
    // Messages shown once, one box each, when the main window is first painted.
    void SetStartNotices(QStringList notices) { m_startNotices = std::move(notices); }

    // Start-up with the command line (without the program name); false when the main window
    // cannot be made.
    [[nodiscard]] bool InitInstance(const QString& commandLine, bool startMinimised = false);
    [[nodiscard]] CMainFrame* MainFrame() const { return m_frame.get(); }
    [[nodiscard]] CSplashDialog* Splash() const;
    [[nodiscard]] CHelpWindow* HelpWindow() const;

    // Idle processing: the splash window goes once more than 2500 ms have passed since it was
    // shown. True while more idle time is wanted.
    bool OnIdle();
    void CloseSplash();
    // Shows the splash window when start-up asked for one; the frame's first paint calls it.
    void ShowSplash();
    // Opens a file handed over by another start of the program.
    void OpenFromShell(const QString& path);
    void BringToFront();
    void ShowHelp(int command);
    void RunAbout();
    // Writes the recent-file list and the preview setting back.
    void SaveStdProfileSettings() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadStdProfileSettings();
    void AfterFirstPaint();
    void ShowStartNotices();
    void OfferRecovery();

    Clock m_clock;
    // Made with the frame, which it outlives.
    std::unique_ptr<CProgramRun> m_run;
    std::unique_ptr<CMainFrame> m_frame;
    QPointer<CSplashDialog> m_splash;
    std::unique_ptr<CHelpWindow> m_help;
    QStringList m_startNotices;
    std::uint32_t m_splashStart = 0;
    int m_previewPages = 0;
    bool m_splashClosed = false;
    bool m_desktopIntegration = true;
    bool m_splashEnabled = true;
    bool m_waitingForFirstPaint = false;
    bool m_splashWanted = false;
    bool m_recoveryEnabled = true;
    bool m_recoveryOffered = false;
    bool m_recoverySettled = false;
};

} // namespace mw::gui
