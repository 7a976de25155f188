/*
 * Builds one QAction per command row with a text and shares it between both menu bars and the
 * toolbar, so a state or text set once shows everywhere. A triggered action goes to Run, which
 * offers the command to the active view, then to the bound handler, and refreshes the states
 * afterwards. The menus and the toolbar draw on the actions the constructor made. BuildMenus
 * appends to the bars, so it is meant to be called once per router.
 */
#include "gui/actions/command_router.h"

#include <algorithm>
#include <map>
#include <optional>

#include <QAction>
#include <QMenu>
#include <QProxyStyle>
#include <QToolBar>
#include <QUndoGroup>
#include <QUndoStack>
#include <QWidget>
#include <QtDebug>

#include "core/strings/string_table.h"
#include "gui/actions/command_target.h"
#include "gui/actions/commands.h"

namespace mw::gui {
namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Greyed menu items stay reachable by mouse and keyboard, so that they show their prompt too;
// the stock styles skip them. Choosing one still does nothing.
class CMenuStyle final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Menu_AllowActiveAndDisabled)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// What the row alone says about a command; UpdateStates combines it with the conditions and the
// view's own answer.
bool Offered(EnabledWhen when, bool dayOpen)
{
    switch (when) {
    case EnabledWhen::Always:
        return true;
    case EnabledWhen::DayOpen:
        return dayOpen;
    // False because UpdateStates asks the view separately, which can still enable a ViewOffers or
    // Never row. SlotFilled rows are skipped there before this is called.
    case EnabledWhen::ViewOffers:
    case EnabledWhen::SlotFilled:
    case EnabledWhen::Never:
        return false;
    }
    return false;
}

} // namespace

CCommandRouter::CCommandRouter(QWidget* owner) : QObject(owner), m_owner(owner)
{
    for (const CommandRow& row : CommandTable()) {
        // Such a row gets no action and so appears in no menu or toolbar, but Run still accepts
        // its number.
        if (row.text.empty())
            continue;
        auto* action = new QAction(Text(row.text), owner);
        action->setObjectName(QStringLiteral("command%1").arg(row.number));
        action->setData(row.number);
        const QString prompt = QString::fromUtf8(LoadString(PromptNumber(row)));
        action->setStatusTip(prompt);
        action->setWhatsThis(prompt);
        action->setCheckable(row.checkable);
        QList<QKeySequence> keys;
        for (const QKeyCombination key : row.keys)
            if (key.key() != Qt::Key_unknown)
                keys.append(QKeySequence(key));
        if (!keys.isEmpty()) {
            action->setShortcuts(keys);
            // The keys then work in whichever of the application's windows is active, not just in
            // the owner.
            action->setShortcutContext(Qt::ApplicationShortcut);
            if (row.menu == MenuId::None)
                owner->addAction(action);
        }
        // triggered is not emitted by setChecked, so the check marks UpdateStates sets do not run
        // commands.
        connect(action, &QAction::triggered, this, [this, command = row.number] { Run(command); });
        m_actions.insert(row.number, action);
    }
}

// Adds the commands of the menu first, then its submenus by recursion, each in table order.
// Returns nullptr when nothing was added, so that an empty menu appears neither in a bar nor in
// its parent.
QMenu* CCommandRouter::BuildMenu(const MenuRow& menu, MenuBar bar)
{
    const bool withDay = bar == MenuBar::WithDay;
    auto* m = new QMenu(Text(menu.title), m_owner);
    m->setObjectName(Text(withDay ? menu.dayName : menu.name));
    std::optional<int> group;
    // Puts a separator only between differing groups: groups 1, 1, 2 give one, before the third
    // item. The group carries over from the commands to the submenus, so a submenu of the last
    // command's group follows without one.
    const auto startGroup = [&](int g) {
        if (group && *group != g)
            m->addSeparator();
        group = g;
    };
    for (const CommandRow& row : CommandTable()) {
        if (row.menu != menu.id || !m_actions.contains(row.number) || (!withDay && !ShownWithoutDay(row)))
            continue;
        startGroup(row.group);
        m->addAction(m_actions[row.number]);
    }
    for (const MenuRow& sub : MenuTable()) {
        if (sub.parent != menu.id)
            continue;
        if (QMenu* child = BuildMenu(sub, bar)) {
            startGroup(sub.group);
            m->addMenu(child);
        }
    }
    // No group was started, so the menu is empty; it is deleted before it is entered in m_menus,
    // which therefore holds no dangling pointer to it.
    if (!group) {
        delete m;
        return nullptr;
    }
    m_menus[static_cast<int>(bar)].insert(static_cast<int>(menu.id), m);
    return m;
}

