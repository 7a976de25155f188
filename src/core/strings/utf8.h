#pragma once

#include <cstddef>
#include <string_view>

namespace mw {

// The length (1 to 4) of the well-formed UTF-8 sequence that text starts with, or 0 when text is
// empty or starts with a byte that begins none: a continuation byte, C0, C1 or F5..FF, a sequence cut
// short, an overlong form, an encoded surrogate (U+D800..U+DFFF) or a code point above U+10FFFF.
// Such a byte stands alone.
[[nodiscard]] std::size_t Utf8SequenceLength(std::string_view text);

// The code point of a well-formed sequence, one that Utf8SequenceLength measured.
[[nodiscard]] char32_t Utf8CodePoint(std::string_view sequence);

} // namespace mw
