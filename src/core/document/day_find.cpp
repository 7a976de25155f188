/*
 * Searches a whole day for its most extreme entry in one nutrient and picks the strings the find
 * popup shows. SetDirection chooses the comparison, Find scans the meals and stores the winning
 * meal in lastFoundMeal, and the next Find starts one meal further on.
 */
#include "core/document/day_find.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/fooddb/food_lookup.h"
#include "core/strings/string_table.h"

namespace mw {

bool IsFindEnabled(const CNutrients& dayTotal)
{
    return dayTotal.Weight() != 0;
}

int FindPopupTitleStringId(bool findHighest)
{
    return findHighest ? kStrFindHighest : kStrFindLowest;
}

int FindPopupItemStringId(FindNutrient nutrient)
{
    // The nutrient names must stand in the string table in nutrient index order.
    return kStrNutrientNameBase + static_cast<int>(nutrient);
}

void DayFind::SetDirection(bool highest)
{
    // Repeating the same direction keeps lastFoundMeal, so the search steps on instead of starting
    // over.
    if (highest != findHighest)
        lastFoundMeal = -1;
    findHighest = highest;
}

Result<DayPosition> DayFind::Find(const CDay& day, FindNutrient nutrient)
{
    // Not the 32-bit limits: a value at the limit is never found.
    std::int32_t best = findHighest ? -2147483647 : 2147483647;
    std::optional<DayPosition> found;
    const int n = static_cast<int>(nutrient);
    // After a result in meal 4 the order is 5, 0, 1, 2, 3, 4: the meal found last comes last and
    // loses every tie.
    for (int i = 0; i < kMealCount; ++i) {
        // Finds store only -1 - 5, but the field is open to the view: any value names a meal.
        const int m = ((lastFoundMeal + 1 + i) % kMealCount + kMealCount) % kMealCount;
        const CMeal& meal = day.Meal(static_cast<MealSlot>(m));
        for (std::size_t j = 0; j < meal.size(); ++j) {
            const std::int32_t v = GetFoodNutrients(meal[j].food, meal[j].amount)[n];
            if (findHighest ? v > best : v < best) {
                best = v;
                found = DayPosition{static_cast<MealSlot>(m), j};
            }
        }
    }
    if (!found)
        return Error{ErrorKind::NothingToEdit, std::string(LoadString(kStrNoFoodInFile))};
    // Reached only on success; a failed search leaves the starting meal as it was.
    lastFoundMeal = static_cast<int>(found->meal);
    return *found;
}

} // namespace mw
