#pragma once

#include <cstdint>
#include <string>

#include "core/calculators/sex.h"

namespace mw {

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

} // namespace mw
