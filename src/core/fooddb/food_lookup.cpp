#include "core/fooddb/food_lookup.h"

#include <optional>

#include "core/fooddb/personal_food.h"
#include "core/strings/string_table.h"

namespace mw {
namespace {

const PersonalFoodSource* g_personalSource = nullptr;

std::optional<PersonalFood> PersonalFoodAt(FoodIndex index)
{
    if (!IsPersonalFood(index))
        return std::nullopt;
    return g_personalSource->ReadRecord(static_cast<std::uint16_t>(index - kFirstPersonalFood));
}

} // namespace

void SetPersonalFoodSource(const PersonalFoodSource* source)
{
    g_personalSource = source;
}

const PersonalFoodSource* GetPersonalFoodSource()
{
    return g_personalSource;
}

bool IsBuiltinFood(FoodIndex index)
{
    return index < kBuiltinFoodCount;
}

bool IsPersonalFood(FoodIndex index)
{
    return index >= kFirstPersonalFood && g_personalSource != nullptr &&
           index - kFirstPersonalFood < g_personalSource->RecordCount();
}

std::string GetFoodText(FoodIndex index)
{
    if (IsBuiltinFood(index)) {
        const std::string_view text = BuiltinFoodText(index);
        return text.empty() ? std::string(LoadString(kStrNameMissing)) : std::string(text);
    }
    if (const auto food = PersonalFoodAt(index))
        return std::to_string(index) + ';' + food->name;
    return std::string(LoadString(kStrFoodDeleted));
}

CNutrients GetFoodNutrients(FoodIndex index, std::uint16_t amount)
{
    if (IsBuiltinFood(index)) {
        const NutrientRecord& r = BuiltinFoodAt(index).nutrients;
        const std::int32_t w = r.weight;
        const std::int32_t slot = amount != 0 ? amount : w;
        if (w == 0)
            return {slot, 0, 0, 0, 0};
        // Multiply first, then divide, so small amounts keep their precision.
        return {slot, r.energy * slot / w, r.protein * slot / w, r.carbohydrate * slot / w, r.fat * slot / w};
    }
    if (const auto food = PersonalFoodAt(index)) {
        const CNutrients& p = food->nutrients;
        const std::int32_t w = p.Weight();
        const std::int32_t slot = amount != 0 ? amount : w;
        return {slot, p.Energy() * slot / w, p.Protein() * slot / w, p.Carbohydrate() * slot / w,
                p.Fat() * slot / w};
    }
    return {1, 0, 0, 0, 0};
}

double GetServingCount(FoodIndex index, std::uint16_t amount)
{
    if (IsBuiltinFood(index)) {
        const std::uint16_t w = BuiltinFoodAt(index).nutrients.weight;
        return w == 0 ? 0.0 : static_cast<double>(amount) / w;
    }
    if (const auto food = PersonalFoodAt(index))
        return static_cast<double>(amount) / food->nutrients.Weight();
    return 1.0;
}

CPyramidServings GetPyramidServings(FoodIndex index, std::uint16_t amount)
{
    CPyramidServings servings;
    if (IsBuiltinFood(index)) {
        const PyramidRecord& r = BuiltinFoodAt(index).pyramid;
        for (int g = 0; g < kPyramidGroupCount; ++g) {
            const std::uint16_t w = r[static_cast<std::size_t>(g)];
            if (w != 0)
                servings[g] = static_cast<float>(amount) / static_cast<float>(w);
        }
        return servings;
    }
    if (const auto food = PersonalFoodAt(index)) {
        if (food->pyramidGroup)
            servings[*food->pyramidGroup] =
                static_cast<float>(amount) / static_cast<float>(food->nutrients.Weight());
    }
    return servings;
}

} // namespace mw
