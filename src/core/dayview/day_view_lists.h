#pragma once

#include <array>
#include <vector>

#include "core/document/day.h"
#include "core/document/meal.h"
#include "core/fooddb/food_table.h"
#include "core/fooddb/list_item.h"
#include "core/fooddb/nutrients.h"

namespace mw {

// What the day view's selectors and lists hold, apart from the controls that show it.

// String numbers of the meal selector's lines, one per MealSlot in order.
[[nodiscard]] std::array<int, 6> MealSelectorLines();

// String numbers of the group selector's thirty lines: the food groups in table order, or from
// the last group back to the first while the order is reversed.
[[nodiscard]] std::array<int, kFoodGroupCount> GroupSelectorLines(bool normalOrder);
// The food group line `line` of the group selector stands for in that order; -1 for no line.
[[nodiscard]] int FoodGroupOfSelectorLine(int line, bool normalOrder);

// The meal list's items of a meal, in entry order: a built-in food with its serving label, any
// other food as its food text gives it (a personal food's name, or the failure text of a food
// that is gone).
[[nodiscard]] std::vector<ListItem> MealListItems(const CMeal& meal);

// The nutrients of the day's last entry, taking the meals in order; zero for a day without
// entries. A day view starts with these as its selected-entry values.
[[nodiscard]] CNutrients LastEntryNutrients(const CDay& day);

} // namespace mw
