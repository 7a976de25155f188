/*
 * Turns weight and height into a body mass index and holds the dialog's inputs within the ranges
 * set by the settings keys. Stored numbers come in through ReadBmiInputs, the step functions move
 * them, and WriteBmiBodySize puts weight and height back. All functions are stateless and pass
 * plain values.
 */
#include "core/calculators/body_mass_index.h"

#include <algorithm>

#include "core/format/number_format.h"
#include "core/settings/settings_store.h"

namespace mw {

BmiReference BmiReferenceFor(Sex sex)
{
    return sex == Sex::Female ? BmiReference{22.1f, 25.2f} : BmiReference{22.7f, 26.1f};
}

float BodyMassIndex(const BodySize& body)
{
    const float kilograms = PoundsToKilograms(body.weightPounds);
    const float metres = InchesToMetres(body.heightInches);
    const long double m = metres;
    // The height must not be zero because its square is the divisor. The long double operand keeps
    // the product and quotient at that precision until one final rounding to float.
    return static_cast<float>(kilograms / (m * m));
}

std::string BodyMassIndexText(float index)
{
    return FormatFourDigits(index, 0, 0);
}

BmiInputs ReadBmiInputs(const CSettingsFile& settings)
{
    BmiInputs in{};
    in.body.weightPounds = ReadClamped(settings, settings::kBmiWeight);
    in.body.heightInches = ReadClamped(settings, settings::kBmiHeight);
    in.sex = SexFromBmiSetting(ReadSetting(settings, settings::kBmiSex));
    return in;
}

Status WriteBmiBodySize(const CSettingsFile& settings, const BodySize& body)
{
    // A refused height write leaves the weight already stored; nothing is rolled back.
    if (Status s = WriteSetting(settings, settings::kBmiWeight, static_cast<std::int16_t>(body.weightPounds));
        !s)
        return s;
    return WriteSetting(settings, settings::kBmiHeight, static_cast<std::int16_t>(body.heightInches));
}

// A hand-edited weight off the 5 lbs grid (398) steps to the end of the range, not past it.
std::uint16_t BmiWeightStepUp(std::uint16_t pounds)
{
    return pounds < kBmiMaxWeightPounds
               ? std::min<std::uint16_t>(pounds + kBmiWeightStepPounds, kBmiMaxWeightPounds)
               : kBmiMaxWeightPounds;
}

std::uint16_t BmiWeightStepDown(std::uint16_t pounds)
{
    // Subtracting only above the minimum of 50 prevents wrapping: 52 gives 47, which is raised to
    // 50.
    return pounds > kBmiMinWeightPounds
               ? std::max<std::uint16_t>(pounds - kBmiWeightStepPounds, kBmiMinWeightPounds)
               : kBmiMinWeightPounds;
}

std::uint16_t BmiHeightStepUp(std::uint16_t inches)
{
    return inches < kBmiMaxHeightInches ? static_cast<std::uint16_t>(inches + 1) : kBmiMaxHeightInches;
}

std::uint16_t BmiHeightStepDown(std::uint16_t inches)
{
    return inches > kBmiMinHeightInches ? static_cast<std::uint16_t>(inches - 1) : kBmiMinHeightInches;
}

} // namespace mw
