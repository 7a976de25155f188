/*
 * Ranks foods by one micronutrient: RankFoods walks the built-in rows, or those of one food group,
 * and without a group also the personal records of the installed side file. AmountPer turns each
 * serving's figure into the requested basis or rejects the food, so whatever reaches the list has
 * a comparable amount. The list is then sorted only as far as the limit and cut there.
 */
#include "core/fooddb/micronutrient_ranking.h"

#include <algorithm>

#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_micronutrients.h"

namespace mw {
namespace {

// The amount per the basis of a food whose serving holds serving and weighs weight grams.
std::optional<double> AmountPer(const RankingRequest& request, std::optional<double> serving, int weight,
                                int energy)
{
    if (!serving || weight <= 0)
        return std::nullopt;
    switch (request.basis) {
    case RankBasis::Serving:
        return serving;
    case RankBasis::Per100Grams:
        if (weight < request.minServingGrams)
            return std::nullopt;
        // Multiplying first keeps this in floating point: 3 g of fibre in a 40 g serving gives 3 *
        // 100 / 40 = 7.5 per 100 g.
        return *serving * 100 / weight;
    case RankBasis::Per100Kcal:
        if (weight < request.minServingGrams || energy <= 0)
            return std::nullopt;
        return *serving * 100 / energy;
    }
    return std::nullopt;
}

} // namespace

std::vector<RankedFood> RankFoods(const RankingRequest& request)
{
    int first = 0;
    int end = kBuiltinFoodCount;
    if (request.group) {
        // The group is used as an array index unchecked, so a caller must pass 0 - 29.
        const FoodGroup& group = FoodGroupTable()[static_cast<std::size_t>(*request.group)];
        first = group.first;
        end = group.first + group.count;
    }
    std::vector<RankedFood> ranked;
    for (int i = first; i < end; ++i) {
        const auto index = static_cast<FoodIndex>(i);
        const NutrientRecord& record = BuiltinFoodAt(index).nutrients;
        if (const auto amount = AmountPer(request, MicronutrientRowAt(index).values[Column(request.nutrient)],
                                          record.weight, record.energy))
            ranked.push_back({index, *amount});
    }
    // Personal foods belong to no food group; those with the nutrient rank among all foods.
    const PersonalNutrients* personal = InstalledPersonalNutrients();
    if (personal != nullptr && !request.group) {
        for (const auto& [number, values] : personal->byRecord) {
            const auto index = static_cast<FoodIndex>(kFirstPersonalFood + number);
            if (!IsPersonalFood(index))
                continue;
            const CNutrients serving = GetFoodNutrients(index, 0);
            if (const auto amount =
                    AmountPer(request, values[Column(request.nutrient)], serving.Weight(), serving.Energy()))
                ranked.push_back({index, *amount});
        }
    }
    // Two entries with the same amount fall back on the food index, which makes the result
    // repeatable although partial_sort is not stable.
    const auto higher = [](const RankedFood& a, const RankedFood& b) {
        return a.amount != b.amount ? a.amount > b.amount : a.food < b.food;
    };
    // The sort's middle iterator must not lie past the end, hence the smaller of limit and size.
    const std::size_t kept = std::min(request.limit, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(kept), ranked.end(),
                      higher);
    ranked.resize(kept);
    return ranked;
}

} // namespace mw
