#include "core/calculators/body_mass_index.h"

#include "core/format/number_format.h"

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
    return static_cast<float>(kilograms / (m * m));
}

std::string BodyMassIndexText(float index)
{
    return FormatFourDigits(index, 0, 0);
}

} // namespace mw
