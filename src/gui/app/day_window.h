#pragma once

#include <memory>
#include <optional>

#include <QMdiSubWindow>
#include <QRect>
#include <QSize>
#include <QString>

#include "gui/actions/command_target.h"

class QMdiArea;
class QScrollArea;

namespace mw::gui {

class CKelDoc;
class CKelView;

// The MDI child window of one day: it shows the day's view in a scroll area, which scrolls a
// window smaller than the view's layout. It owns its document and destroys it after the view;
// closing it offers a modified day for saving first.
class CDayWindow final : public QMdiSubWindow, public CCommandTarget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDayWindow)

public:
    explicit CDayWindow(std::unique_ptr<CKelDoc> document, QWidget* parent = nullptr);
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

// Placement of day windows in the frame's window area, in viewport coordinates. Day windows
// stay inside the visible area, each step down and to the right by one title bar.

// The step between staggered windows: a title bar and the window's frame.
[[nodiscard]] int CascadeStep(const QMdiArea* area);

// Where the `index`th new window of an area goes, as the platform's default MDI placement does
// it: all windows one size, smaller than the area by a third of its shorter side, the k-th at k
// steps from the corner, starting over at the corner before a window would leave the area.
[[nodiscard]] QRect NewWindowGeometry(QSize area, int step, int index);

// The windows of a cascade, bottom one first: each one step from the one below; all one size,
// as large as lets the last one fit, but not below half the area, after which the steps start
// over at the corner.
[[nodiscard]] QList<QRect> CascadeGeometries(QSize area, int step, int count);

// Gives a window just added to `area` its place among the others.
void PlaceNewDayWindow(QMdiArea* area, QMdiSubWindow* window);

// Cascades the area's windows that are not minimised, keeping their stacking order; maximised
// windows are restored first.
void CascadeDayWindows(QMdiArea* area);

} // namespace mw::gui
