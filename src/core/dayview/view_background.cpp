#include "core/dayview/view_background.h"

#include <string>
#include <string_view>

#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"

namespace mw {
namespace {

// The words are 16-bit values that the settings hold as decimal text. Reading the text and
// cutting the number to 16 bits accepts the unsigned form this program writes as well as the
// signed one of an integer write.
[[nodiscard]] std::uint16_t ReadWord(const CSettingsFile& settings, const settings::TextSetting& setting)
{
    const std::string text = ReadSetting(settings, setting);
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    std::uint32_t word = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        word = (word * 10 + static_cast<std::uint32_t>(text[i] - '0')) & 0xFFFFu;
    return static_cast<std::uint16_t>(negative ? 0x10000u - word : word);
}

} // namespace

ColorRefWords SplitColorRef(ColorRef c)
{
    return {static_cast<std::uint16_t>(c >> 16), static_cast<std::uint16_t>(c)};
}

ColorRef JoinColorRef(ColorRefWords words)
{
    return ColorRef{words.high} << 16 | words.low;
}

ColorRef ReadViewBackground(const CSettingsFile& settings)
{
    return JoinColorRef({ReadWord(settings, settings::kViewBackgroundHigh),
                         ReadWord(settings, settings::kViewBackgroundLow)});
}

Status StoreViewBackground(const CSettingsFile& settings, ColorRef colour)
{
    const ColorRefWords words = SplitColorRef(colour);
    if (auto stored = WriteSetting(settings, settings::kViewBackgroundHigh, std::to_string(words.high));
        !stored)
        return stored;
    return WriteSetting(settings, settings::kViewBackgroundLow, std::to_string(words.low));
}

} // namespace mw
