#pragma once

#include <cstdint>
#include <string>

namespace mw {

// Reference bars of the index graph: the average and the obesity mark.
struct BmiReference final
{
    float average;
    float obese;
};

// Sex as the index dialog stores it: 0 female, anything else male.
[[nodiscard]] BmiReference BmiReferenceFor(std::uint16_t sex);
[[nodiscard]] float BodyMassIndex(std::uint16_t weightPounds, std::uint16_t heightInches);
// Four significant digits: 36.32, 20.6, 122.1.
[[nodiscard]] std::string BodyMassIndexText(float index);

} // namespace mw
