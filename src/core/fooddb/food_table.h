#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace mw {

using FoodIndex = std::uint16_t;

inline constexpr int kBuiltinFoodCount = 961;
// First personal food; day files store personal foods under it, so it never changes.
inline constexpr FoodIndex kFirstPersonalFood = 961;
inline constexpr int kFoodGroupCount = 30;
inline constexpr int kFoodGroupNameBase = 706; // string number of group 0's name
inline constexpr int kFoodTextBase = 1000;     // string number of food 0's text

// One serving: weight g, energy kcal, protein g, carbohydrate g, total fat g.
struct NutrientRecord final
{
    std::uint16_t weight;
    std::uint16_t energy;
    std::uint16_t protein;
    std::uint16_t carbohydrate;
    std::uint16_t fat;
};

// Grams of the food that make one serving of each pyramid group; 0 = not counted there.
using PyramidRecord = std::array<std::uint16_t, 6>;

struct BuiltinFood final
{
    // "index;Name[serving label" (no closing bracket).
    const char* text;
    NutrientRecord nutrients;
    PyramidRecord pyramid;
};

struct FoodGroup final
{
    FoodIndex first;
    std::uint16_t count;
};

// Direct reads of the compiled-in tables; index must be below kBuiltinFoodCount.
[[nodiscard]] const BuiltinFood& BuiltinFoodAt(FoodIndex index);
// Empty when the row has no text (the table is incomplete).
[[nodiscard]] std::string_view BuiltinFoodText(FoodIndex index);

[[nodiscard]] const std::array<FoodGroup, kFoodGroupCount>& FoodGroupTable();
[[nodiscard]] int FoodGroupOf(FoodIndex index); // -1 for a personal or unknown index

} // namespace mw
