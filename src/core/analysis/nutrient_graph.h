#pragma once

#include <array>
#include <string>

#include "core/document/day.h"
#include "core/document/meal_slot.h"
#include "core/fooddb/nutrients.h"
#include "core/result.h"
#include "core/settings/settings_file.h"

namespace mw {

// The nutrient analysis: a pie of how the six meals of a day share one nutrient, the nutrient
// chosen from a list and remembered in the settings.

// The six meal totals in MealSlot order.
using MealTotals = std::array<CNutrients, kMealCount>;

// GetMealTotals of each meal of the day.
[[nodiscard]] MealTotals DayMealTotals(const CDay& day);

// "DietGraph" / "Nutrient", the nutrient last confirmed: 1 (energy) when the file, the section
// or the key is missing, and for any stored value outside 0 - 4.
[[nodiscard]] NutrientIndex ReadGraphNutrient(const CSettingsFile& settings);
// Stores the nutrient as a decimal number; the error says why the file refused it.
[[nodiscard]] Status StoreGraphNutrient(const CSettingsFile& settings, NutrientIndex nutrient);

// The list's line of a nutrient ("Weight", "Energy", ... "Total Fat").
[[nodiscard]] std::string GraphNutrientName(NutrientIndex nutrient);
// The chart's title: "Energy Percentage from Each Meal".
[[nodiscard]] std::string NutrientGraphTitle(NutrientIndex nutrient);

// The six values of the pie, the nutrient of each meal total in MealSlot order, each the
// 32-bit amount converted to a float in full (a meal above 32767 charts as it is).
[[nodiscard]] std::array<float, kMealCount> NutrientGraphData(const MealTotals& meals,
                                                              NutrientIndex nutrient);

} // namespace mw
