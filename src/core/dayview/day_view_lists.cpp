#include "core/dayview/day_view_lists.h"

#include "core/document/meal_slot.h"
#include "core/fooddb/food_lookup.h"
#include "core/strings/string_table.h"

namespace mw {

std::array<int, 6> MealSelectorLines()
{
    std::array<int, 6> lines{};
    for (int slot = 0; slot < kMealCount; ++slot)
        lines[static_cast<std::size_t>(slot)] = kStrMealNameBase + slot;
    return lines;
}

std::array<int, kFoodGroupCount> GroupSelectorLines(bool normalOrder)
{
    std::array<int, kFoodGroupCount> lines{};
    for (int line = 0; line < kFoodGroupCount; ++line)
        lines[static_cast<std::size_t>(line)] =
            kFoodGroupNameBase + FoodGroupOfSelectorLine(line, normalOrder);
    return lines;
}

int FoodGroupOfSelectorLine(int line, bool normalOrder)
{
    if (line < 0 || line >= kFoodGroupCount)
        return -1;
    return normalOrder ? line : kFoodGroupCount - 1 - line;
}

std::vector<ListItem> MealListItems(const CMeal& meal)
{
    std::vector<ListItem> items;
    items.reserve(meal.size());
    for (const CFood& entry : meal)
        items.push_back(MakeListItem(entry.food, ServingLabel::Shown));
    return items;
}

CNutrients LastEntryNutrients(const CDay& day)
{
    for (auto slot = kAllMealSlots.rbegin(); slot != kAllMealSlots.rend(); ++slot) {
        const CMeal& meal = day.Meal(*slot);
        if (!meal.empty()) {
            const CFood& last = meal[meal.size() - 1];
            return GetFoodNutrients(last.food, last.amount);
        }
    }
    return {};
}

} // namespace mw
