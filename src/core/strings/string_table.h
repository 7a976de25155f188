#pragma once

#include <string_view>

namespace mw {

// Numbers of texts the code refers to by name.
inline constexpr int kStrMealNameBase = 700;       // 700 - 705, one per meal slot
inline constexpr int kStrActivityNameBase = 500;   // 500 - 629
inline constexpr int kStrPyramidGroupBase = 980;   // 980 - 985
inline constexpr int kStrNutrientNameBase = 800;   // 800 - 804
inline constexpr int kStrNutrientShortBase = 860;  // 860 - 864
inline constexpr int kStrUnitWordBase = 900;       // 900 - 904
inline constexpr int kStrUnitAbbrevBase = 940;     // 940 - 944
inline constexpr int kStrNameMissing = 20045;
inline constexpr int kStrFoodDeleted = 20046;
inline constexpr int kStrAppTitle = 57344;

// The text of number n; empty when the table has no such text. Food texts 1000 - 1960 come
// from the built-in food table.
[[nodiscard]] std::string_view LoadString(int n);
[[nodiscard]] bool HasString(int n);

} // namespace mw
