#pragma once

#include <functional>
#include <vector>

#include <QPoint>

#include "core/dayview/quick_input.h"

class QMenu;
class QWidget;

namespace mw::gui {

// Which point of a popup's top edge its point gives: the left end, the middle or the right end.
enum class PopupAlignment
{
    Left,
    Centre,
    Right,
};

// A popup menu to open: its items in order, and where, in screen coordinates.
struct PopupRequest final
{
    std::vector<PopupItem> items;
    QPoint at;
    PopupAlignment alignment = PopupAlignment::Left;
};

// Every popup menu of the program goes through here, so an offscreen test can choose an item in
// advance instead of hanging on a menu only a user closes.
class PopupMenu final
{
public:
    // Opens the popup over owner and waits until it closes. The command of the item chosen; 0 when
    // the popup closed without a choice or the item chosen has no command (a title line).
    [[nodiscard]] static int Run(QWidget* owner, const PopupRequest& request);

    // The menu Run shows, not shown yet; each action carries its item's command as its data.
    // The caller owns it (owner is its parent).
    [[nodiscard]] static QMenu* Build(QWidget* owner, const std::vector<PopupItem>& items);
    // Where the menu's top left corner goes for request.
    [[nodiscard]] static QPoint TopLeft(const QMenu& menu, const PopupRequest& request);

    // Test seam: while set, every popup goes to runner instead of the screen and answers what it
    // returns; an empty runner shows popups again.
    using Runner = std::function<int(QWidget* owner, const PopupRequest& request)>;
    static void SetRunner(Runner runner);
};

} // namespace mw::gui
