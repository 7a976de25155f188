#pragma once

#include <cstdint>
#include <string>

#include "core/calculators/sex.h"

namespace mw {

inline constexpr std::uint16_t kMinHeightInches = 57;
inline constexpr std::uint16_t kMaxHeightInches = 80;

// The two age classes of the desirable-weight table.
enum class WeightAgeGroup : std::uint16_t
{
    Over34 = 0,
    From19To34 = 1,
};

struct DesirableWeightRange final
{
    std::uint16_t lowerPounds;
    std::uint16_t upperPounds;
    std::uint16_t lowerKilograms;
    std::uint16_t upperKilograms;
};

[[nodiscard]] DesirableWeightRange ComputeDesirableWeight(std::uint16_t heightInches, Sex sex,
                                                          WeightAgeGroup ageGroup);
// 68 gives 5'8"   or   172 cm.
[[nodiscard]] std::string DesirableHeightText(std::uint16_t heightInches);
// 148 - 180 lbs.    or    67 - 81 kg.
[[nodiscard]] std::string DesirableWeightText(const DesirableWeightRange& range);

} // namespace mw
