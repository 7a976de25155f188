#include "core/calculators/caloric_need.h"

#include "core/format/number_format.h"

namespace mw {

CNutrients ComputeRequirements(const RequirementInput& input)
{
    // 8 x 0.1111111111111111 falls just short of 8/9, so whole-number products truncate down:
    // 180 lbs at activity 5 and age 25 needs 2799 kcal, not 2800.
    const auto steps = static_cast<std::uint16_t>(input.activity.value - 1);
    const long double perPound = static_cast<long double>(steps) * 8.0 * 0.1111111111111111 + 12.0;
    const std::int32_t adjustment = 10 * static_cast<std::int32_t>(input.ageYears) - 250;
    const auto energy = static_cast<std::uint16_t>(
        static_cast<std::int64_t>(perPound * input.idealWeightPounds - adjustment));

    const float kilograms = PoundsToKilograms(input.idealWeightPounds);
    const auto protein = static_cast<std::int32_t>(static_cast<long double>(kilograms) * 0.8);
    return {1, energy, protein, energy / 8, energy / 30};
}

} // namespace mw
