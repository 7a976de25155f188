/*
 * Keeps the program's commands and menus as two constant arrays and answers lookups on them. The
 * two are joined by MenuId: a command row names the menu it sits in, and the menu row with that id
 * gives the title, object names and parent. Within one menu, a change of group number between rows
 * is where a separator falls. Nothing here runs or enables a command. Callers walk the two spans,
 * or go from a number to its row with FindCommand and hand that row to PromptNumber or
 * ShownWithoutDay. Nothing changes the arrays, so the functions depend on no order of calls.
 */
#include "gui/actions/command_table.h"

#include <algorithm>

#include "gui/actions/commands.h"

namespace mw::gui {
namespace {

using H = CommandHandler;
using E = EnabledWhen;
using M = MenuId;

// Rows leave out the columns that keep their defaults; GCC warns about that even for members
// that have default initialisers.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

// The frame runs the commands it can without a day; those of a day's content are the view's.
// The recent-file slots follow one another from cmd::kFileMru1.
// clang-format off
const CommandRow kCommands[] = {
    {.number = cmd::kFileNew, .text = "&New", .keys = {Qt::CTRL | Qt::Key_N}, .handler = H::Frame,
     .enabled = E::Always, .menu = M::File, .group = 1, .toolbarSlot = 1, .icon = "new"},
    {.number = cmd::kFileOpen, .text = "&Open...", .keys = {Qt::CTRL | Qt::Key_O}, .handler = H::Frame,
     .enabled = E::Always, .menu = M::File, .group = 1, .toolbarSlot = 2, .icon = "open"},
    {.number = cmd::kFileToday, .text = "&Today", .keys = {Qt::CTRL | Qt::Key_T}, .handler = H::Frame,
     .enabled = E::Always, .menu = M::File, .group = 1},
    {.number = cmd::kFileClose, .text = "&Close", .keys = {Qt::Key_F4}, .handler = H::Frame,
     .enabled = E::DayOpen, .menu = M::File, .group = 1},
    {.number = cmd::kFileSave, .text = "&Save", .keys = {Qt::CTRL | Qt::Key_S}, .handler = H::Frame,
     .enabled = E::DayOpen, .menu = M::File, .group = 1, .toolbarSlot = 3, .icon = "save"},
    {.number = cmd::kFileSaveAs, .text = "Save &As...", .handler = H::Frame, .enabled = E::DayOpen,
     .menu = M::File, .group = 1},
    {.number = cmd::kFileCopyDayFrom, .text = "Cop&y Day From...", .handler = H::Frame, .enabled = E::DayOpen,
     .menu = M::File, .group = 1},
    {.number = cmd::kFileImportFoods, .text = "&Import Foods...", .handler = H::Frame, .enabled = E::Always,
     .menu = M::File, .group = 1},
    {.number = cmd::kFilePrint, .text = "&Print...", .keys = {Qt::CTRL | Qt::Key_P}, .handler = H::Frame,
     .enabled = E::DayOpen, .menu = M::File, .group = 2, .toolbarSlot = 5, .icon = "print"},
    {.number = cmd::kFilePrintSetup, .text = "P&rint Setup...", .handler = H::Frame, .enabled = E::Always,
     .menu = M::File, .group = 2},
    {.number = cmd::kFileMru1, .text = "Recent File", .handler = H::Frame, .enabled = E::SlotFilled,
     .menu = M::File, .group = 3},
    {.number = cmd::kFileMru1 + 1, .text = "Recent File", .handler = H::Frame, .enabled = E::SlotFilled,
     .menu = M::File, .group = 3},
    {.number = cmd::kFileMru1 + 2, .text = "Recent File", .handler = H::Frame, .enabled = E::SlotFilled,
     .menu = M::File, .group = 3},
    {.number = cmd::kFileMru1 + 3, .text = "Recent File", .handler = H::Frame, .enabled = E::SlotFilled,
     .menu = M::File, .group = 3},
    {.number = cmd::kAppExit, .text = "E&xit", .handler = H::Frame, .enabled = E::Always, .menu = M::File,
     .group = 4},

    // The texts name the step they would take back or make again (CCommandRouter::FollowHistory).
    {.number = cmd::kEditUndo, .text = "&Undo", .keys = {Qt::CTRL | Qt::Key_Z, Qt::ALT | Qt::Key_Backspace},
     .handler = H::View, .enabled = E::ViewOffers, .menu = M::Edit, .group = 0},
    {.number = cmd::kEditRedo, .text = "&Redo", .keys = {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y},
     .handler = H::View, .enabled = E::ViewOffers, .menu = M::Edit, .group = 0},
    {.number = cmd::kEditCut, .text = "Cu&t Meal", .keys = {Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete},
     .handler = H::View, .enabled = E::ViewOffers, .menu = M::Edit, .group = 1, .toolbarSlot = 11,
     .icon = "cut_meal"},
    {.number = cmd::kEditCopy, .text = "&Copy Meal", .keys = {Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert},
     .handler = H::View, .enabled = E::ViewOffers, .menu = M::Edit, .group = 1, .toolbarSlot = 12,
     .icon = "copy_meal"},
    {.number = cmd::kEditPaste, .text = "&Paste Meal",
     .keys = {Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert}, .handler = H::View, .enabled = E::ViewOffers,
     .menu = M::Edit, .group = 1, .toolbarSlot = 13, .icon = "paste_meal"},
    {.number = cmd::kEditClear, .text = "C&lear Meal", .handler = H::View, .enabled = E::ViewOffers,
     .menu = M::Edit, .group = 1, .toolbarSlot = 14, .icon = "clear_meal"},
    {.number = cmd::kEditCopyMealFrom, .text = "Copy Meal &From...", .handler = H::Frame, .enabled = E::DayOpen,
     .menu = M::Edit, .group = 2},
    {.number = cmd::kEditSaveMealAsFood, .text = "&Save Meal as Food...", .handler = H::Frame, .enabled = E::DayOpen,
     .menu = M::Edit, .group = 2},

    {.number = cmd::kViewCaloricAnalysis, .text = "&Caloric analysis ...", .handler = H::View,
     .enabled = E::ViewOffers, .menu = M::View, .group = 1},
    {.number = cmd::kViewNutrientAnalysis, .text = "&Nutrient analysis ...", .handler = H::View,
     .enabled = E::ViewOffers, .menu = M::View, .group = 1},
    {.number = cmd::kViewNutrients, .text = "N&utrients", .handler = H::Frame, .enabled = E::DayOpen,
     .menu = M::View, .group = 1, .checkable = true},
    {.number = cmd::kViewToolbar, .text = "&Toolbar", .handler = H::Frame, .enabled = E::Always, .menu = M::View,
     .group = 2, .checkable = true},
    {.number = cmd::kViewStatusBar, .text = "&Status Bar", .handler = H::Frame, .enabled = E::Always,
     .menu = M::View, .group = 2, .checkable = true},

    // The frame offers the previous and next day only while the active day is one of the journal.
    {.number = cmd::kGoPreviousDay, .text = "&Previous Day", .keys = {Qt::ALT | Qt::Key_Left,
     Qt::CTRL | Qt::Key_PageUp}, .handler = H::Frame, .enabled = E::DayOpen, .menu = M::Go, .group = 1},
    {.number = cmd::kGoNextDay, .text = "&Next Day", .keys = {Qt::ALT | Qt::Key_Right,
     Qt::CTRL | Qt::Key_PageDown}, .handler = H::Frame, .enabled = E::DayOpen, .menu = M::Go, .group = 1},
    {.number = cmd::kGoDate, .text = "&Date...", .handler = H::Frame, .enabled = E::Always, .menu = M::Go,
     .group = 2},

    {.number = cmd::kToolsPyramid, .text = "&Food Pyramid Analysis...", .handler = H::View,
     .enabled = E::ViewOffers, .menu = M::Tools, .group = 1, .toolbarSlot = 16, .icon = "pyramid"},
    {.number = cmd::kToolsRankFoods, .text = "Foods &Ranked by Nutrient...", .handler = H::View,
     .enabled = E::ViewOffers, .menu = M::Tools, .group = 1},
    {.number = cmd::kToolsWeightPlan, .text = "&Weight Control Plan ...", .handler = H::Frame,
     .enabled = E::Always, .menu = M::Tools, .group = 1},
    {.number = cmd::kToolsDesirableWeight, .text = "&Desirable weight ...", .handler = H::Frame,
     .enabled = E::Always, .menu = M::Tools, .group = 2},
    {.number = cmd::kToolsBodyMassIndex, .text = "&Body Mass Index ...", .handler = H::Frame,
     .enabled = E::Always, .menu = M::Tools, .group = 2},
    {.number = cmd::kToolsCholesterol, .text = "C&holesterol Profile ...", .handler = H::Frame,
     .enabled = E::Always, .menu = M::Tools, .group = 2},
    {.number = cmd::kToolsCaloricNeed, .text = "Caloric &need ...", .handler = H::Frame, .enabled = E::Always,
     .menu = M::Tools, .group = 3},
    {.number = cmd::kToolsCaloricExpenditure, .text = "Caloric &expenditure ...", .handler = H::Frame,
     .enabled = E::Always, .menu = M::Tools, .group = 3},

    {.number = cmd::kOptionsSearchFood, .text = "&Search Food by Name", .handler = H::View,
     .enabled = E::ViewOffers, .menu = M::Options, .group = 1, .toolbarSlot = 18, .icon = "search"},
    {.number = cmd::kOptionsShowGroups, .text = "Show Food &Groups", .handler = H::View,
     .enabled = E::ViewOffers, .menu = M::Options, .group = 1},
    {.number = cmd::kOptionsPersonalFoods, .text = "&Personal Food Database", .handler = H::View,
     .enabled = E::ViewOffers, .menu = M::Options, .group = 1},
    {.number = cmd::kOptionsEditPersonalFoods, .text = "E&dit Personal Foods...", .handler = H::Frame,
     .enabled = E::Always, .menu = M::Options, .group = 1},
    {.number = cmd::kOptionsRecentFoods, .text = "R&ecent Foods", .keys = {Qt::CTRL | Qt::Key_R},
     .handler = H::View, .enabled = E::ViewOffers, .menu = M::Options, .group = 1},
    {.number = cmd::kOptionsFavouriteFoods, .text = "Fav&ourite Foods", .keys = {Qt::CTRL | Qt::Key_B},
     .handler = H::View, .enabled = E::ViewOffers, .menu = M::Options, .group = 1},
    {.number = cmd::kOptionsMarkFavourite, .text = "Mar&k Favourite Food", .keys = {Qt::CTRL | Qt::Key_D},
     .handler = H::View, .enabled = E::ViewOffers, .menu = M::Options, .group = 1},
    {.number = cmd::kOptionsJournalFolder, .text = "&Journal Folder...", .handler = H::Frame, .enabled = E::DayOpen,
     .menu = M::Options, .group = 1},
    {.number = cmd::kOptionsReverseGroups, .text = "Re&verse Food Group List", .handler = H::View,
     .enabled = E::ViewOffers, .menu = M::Options, .group = 2},
    {.number = cmd::kOptionsPrinterFont, .text = "Choose Printer &Font ...", .handler = H::Frame,
     .enabled = E::DayOpen, .menu = M::Options, .group = 3},
    {.number = cmd::kOptionsPrintMicronutrients, .text = "Print &Micronutrients", .handler = H::Frame,
     .enabled = E::DayOpen, .menu = M::Options, .group = 3, .checkable = true},
    {.number = cmd::kOptionsScreenColor, .text = "Choose Screen &Color ...", .handler = H::View,
     .enabled = E::ViewOffers, .menu = M::Options, .group = 3},
    {.number = cmd::kOptionsFatWarning, .text = "Set Fat &Warning Level ...", .handler = H::View,
     .enabled = E::ViewOffers, .menu = M::Options, .group = 4},
    {.number = cmd::kOptionsShowCsi, .text = "Show CS&I", .handler = H::View, .enabled = E::ViewOffers,
     .menu = M::Options, .group = 4, .checkable = true},
    {.number = cmd::kOptionsIntakePreference, .text = "Set &Nutrient Intake Preference ...", .handler = H::View,
     .enabled = E::ViewOffers, .menu = M::Options, .group = 4},
    {.number = cmd::kOptionsLeftQuickInput, .text = "&Left Mouse Button Quick Input On", .handler = H::View,
     .enabled = E::ViewOffers, .menu = M::Options, .group = 5, .checkable = true},
    {.number = cmd::kOptionsRightGrams, .text = "&Gram Quick Input Mode", .handler = H::View,
     .enabled = E::ViewOffers, .menu = M::RightButton, .group = 1, .checkable = true},
    {.number = cmd::kOptionsRightOunces, .text = "&Ounce Quick Input Mode", .handler = H::View,
     .enabled = E::ViewOffers, .menu = M::RightButton, .group = 1, .checkable = true},
    {.number = cmd::kOptionsRightServings, .text = "&Serving Quick Input Mode", .handler = H::View,
     .enabled = E::ViewOffers, .menu = M::RightButton, .group = 1, .checkable = true},

    {.number = cmd::kFindLowest, .text = "Find food lowest in a nutrient", .handler = H::View,
     .enabled = E::ViewOffers, .toolbarSlot = 8, .icon = "find_lowest"},
    {.number = cmd::kFindHighest, .text = "Find food highest in a nutrient", .handler = H::View,
     .enabled = E::ViewOffers, .toolbarSlot = 9, .icon = "find_highest"},
    // Sent by a day view whenever its selected entry changes.
    {.number = cmd::kUpdateEquivalence, .handler = H::Frame, .enabled = E::Always},

    {.number = cmd::kWindowCascade, .text = "&Cascade", .handler = H::Frame, .enabled = E::DayOpen,
     .menu = M::Window, .group = 1},
    {.number = cmd::kWindowTile, .text = "&Tile", .handler = H::Frame, .enabled = E::DayOpen, .menu = M::Window,
     .group = 1},
    {.number = cmd::kWindowArrange, .text = "&Arrange Icons", .handler = H::Frame, .enabled = E::DayOpen,
     .menu = M::Window, .group = 1},
    {.number = cmd::kNextPane, .text = "Next Window", .keys = {Qt::Key_F6}, .handler = H::Frame,
     .enabled = E::DayOpen},
    {.number = cmd::kPrevPane, .text = "Previous Window", .keys = {Qt::SHIFT | Qt::Key_F6}, .handler = H::Frame,
     .enabled = E::DayOpen},

    {.number = cmd::kHelpIndex, .text = "&Index", .handler = H::Application, .enabled = E::Always,
     .menu = M::Help, .group = 1},
    {.number = cmd::kHelpUsing, .text = "&Using Help", .handler = H::Application, .enabled = E::Always,
     .menu = M::Help, .group = 1},
    {.number = cmd::kAppAbout, .text = "&About ...", .handler = H::Application, .enabled = E::Always,
     .menu = M::Help, .group = 2, .toolbarSlot = 6, .icon = "about"},
    {.number = cmd::kContextHelp, .text = "Help", .keys = {Qt::SHIFT | Qt::Key_F1}, .handler = H::Frame,
     .enabled = E::Always, .toolbarSlot = 20, .icon = "context_help"},
    {.number = cmd::kHelp, .text = "Help", .keys = {Qt::Key_F1}, .handler = H::Application,
     .enabled = E::Always},
};

// One row for each MenuId except None, in the order of the enum. A row without a parent stands in
// the bar itself. RightButton names Options as its parent and group 5 as its place, the group of
// the left-button quick input item, so no separator parts the two. It also has the same object
// name in both bars, so a search by that name can't tell which copy it found, while the other
// menus differ by the "day" prefix. Designated initialisers must follow the member order of
// MenuRow, so parent and group come last.
const MenuRow kMenus[] = {
    {.id = M::File, .title = "&File", .name = "fileMenu", .dayName = "dayFileMenu"},
    {.id = M::Edit, .title = "&Edit", .name = "editMenu", .dayName = "dayEditMenu"},
    {.id = M::View, .title = "&View", .name = "viewMenu", .dayName = "dayViewMenu"},
    {.id = M::Go, .title = "&Go", .name = "goMenu", .dayName = "dayGoMenu"},
    {.id = M::Tools, .title = "&Tools", .name = "toolsMenu", .dayName = "dayToolsMenu"},
    {.id = M::Options, .title = "&Options", .name = "optionsMenu", .dayName = "dayOptionsMenu"},
    {.id = M::RightButton, .title = "&Right Mouse Button Options", .name = "rightButtonMenu",
     .dayName = "rightButtonMenu", .parent = M::Options, .group = 5},
    {.id = M::Window, .title = "&Window", .name = "windowMenu", .dayName = "dayWindowMenu"},
    {.id = M::Help, .title = "&Help", .name = "helpMenu", .dayName = "dayHelpMenu"},
};
// clang-format on

#pragma GCC diagnostic pop

} // namespace

// The span looks straight into the static array, so rows and pointers to them stay valid while the
// program runs, and callers can't change them. Row order is menu order, so moving a row moves its
// item. Two things have to stay unique across rows besides the number: the toolbar slot and the
// key, since Qt treats a shortcut shared by two active actions as ambiguous. Slots 4, 7, 10, 15,
// 17 and 19 are free at present and show as gaps.
std::span<const CommandRow> CommandTable()
{
    // The span takes its length from the array type, so a row added to kCommands is included with
    // no count to update.
    return kCommands;
}

// Shares the lifetime and read-only rules of CommandTable. A parent comes before its submenu here:
// Options stands ahead of RightButton, so code that builds menus in one pass already has the
// parent when it reaches the child. Keep that order when adding a submenu.
std::span<const MenuRow> MenuTable()
{
    // As with the commands, the length follows the array, so a new menu needs only its row and its
    // MenuId.
    return kMenus;
}

// Returns a pointer into the table itself, so the caller must not delete it and may keep it. The
// recent-file slots have rows of their own: 57618 is kFileMru1 + 2 and finds the third slot, while
// 57620 lies past the fourth slot at 57619 and gives nullptr. Callers have to test for that before
// they use the row, because PromptNumber and ShownWithoutDay take a reference and can't stand for
// a missing one.
const CommandRow* FindCommand(int command)
{
    // A plain scan from the top, because the rows are in menu order and not sorted by number:
    // 57601 for Open is followed by 32950 for Today. A binary search would miss rows. If two rows
    // had the same number, the first would be found and the second never reached.
    const auto* row = std::find_if(std::begin(kCommands), std::end(kCommands),
                                   [command](const CommandRow& r) { return r.number == command; });
    // The end pointer is one past the last row and must not be read, so a failed search is turned
    // into nullptr here.
    return row != std::end(kCommands) ? row : nullptr;
}

// Zero in prompt means that the row has no prompt of its own, so 0 can't be used as a real string
// number. No row sets the column now, so the result is the command's number throughout: New gives
// 57600, and the third recent-file slot gives 57618. A command that should share another's prompt
// needs only that number in its prompt column. Whether the string exists isn't checked here.
int PromptNumber(const CommandRow& row)
{
    // The override is tested first, since every row has a number and the fallback would otherwise
    // always win.
    return row.prompt != 0 ? row.prompt : row.number;
}

// Looks only at the enabled column. A row with no menu can pass too, such as kHelp, so a caller
// building menus has to check row.menu as well. The answer is about a place in the bar, not the
// present state: an unfilled recent-file slot still passes. In the File menu this keeps New, Open,
// Today, Import Foods, Print Setup, the recent files and Exit. No row of Edit, Window or
// RightButton passes, so those menus get no items without a day.
bool ShownWithoutDay(const CommandRow& row)
{
    // DayOpen and ViewOffers both need an active day, and Never, the default of a row that leaves
    // the column out, is refused as well. A value added to EnabledWhen counts as needing a day
    // until it is named here.
    return row.enabled == EnabledWhen::Always || row.enabled == EnabledWhen::SlotFilled;
}

} // namespace mw::gui
