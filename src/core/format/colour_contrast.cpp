/*
 * Measures the contrast of two colours from their relative luminances, and shifts a colour towards
 * black or white until it stands out enough from its background.
 */
#include "core/format/colour_contrast.h"

#include <algorithm>
#include <cmath>

namespace mw {
namespace {

// Undoes the sRGB curve: channel 10 (0.039) takes the straight part, 11 (0.043) the power.
double Linear(std::uint8_t channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Adding 127 rounds to nearest; step 0 gives from, step 255 gives to.
std::uint8_t Mix(std::uint8_t from, std::uint8_t to, int step)
{
    return static_cast<std::uint8_t>((from * (255 - step) + to * step + 127) / 255);
}

} // namespace

double RelativeLuminance(CRgb colour)
{
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

double ContrastRatio(CRgb first, CRgb second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

CRgb ShadeForContrast(CRgb colour, CRgb background, double minimum)
{
    constexpr CRgb kBlack{0, 0, 0};
    constexpr CRgb kWhite{255, 255, 255};
    // The end with more contrast is chosen, black on a tie.
    const CRgb target =
        ContrastRatio(kBlack, background) >= ContrastRatio(kWhite, background) ? kBlack : kWhite;
    for (int step = 0; step <= 255; ++step) {
        const CRgb mixed{Mix(colour.red, target.red, step), Mix(colour.green, target.green, step),
                         Mix(colour.blue, target.blue, step)};
        if (ContrastRatio(mixed, background) >= minimum)
            return mixed;
    }
    return target;
}

} // namespace mw
