#pragma once

#include <QList>
#include <QMdiArea>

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

} // namespace mw::gui
