/*
 * Turns amounts and measures into short display text, converts pounds and inches to metric, and
 * classes screens by their properties. No function keeps state, so calls can come in any order.
 * FormatWhole and FormatTenths mark negatives with the same text, whereas FormatFourDigits shows
 * them as 0.
 */
#include "core/format/number_format.h"

#include <cmath>
#include <cstdio>

namespace mw {

std::string FormatUnsigned(std::uint16_t n)
{
    return std::to_string(n);
}

std::string FormatWhole(std::int32_t n)
{
    return n < 0 ? std::string(kNotAvailableText) : std::to_string(n);
}

std::string FormatTenths(double x)
{
    // Tested before rounding, because 0.04 also rounds to 0 tenths but must show as .0.
    if (x == 0.0)
        return "0.0";
    // Tenths rounded half away from zero; the product is carried in extended precision.
    const long double tenths = std::round(static_cast<long double>(x) * 10.0L);
    if (tenths < 0.0L)
        return std::string(kNotAvailableText);
    if (tenths == 0.0L)
        return ".0";
    const auto t = static_cast<long long>(tenths);
    if (t < 100)
        return std::to_string(t / 10) + '.' + std::to_string(t % 10);
    // From 10 on only the whole part shows, and it is truncated, not rounded: 9.96 shows 9.
    return FormatWhole(static_cast<std::int32_t>(std::trunc(x)));
}

std::string FormatFourDigits(float x, int decimals, int limit)
{
    double v = x;
    // Values from 0.05 up to 0.1 are lifted to 0.1, so 0.07 gives 0.1.
    if (v < 0.05)
        v = 0.0;
    else if (v < 0.1)
        v = 0.1;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", v);
    std::string text = buf;
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
        return text;
    }
    if (decimals == 0)
        return text;
    const auto point = text.find('.');
    if (point == std::string::npos)
        return text;
    // The index counts the characters before the point: 123.4 with limit 3 gives 123; 12.39 with
    // limit 3 and decimals 1 gives 12.3.
    const auto i = static_cast<int>(point);
    if (limit != 0 && i >= limit)
        return text.substr(0, point);
    if (text.size() > point + 1 + static_cast<std::size_t>(decimals))
        text.resize(point + 1 + static_cast<std::size_t>(decimals));
    return text;
}

std::string FormatFeetInches(std::uint16_t inches)
{
    const int feet = inches / 12;
    const int rest = inches - 12 * feet;
    return std::to_string(feet) + '\'' + std::to_string(rest) + '"';
}

float PoundsToKilograms(std::uint16_t pounds)
{
    return static_cast<float>(static_cast<long double>(pounds) * 453.592 * 0.001);
}

float InchesToMetres(std::uint16_t inches)
{
    // 0.01f keeps its float rounding when widened, so a double 0.01 could change the result's last
    // bit.
    return static_cast<float>(static_cast<long double>(inches) * 2.54 * 0.01f);
}

bool IsMonochromeDisplay(int colourPlanes, int bitsPerPixel)
{
    return colourPlanes == 1 && bitsPerPixel == 1;
}

bool IsLowResolution(int screenHeightPixels)
{
    return screenHeightPixels < 480;
}

// Heights from 480 to 600 are neither low nor high.
bool IsHighResolution(int screenHeightPixels)
{
    return screenHeightPixels > 600;
}

} // namespace mw
