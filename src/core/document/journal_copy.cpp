/*
 * Copies one meal or all meals of another day to the end of the same meals of the edited day. It
 * first counts what would be copied and refuses an empty or oversized copy, then inserts meal by
 * meal, collecting an edit for each. A failure midway reverses the edits already made.
 */
#include "core/document/journal_copy.h"

#include <string>

#include "core/document/day_archive.h"
#include "core/strings/string_table.h"

namespace mw {

Result<std::vector<DayEdit>> AppendMealsFrom(CDayEditor& editor, const CDay& source,
                                             std::optional<MealSlot> only)
{
    std::size_t copies = 0;
    for (int m = 0; m < kMealCount; ++m) {
        const auto slot = static_cast<MealSlot>(m);
        if (!only || *only == slot)
            copies += source.Meal(slot).size();
    }
    if (copies == 0)
        return Error{ErrorKind::NothingToEdit, std::string(LoadString(kStrMealEmpty))};
    // Checked for the whole copy before any meal takes its entries, so that nothing is added.
    const std::size_t count = editor.Day().EntryCount();
    // The first test keeps the subtraction from wrapping below zero, and subtracting avoids a sum
    // that could overflow. With 3 places left, 4 copies are refused and 3 pass.
    if (count > kMaxDayEntries || copies > kMaxDayEntries - count) {
        std::string message(LoadString(kStrDayFull));
        if (const auto at = message.find("%1"); at != std::string::npos)
            message.replace(at, 2, std::to_string(kMaxDayEntries));
        return Error{ErrorKind::DayFull, std::move(message)};
    }

    std::vector<DayEdit> edits;
    for (int m = 0; m < kMealCount; ++m) {
        const auto slot = static_cast<MealSlot>(m);
        const CMeal& meal = source.Meal(slot);
        if ((only && *only != slot) || meal.empty())
            continue;
        // Inserting at the meal's current size puts the copies after its entries.
        auto inserted = editor.InsertEntries(slot, editor.Day().Meal(slot).size(), meal.Entries());
        if (!inserted) {
            // The newest edit is undone first, so each reversal finds the day as its edit left it.
            for (auto it = edits.rbegin(); it != edits.rend(); ++it)
                (void)editor.Reverse(*it);
            return inserted.error();
        }
        edits.push_back(std::move(inserted).value());
    }
    return edits;
}

} // namespace mw
