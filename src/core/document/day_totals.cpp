/*
 * Adds up looked-up values entry by entry into meal totals, and meal totals into the day's. An
 * empty meal adds nothing.
 */
#include "core/document/day_totals.h"

#include "core/fooddb/food_lookup.h"

namespace mw {

CNutrients GetMealTotals(const CMeal& meal)
{
    CNutrients total;
    for (const CFood& entry : meal)
        total.Add(GetFoodNutrients(entry.food, entry.amount));
    return total;
}

CPyramidServings GetMealPyramidServings(const CMeal& meal)
{
    CPyramidServings total;
    for (const CFood& entry : meal)
        total.Add(GetPyramidServings(entry.food, entry.amount));
    return total;
}

CNutrients GetDayTotals(const CDay& day)
{
    CNutrients total;
    // Adding meal by meal clamps in the same steps as ListDay, so both give the same day total.
    for (const CMeal& meal : day.Meals())
        total.Add(GetMealTotals(meal));
    return total;
}

} // namespace mw
