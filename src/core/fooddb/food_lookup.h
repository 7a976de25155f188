#pragma once

#include <cstdint>
#include <string>

#include "core/fooddb/food_table.h"
#include "core/fooddb/nutrients.h"

namespace mw {

// Lookups by FoodIndex for built-in, personal and deleted foods. Amounts are whole grams.

// Built-in: "index;Name[serving label"; personal: "index;Name"; otherwise a "9999;" failure text.
[[nodiscard]] std::string GetFoodText(FoodIndex index);
// The nutrients of EntryGrams (index, amount). A figure beyond 32 bits holds at the limit.
[[nodiscard]] CNutrients GetFoodNutrients(FoodIndex index, std::uint16_t amount);
// Amount 0 gives 0 servings.
[[nodiscard]] double GetServingCount(FoodIndex index, std::uint16_t amount);
[[nodiscard]] CPyramidServings GetPyramidServings(FoodIndex index, std::uint16_t amount);

// The weight of one serving: the table's, the personal record's, or 1 g for a food that is gone
// (what its nutrients weigh). 0 for the built-in food whose row holds no serving.
[[nodiscard]] std::uint16_t ServingWeight(FoodIndex index);
// The grams an entry's amount stands for. Amount 0 means one serving, here and only here: every
// lookup, total and command that meets an amount of 0 goes through this.
[[nodiscard]] std::uint16_t EntryGrams(FoodIndex index, std::uint16_t amount);

// The nutrients GetFoodNutrients gives for an entry of the personal food whose record holds
// serving (PersonalFood::nutrients), for code that reads a record once for many entries.
[[nodiscard]] CNutrients PersonalFoodNutrients(const CNutrients& serving, std::uint16_t amount);

// The arithmetic of the built-in lookups on one table row; grams are taken as they are.
[[nodiscard]] CNutrients NutrientsForGrams(const NutrientRecord& record, std::uint16_t grams);
[[nodiscard]] double ServingsForAmount(const NutrientRecord& record, std::uint16_t amount);
[[nodiscard]] CPyramidServings PyramidForAmount(const PyramidRecord& record, std::uint16_t amount);

[[nodiscard]] bool IsBuiltinFood(FoodIndex index);
// A personal index within the record count of the current personal source.
[[nodiscard]] bool IsPersonalFood(FoodIndex index);

} // namespace mw