void CCommandRouter::BuildMenus()
{
    for (const MenuBar bar : {MenuBar::WithoutDay, MenuBar::WithDay})
        for (const MenuRow& menu : MenuTable())
            if (menu.parent == MenuId::None)
                if (QMenu* m = BuildMenu(menu, bar))
                    m_bars[static_cast<int>(bar)].append(m);
    // Made after the menus, so that it outlives them when the owner's children go.
    auto* style = new CMenuStyle;
    // setStyle takes no ownership, so the owner keeps the one style that all these menus share.
    style->setParent(m_owner);
    // Submenus are found as well, since BuildMenu makes every menu a child of the owner.
    for (QMenu* m : m_owner->findChildren<QMenu*>())
        m->setStyle(style);
}

QList<QMenu*> CCommandRouter::Menus(MenuBar bar) const
{
    return m_bars[static_cast<int>(bar)];
}

QMenu* CCommandRouter::Menu(MenuBar bar, MenuId id) const
{
    // nullptr for a menu that came out empty, and for any menu before BuildMenus has run.
    return m_menus[static_cast<int>(bar)].value(static_cast<int>(id));
}

void CCommandRouter::FillToolBar(QToolBar* toolBar) const
{
    // Sorts the buttons by slot, whatever the table's order; if two rows name the same slot, the
    // first one keeps it.
    std::map<int, QAction*> slots;
    for (const CommandRow& row : CommandTable())
        if (row.toolbarSlot > 0 && m_actions.contains(row.number))
            slots.emplace(row.toolbarSlot, m_actions[row.number]);
    // Needed before rbegin below, which must not be dereferenced on an empty map.
    if (slots.empty())
        return;
    // A slot number no row uses becomes a separator: slots 1, 2 and 4 give two buttons, a
    // separator and a button.
    for (int slot = 1; slot <= slots.rbegin()->first; ++slot) {
        if (const auto it = slots.find(slot); it != slots.end())
            toolBar->addAction(it->second);
        else
            toolBar->addSeparator();
    }
}

void CCommandRouter::Bind(CommandHandler handler, int command, std::function<void()> run)
{
    const CommandRow* row = FindCommand(command);
    // A mismatch is logged and the binding dropped, leaving any earlier one in place. A valid call
    // replaces the earlier binding.
    if (row == nullptr || row->handler != handler) {
        qWarning("Command %d is not one of this handler's", command);
        return;
    }
    m_handlers.insert(command, std::move(run));
}

void CCommandRouter::FollowHistory(QUndoGroup* history)
{
    const auto name = [this](int command, const QString& step) {
        QAction* action = m_actions.value(command);
        if (action == nullptr)
            return;
        // Starts from the table's text, not the action's current one, so that step names do not
        // pile up; an empty step brings the plain text back.
        const QString text = Text(FindCommand(command)->text);
        // A food's "&" is shown, never taken for a mnemonic.
        action->setText(step.isEmpty() ? text
                                       : text + QLatin1Char(' ') +
                                             QString(step).replace(QLatin1Char('&'), QStringLiteral("&&")));
    };
    connect(history, &QUndoGroup::undoTextChanged, this,
            [name](const QString& step) { name(cmd::kEditUndo, step); });
    connect(history, &QUndoGroup::redoTextChanged, this,
            [name](const QString& step) { name(cmd::kEditRedo, step); });
    // A step changes what the view offers (an emptied meal cannot be cut), not only Undo and Redo.
    connect(history, &QUndoGroup::indexChanged, this, &CCommandRouter::UpdateStates);
    connect(history, &QUndoGroup::activeStackChanged, this, &CCommandRouter::UpdateStates);
}

CCommandTarget* CCommandRouter::First() const
{
    // Empty until SetFirstTarget is called; commands then go straight to their handlers.
    return m_first ? m_first() : nullptr;
}

void CCommandRouter::Run(int command)
{
    // A view that returns true has consumed the command, and the bound handler does not run.
    if (CCommandTarget* first = First(); first != nullptr && first->HandleCommand(command)) {
        UpdateStates();
        return;
    }
    // A copy: the handler may bind again, or close what holds this router.
    if (const std::function<void()> run = m_handlers.value(command))
        run();
    UpdateStates();
}

void CCommandRouter::SetCondition(int command, std::function<bool()> offered)
{
    m_conditions.insert(command, std::move(offered));
}

void CCommandRouter::UpdateStates()
{
    CCommandTarget* first = First();
    for (const CommandRow& row : CommandTable()) {
        QAction* action = m_actions.value(row.number);
        // The enabled state and check mark of SlotFilled rows are left untouched here.
        if (action == nullptr || row.enabled == EnabledWhen::SlotFilled)
            continue;
        const std::function<bool()> condition = m_conditions.value(row.number);
        // The view can enable a command on its own, even when the row or the condition says no.
        // The condition is asked only when the row offers the command, so a DayOpen condition can
        // count on an active view.
        action->setEnabled((Offered(row.enabled, first != nullptr) && (!condition || condition())) ||
                           (first != nullptr && first->HandlesCommand(row.number)));
        if (first != nullptr)
            if (const std::optional<bool> checked = first->CommandChecked(row.number))
                action->setChecked(*checked);
    }
}

} // namespace mw::gui
