#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/strings/utf8.h"

namespace mw::cli {

// What the tool prints in place of a byte that is not part of valid UTF-8: U+FFFD, as UTF-8.
inline constexpr std::string_view kReplacementCharacter = kUtf8Replacement;

// Text is taken a sequence at a time as the core's Utf8SequenceLength (core/strings/utf8.h)
// measures it; a byte that begins no well-formed sequence stands alone and is replaced by its
// own U+FFFD.

// The length of the run of printable ASCII (0x20 - 0x7E) text starts with, other than the bytes
// quote and backslash when they are not 0. Names are nearly all such runs, so they are measured
// sixteen bytes at a time, or eight in a text shorter than sixteen.
[[nodiscard]] inline std::size_t PlainAsciiRun(std::string_view text, char quote = 0, char backslash = 0)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    // Whether a byte of word is zero: exact as to whether there is one, not which.
    const auto hasZero = [](std::uint64_t word) {
        return ((word - kOnes) & ~word & kHighs) != 0;
    };
    const std::uint64_t quotes = kOnes * static_cast<unsigned char>(quote);
    const std::uint64_t backslashes = kOnes * static_cast<unsigned char>(backslash);
    std::size_t run = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time where there are as many: each byte that ends the run is marked,
    // and the first mark is where it ends.
    if (text.size() >= 16) {
        const auto stops = [&](std::size_t at) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at));
            // Compared as signed, the bytes from 0x80 up are below 0x20 as well.
            __m128i stop = _mm_or_si128(_mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20)),
                                        _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F)));
            if (quote != 0)
                stop = _mm_or_si128(stop, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(quote)));
            if (backslash != 0)
                stop = _mm_or_si128(stop, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(backslash)));
            return static_cast<unsigned>(_mm_movemask_epi8(stop));
        };
        for (; run + 16 <= text.size(); run += 16) {
            if (const unsigned mask = stops(run); mask != 0)
                return run + static_cast<std::size_t>(std::countr_zero(mask));
        }
        if (run == text.size())
            return run;
        // The last bytes, in the sixteen that end the text, of which those looked at already
        // are left out.
        const std::size_t last = text.size() - 16;
        const unsigned mask = stops(last) >> (run - last);
        return mask != 0 ? run + static_cast<std::size_t>(std::countr_zero(mask)) : text.size();
    }
#endif
    while (run + 8 <= text.size()) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + run, sizeof word);
        // A high byte, a byte below 0x20, DEL, or one of the two excluded bytes.
        if ((word & kHighs) != 0 || ((word - kOnes * 0x20) & ~word & kHighs) != 0 ||
            hasZero(word ^ (kOnes * 0x7F)) || (quote != 0 && hasZero(word ^ quotes)) ||
            (backslash != 0 && hasZero(word ^ backslashes)))
            break;
        run += 8;
    }
    while (run < text.size() && text[run] >= 0x20 && text[run] < 0x7F && (quote == 0 || text[run] != quote) &&
           (backslash == 0 || text[run] != backslash))
        ++run;
    return run;
}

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
