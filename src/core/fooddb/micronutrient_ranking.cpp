#include "core/fooddb/micronutrient_ranking.h"

#include <algorithm>

namespace mw {
namespace {

std::optional<double> AmountPer(const RankingRequest& request, FoodIndex index)
{
    const auto serving = MicronutrientRowAt(index).values[Column(request.nutrient)];
    const NutrientRecord& record = BuiltinFoodAt(index).nutrients;
    if (!serving || record.weight == 0)
        return std::nullopt;
    switch (request.basis) {
    case RankBasis::Serving:
        return serving;
    case RankBasis::Per100Grams:
        if (record.weight < request.minServingGrams)
            return std::nullopt;
        return *serving * 100 / record.weight;
    case RankBasis::Per100Kcal:
        if (record.weight < request.minServingGrams || record.energy == 0)
            return std::nullopt;
        return *serving * 100 / record.energy;
    }
    return std::nullopt;
}

} // namespace

std::vector<RankedFood> RankFoods(const RankingRequest& request)
{
    int first = 0;
    int end = kBuiltinFoodCount;
    if (request.group) {
        const FoodGroup& group = FoodGroupTable()[static_cast<std::size_t>(*request.group)];
        first = group.first;
        end = group.first + group.count;
    }
    std::vector<RankedFood> ranked;
    for (int i = first; i < end; ++i) {
        const auto index = static_cast<FoodIndex>(i);
        if (const auto amount = AmountPer(request, index))
            ranked.push_back({index, *amount});
    }
    const auto higher = [](const RankedFood& a, const RankedFood& b) {
        return a.amount != b.amount ? a.amount > b.amount : a.food < b.food;
    };
    const std::size_t kept = std::min(request.limit, ranked.size());
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(kept), ranked.end(),
                      higher);
    ranked.resize(kept);
    return ranked;
}

} // namespace mw
