#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/document/day.h"
#include "core/fooddb/nutrients.h"
#include "core/format/colour.h"

namespace mw {

// The food pyramid analysis of one day: how many servings of each of the six pyramid groups
// (0 "1 - Fats and Sweets" to 5 "6 - Bread, Cereal and Pasta") the day holds, how far each bar
// of the pyramid fills, which group the analysis opens on and what it says about a group.
// Serving counts are 32-bit floats throughout, with the program's 32-bit float constants.

// Recommended servings a day, both ends inclusive.
struct PyramidRange final
{
    float low;
    float high;
};
[[nodiscard]] PyramidRange PyramidRangeOf(int group);

// The servings of the day's six meals, then one serving of group 0 for every 40 g of fat in
// dayTotals (fat grams x 0.025) on top of the foods that count there themselves. dayTotals are
// the day's totals, taken as they are.
[[nodiscard]] CPyramidServings DayPyramidServings(const CDay& day, const CNutrients& dayTotals);

// How far the bar of a group fills, 0 - 100: group 0 fills 5 % per serving, groups 1 - 4 10 %
// and group 5 5 %, each truncated and capped at 100. A negative count fills nothing.
[[nodiscard]] std::uint16_t PyramidGroupPercent(const CPyramidServings& servings, int group);

// The eight flood panels, four rows of two bars grown outward from the middle line: a left panel
// fills from its right edge ("FloodType" 2), a right one from its left edge ("FloodType" 1).
// The top and bottom rows show one group in both panels.
inline constexpr int kPyramidPanelCount = 8;
inline constexpr int kFloodFromLeft = 1;
inline constexpr int kFloodFromRight = 2;
struct PyramidPanel final
{
    int controlId;
    int group;
    int floodType;
};
inline constexpr std::array<PyramidPanel, kPyramidPanelCount> kPyramidPanels = {{
    {1000, 0, kFloodFromRight},
    {1001, 0, kFloodFromLeft},
    {1002, 1, kFloodFromRight},
    {1003, 2, kFloodFromLeft},
    {1004, 3, kFloodFromRight},
    {1005, 4, kFloodFromLeft},
    {1006, 5, kFloodFromRight},
    {1008, 5, kFloodFromLeft},
}};

// "FloodPercent" of each panel of kPyramidPanels, in that order.
[[nodiscard]] std::array<std::uint16_t, kPyramidPanelCount>
PyramidPanelPercents(const CPyramidServings& servings);

// A group is out of range below its low or above its high count.
[[nodiscard]] bool IsPyramidGroupInRange(const CPyramidServings& servings, int group);
// The group the analysis opens on: the first one out of range, or 0 when all are in range.
[[nodiscard]] int PyramidOpeningGroup(const CPyramidServings& servings);

// The texts and the colour the analysis shows for a group.
[[nodiscard]] std::string PyramidGroupName(int group);  // "2 - Milk, Yogurt and Cheese"
[[nodiscard]] std::string PyramidSuggestion(int group); // "2 - 3 servings"
[[nodiscard]] CRgb PyramidGroupColor(int group);
// What the user eats of a group: four significant digits cut to at most two decimals, below
// 0.05 shown as 0 and up to 0.1 as 0.1, then " servings" ("12.35 servings", "0 servings").
[[nodiscard]] std::string PyramidServingsText(float servings);

} // namespace mw
