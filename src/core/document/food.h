#pragma once

#include <cstdint>

#include "core/fooddb/food_table.h"

namespace mw {

// One food entry of a meal: which food and how many grams. An amount of 0 stands for one
// serving wherever nutrients are looked up.
class CFood final
{
public:
    constexpr CFood() = default;
    constexpr CFood(FoodIndex foodIndex, std::uint16_t grams) : food(foodIndex), amount(grams) {}

    friend constexpr bool operator==(const CFood&, const CFood&) = default;

    FoodIndex food = 0;
    std::uint16_t amount = 100;
};

} // namespace mw
