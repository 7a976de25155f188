/*
 * Holds the compiled-in food rows and the index range of each food group, and gives read access to
 * both. A row has no index field to look up: its position in the array is its FoodIndex, so the
 * order of the includes and of the rows in them decides which food an index means. The group
 * ranges are kept by hand beside the rows and must change with them.
 */
#include "core/fooddb/food_table.h"

namespace mw {
namespace {

// One row per food, grouped by food group; each file carries its source notes.
constexpr BuiltinFood kFoods[kBuiltinFoodCount] = {
#include "core/fooddb/data/g00_breakfast_cereals.inc"
#include "core/fooddb/data/g01_beverages.inc"
#include "core/fooddb/data/g02_cheese.inc"
#include "core/fooddb/data/g03_milk.inc"
#include "core/fooddb/data/g04_other_dairy_products.inc"
#include "core/fooddb/data/g05_eggs.inc"
#include "core/fooddb/data/g06_fats.inc"
#include "core/fooddb/data/g07_oils.inc"
#include "core/fooddb/data/g08_salad_dressings.inc"
#include "core/fooddb/data/g09_fish_and_shellfish.inc"
#include "core/fooddb/data/g10_fruits.inc"
#include "core/fooddb/data/g11_fruit_juices.inc"
#include "core/fooddb/data/g12_breads.inc"
#include "core/fooddb/data/g13_cakes.inc"
#include "core/fooddb/data/g14_pies.inc"
#include "core/fooddb/data/g15_other_grain_products.inc"
#include "core/fooddb/data/g16_legumes_nuts_and_seeds.inc"
#include "core/fooddb/data/g17_beef.inc"
#include "core/fooddb/data/g18_lamb.inc"
#include "core/fooddb/data/g19_pork.inc"
#include "core/fooddb/data/g20_veal.inc"
#include "core/fooddb/data/g21_sausages.inc"
#include "core/fooddb/data/g22_mixed_dishes.inc"
#include "core/fooddb/data/g23_fast_foods.inc"
#include "core/fooddb/data/g24_poultry_and_poultry_products.inc"
#include "core/fooddb/data/g25_soups.inc"
#include "core/fooddb/data/g26_sauces_and_gravies.inc"
#include "core/fooddb/data/g27_sugars_and_sweets.inc"
#include "core/fooddb/data/g28_vegetables.inc"
#include "core/fooddb/data/g29_miscellaneous_items.inc"
};

// The ranges leave no gap: each first is the previous first plus its count, as 42 + 31 = 73, and
// the last ends at 933 + 28 = 961, kBuiltinFoodCount.
constexpr std::array<FoodGroup, kFoodGroupCount> kGroups = {{
    {0, 42},   {42, 31},  {73, 26},  {99, 17},  {116, 48},  {164, 7},  {171, 22}, {193, 14},
    {207, 13}, {220, 24}, {244, 88}, {332, 26}, {358, 46},  {404, 31}, {435, 22}, {457, 83},
    {540, 60}, {600, 16}, {616, 8},  {624, 19}, {643, 2},   {645, 9},  {654, 16}, {670, 11},
    {681, 22}, {703, 22}, {725, 11}, {736, 40}, {776, 157}, {933, 28},
}};

} // namespace

const BuiltinFood& BuiltinFoodAt(FoodIndex index)
{
    // No range check here, so callers test the index first, as the lookups do with IsBuiltinFood.
    return kFoods[index];
}

std::string_view BuiltinFoodText(FoodIndex index)
{
    // The range test must come before the row is read. Rows left without an initializer are
    // zeroed, so their text is null.
    if (index >= kBuiltinFoodCount || kFoods[index].text == nullptr)
        return {};
    return kFoods[index].text;
}

const std::array<FoodGroup, kFoodGroupCount>& FoodGroupTable()
{
    return kGroups;
}

int FoodGroupOf(FoodIndex index)
{
    for (int k = 0; k < kFoodGroupCount; ++k) {
        const FoodGroup& g = kGroups[static_cast<std::size_t>(k)];
        // The end is exclusive: 42 fails for group 0 and matches group 1, which covers 42 to 72.
        if (index >= g.first && index < g.first + g.count)
            return k;
    }
    return -1;
}

} // namespace mw
