#pragma once

#include <cstdint>

#include "core/fooddb/nutrients.h"

namespace mw {

// Daily requirements for age (years), ideal weight (lbs) and activity level (1 - 10):
// weight slot 1, energy kcal, protein g, minimum carbohydrate g, maximum total fat g.
[[nodiscard]] CNutrients ComputeRequirements(std::uint16_t age, std::uint16_t weightPounds,
                                             std::uint16_t activity);

} // namespace mw
