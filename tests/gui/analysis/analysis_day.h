#pragma once

#include "core/document/day.h"

namespace mw::gui::test {

// Built-in foods whose rows make round serving counts.
inline constexpr FoodIndex kSkimMilk = 113;    // 245 g a milk serving, no fat
inline constexpr FoodIndex kYogurt = 161;      // 245 g a milk serving, no fat
inline constexpr FoodIndex kCornOilCup = 193;  // 218 g, all of it fat; no pyramid group
inline constexpr FoodIndex kCod = 223;         // 85 g a meat serving, 1 g of fat
inline constexpr FoodIndex kTuna = 243;        // 85 g a meat serving, 1 g of fat
inline constexpr FoodIndex kApple = 247;       // 149 g a fruit serving, no fat
inline constexpr FoodIndex kBanana = 259;      // 118 g a fruit serving, no fat
inline constexpr FoodIndex kBagel = 359;       // 35 g a bread serving, 1 g of fat in 69 g
inline constexpr FoodIndex kQuiche = 665;      // 176 g a milk serving, 350 g a bread serving
inline constexpr FoodIndex kArtichoke = 777;   // 120 g a vegetable serving, no fat
inline constexpr FoodIndex kSweetPotato = 911; // 100 g a vegetable serving, no fat

// A day within every range of the pyramid: 2 milk, 3 meat, 3 vegetable, 2 fruit and 9 bread
// servings, 27 g of fat, nothing in the evening snack.
inline CDay BalancedDay()
{
    CDay day;
    day.Meal(MealSlot::Breakfast).Append(CFood(kSkimMilk, 245));
    day.Meal(MealSlot::Breakfast).Append(CFood(kBagel, 210));
    day.Meal(MealSlot::Breakfast).Append(CFood(kBanana, 118));
    day.Meal(MealSlot::MorningSnack).Append(CFood(kApple, 149));
    day.Meal(MealSlot::Lunch).Append(CFood(kTuna, 170));
    day.Meal(MealSlot::Lunch).Append(CFood(kBagel, 105));
    day.Meal(MealSlot::AfternoonSnack).Append(CFood(kYogurt, 245));
    day.Meal(MealSlot::Dinner).Append(CFood(kCod, 85));
    day.Meal(MealSlot::Dinner).Append(CFood(kArtichoke, 360));
    day.Meal(MealSlot::Dinner).Append(CFood(kCornOilCup, 20));
    return day;
}

} // namespace mw::gui::test
