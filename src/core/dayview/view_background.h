#pragma once

#include <cstdint>

#include "core/format/colour.h"
#include "core/result.h"
#include "core/settings/settings_file.h"

namespace mw {

// The day view's background: a colour value 0x00BBGGRR kept in two settings, "Color" / "View HW"
// (high word, default 0) and "Color" / "View LW" (low word, default 65535), so it is yellow until
// the user chooses another.
using ColorRef = std::uint32_t;

[[nodiscard]] constexpr ColorRef MakeColorRef(CRgb rgb)
{
    return ColorRef{rgb.red} | ColorRef{rgb.green} << 8 | ColorRef{rgb.blue} << 16;
}
[[nodiscard]] constexpr CRgb ColorRefRgb(ColorRef c)
{
    return {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(c >> 8),
            static_cast<std::uint8_t>(c >> 16)};
}

struct ColorRefWords final
{
    std::uint16_t high = 0;
    std::uint16_t low = 0;

    friend constexpr bool operator==(const ColorRefWords&, const ColorRefWords&) = default;
};
[[nodiscard]] ColorRefWords SplitColorRef(ColorRef c);
[[nodiscard]] ColorRef JoinColorRef(ColorRefWords words);

// Read at every erase of the background. Each word is the leading decimal number of its value
// (an optional "-", then digits) taken modulo 65536, so a low word written as 65280 and one
// written as -256 both read 0xFF00; a value that starts with anything else reads 0.
[[nodiscard]] ColorRef ReadViewBackground(const CSettingsFile& settings);
// Stores a chosen colour: the high word, then the low word, each as unsigned decimal text. The
// first write the file refuses ends it and is returned.
[[nodiscard]] Status StoreViewBackground(const CSettingsFile& settings, ColorRef colour);

} // namespace mw
