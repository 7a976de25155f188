/*
 * Carries out Copy, Cut and Paste between a day's meals and one clipboard shared by the program.
 * Cut is built on Copy, and changes to the day go through the CDayEditor, which returns the edit
 * or the error.
 */
#include "core/document/meal_clipboard.h"

#include <string>

#include "core/strings/string_table.h"

namespace mw {

void CMealClipboard::CopyFrom(const CMeal& meal)
{
    // Emptied first because CopyMealEntries appends.
    m_entries.Clear();
    CopyMealEntries(meal, m_entries);
}

void CMealClipboard::Clear()
{
    m_entries.Clear();
}

CMealClipboard& MealClipboard()
{
    static CMealClipboard clipboard;
    return clipboard;
}

std::optional<MealCommand> MealCommandOfNumber(int command)
{
    // Only listed numbers may be cast: 57636 lies among them but is no meal command and gives
    // nullopt.
    switch (command) {
    case static_cast<int>(MealCommand::Clear):
    case static_cast<int>(MealCommand::Copy):
    case static_cast<int>(MealCommand::Cut):
    case static_cast<int>(MealCommand::Paste):
        return static_cast<MealCommand>(command);
    default:
        return std::nullopt;
    }
}

bool IsMealCommandEnabled(MealCommand command, const CMeal& current, const CMealClipboard& clipboard)
{
    return command == MealCommand::Paste ? !clipboard.empty() : !current.empty();
}

Status CopyMeal(const CMeal& current, CMealClipboard& clipboard)
{
    // Checked before CopyFrom, which would otherwise replace the clipboard's content with nothing.
    if (current.empty())
        return Error{ErrorKind::NothingToEdit, std::string(LoadString(kStrMealEmpty))};
    clipboard.CopyFrom(current);
    return {};
}

Result<DayEdit> CutMeal(CDayEditor& editor, MealSlot current, CMealClipboard& clipboard)
{
    // The copy must come before the clearing, while the meal still has its entries. An empty meal
    // returns here with the day untouched.
    if (Status copied = CopyMeal(editor.Day().Meal(current), clipboard); !copied)
        return copied.error();
    return editor.ClearMeal(current);
}

// With entry 2 selected the run goes in at index 3, with no selection at 0.
Result<DayEdit> PasteMeal(CDayEditor& editor, MealSlot current, std::optional<std::size_t> selected,
                          const CMealClipboard& clipboard)
{
    // The editor refuses an empty run with the clipboard's message.
    return editor.InsertEntries(current, PastePosition(selected), clipboard.Entries());
}

} // namespace mw
