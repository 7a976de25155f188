#pragma once

#include <cstdint>

namespace mw {

// A rectangle in a window's client area, in 16-bit signed pixel coordinates. Right and bottom
// lie just outside it, so a rectangle from 0 to 10 is 10 pixels wide.
struct CRect final
{
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t right = 0;
    std::int16_t bottom = 0;

    [[nodiscard]] constexpr int Width() const { return right - left; }
    [[nodiscard]] constexpr int Height() const { return bottom - top; }

    friend constexpr bool operator==(const CRect&, const CRect&) = default;
};

// The smallest rectangle holding both.
[[nodiscard]] constexpr CRect Union(const CRect& a, const CRect& b)
{
    return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
            a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
}

} // namespace mw
