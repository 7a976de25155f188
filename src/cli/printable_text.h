#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mw::cli {

// What the tool prints in place of a byte that is not part of valid UTF-8: U+FFFD, as UTF-8.
inline constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The length (1 to 4) of the well-formed UTF-8 sequence that text starts with, or 0 when text is
// empty or starts with a byte that begins none: a continuation byte, C0, C1 or F5..FF, a sequence cut
// short, an overlong form, an encoded surrogate (U+D800..U+DFFF) or a code point above U+10FFFF.
// Such a byte stands alone: each one is replaced by its own U+FFFD.
[[nodiscard]] std::size_t Utf8SequenceLength(std::string_view text);

// Whether a well-formed sequence is a control character: C0, DEL or C1 (U+0080..U+009F).
[[nodiscard]] bool IsControlSequence(std::string_view sequence);

enum class LineBreaks
{
    Replace, // a value inside a line: a name, a path
    Keep,    // a message of several lines
    Join,    // a message of several lines shown on one: each line feed becomes a space
};

// Text from outside (food names, file names, messages holding them) made safe to print on a
// terminal: every control character becomes "?", so none can steer the terminal or break the line
// layout, and every byte that is not valid UTF-8 becomes U+FFFD. With LineBreaks::Keep a line
// feed stays one; with LineBreaks::Join it becomes a space.
[[nodiscard]] std::string PrintableText(std::string_view text, LineBreaks lineBreaks = LineBreaks::Replace);
// The same, appended to out.
void AppendPrintableText(std::string& out, std::string_view text,
                         LineBreaks lineBreaks = LineBreaks::Replace);

} // namespace mw::cli
