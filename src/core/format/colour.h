#pragma once

#include <cstdint>

namespace mw {

// A colour as its red, green and blue intensities, 0 to 255 each; what the panels, the pyramid
// and the day view's background are painted in.
struct CRgb final
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend constexpr bool operator==(const CRgb&, const CRgb&) = default;
};

} // namespace mw
