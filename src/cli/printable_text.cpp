/*
 * Rewrites text for a terminal by consuming the view from its front, one plain ASCII run or one
 * UTF-8 sequence per pass, until nothing is left.
 */
#include "cli/printable_text.h"

namespace mw::cli {

std::string PrintableText(std::string_view text, LineBreaks lineBreaks)
{
    std::string out;
    out.reserve(text.size());
    AppendPrintableText(out, text, lineBreaks);
    return out;
}

void AppendPrintableText(std::string& out, std::string_view text, LineBreaks lineBreaks)
{
    while (!text.empty()) {
        // Printable ASCII, nearly all a food name holds, is taken a run at a time.
        const std::size_t plain = PlainAsciiRun(text);
        if (plain > 0) {
            out += text.substr(0, plain);
            text.remove_prefix(plain);
            continue;
        }
        const std::size_t length = Utf8SequenceLength(text);
        // Only one byte is dropped, so reading resumes at the very next one: the bytes C3 41 give
        // U+FFFD and then "A".
        if (length == 0) {
            out += kReplacementCharacter;
            text.remove_prefix(1);
            continue;
        }
        const std::string_view sequence = text.substr(0, length);
        // Tested before the control check, which would turn a line feed into "?".
        if (sequence == "\n" && lineBreaks != LineBreaks::Replace)
            out += lineBreaks == LineBreaks::Keep ? '\n' : ' ';
        else if (IsControlCodePoint(Utf8CodePoint(sequence)))
            out += '?';
        else
            out += sequence;
        text.remove_prefix(length);
    }
}

} // namespace mw::cli
