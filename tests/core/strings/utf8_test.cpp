/*
 * Walks code points through AppendUtf8 and back through Utf8SequenceLength and Utf8CodePoint, so
 * encoder and decoder must agree with each other. Two tables then fix how malformed bytes are
 * stepped over and where the control ranges end.
 */
#include "core/strings/utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace mw {
namespace {

TEST(AppendUtf8, EncodesWhatUtf8CodePointDecodes)
{
    // The values sit on the edges of each encoded length: U+007F and U+0080 part one byte from
    // two, U+07FF and U+0800 two from three, U+FFFF and U+10000 three from four. U+D7FF and U+E000
    // enclose the surrogates.
    for (const char32_t code : {U'\0', U'a', U'\x7F', U'\x80', U'\u07FF', U'\u0800', U'\uD7FF', U'\uE000',
                                U'\uFFFD', U'\uFFFF', U'\U00010000', U'\U0010FFFF'}) {
        // The leading character shows that AppendUtf8 adds to the string instead of replacing it.
        std::string bytes = "<";
        AppendUtf8(bytes, code);
        const std::string_view sequence = std::string_view(bytes).substr(1);
        ASSERT_EQ(Utf8SequenceLength(sequence), sequence.size()) << static_cast<std::uint32_t>(code);
        EXPECT_EQ(static_cast<std::uint32_t>(Utf8CodePoint(sequence)), static_cast<std::uint32_t>(code));
    }
    std::string replacement;
    AppendUtf8(replacement, kReplacementCodePoint);
    EXPECT_EQ(replacement, kUtf8Replacement);
}

TEST(Utf8CharacterLength, TakesAStrayByteAlone)
{
    using namespace std::string_view_literals;
    for (const auto& [text, length] : {std::pair{""sv, 0u}, std::pair{"ab"sv, 1u}, std::pair{"\u00E9x"sv, 2u},
                                       std::pair{"\U0001F600"sv, 4u}, std::pair{"\x80\x80"sv, 1u},
                                       std::pair{"\xE2\x82"sv, 1u},        // cut short
                                       std::pair{"\xC0\xAF"sv, 1u},        // overlong
                                       std::pair{"\xED\xA0\x80"sv, 1u}}) { // a surrogate
        EXPECT_EQ(Utf8CharacterLength(text), length) << text.size();
    }
}

TEST(IsControlCodePoint, CoversC0DeleteAndC1Only)
{
    for (const char32_t code : {U'\0', U'\t', U'\n', U'\x1F', U'\x7F', U'\x80', U'\x9F'})
        EXPECT_TRUE(IsControlCodePoint(code)) << static_cast<std::uint32_t>(code);
    // U+00A0 is the first code point after C1, which ends at U+009F.
    for (const char32_t code : {U' ', U'~', U'\xA0', U'\u2028', U'\uFFFD'})
        EXPECT_FALSE(IsControlCodePoint(code)) << static_cast<std::uint32_t>(code);
}

} // namespace
} // namespace mw
