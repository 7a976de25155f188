#include "core/fooddb/food_lookup.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/fooddb/personal_food.h"
#include "core/strings/string_table.h"

namespace mw {
namespace {

// Per-serving figures scaled to the weight slot: multiplied first, then divided, so small amounts
// keep their precision. The product of a record's figure and 65,535 g needs more than 32 bits
// unless the figure stays below 32,768; a result beyond 32 bits is held at the limit.
CNutrients ScaleServing(const CNutrients& serving, std::int32_t slot)
{
    const std::int64_t w = serving.Weight();
    CNutrients result;
    result[kWeight] = slot;
    if (w == 0)
        return result;
    // What a record of the file can state times any amount fits 32 bits, whose division costs
    // about half of the 64-bit one: a long day divides four times per entry.
    const bool narrow = slot >= 0 && slot <= 65535 && w > 0;
    for (int i = kEnergy; i < kNutrientCount; ++i) {
        if (narrow && serving[i] >= 0 && serving[i] <= 32767) {
            result[i] =
                static_cast<std::int32_t>(static_cast<std::uint32_t>(serving[i]) *
                                          static_cast<std::uint32_t>(slot) / static_cast<std::uint32_t>(w));
            continue;
        }
        const std::int64_t value = std::int64_t{serving[i]} * slot / w;
        result[i] = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    }
    return result;
}

} // namespace

CNutrients NutrientsForGrams(const NutrientRecord& r, std::uint16_t grams)
{
    return ScaleServing({r.weight, r.energy, r.protein, r.carbohydrate, r.fat}, grams);
}

double ServingsForAmount(const NutrientRecord& r, std::uint16_t amount)
{
    return r.weight == 0 ? 0.0 : static_cast<double>(amount) / r.weight;
}

CPyramidServings PyramidForAmount(const PyramidRecord& r, std::uint16_t amount)
{
    CPyramidServings servings;
    for (int g = 0; g < kPyramidGroupCount; ++g) {
        const std::uint16_t w = r[static_cast<std::size_t>(g)];
        // A group of 0 g is skipped, which also avoids a division by zero. One amount may count in
        // several groups: 60 g gives 2 servings at 30 g and 1 at 60 g.
        if (w != 0)
            servings[g] = static_cast<float>(amount) / static_cast<float>(w);
    }
    return servings;
}

bool IsBuiltinFood(FoodIndex index)
{
    return index < kBuiltinFoodCount;
}

bool IsPersonalFood(FoodIndex index)
{
    const PersonalFoodSource* source = GetPersonalFoodSource();
    // The null test must precede RecordCount. With three records, indexes 961 to 963 pass.
    return index >= kFirstPersonalFood && source != nullptr &&
           index - kFirstPersonalFood < source->RecordCount();
}

std::string GetFoodText(FoodIndex index)
{
    if (IsBuiltinFood(index)) {
        const std::string_view text = BuiltinFoodText(index);
        return text.empty() ? std::string(LoadString(kStrNameMissing)) : std::string(text);
    }
    if (const auto food = ReadPersonalFood(index))
        return std::to_string(index) + ';' + food->name;
    return std::string(LoadString(kStrFoodDeleted));
}

std::uint16_t ServingWeight(FoodIndex index)
{
    if (IsBuiltinFood(index))
        return BuiltinFoodAt(index).nutrients.weight;
    // A personal weight is a positive 16-bit field, so it always fits.
    if (const auto food = ReadPersonalFoodFigures(index))
        return static_cast<std::uint16_t>(food->nutrients.Weight());
    return 1;
}

std::uint16_t EntryGrams(FoodIndex index, std::uint16_t amount)
{
    return amount != 0 ? amount : ServingWeight(index);
}

CNutrients GetFoodNutrients(FoodIndex index, std::uint16_t amount)
{
    if (IsBuiltinFood(index))
        return NutrientsForGrams(BuiltinFoodAt(index).nutrients, EntryGrams(index, amount));
    if (const auto food = ReadPersonalFoodFigures(index))
        return PersonalFoodNutrients(food->nutrients, amount);
    return {1, 0, 0, 0, 0};
}

CNutrients PersonalFoodNutrients(const CNutrients& serving, std::uint16_t amount)
{
    // Amount 0 takes the weight from the record in hand; EntryGrams would read the record again
    // through ServingWeight.
    return ScaleServing(serving, amount != 0 ? amount : serving.Weight());
}

double GetServingCount(FoodIndex index, std::uint16_t amount)
{
    if (IsBuiltinFood(index))
        return ServingsForAmount(BuiltinFoodAt(index).nutrients, amount);
    if (const auto food = ReadPersonalFoodFigures(index))
        return static_cast<double>(amount) / food->nutrients.Weight();
    return 1.0;
}

CPyramidServings GetPyramidServings(FoodIndex index, std::uint16_t amount)
{
    if (IsBuiltinFood(index))
        return PyramidForAmount(BuiltinFoodAt(index).pyramid, amount);
    CPyramidServings servings;
    if (const auto food = ReadPersonalFoodFigures(index)) {
        if (food->pyramidGroup)
            servings[*food->pyramidGroup] =
                static_cast<float>(amount) / static_cast<float>(food->nutrients.Weight());
    }
    return servings;
}

} // namespace mw
