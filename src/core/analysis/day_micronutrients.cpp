#include "core/analysis/day_micronutrients.h"

#include <unordered_map>

#include "core/fooddb/food_lookup.h"

namespace mw {
namespace {

// The serving weights of the personal and deleted foods met with an amount of 0, each read once:
// a long day names the same few foods many times.
class CServingWeights final
{
public:
    std::uint16_t EntryGramsOf(const CFood& entry)
    {
        if (entry.amount != 0 || IsBuiltinFood(entry.food))
            return EntryGrams(entry.food, entry.amount);
        const auto [it, added] = m_weights.try_emplace(entry.food, 0);
        if (added)
            it->second = ServingWeight(entry.food);
        return it->second;
    }

private:
    std::unordered_map<FoodIndex, std::uint16_t> m_weights;
};

CMicronutrientSums SumMeal(const CMeal& meal, CServingWeights& weights)
{
    CMicronutrientSums sums;
    for (const CFood& entry : meal)
        sums.Add(GetFoodMicronutrients(entry.food, entry.amount), weights.EntryGramsOf(entry));
    return sums;
}

} // namespace

CMicronutrientSums SumMealMicronutrients(const CMeal& meal)
{
    CServingWeights weights;
    return SumMeal(meal, weights);
}

DayMicronutrients SumDayMicronutrients(const CDay& day)
{
    CServingWeights weights;
    DayMicronutrients sums;
    for (std::size_t i = 0; i < kMealCount; ++i) {
        sums.meals[i] = SumMeal(day.Meals()[i], weights);
        sums.day.Add(sums.meals[i]);
    }
    return sums;
}

} // namespace mw
