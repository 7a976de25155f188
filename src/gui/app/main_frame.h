#pragma once

#include <functional>
#include <memory>

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include "gui/app/day_window.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPrinter;
class QProxyStyle;
class QToolBar;

namespace mw::gui {

class CKelDoc;

// The MDI main window: both menu bars, the toolbar, the status bar and the open days.
class CMainFrame final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CMainFrame)

public:
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The action of a command number; nullptr for a number the program does not know.
    [[nodiscard]] QAction* Action(int command) const { return m_actions.value(command); }
    [[nodiscard]] QMdiArea* MdiArea() const { return m_mdi; }
    [[nodiscard]] QToolBar* ToolBar() const { return m_toolBar; }
    [[nodiscard]] QLabel* MessagePane() const { return m_messagePane; }
    // The day of the active window; nullptr when no day is open.
    [[nodiscard]] CKelDoc* ActiveDocument() const;
    [[nodiscard]] QList<CKelDoc*> Documents() const;
    // The printer of the program run: Print Setup sets it up, printing uses it.
    [[nodiscard]] QPrinter* Printer();

    void RunCommand(int command);

    // New day titled OV1, OV2 ...
    CKelDoc* NewDay();
    // Opens a day file, or activates its window when it is open already. nullptr on failure
    // (the user has been told why).
    CKelDoc* OpenDay(const QString& path);
    // Offers every modified day for saving; false when the user cancels.
    [[nodiscard]] bool SaveAllModified();

    [[nodiscard]] QStringList RecentFiles() const { return m_recentFiles; }
    void SetRecentFiles(const QStringList& files);
    void AddRecentFile(const QString& path);

    // The message pane's idle text and the caloric-equivalence line.
    void SetMessageText(const QString& text);
    // The pane beside the message pane: the index of the selected entry; empty hides it.
    void SetCsiText(const QString& text);
    [[nodiscard]] QLabel* CsiPane() const { return m_csiPane; }

    // What each new day window runs once it is on screen (the dialogs that supply the settings
    // a day view needs), one window at a time in the order they opened. While held (the splash
    // is up), new windows wait; releasing runs those that waited.
    void SetDayStart(std::function<void(QWidget* window)> start);
    void HoldDayStarts(bool hold);

Q_SIGNALS:
    void aboutRequested();
    void helpRequested(int command);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* AddAction(int command, const QString& text, const QList<QKeySequence>& shortcuts = {});
    void CreateActions();
    QMenu* BuildFileMenu(bool dayOpen);
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    void UpdateMenuBar();
    void UpdateRecentFileMenus();
    void UpdateCaption();
    void UpdateCommandStates();
    void UpdateWindowMenu();
    void UpdateLockIndicators();
    void ArrangeIcons();
    CDayWindow* AddDayWindow(std::unique_ptr<CKelDoc> document);
    [[nodiscard]] CDayWindow* ActiveDayWindow() const;
    [[nodiscard]] CDayWindow* WindowOf(const QString& path) const;
    [[nodiscard]] bool FrameHandles(int command) const;
    void RunPendingDayStarts();

    QMdiArea* m_mdi;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_messagePane = nullptr;
    QLabel* m_csiPane = nullptr;
    // What the message pane shows when no prompt covers it.
    QString m_messageText;
    QString m_caption;
    QProxyStyle* m_menuStyle = nullptr;
    QLabel* m_capIndicator = nullptr;
    QLabel* m_numIndicator = nullptr;
    QLabel* m_scrlIndicator = nullptr;
    QHash<int, QAction*> m_actions;
    QList<QMenu*> m_noDayMenus;
    QList<QMenu*> m_dayMenus;
    QList<QMenu*> m_fileMenus;
    QMenu* m_windowMenu = nullptr;
    QList<QAction*> m_windowListActions;
    QList<QPointer<CDayWindow>> m_dayWindows;
    std::function<void(QWidget*)> m_dayStart;
    QList<QPointer<CDayWindow>> m_pendingDayStarts;
    bool m_dayStartsHeld = false;
    bool m_runningDayStarts = false;
    QStringList m_recentFiles;
    int m_newDayCount = 0;
    bool m_dayMenusShown = false;
};

} // namespace mw::gui
