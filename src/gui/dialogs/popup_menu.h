#pragma once

#include <functional>

#include <QPoint>
#include <QStringList>

class QMenu;
class QWidget;

namespace mw::gui {

// Every popup menu of the day view goes through here: a column of items opened at a point of the
// screen, answered by a click, Enter or a mnemonic, closed without a choice by Esc or a click
// elsewhere. Which command an item stands for stays with the caller, which asks for rows and is
// told the row chosen; so no item ever travels as a command number.
class PopupMenu final
{
public:
    // How the menu sits against the point: its left edge, its middle or its right edge on it;
    // its top always is.
    enum class Align
    {
        Left,
        Centre,
        Right,
    };

    struct Request final
    {
        QWidget* owner = nullptr;
        QStringList items;
        QPoint at; // screen coordinates
        Align align = Align::Left;
    };

    // Opens the menu and waits for the choice: the row chosen, -1 for none.
    [[nodiscard]] static int Run(const Request& request);

    // The menu Run shows, not yet shown, with its top left at the place the request asks for;
    // for tests that show it themselves.
    [[nodiscard]] static QMenu* Make(const Request& request);
    [[nodiscard]] static QPoint TopLeft(const Request& request, const QMenu& menu);

    // Test seam: while set, Run hands every request to runner instead of the screen and returns
    // its answer; nullptr shows menus again.
    using Runner = std::function<int(const Request&)>;
    static void SetRunner(Runner runner);
};

} // namespace mw::gui
