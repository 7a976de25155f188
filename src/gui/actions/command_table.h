#pragma once

#include <array>
#include <span>
#include <string_view>

#include <QKeyCombination>

namespace mw::gui {

// The menus of the menu bars, in the order a bar shows them; RightButton is a submenu of Options.
enum class MenuId
{
    None,
    File,
    Edit,
    View,
    Go,
    Tools,
    Options,
    RightButton,
    Window,
    Help,
};

// Who runs a command that the active day view has not taken: the view alone, the main frame or
// the application. A day view is asked first whatever its row says.
enum class CommandHandler
{
    None,
    View,
    Frame,
    Application,
};

// When a command is offered besides whenever the active day view offers it.
enum class EnabledWhen
{
    Always,     // with or without a day
    DayOpen,    // while a day window is active
    ViewOffers, // only when the active day view offers it
    SlotFilled, // while its slot of the recent-file list holds a file; the list sets it
    Never,
};

// One command. Its number is the identity of its action and, unless `prompt` names another,
// the string number of its status-bar prompt.
struct CommandRow
{
    int number = 0;
    // The menu text, "&" before the mnemonic. Without one the command has no action: it reaches
    // the frame only as a command event.
    std::string_view text;
    // Unused keys are Qt::Key_unknown.
    std::array<QKeyCombination, 2> keys{};
    int prompt = 0;
    CommandHandler handler = CommandHandler::None;
    EnabledWhen enabled = EnabledWhen::Never;
    // The menu bar without a day holds the items that can run without one (Always, SlotFilled).
    MenuId menu = MenuId::None;
    // Items of one menu in different groups are parted by a separator.
    int group = 0;
    // Its slot of the toolbar, 1 - 20, or 0; a slot that no command takes is a gap.
    int toolbarSlot = 0;
    // The name of its image (resources/icons/NAME.svg); empty for none.
    std::string_view icon;
    // Shows a check mark that follows the state of whoever handles it.
    bool checkable = false;
};

// One menu: its title and the object names of its copies in the two menu bars. A submenu sits
// at the end of its parent, in the parent's group `group`.
struct MenuRow
{
    MenuId id = MenuId::None;
    std::string_view title;
    std::string_view name;
    std::string_view dayName;
    MenuId parent = MenuId::None;
    int group = 0;
};

// Every command of the program, in the order of the menu items. A new command is its number in
// commands.h, its prompt in the string table and one row here; the handler its row names binds
// it (CCommandRouter::Bind), or a day view takes it in HandleCommand.
[[nodiscard]] std::span<const CommandRow> CommandTable();
// The menus, in menu-bar order.
[[nodiscard]] std::span<const MenuRow> MenuTable();
// The row of `command`; nullptr for a number the program does not know.
[[nodiscard]] const CommandRow* FindCommand(int command);
// The string number of a row's prompt.
[[nodiscard]] int PromptNumber(const CommandRow& row);
// Whether the menu bar shown while no day is open holds the row's item.
[[nodiscard]] bool ShownWithoutDay(const CommandRow& row);

} // namespace mw::gui
