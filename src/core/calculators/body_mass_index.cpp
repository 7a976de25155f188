#include "core/calculators/body_mass_index.h"

#include "core/format/number_format.h"

namespace mw {

BmiReference BmiReferenceFor(std::uint16_t sex)
{
    return sex == 0 ? BmiReference{22.1f, 25.2f} : BmiReference{22.7f, 26.1f};
}

float BodyMassIndex(std::uint16_t weightPounds, std::uint16_t heightInches)
{
    const float kilograms = PoundsToKilograms(weightPounds);
    const float metres = InchesToMetres(heightInches);
    const long double m = metres;
    return static_cast<float>(kilograms / (m * m));
}

std::string BodyMassIndexText(float index)
{
    return FormatFourDigits(index, 0, 0);
}

} // namespace mw
