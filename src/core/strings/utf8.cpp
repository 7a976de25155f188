/*
 * Measures, decodes and writes single UTF-8 sequences, without any state. Utf8SequenceLength does
 * all the checking: Utf8CodePoint relies on a sequence it has measured, and Utf8CharacterLength
 * turns its 0 for a stray byte into a step of 1, so that a loop over non-empty text keeps
 * advancing.
 */
#include "core/strings/utf8.h"

#include <cstdint>

namespace mw {
namespace {

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::size_t Utf8SequenceLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // The second byte's range is narrower after some leads: that is what rules out overlong forms
    // (E0, F0), surrogates (ED) and code points past U+10FFFF (F4).
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because two bytes led by them could only spell values below 0x80,
    // which take one byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads below, which index up to length - 1.
    if (text.size() < length)
        return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high)
        return 0;
    // Only the second byte has a lead-dependent range; the third and fourth may be any
    // continuation byte.
    for (std::size_t i = 2; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[i])))
            return 0;
    }
    return length;
}

char32_t Utf8CodePoint(std::string_view sequence)
{
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1)
        return lead;
    // The lead keeps 5, 4 or 3 bits for sequences of 2, 3 or 4 bytes; each continuation 6.
    char32_t c = lead & (0x7Fu >> sequence.size());
    // E2 82 AC: the lead leaves 2, the second byte makes it 0x82 and the third 0x20AC, the euro
    // sign.
    for (std::size_t i = 1; i < sequence.size(); ++i)
        c = (c << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3Fu);
    return c;
}

std::size_t Utf8CharacterLength(std::string_view text)
{
    if (text.empty())
        return 0;
    const std::size_t length = Utf8SequenceLength(text);
    return length == 0 ? 1 : length;
}

void AppendUtf8(std::string& out, char32_t codePoint)
{
    // The limits are the largest values that 7, 11 and 16 payload bits hold, plus one, so the
    // shortest form is chosen. U+00E9 gives C3 (0xC0 | 3) and A9 (0x80 | 0x29). The range is not
    // checked here: a surrogate would come out as three bytes that Utf8SequenceLength rejects.
    const auto c = static_cast<std::uint32_t>(codePoint);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsControlCodePoint(char32_t codePoint)
{
    return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
}

} // namespace mw
