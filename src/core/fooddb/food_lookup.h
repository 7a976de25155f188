#pragma once

#include <cstdint>
#include <string>

#include "core/fooddb/food_table.h"
#include "core/fooddb/nutrients.h"

namespace mw {

// Lookups by FoodIndex for built-in, personal and deleted foods. Amounts are whole grams.

// Built-in: "index;Name[serving label"; personal: "index;Name"; otherwise a "9999;" failure text.
[[nodiscard]] std::string GetFoodText(FoodIndex index);
// Amount 0 means one serving. A figure beyond 32 bits holds at the limit.
[[nodiscard]] CNutrients GetFoodNutrients(FoodIndex index, std::uint16_t amount);
// Amount 0 gives 0 servings.
[[nodiscard]] double GetServingCount(FoodIndex index, std::uint16_t amount);
[[nodiscard]] CPyramidServings GetPyramidServings(FoodIndex index, std::uint16_t amount);

// The arithmetic of the built-in lookups on one table row.
[[nodiscard]] CNutrients NutrientsForAmount(const NutrientRecord& record, std::uint16_t amount);
[[nodiscard]] double ServingsForAmount(const NutrientRecord& record, std::uint16_t amount);
[[nodiscard]] CPyramidServings PyramidForAmount(const PyramidRecord& record, std::uint16_t amount);

[[nodiscard]] bool IsBuiltinFood(FoodIndex index);
// A personal index within the record count of the current personal source.
[[nodiscard]] bool IsPersonalFood(FoodIndex index);

} // namespace mw
