#pragma once

#include <cstdint>
#include <optional>

#include "core/fooddb/food_table.h"
#include "core/result.h"
#include "core/settings/settings_file.h"

namespace mw {

// Saturated fat (g) and cholesterol (mg) of one serving of a built-in food, as its source data
// give them; a figure the source lacks is empty. The serving is the food table's.
struct CsiSource final
{
    FoodIndex index;
    std::optional<double> saturatedFat;
    std::optional<double> cholesterol;
};

// The row of a built-in food; index must be below kBuiltinFoodCount.
[[nodiscard]] const CsiSource& CsiSourceAt(FoodIndex index);

// The Cholesterol-Saturated Fat Index: 1.01 x saturated fat (g) + 0.05 x cholesterol (mg).
[[nodiscard]] double CholesterolSaturatedFatIndex(double saturatedFat, double cholesterol);

// The index of one serving. Empty for a personal or deleted food and for a built-in food whose
// source lacks either figure: a missing figure is never taken as 0.
[[nodiscard]] std::optional<double> ServingCsi(FoodIndex index);
// The index of an entry's amount (0 means one serving, as EntryGrams says), scaled from the
// serving by the table's serving weight as the entry's nutrients are. Empty as ServingCsi is,
// and for a food whose row holds no serving weight.
[[nodiscard]] std::optional<double> GetFoodCsi(FoodIndex index, std::uint16_t amount);

// "Options" / "Show CSI" as stored, default 1, taken as read; 1 means the index is wanted.
[[nodiscard]] std::int16_t ReadShowCsiSetting(const CSettingsFile& settings);
[[nodiscard]] Status WriteShowCsiSetting(const CSettingsFile& settings, std::int16_t flag);

} // namespace mw
