/*
 * Derives a desirable weight range from height, sex and age class, formats it, and loads, steps
 * and stores the dialog's inputs. The range starts from a base weight linear in height, which is
 * then scaled by sex and age. Each intermediate figure is truncated to a whole number before the
 * next step uses it, so merging or reordering the steps can change results by a unit.
 */
#include "core/calculators/desirable_weight.h"

#include <algorithm>

#include "core/format/number_format.h"
#include "core/settings/settings_store.h"

namespace mw {
namespace {

// Truncating conversion of an extended-precision product, as every calculator figure is made.
std::uint16_t Trunc16(long double x)
{
    // Drops the fraction instead of rounding. The argument must not be negative, since the 16-bit
    // conversion would wrap it to a large number.
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(x));
}

} // namespace

DesirableWeightRange ComputeDesirableWeight(std::uint16_t heightInches, Sex sex, WeightAgeGroup ageGroup)
{
    const bool young = ageGroup == WeightAgeGroup::From19To34;
    const double slope = young ? 3.722 : 4.111;
    const int offset = young ? 86 : 96;
    // Inches above the minimum of 57. A shorter height would make this negative, so callers must
    // stay in range.
    const int over = heightInches - kMinHeightInches;
    // The product is truncated before the offset is added: 68 inches over age 34 is 4.111 x 11 =
    // 45, plus 96 = 141. For a man that leads to 148 - 180 lbs.
    const std::uint16_t base = Trunc16(static_cast<long double>(slope) * over) + offset;

    DesirableWeightRange r{};
    r.lowerPounds = sex == Sex::Female ? base : Trunc16(static_cast<long double>(base) * 1.05);
    std::uint16_t upper = Trunc16(static_cast<long double>(base) * (young ? 1.31 : 1.28));
    // The reduction applies to the already truncated upper figure: a woman of 68 inches aged 19 -
    // 34 has base 126, then 165, then 156.
    if (sex == Sex::Female)
        upper = Trunc16(static_cast<long double>(upper) * 0.95);
    r.upperPounds = upper;
    // Kilograms come from the truncated pounds, so 148 lbs gives 67.
    r.lowerKilograms = Trunc16(static_cast<long double>(r.lowerPounds) * 0.453592);
    r.upperKilograms = Trunc16(static_cast<long double>(r.upperPounds) * 0.453592);
    return r;
}

std::string DesirableHeightText(std::uint16_t heightInches)
{
    const std::uint16_t cm = Trunc16(static_cast<long double>(heightInches) * 2.54);
    return FormatFeetInches(heightInches) + "   or   " + FormatUnsigned(cm) + " cm.";
}

std::string DesirableWeightText(const DesirableWeightRange& range)
{
    return FormatUnsigned(range.lowerPounds) + " - " + FormatUnsigned(range.upperPounds) + " lbs.    or    " +
           FormatUnsigned(range.lowerKilograms) + " - " + FormatUnsigned(range.upperKilograms) + " kg.";
}

DesirableWeightInputs ReadDesirableWeightInputs(const CSettingsFile& settings)
{
    DesirableWeightInputs in{};
    in.heightInches = ReadClamped(settings, settings::kDesirableHeight);
    in.sex = SexFromFemaleFlagSetting(ReadSetting(settings, settings::kDesirableSex));
    // Any non-zero number selects the younger class, but writing back stores the enum value, so a
    // stored 5 becomes 1.
    in.ageGroup = ReadSetting(settings, settings::kDesirableAge) != 0 ? WeightAgeGroup::From19To34
                                                                      : WeightAgeGroup::Over34;
    return in;
}

Status WriteDesirableWeightInputs(const CSettingsFile& settings, const DesirableWeightInputs& inputs)
{
    // A later refusal does not undo the writes before it.
    if (Status s = WriteSetting(settings, settings::kDesirableHeight,
                                static_cast<std::int16_t>(inputs.heightInches));
        !s)
        return s;
    if (Status s =
            WriteSetting(settings, settings::kDesirableAge, static_cast<std::int16_t>(inputs.ageGroup));
        !s)
        return s;
    return WriteSetting(settings, settings::kDesirableSex, FemaleFlagSettingFromSex(inputs.sex));
}

std::uint16_t DesirableHeightStepUp(std::uint16_t heightInches)
{
    return heightInches < kMaxHeightInches ? static_cast<std::uint16_t>(heightInches + 1) : kMaxHeightInches;
}

std::uint16_t DesirableHeightStepDown(std::uint16_t heightInches)
{
    return heightInches > kMinHeightInches ? static_cast<std::uint16_t>(heightInches - 1) : kMinHeightInches;
}

} // namespace mw
