#pragma once

#include <optional>
#include <string>

#include "core/document/meal.h"
#include "core/fooddb/personal_food_writer.h"
#include "core/result.h"

namespace mw {

// A personal food made of a meal: one serving of servings from the meal, which weighs cookedGrams
// once cooked (without them, the sum of the entries' grams). Its serving weight and its energy,
// protein, carbohydrate and fat are the meal's divided by the servings, rounded to the nearest
// whole number; its group is the one that holds most of the meal's pyramid servings, the lower
// group on a tie, and none when the meal counts in no group. Fails with InvalidArgument for an
// empty meal, servings below 1, a serving that would weigh less than half a gram, and figures
// that the file's numbers cannot hold.
[[nodiscard]] Result<PersonalFoodFields> RecipeFromMeal(const CMeal& meal, std::string name, int servings = 1,
                                                        std::optional<int> cookedGrams = std::nullopt);

} // namespace mw
