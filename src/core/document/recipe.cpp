/*
 * Turns a meal's totals into one personal food the size of a single serving. The arguments are
 * checked first; the divided figures then stay 64-bit until they are known to fit, and the food
 * group is chosen last.
 */
#include "core/document/recipe.h"

#include <cstdint>

#include "core/document/day_totals.h"

namespace mw {
namespace {

// amount / servings to the nearest whole number, halves away from zero; amounts are never negative.
std::int64_t Share(std::int64_t amount, std::int64_t servings)
{
    // Adding half the divisor makes the integer division round: 7 over 2 gives (14 + 2) / 4 = 4,
    // and 5 over 4 gives (10 + 4) / 8 = 1.
    return (amount * 2 + servings) / (servings * 2);
}

} // namespace

Result<PersonalFoodFields> RecipeFromMeal(const CMeal& meal, std::string name, int servings,
                                          std::optional<int> cookedGrams)
{
    if (meal.empty())
        return Error{ErrorKind::InvalidArgument, "The meal has no foods to make a recipe of."};
    if (servings < 1)
        return Error{ErrorKind::InvalidArgument, "A recipe makes at least one serving."};
    if (cookedGrams && *cookedGrams < 1)
        return Error{ErrorKind::InvalidArgument, "The weight after cooking must be at least 1 g."};

    const CNutrients totals = GetMealTotals(meal);
    PersonalFoodFields food;
    food.name = std::move(name);
    // A cooked weight changes only the grams of a serving; the other figures still come from the
    // entries.
    const std::int64_t weight = cookedGrams ? *cookedGrams : totals.Weight();
    const std::int64_t figures[] = {
        Share(weight, servings),
        Share(std::max(totals.Energy(), 0), servings),
        Share(std::max(totals.Protein(), 0), servings),
        Share(std::max(totals.Carbohydrate(), 0), servings),
        Share(std::max(totals.Fat(), 0), servings),
    };
    // A serving of 0 g would read as 100 g, with every figure then counted per 100 g.
    if (figures[0] < 1)
        return Error{ErrorKind::InvalidArgument, "A serving of the recipe would weigh less than 1 g."};
    for (const std::int64_t n : figures)
        if (n > kPersonalFieldMax)
            return Error{
                ErrorKind::InvalidArgument,
                "A serving of the recipe holds more than the personal food file can: make more servings."};
    // Paired with figures by position, so both lists must keep the same order.
    int* slots[] = {&food.grams, &food.kcal, &food.protein, &food.carbohydrate, &food.fat};
    for (std::size_t n = 0; n < 5; ++n)
        *slots[n] = static_cast<int>(figures[n]);

    const CPyramidServings pyramid = GetMealPyramidServings(meal);
    int best = -1;
    for (int g = 0; g < kPyramidGroupCount; ++g)
        if (pyramid[g] > 0 && (best < 0 || pyramid[g] > pyramid[best]))
            best = g;
    // Groups are stored from 1, so index 0 becomes 1; without a group the field keeps its default.
    if (best >= 0)
        food.group = best + 1;
    return food;
}

} // namespace mw
