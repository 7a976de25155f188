#pragma once

#include <cstdint>
#include <string>

#include "core/calculators/sex.h"
#include "core/result.h"
#include "core/settings/settings_keys.h"

namespace mw {

class CSettingsFile;

inline constexpr std::uint16_t kMinHeightInches = settings::kDesirableHeight.lowest;
inline constexpr std::uint16_t kMaxHeightInches = settings::kDesirableHeight.highest;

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

// What the desirable-weight dialog asks for and stores.
struct DesirableWeightInputs final
{
    std::uint16_t heightInches;
    Sex sex;
    WeightAgeGroup ageGroup;
};

// "Recommended Weight" as the dialog opens on it: "Height" (default 68) held to 57 - 80 with the
// stored value taken as unsigned, so a negative one opens at 80; "Age" non-zero is 19 - 34,
// default over 34; "Sex" 1 is female, anything else male.
[[nodiscard]] DesirableWeightInputs ReadDesirableWeightInputs(const CSettingsFile& settings);
// Stores "Height", "Age" and "Sex" in that order; the first refused write ends it and is returned.
[[nodiscard]] Status WriteDesirableWeightInputs(const CSettingsFile& settings,
                                                const DesirableWeightInputs& inputs);

// The dialog's arrows move the height by an inch inside 57 - 80.
[[nodiscard]] std::uint16_t DesirableHeightStepUp(std::uint16_t heightInches);
[[nodiscard]] std::uint16_t DesirableHeightStepDown(std::uint16_t heightInches);

} // namespace mw
