#pragma once

#include <cstdint>

#include "core/calculators/weight_plan.h"
#include "core/fooddb/nutrients.h"

namespace mw {

struct RequirementInput final
{
    std::uint16_t ageYears;
    std::uint16_t idealWeightPounds;
    ActivityLevel activity;
};

// Daily requirements: weight slot 1, energy kcal, protein g, minimum carbohydrate g, maximum
// total fat g.
[[nodiscard]] CNutrients ComputeRequirements(const RequirementInput& input);

} // namespace mw
