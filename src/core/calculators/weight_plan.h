#pragma once

#include <cstdint>
#include <string>

namespace mw {

// 3200 kcal of surplus or deficit make one pound of body weight.
inline constexpr std::int32_t kKcalPerPound = 3200;

// How active a person is, from 1 (least) to 10 (most).
struct ActivityLevel final
{
    std::uint16_t value;
};

// Energy that keeps the weight (lbs) at the activity level, kcal a day.
[[nodiscard]] std::uint16_t MaintenanceEnergy(std::uint16_t weightPounds, ActivityLevel activity);

struct WeightProjection final
{
    std::int32_t difference; // maintenance minus average intake, kcal a day
    bool gain;               // the average intake exceeds the maintenance energy
    double perWeek;          // pounds
    double perMonth;
    double perQuarter;
};

[[nodiscard]] WeightProjection ProjectWeightChange(std::uint16_t maintenance, std::int32_t averageEnergy);
struct ProjectionInput final
{
    std::uint16_t weightPounds;
    std::int32_t difference; // as in WeightProjection
    std::uint16_t days;
};

// The weight after `days` days of the plan, whole pounds; never below 0.
[[nodiscard]] std::int32_t ProjectedWeight(const ProjectionInput& input);
// "GAIN" or "LOSE".
[[nodiscard]] std::string ProjectionVerb(const WeightProjection& projection);

} // namespace mw
