#pragma once

#include <memory>
#include <optional>

#include <QStatusBar>
#include <QString>
#include <QToolBar>

#include "gui/platform/lock_keys.h"

class QLabel;

namespace mw::gui {

class CCommandRouter;

// The main frame's status bar: the message pane (prompts, the idle text, the caloric-equivalence
// line), the index of the selected entry, and the CAP, NUM and SCRL indicators.
class CFrameStatusBar final : public QStatusBar
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CFrameStatusBar)

public:
    explicit CFrameStatusBar(QWidget* parent = nullptr);
    ~CFrameStatusBar() override;

    [[nodiscard]] QLabel* MessagePane() const { return m_messagePane; }
    [[nodiscard]] QLabel* CsiPane() const { return m_csiPane; }
    // What the message pane shows when no prompt covers it; empty is the idle text.
    void SetMessageText(const QString& text);
    // The pane beside the message pane; empty hides it.
    void SetCsiText(const QString& text);
    // A prompt covers the message text; an empty one uncovers it.
    void ShowPrompt(const QString& prompt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void UpdateLockIndicators();
    void ShowLockState(const std::optional<LockState>& state);

    QLabel* m_messagePane;
    QLabel* m_csiPane;
    QLabel* m_capIndicator;
    QLabel* m_numIndicator;
    QLabel* m_scrlIndicator;
    QString m_messageText;
    // The server's notices of the lock keys, where it gives them.
    std::unique_ptr<QObject> m_lockWatch;
};

// The main frame's toolbar: the buttons of the command table's toolbar slots, with their images.
class CFrameToolBar final : public QToolBar
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CFrameToolBar)

public:
    CFrameToolBar(const CCommandRouter& commands, QWidget* parent = nullptr);
    ~CFrameToolBar() override;
};

} // namespace mw::gui
