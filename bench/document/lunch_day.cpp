/*
 * Builds the single-meal day for the edit benchmarks, restarting at food 0 past the table's end.
 */
#include "lunch_day.h"

#include "core/fooddb/food_table.h"

namespace mw::bench {

CDay DayWithOneMealOf(std::size_t entries)
{
    CDay day;
    for (std::size_t i = 0; i < entries; ++i)
        day.Meal(MealSlot::Lunch).Append(CFood(static_cast<FoodIndex>(i % kBuiltinFoodCount), 100));
    return day;
}

} // namespace mw::bench
