#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/strings/utf8.h"

namespace mw::cli {

// What the tool prints in place of a byte that is not part of valid UTF-8: U+FFFD, as UTF-8.
inline constexpr std::string_view kReplacementCharacter = kUtf8Replacement;

// Text is taken a sequence at a time as the core's Utf8SequenceLength (core/strings/utf8.h)
// measures it; a byte that begins no well-formed sequence stands alone and is replaced by its
// own U+FFFD.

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
