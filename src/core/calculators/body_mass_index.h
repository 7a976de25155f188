#pragma once

#include <cstdint>
#include <string>

#include "core/calculators/sex.h"
#include "core/result.h"
#include "core/settings/settings_keys.h"

namespace mw {

class CSettingsFile;

// Reference bars of the index graph: the average and the obesity mark.
struct BmiReference final
{
    float average;
    float obese;
};

struct BodySize final
{
    std::uint16_t weightPounds;
    std::uint16_t heightInches;
};

[[nodiscard]] BmiReference BmiReferenceFor(Sex sex);
[[nodiscard]] float BodyMassIndex(const BodySize& body);
// Four significant digits: 36.32, 20.6, 122.1.
[[nodiscard]] std::string BodyMassIndexText(float index);

inline constexpr std::uint16_t kBmiMinWeightPounds = settings::kBmiWeight.lowest;
inline constexpr std::uint16_t kBmiMaxWeightPounds = settings::kBmiWeight.highest;
inline constexpr std::uint16_t kBmiWeightStepPounds = 5;
inline constexpr std::uint16_t kBmiMinHeightInches = settings::kBmiHeight.lowest;
inline constexpr std::uint16_t kBmiMaxHeightInches = settings::kBmiHeight.highest;

// What the body mass index dialog starts from.
struct BmiInputs final
{
    BodySize body;
    Sex sex;
};

// "BMI" as the dialog opens on it: "Weight" (default 225) held to 50 - 400 and "Height" (default
// 66) to 48 - 85, each stored value taken as unsigned, so a negative one opens at the top;
// "Sex" 0 is female, anything else male, default male.
[[nodiscard]] BmiInputs ReadBmiInputs(const CSettingsFile& settings);
// Stores "Weight" then "Height"; the sex is never stored by the dialog. The first refused write
// ends it and is returned.
[[nodiscard]] Status WriteBmiBodySize(const CSettingsFile& settings, const BodySize& body);

// The weight moves by 5 lbs and the height by an inch, never leaving their ranges.
[[nodiscard]] std::uint16_t BmiWeightStepUp(std::uint16_t pounds);
[[nodiscard]] std::uint16_t BmiWeightStepDown(std::uint16_t pounds);
[[nodiscard]] std::uint16_t BmiHeightStepUp(std::uint16_t inches);
[[nodiscard]] std::uint16_t BmiHeightStepDown(std::uint16_t inches);

} // namespace mw
