#pragma once

#include <QList>
#include <QMdiArea>
#include <QRect>
#include <QSize>

class QAction;
class QMenu;

namespace mw::gui {

class CDayWindow;
class CKelDoc;

// The frame's window area: the open days' windows, where new ones go, how the Window commands
// arrange them, and the list of them at the end of the Window menu.
class CDayArea final : public QMdiArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDayArea)

public:
    explicit CDayArea(QWidget* parent = nullptr);
    ~CDayArea() override;

    // Adds a window in its place among the others, shows it and makes it the active one.
    void AddDayWindow(CDayWindow* window);
    [[nodiscard]] CDayWindow* ActiveDayWindow() const;
    // The documents of the day windows, in the order they opened.
    [[nodiscard]] QList<CKelDoc*> Documents() const;
    // The window of the day in `path` under any of its names; nullptr when none shows it.
    [[nodiscard]] CDayWindow* WindowOf(const QString& path) const;

    void Cascade();
    void Tile();
    // Minimised day windows line up along the bottom edge of the area.
    void ArrangeIcons();
    // One numbered item per window after a separator at the end of `menu`, the active one checked.
    void UpdateWindowList(QMenu* menu);

private:
    QList<QAction*> m_windowListActions;
};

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
