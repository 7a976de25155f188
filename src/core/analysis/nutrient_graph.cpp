/*
 * Prepares the pie of how a day's meals share one nutrient. The day is first reduced to totals per
 * meal, from which the chosen nutrient is then picked; that choice is kept in the settings.
 */
#include "core/analysis/nutrient_graph.h"

#include "core/document/day_totals.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"
#include "core/strings/string_table.h"

namespace mw {

MealTotals DayMealTotals(const CDay& day)
{
    MealTotals totals;
    // The slot's own value is the index, so the result does not depend on the order of
    // kAllMealSlots.
    for (MealSlot slot : kAllMealSlots)
        totals[static_cast<std::size_t>(slot)] = GetMealTotals(day.Meal(slot));
    return totals;
}

NutrientIndex ReadGraphNutrient(const CSettingsFile& settings)
{
    // The cast below needs a number in the nutrient range, so changed limits or default stop the
    // build.
    static_assert(settings::kGraphNutrient.defaultValue == kEnergy &&
                  settings::kGraphNutrient.lowest == kWeight && settings::kGraphNutrient.highest == kFat);
    return static_cast<NutrientIndex>(ReadInRange(settings, settings::kGraphNutrient));
}

Status StoreGraphNutrient(const CSettingsFile& settings, NutrientIndex nutrient)
{
    return WriteSetting(settings, settings::kGraphNutrient, static_cast<std::int16_t>(nutrient));
}

std::string GraphNutrientName(NutrientIndex nutrient)
{
    // The string table must hold the names consecutively, in NutrientIndex order.
    return std::string(LoadString(kStrNutrientNameBase + nutrient));
}

std::string NutrientGraphTitle(NutrientIndex nutrient)
{
    return GraphNutrientName(nutrient) + " Percentage from Each Meal";
}

std::array<float, kMealCount> NutrientGraphData(const MealTotals& meals, NutrientIndex nutrient)
{
    std::array<float, kMealCount> data{};
    // These are amounts, not percentages: meals of 200 and 600 give 200.0 and 600.0.
    for (std::size_t i = 0; i < meals.size(); ++i)
        data[i] = static_cast<float>(meals[i][nutrient]);
    return data;
}

} // namespace mw
