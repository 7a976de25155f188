#pragma once

#include <cstdint>
#include <string>

namespace mw {

// 3200 kcal of surplus or deficit make one pound of body weight.
inline constexpr std::int32_t kKcalPerPound = 3200;

// Energy that keeps the weight (lbs) at the activity level (1 - 10), kcal a day.
[[nodiscard]] std::uint16_t MaintenanceEnergy(std::uint16_t weightPounds, std::uint16_t activity);

struct WeightProjection final
{
    std::int32_t difference; // maintenance minus average intake, kcal a day
    bool gain;               // the average intake exceeds the maintenance energy
    double perWeek;          // pounds
    double perMonth;
    double perQuarter;
};

[[nodiscard]] WeightProjection ProjectWeightChange(std::uint16_t maintenance, std::int32_t averageEnergy);
// The weight after `days` days of the plan, whole pounds; never below 0.
[[nodiscard]] std::int32_t ProjectedWeight(std::uint16_t weightPounds, std::int32_t difference,
                                           std::uint16_t days);
// "GAIN" or "LOSE".
[[nodiscard]] std::string ProjectionVerb(const WeightProjection& projection);

} // namespace mw
