#pragma once

#include <array>

#include "core/document/day.h"
#include "core/document/meal.h"
#include "core/fooddb/micronutrients.h"

namespace mw {

// The micronutrient sums of a day, meal by meal and whole. Each entry weighs EntryGrams.
struct DayMicronutrients final
{
    std::array<CMicronutrientSums, kMealCount> meals;
    CMicronutrientSums day;
};

[[nodiscard]] CMicronutrientSums SumMealMicronutrients(const CMeal& meal);
[[nodiscard]] DayMicronutrients SumDayMicronutrients(const CDay& day);

} // namespace mw
