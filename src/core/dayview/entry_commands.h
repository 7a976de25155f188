#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/dayview/quick_input.h"
#include "core/document/day_edit.h"
#include "core/document/food.h"
#include "core/document/meal.h"
#include "core/document/meal_slot.h"
#include "core/fooddb/nutrients.h"

namespace mw {

// The day view's commands on the selected entry of the meal list: showing it, giving it a new
// amount (typed or from a quick-input popup) and deleting it. Each takes the meal list's
// selection; with nothing selected, or a selection the current meal does not hold, a command
// does nothing and says nothing (nullopt).

// The amount the amount box stands for: the leading decimal number of at most its first four
// characters (blanks and one "+" or "-" may come first; reading stops at any other character),
// taken as an unsigned 16-bit number; 0 or anything above 10000 gives 100 g. So "25000" reads
// 2500, "150g" 150, and "-5", "0" or "abc" 100.
[[nodiscard]] std::uint16_t AmountFromText(std::string_view boxText);
// The amount box's text for an amount: its decimal digits followed by "g", "150g".
[[nodiscard]] std::string AmountText(std::uint32_t grams);

// What the view shows for the selected entry: its nutrients (the selected-entry values, shown in
// the Food Item column and by the fat icon, their energy handed to the caloric equivalence
// line), the amount box's text and the servings text of the column's first row.
struct EntryDisplay final
{
    CNutrients values;
    std::string amountText;
    std::string servingsText;

    friend bool operator==(const EntryDisplay&, const EntryDisplay&) = default;
};
[[nodiscard]] EntryDisplay DisplayOfEntry(const CFood& entry);
// The display of the selected entry of meal.
[[nodiscard]] std::optional<EntryDisplay> SelectedEntryDisplay(const CMeal& meal,
                                                               std::optional<std::size_t> selected);

// One entry command done: the edit of the day, the meal list's selection after it, what the
// view then shows and the energy it hands to the caloric equivalence line (-1 for none).
struct EntryChange final
{
    DayEdit edit;
    std::optional<std::size_t> selected;
    // nullopt: the entry display is cleared.
    std::optional<EntryDisplay> shown;
    std::int32_t selectedEnergy = -1;
};

// Amt. OK: stores AmountFromText (boxText) in the selected entry, whose nutrients at the old
// amount leave the meal and day totals before those of the new one join them. The entry stays
// selected and is shown with its new amount.
[[nodiscard]] std::optional<EntryChange> ApplyAmountText(CDayEditor& editor, MealSlot meal,
                                                         std::optional<std::size_t> selected,
                                                         std::string_view boxText);
// A quick-input item: the item's grams for the selected entry's food are written into the
// amount box and applied as typed, so grams of five digits come back as their first four.
[[nodiscard]] std::optional<EntryChange>
ApplyQuickAmount(CDayEditor& editor, MealSlot meal, std::optional<std::size_t> selected, QuickAmount item);
// Delete: removes the selected entry (later ones move up) and subtracts its nutrients from the
// meal and day totals. Nothing is selected after it and the entry display is cleared.
[[nodiscard]] std::optional<EntryChange> DeleteSelectedEntry(CDayEditor& editor, MealSlot meal,
                                                             std::optional<std::size_t> selected);

} // namespace mw
