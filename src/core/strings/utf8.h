#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mw {

// The length (1 to 4) of the well-formed UTF-8 sequence that text starts with, or 0 when text is
// empty or starts with a byte that begins none: a continuation byte, C0, C1 or F5..FF, a sequence cut
// short, an overlong form, an encoded surrogate (U+D800..U+DFFF) or a code point above U+10FFFF.
// Such a byte stands alone.
[[nodiscard]] std::size_t Utf8SequenceLength(std::string_view text);

// The code point of a well-formed sequence, one that Utf8SequenceLength measured.
[[nodiscard]] char32_t Utf8CodePoint(std::string_view sequence);

// The bytes of the character text starts with: a well-formed sequence, or a stray byte alone;
// 0 only for empty text. Cutting text after it never splits a character.
[[nodiscard]] std::size_t Utf8CharacterLength(std::string_view text);

// Appends the UTF-8 form of a code point below U+110000 that is not a surrogate.
void AppendUtf8(std::string& out, char32_t codePoint);

// U+FFFD, what stands in for a byte or unit that is no part of a character.
inline constexpr char32_t kReplacementCodePoint = 0xFFFD;
inline constexpr std::string_view kUtf8Replacement = "\xEF\xBF\xBD";

// The control characters: C0 (below U+0020), DEL and C1 (U+0080..U+009F).
[[nodiscard]] bool IsControlCodePoint(char32_t codePoint);

} // namespace mw
