#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/fooddb/food_table.h"
#include "core/fooddb/micronutrients.h"

namespace mw {

// What a ranking of foods by a nutrient compares: the amount in one serving, in 100 g or in
// 100 kcal of the food.
enum class RankBasis
{
    Serving,
    Per100Grams,
    Per100Kcal,
};

struct RankingRequest final
{
    Micronutrient nutrient = Micronutrient::Fiber;
    RankBasis basis = RankBasis::Serving;
    std::optional<int> group; // a food group, or every food
    int minServingGrams = 0;  // per 100 g and per 100 kcal: lighter servings are left out
    std::size_t limit = 10;
};

struct RankedFood final
{
    FoodIndex food;
    double amount; // in the nutrient's unit, per the basis
};

// The foods with a figure for the nutrient, highest first, foods of equal amounts in index
// order: the built-in foods, and without a group the personal foods of the installed side file
// (PersonalNutrientsScope). A food whose serving weighs nothing is left out, and per 100 kcal one
// without energy.
[[nodiscard]] std::vector<RankedFood> RankFoods(const RankingRequest& request);

} // namespace mw
