#pragma once

#include <cstddef>
#include <vector>

#include "core/document/day.h"
#include "core/document/meal.h"
#include "core/fooddb/nutrients.h"

namespace mw {

// Sums of the entries' looked-up nutrients with the clamping add; the weight slot is the
// grams eaten, an amount of 0 counting one serving.
[[nodiscard]] CNutrients GetMealTotals(const CMeal& meal);
[[nodiscard]] CPyramidServings GetMealPyramidServings(const CMeal& meal);
// The day's personal foods are read from their source once each, in one walk where it can.
[[nodiscard]] CNutrients GetDayTotals(const CDay& day);

// The personal food records a day names, each marked once, and how many they are: what one walk
// of the personal food source reads for the day.
struct DayPersonalRecords final
{
    std::vector<bool> wanted; // by record number
    std::size_t count = 0;
};
[[nodiscard]] DayPersonalRecords PersonalRecordsOf(const CDay& day);
// The same for every personal index the day names, whatever source is installed (or none): the
// records to read for it before the source is.
[[nodiscard]] DayPersonalRecords PersonalIndexesOf(const CDay& day);

} // namespace mw
