/*
 * Checks how JsonEscape turns arbitrary bytes into a quoted JSON string and how JsonWriter turns a
 * displayed text into a JSON number or null. The escape cases give single inputs with their exact
 * output, and a second test moves special bytes through texts of several lengths to reach the
 * places where a plain run can end. The last test writes its inputs into one array and compares
 * the whole text.
 */
#include "cli/json_writer.h"

#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace mw::cli {
namespace {

// The replacement character U+FFFD in UTF-8, expected wherever a byte belongs to no valid
// sequence.
constexpr const char* kFffd = "\xEF\xBF\xBD";

struct EscapeCase
{
    // Becomes the last part of the test's name, so it must be unique and hold just letters, digits
    // and underscores.
    const char* name;
    std::string text;
    std::string json; // without the enclosing quotes
};

void PrintTo(const EscapeCase& c, std::ostream* os)
{
    *os << c.name;
}

class JsonString : public ::testing::TestWithParam<EscapeCase>
{
};

TEST_P(JsonString, IsValidUtf8WithControlsEscaped)
{
    // The quotes are part of what JsonEscape returns, so they are added to the expected text here
    // and not in the cases.
    EXPECT_EQ(JsonEscape(GetParam().text), '"' + GetParam().json + '"');
}

// A broken sequence gives one replacement character for each of its bytes: E2 82 at the end of a
// text gives two, and F0 9F 8D before a quote gives three, after which the quote is still escaped.
// In ControlCharacters the length 10 is the number of bytes in the literal, and the zero byte is
// appended as a string of its own because a plain literal would end there.
INSTANTIATE_TEST_SUITE_P(
    Bytes, JsonString,
    ::testing::Values(
        EscapeCase{"MultibyteUpToFourBytesPassesThrough", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8D\x8E",
                   "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8D\x8E"},
        EscapeCase{"HighestCodePointsBesideTheGapsPassThrough", "\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF",
                   "\xED\x9F\xBF\xEE\x80\x80\xF4\x8F\xBF\xBF"},
        EscapeCase{"LatinOneByte", "caf\xE9", std::string("caf") + kFffd},
        EscapeCase{"LoneContinuationByte", "a\x80z", std::string("a") + kFffd + "z"},
        EscapeCase{"SequenceCutShortAtTheEnd", "x\xE2\x82", std::string("x") + kFffd + kFffd},
        EscapeCase{"SequenceCutShortKeepsTheNextCharacter", "\xF0\x9F\x8D\"",
                   std::string(kFffd) + kFffd + kFffd + "\\\""},
        EscapeCase{"OverlongTwoByteSlash", "\xC0\xAF", std::string(kFffd) + kFffd},
        EscapeCase{"OverlongThreeByte", "\xE0\x80\xAF", std::string(kFffd) + kFffd + kFffd},
        EscapeCase{"OverlongFourByte", "\xF0\x8F\xBF\xBF", std::string(kFffd) + kFffd + kFffd + kFffd},
        EscapeCase{"FirstEncodedSurrogate", "\xED\xA0\x80", std::string(kFffd) + kFffd + kFffd},
        EscapeCase{"LastEncodedSurrogate", "\xED\xBF\xBF", std::string(kFffd) + kFffd + kFffd},
        EscapeCase{"AboveTheLastCodePoint", "\xF4\x90\x80\x80", std::string(kFffd) + kFffd + kFffd + kFffd},
        EscapeCase{"LeadBeyondF4", "\xF5\x80\x80\x80", std::string(kFffd) + kFffd + kFffd + kFffd},
        EscapeCase{"ByteFF", "\xFF", kFffd},
        EscapeCase{"ControlCharacters", std::string("\x1B[31m\x07\t\n\r\x01", 10) + std::string(1, '\0'),
                   "\\u001b[31m\\u0007\\t\\n\\r\\u0001\\u0000"},
        EscapeCase{"DeleteAndC1AreEscapedButNotNoBreakSpace", "\x7F\xC2\x80\xC2\x9B\xC2\xA0",
                   "\\u007f\\u0080\\u009b\xC2\xA0"},
        EscapeCase{"QuoteAndBackslash", "a\"b\\c", "a\\\"b\\\\c"}),
    [](const auto& param) { return std::string(param.param.name); });

// Plain runs are measured several bytes at a time: each byte that ends one is found wherever it
// stands against those eight.
TEST(JsonString, FindsTheEndOfAPlainRunAtEveryPlace)
{
    // The zero byte needs the count form, since a string made from a literal would stop before it.
    // The space is the lowest byte that passes unchanged, next to 0x1F, which is escaped.
    const std::pair<std::string, std::string> ends[] = {
        {std::string(1, '\0'), "\\u0000"}, {"\x1F", "\\u001f"}, {"\x7F", "\\u007f"}, {"\x80", kFffd},
        {"\xC3\xA9", "\xC3\xA9"},          {"\"", "\\\""},      {"\\", "\\\\"},      {" ", " "}};
    for (const auto& [byte, json] : ends) {
        // Texts shorter and longer than the sixteen bytes measured at once, the byte anywhere.
        for (const std::size_t length : {std::size_t{6}, std::size_t{20}, std::size_t{40}}) {
            // The last round, where at equals length, puts the byte at the very end with nothing
            // after it. A length of 6 thus gives seven places.
            for (std::size_t at = 0; at <= length; ++at) {
                // Different letters before and after the byte show on which side a character was
                // lost or written twice.
                const std::string before(at, 'a');
                const std::string after(length - at, 'z');
                EXPECT_EQ(JsonEscape(before + byte + after), '"' + before + json + after + '"') << at;
            }
        }
    }
}

TEST(JsonWriter, ShownNumbersKeepTheirDigitsAndAreNullWithoutOne)
{
    JsonWriter json;
    json.BeginArray();
    // The digits are kept as shown, so 2.50 keeps its zero, but JSON allows neither a bare point
    // in front nor leading zeros: .0 becomes 0.0 and 007 becomes 7. Words may follow after a
    // blank, as in "5.8 times.", whereas "1x" and "1.5.2" run on without one and give null.
    for (const char* shown : {"36.32", "5.8 times.", "2.50 servings", "171", ".0", "0.0", "007", "NA ",
                              "? times.", "", ".", "1x", "1.5.2"})
        json.ShownNumber(shown);
    json.EndArray();
    EXPECT_EQ(json.Text(), "[36.32,5.8,2.50,171,0.0,0.0,7,null,null,null,null,null,null]");
}

} // namespace
} // namespace mw::cli
