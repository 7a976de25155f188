#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "core/document/day_edit.h"
#include "core/document/food.h"
#include "core/document/meal.h"
#include "core/document/meal_slot.h"
#include "core/result.h"

namespace mw {

// The meal clipboard: copies of the entries of one meal, held in memory for the whole program
// run and shared by every day window, so a meal copied in one day pastes into another, also
// after the first day is closed. The system clipboard is never involved.
class CMealClipboard final
{
public:
    [[nodiscard]] bool empty() const { return m_entries.empty(); }
    [[nodiscard]] std::size_t size() const { return m_entries.size(); }
    [[nodiscard]] std::span<const CFood> Entries() const { return m_entries.Entries(); }

    // Drops what it held and takes a copy of every entry of meal, in order.
    void CopyFrom(const CMeal& meal);
    void Clear();

private:
    CMeal m_entries;
};

// The one clipboard of this program run, empty at start.
[[nodiscard]] CMealClipboard& MealClipboard();

// The Edit menu's meal commands, by their command numbers.
enum class MealCommand : int
{
    Clear = 57633,
    Copy = 57634,
    Cut = 57635,
    Paste = 57637,
};
[[nodiscard]] std::optional<MealCommand> MealCommandOfNumber(int command);

// Cut, Copy and Clear while the current meal has entries; Paste while the clipboard has some.
[[nodiscard]] bool IsMealCommandEnabled(MealCommand command, const CMeal& current,
                                        const CMealClipboard& clipboard);

// The commands themselves. Each refuses, with the day and the clipboard as they were, when
// there is nothing to take: Copy, Cut and Clear on an empty meal fail with NothingToEdit and
// "Meal is empty!", Paste of an empty clipboard with NothingToEdit and "Clipboard is empty!
// Nothing to paste.". The edit of Cut and Clear leaves the meal empty, its total zero and the day
// total lowered by the meal total; the view then empties its meal list and clears the entry
// display. Clear is CDayEditor::ClearMeal.

// Copy: the clipboard takes copies of the meal's entries; the day is unchanged.
[[nodiscard]] Status CopyMeal(const CMeal& current, CMealClipboard& clipboard);
// Cut: Copy, then the meal is cleared.
[[nodiscard]] Result<DayEdit> CutMeal(CDayEditor& editor, MealSlot current, CMealClipboard& clipboard);
// Paste: copies of the clipboard's entries go into the meal, in order, right after the selected
// entry of the meal list, or first when nothing is selected; their total joins the meal and day
// totals. The clipboard keeps its entries. A paste that would pass the most entries a day file
// holds fails with DayFull, a selection the meal does not hold with NothingToEdit. The view then
// fills its meal list again, with nothing selected.
[[nodiscard]] Result<DayEdit> PasteMeal(CDayEditor& editor, MealSlot current,
                                        std::optional<std::size_t> selected, const CMealClipboard& clipboard);

} // namespace mw
