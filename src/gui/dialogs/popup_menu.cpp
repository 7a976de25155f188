/*
 * Shows a popup menu at a requested point and returns the command of the item picked. Run hands
 * the whole request to the test runner if one is set; otherwise it builds the menu, places it by
 * its alignment and blocks until it closes.
 */
#include "gui/dialogs/popup_menu.h"

#include <memory>
#include <utility>

#include <QAction>
#include <QMenu>

namespace mw::gui {
namespace {

PopupMenu::Runner& TestRunner()
{
    static PopupMenu::Runner runner;
    return runner;
}

} // namespace

int PopupMenu::Run(QWidget* owner, const PopupRequest& request)
{
    if (TestRunner())
        return TestRunner()(owner, request);
    // The menu would otherwise live as long as owner. It also owns the chosen action, so the
    // command is read before the pointer goes out of scope.
    const std::unique_ptr<QMenu> menu(Build(owner, request.items));
    const QAction* chosen = menu->exec(TopLeft(*menu, request));
    return chosen != nullptr ? chosen->data().toInt() : 0;
}

QMenu* PopupMenu::Build(QWidget* owner, const std::vector<PopupItem>& items)
{
    auto* menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("popupMenu"));
    for (const PopupItem& item : items)
        menu->addAction(QString::fromStdString(item.text))->setData(item.command);
    return menu;
}

QPoint PopupMenu::TopLeft(const QMenu& menu, const PopupRequest& request)
{
    // The menu is not shown yet, so its size hint stands in for its width: centred at x = 200 with
    // width 101, it starts at 150.
    const int width = menu.sizeHint().width();
    switch (request.alignment) {
    case PopupAlignment::Left:
        return request.at;
    case PopupAlignment::Centre:
        return request.at - QPoint(width / 2, 0);
    case PopupAlignment::Right:
        return request.at - QPoint(width, 0);
    }
    return request.at;
}

void PopupMenu::SetRunner(Runner runner)
{
    TestRunner() = std::move(runner);
}

} // namespace mw::gui
