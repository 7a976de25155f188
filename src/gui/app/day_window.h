#pragma once

#include <memory>
#include <optional>

#include <QMdiSubWindow>
#include <QString>

#include "core/settings/settings_file.h"
#include "core/state/app_state.h"
#include "gui/actions/command_target.h"

class QScrollArea;

namespace mw::gui {

class CKelDoc;
class CKelView;
class CPrintContext;

// The MDI child window of one day: it shows the day's view in a scroll area, which scrolls a
// window smaller than the view's layout, on the run's settings, state and printing. It owns its document
// and destroys it after the view;
// closing it offers a modified day for saving first.
class CDayWindow final : public QMdiSubWindow, public CCommandTarget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDayWindow)

public:
    CDayWindow(std::unique_ptr<CKelDoc> document, const CSettingsFile& settings, AppState& state,
               CPrintContext& printing, QWidget* parent = nullptr);
    ~CDayWindow() override;

    [[nodiscard]] CKelDoc* Document() const { return m_document.get(); }
    [[nodiscard]] CKelView* View() const { return m_view; }
    // Commands the day window takes before the frame does (its view's); true when it handled
    // the command.
    bool HandleCommand(int command) override;
    [[nodiscard]] bool HandlesCommand(int command) const override;
    [[nodiscard]] std::optional<bool> CommandChecked(int command) const override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateTitle();

    std::unique_ptr<CKelDoc> m_document;
    QScrollArea* m_scroll;
    CKelView* m_view;
    QMetaObject::Connection m_focusWatch;
};

// A day's title as a window title: shown as written, followed by the platform's mark of unsaved
// changes while the window is set modified (Qt's "[*]" convention).
[[nodiscard]] QString MarkedTitle(QString title);

} // namespace mw::gui
