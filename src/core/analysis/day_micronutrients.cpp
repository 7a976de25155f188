#include "core/analysis/day_micronutrients.h"

#include "core/fooddb/food_lookup.h"

namespace mw {

CMicronutrientSums SumMealMicronutrients(const CMeal& meal)
{
    CMicronutrientSums sums;
    for (const CFood& entry : meal)
        sums.Add(GetFoodMicronutrients(entry.food, entry.amount), EntryGrams(entry.food, entry.amount));
    return sums;
}

DayMicronutrients SumDayMicronutrients(const CDay& day)
{
    DayMicronutrients sums;
    for (std::size_t i = 0; i < kMealCount; ++i) {
        sums.meals[i] = SumMealMicronutrients(day.Meals()[i]);
        sums.day.Add(sums.meals[i]);
    }
    return sums;
}

} // namespace mw
