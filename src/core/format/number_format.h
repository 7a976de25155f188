#pragma once

#include <cstdint>
#include <string>

namespace mw {

// The shown form of every negative whole number.
inline constexpr const char* kNotAvailableText = "NA ";

// Decimal digits, no sign, no padding.
[[nodiscard]] std::string FormatUnsigned(std::uint16_t n);
// "NA " for a negative number, else its decimal digits.
[[nodiscard]] std::string FormatWhole(std::int32_t n);
// One decimal below 10 (".0" for a tiny non-zero value), the truncated whole part from 10 on.
// Negative values show "NA " like negative whole numbers.
[[nodiscard]] std::string FormatTenths(double x);
// Four significant digits, then cut (not rounded) to `decimals` places, or to none when the
// point sits at or beyond `limit` (limit 0: no limit). decimals 0 keeps the 4-digit text.
[[nodiscard]] std::string FormatFourDigits(float x, int decimals, int limit);
// Whole feet, an apostrophe, the remaining inches and a double-quote mark: 70 gives 5'10".
[[nodiscard]] std::string FormatFeetInches(std::uint16_t inches);

[[nodiscard]] float PoundsToKilograms(std::uint16_t pounds);
[[nodiscard]] float InchesToMetres(std::uint16_t inches);

// Display classes, from the screen's properties so they can be decided without a screen.
[[nodiscard]] bool IsMonochromeDisplay(int colourPlanes, int bitsPerPixel);
[[nodiscard]] bool IsLowResolution(int screenHeightPixels);
[[nodiscard]] bool IsHighResolution(int screenHeightPixels);

} // namespace mw
