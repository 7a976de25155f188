#pragma once

#include <functional>
#include <memory>

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include "core/document/journal_date.h"
#include "gui/app/day_window.h"

class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QPrinter;
class QToolBar;
class QUndoGroup;

namespace mw::gui {

class CCommandRouter;
class CDayArea;
class CFrameStatusBar;
class CFrameToolBar;
class CKelDoc;
class CRecentFiles;
struct CProgramRun;

// The MDI main window: it holds the open days, their documents' flows (new, open, save on
// closing) and the caption, and runs the commands the command table gives the frame. The menus,
// the toolbar, the status bar, the recent files and the window area are parts of their own.
class CMainFrame final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CMainFrame)

public:
    // A frame with a run of its own.
    explicit CMainFrame(QWidget* parent = nullptr);
    // A frame on the application's run, which outlives it.
    explicit CMainFrame(CProgramRun& run, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The actions, the menus and the routing of the commands; the application binds its own.
    [[nodiscard]] CCommandRouter& Commands() const { return *m_commands; }
    // The run this frame and its windows share.
    [[nodiscard]] CProgramRun& Run() const { return m_run; }
    // The action of a command number; nullptr for a number the program does not know.
    [[nodiscard]] QAction* Action(int command) const;
    [[nodiscard]] QMdiArea* MdiArea() const;
    [[nodiscard]] QToolBar* ToolBar() const;
    [[nodiscard]] QLabel* MessagePane() const;
    // The day of the active window; nullptr when no day is open.
    [[nodiscard]] CKelDoc* ActiveDocument() const;
    [[nodiscard]] QList<CKelDoc*> Documents() const;
    // The printer of the run: Print Setup sets it up, printing uses it.
    [[nodiscard]] QPrinter* Printer();

    void RunCommand(int command);

    // New day titled OV1, OV2 ...
    CKelDoc* NewDay();
    // Tells, once per record, which personal foods of the open days and the favourites now read
    // as other foods since the personal food file was last seen; with doc, of that day alone.
    void WarnAboutMovedFoods(const CKelDoc* doc = nullptr);
    // Opens a day file, or activates its window when it is open already. nullptr on failure
    // (the user has been told why).
    CKelDoc* OpenDay(const QString& path);
    // Opens a window for a day made elsewhere (a recovered one).
    CKelDoc* AddDay(std::unique_ptr<CKelDoc> document);
    // The journal's day of date in a window: the window that shows it, else its file, else a new
    // day that its first save writes there. nullptr when its file cannot be read (the user has
    // been told why).
    CKelDoc* OpenJournalDay(const JournalDate& date);
    // File > Today: the journal's day of the local date now.
    CKelDoc* OpenToday();
    // Go > Previous Day and Next Day: the active journal day's window moves days away, to that
    // date's window if one shows it. A modified day is offered for saving first, as closing does;
    // false when it stays (cancelled, failed, or no journal day is active).
    bool MoveJournalDay(int days);

    // Offers every modified day for saving; false when the user cancels.
    [[nodiscard]] bool SaveAllModified();

    [[nodiscard]] QStringList RecentFiles() const;
    void SetRecentFiles(const QStringList& files);
    void AddRecentFile(const QString& path);

    // The message pane's idle text and the caloric-equivalence line.
    void SetMessageText(const QString& text);
    // The pane beside the message pane: the index of the selected entry; empty hides it.
    void SetCsiText(const QString& text);
    [[nodiscard]] QLabel* CsiPane() const;

    // What each new day window runs once it is on screen (the dialogs that supply the settings
    // a day view needs), one window at a time in the order they opened. While held (the splash
    // is up), new windows wait; releasing runs those that waited.
    void SetDayStart(std::function<void(QWidget* window)> start);
    void HoldDayStarts(bool hold);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    CMainFrame(std::unique_ptr<CProgramRun> ownRun, CProgramRun* run, QWidget* parent);
    void BindCommands();
    void OpenRecentFile(int slot);
    void UpdateMenuBar();
    void UpdateCaption();
    void UpdateCommandStates();
    void UpdateWindowMenu();
    CDayWindow* AddDayWindow(std::unique_ptr<CKelDoc> document);
    [[nodiscard]] CDayWindow* ActiveDayWindow() const;
    void RunPendingDayStarts();
    void BindJournalCommands();
    // View > Nutrients: the dock of the active day's nutrients, hidden until asked for.
    void CreateNutrientsDock();
    void BindFoodCommands();
    [[nodiscard]] CDayWindow* JournalDayWindow(const JournalDate& date) const;
    void SayShadowedDays(const JournalDate& date);
    // Copy Day From (wholeDay) and Copy Meal From: asks for the date (and the meal) and copies
    // its entries into the active day through its view.
    void CopyFromDate(bool wholeDay);

    std::unique_ptr<CProgramRun> m_ownRun;
    CProgramRun& m_run;
    CDayArea* m_area;
    CCommandRouter* m_commands;
    // The undo histories of the open days; Edit > Undo and Redo follow the active one.
    QUndoGroup* m_history;
    CFrameToolBar* m_toolBar = nullptr;
    CFrameStatusBar* m_statusBar = nullptr;
    QDockWidget* m_nutrientsDock = nullptr;
    std::unique_ptr<CRecentFiles> m_recentFiles;
    QString m_caption;
    QList<QPointer<CDayWindow>> m_dayWindows;
    std::function<void(QWidget*)> m_dayStart;
    QList<QPointer<CDayWindow>> m_pendingDayStarts;
    bool m_dayStartsHeld = false;
    bool m_runningDayStarts = false;
    int m_newDayCount = 0;
    bool m_dayMenusShown = false;
    // The other-case twins of journal days the status bar has named, each said once.
    QStringList m_shadowedSaid;
};

} // namespace mw::gui
