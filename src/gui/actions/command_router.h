#pragma once

#include <functional>

#include <QHash>
#include <QList>
#include <QObject>

#include "gui/actions/command_table.h"

class QAction;
class QMenu;
class QToolBar;
class QUndoGroup;
class QWidget;

namespace mw::gui {

class CCommandTarget;

// The actions, the menus and the toolbar buttons of the command table, and the routing of its
// commands: the active day view first, then the handler its row names.
class CCommandRouter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CCommandRouter)

public:
    enum class MenuBar
    {
        WithoutDay,
        WithDay,
    };

    // Makes an action for every row with a text, a child of `owner`, with the command's number
    // as its data and its prompt as status tip. Actions with keys that sit in no menu are added
    // to `owner`, so that their keys work wherever the focus is.
    explicit CCommandRouter(QWidget* owner);

    // The action of a command number; nullptr for a number without one.
    [[nodiscard]] QAction* Action(int command) const { return m_actions.value(command); }
    // Both menu bars' menus, children of the owner, in the table's order.
    void BuildMenus();
    [[nodiscard]] QList<QMenu*> Menus(MenuBar bar) const;
    [[nodiscard]] QMenu* Menu(MenuBar bar, MenuId id) const;
    // The toolbar's buttons, slot by slot.
    void FillToolBar(QToolBar* toolBar) const;

    // The code that runs `command` for `handler`, which must be the handler its row names.
    void Bind(CommandHandler handler, int command, std::function<void()> run);
    [[nodiscard]] bool IsBound(int command) const { return m_handlers.contains(command); }
    // A further condition of a command that its row's EnabledWhen offers: it is offered only
    // while `offered` says so.
    void SetCondition(int command, std::function<bool()> offered);
    // Where the active day view is found; it may return nullptr.
    void SetFirstTarget(std::function<CCommandTarget*()> first) { m_first = std::move(first); }

    // Edit > Undo and Redo name the step the active history would take back or make again
    // ("&Undo Add Cheddar cheese"), and every state is brought up to date as the history moves.
    void FollowHistory(QUndoGroup* history);

    // Runs a command as choosing it would, and brings the actions' states up to date.
    void Run(int command);
    // Enables each action as its row and the active day view say; check marks follow the view.
    void UpdateStates();

private:
    [[nodiscard]] CCommandTarget* First() const;
    QMenu* BuildMenu(const MenuRow& menu, MenuBar bar);

    QWidget* m_owner;
    QHash<int, QAction*> m_actions;
    QHash<int, std::function<void()>> m_handlers;
    QHash<int, std::function<bool()>> m_conditions;
    std::function<CCommandTarget*()> m_first;
    QHash<int, QMenu*> m_menus[2];
    QList<QMenu*> m_bars[2];
};

} // namespace mw::gui
