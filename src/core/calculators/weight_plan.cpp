#include "core/calculators/weight_plan.h"

#include <cstdlib>

namespace mw {

std::uint16_t MaintenanceEnergy(std::uint16_t weightPounds, ActivityLevel activity)
{
    // 12.0 and 0.1 are single-precision constants: 0.1f is a little above 0.1, so
    // 180 lbs at activity 1 still comes out at 1944.
    const auto steps = static_cast<std::uint16_t>(activity.value - 1);
    const long double perPound = static_cast<long double>(steps) * 6.0 * 0.1111111111111111 + 9.0;
    const long double kcal = perPound * weightPounds * 12.0f * 0.1f;
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(kcal));
}

WeightProjection ProjectWeightChange(std::uint16_t maintenance, std::int32_t averageEnergy)
{
    WeightProjection p{};
    p.difference = static_cast<std::int32_t>(maintenance) - averageEnergy;
    p.gain = p.difference < 0;
    const long double m = std::llabs(p.difference);
    p.perWeek = static_cast<double>(m * 7.0 * 0.0003125);
    p.perMonth = static_cast<double>(m * 30.0 * 0.0003125);
    p.perQuarter = static_cast<double>(m * 90.0 * 0.0003125);
    return p;
}

std::int32_t ProjectedWeight(const ProjectionInput& input)
{
    const std::int64_t change = static_cast<std::int64_t>(input.difference) * input.days / -kKcalPerPound;
    const std::int64_t weight = input.weightPounds + change;
    return weight < 0 ? 0 : static_cast<std::int32_t>(weight);
}

std::string ProjectionVerb(const WeightProjection& projection)
{
    return projection.gain ? "GAIN" : "LOSE";
}

} // namespace mw
