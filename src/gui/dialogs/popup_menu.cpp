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

QMenu* PopupMenu::Make(const Request& request)
{
    auto* menu = new QMenu(request.owner);
    menu->setObjectName(QStringLiteral("popupMenu"));
    for (qsizetype row = 0; row < request.items.size(); ++row)
        menu->addAction(request.items[row])->setData(static_cast<int>(row));
    return menu;
}

QPoint PopupMenu::TopLeft(const Request& request, const QMenu& menu)
{
    const int width = menu.sizeHint().width();
    switch (request.align) {
    case Align::Centre:
        return request.at - QPoint(width / 2, 0);
    case Align::Right:
        return request.at - QPoint(width, 0);
    case Align::Left:
        break;
    }
    return request.at;
}

int PopupMenu::Run(const Request& request)
{
    if (TestRunner())
        return TestRunner()(request);
    const std::unique_ptr<QMenu> menu(Make(request));
    const QAction* chosen = menu->exec(TopLeft(request, *menu));
    return chosen != nullptr ? chosen->data().toInt() : -1;
}

void PopupMenu::SetRunner(Runner runner)
{
    TestRunner() = std::move(runner);
}

} // namespace mw::gui
