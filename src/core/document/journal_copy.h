#pragma once

#include <optional>
#include <vector>

#include "core/document/day.h"
#include "core/document/day_edit.h"
#include "core/document/meal_slot.h"
#include "core/result.h"

namespace mw {

// Copy Meal From and Copy Day From: copies of the entries of source's meal `only`, or of each of
// its six meals, go into the same meal of the editor's day, after the entries it holds. All or
// nothing: copies that would pass the most entries a day holds fail with DayFull and Paste's
// message, and a source without entries to copy with NothingToEdit ("Meal is empty!"); the day is
// then as it was. The edits, one per meal that received entries, in meal order; CDayEditor::Reverse
// of each, last first, takes the copy back.
[[nodiscard]] Result<std::vector<DayEdit>> AppendMealsFrom(CDayEditor& editor, const CDay& source,
                                                           std::optional<MealSlot> only);

} // namespace mw
