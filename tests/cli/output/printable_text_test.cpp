/*
 * Checks what PrintableText hands back for control characters, line breaks and invalid UTF-8 under
 * the modes Replace, Keep and Join. A table of cases feeds the parameterised test, and a second
 * test moves one special character through a run of plain ones.
 */
#include "cli/printable_text.h"

#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace mw::cli {
namespace {

struct PrintableCase
{
    const char* name;
    std::string text;
    LineBreaks lineBreaks;
    std::string printed;
};

void PrintTo(const PrintableCase& c, std::ostream* os)
{
    *os << c.name;
}

class Printable : public ::testing::TestWithParam<PrintableCase>
{
};

TEST_P(Printable, ShowsControlsAsQuestionMarksAndBadBytesAsReplacement)
{
    EXPECT_EQ(PrintableText(GetParam().text, GetParam().lineBreaks), GetParam().printed);
}

// A control character gives one question mark, however many bytes it takes: \x7F, \xC2\x85 and
// \xC2\x9F come out as three. A line feed becomes a question mark, stays, or becomes a blank with
// Replace, Keep and Join, but a carriage return is a question mark in all three.
INSTANTIATE_TEST_SUITE_P(
    Texts, Printable,
    ::testing::Values(PrintableCase{"TerminalSequences", "Evil\x1B[31mRED\x1B]0;pwned\x07!",
                                    LineBreaks::Replace, "Evil?[31mRED?]0;pwned?!"},
                      PrintableCase{"TabAndLineBreaksInAName", "a\tb\nc\rd", LineBreaks::Replace, "a?b?c?d"},
                      PrintableCase{"MessageKeepsItsLineFeedsOnly", "a\nb\rc\x1B", LineBreaks::Keep,
                                    "a\nb?c?"},
                      PrintableCase{"MessageOnOneLineJoinsItsLines", "%1\nCannot find\r\n", LineBreaks::Join,
                                    "%1 Cannot find? "},
                      PrintableCase{"DeleteAndC1", "\x7F\xC2\x85\xC2\x9F\xC2\xA0\xC3\xA9",
                                    LineBreaks::Replace, "???\xC2\xA0\xC3\xA9"},
                      PrintableCase{"InvalidBytesBecomeReplacementCharacters", "n\xE9.mwr\xC2",
                                    LineBreaks::Replace, "n\xEF\xBF\xBD.mwr\xEF\xBF\xBD"}),
    [](const auto& param) { return std::string(param.param.name); });

// Plain runs are measured eight bytes at a time: each byte that ends one is found wherever it
// stands against those eight.
TEST(PrintableText, FindsTheEndOfAPlainRunAtEveryPlace)
{
    // The zero byte needs the counting constructor, since a string made from a literal would end
    // before it.
    const std::pair<std::string, std::string> ends[] = {
        {std::string(1, '\0'), "?"}, {"\x1F", "?"}, {"\x7F", "?"}, {"\n", "?"},  {"\x80", "\xEF\xBF\xBD"},
        {"\xC3\xA9", "\xC3\xA9"},    {" ", " "},    {"~", "~"},    {"\"", "\""}, {"\\", "\\"}};
    for (const auto& [byte, printed] : ends) {
        // Places 0 to 20 cover two full steps of eight and part of a third.
        for (std::size_t at = 0; at <= 20; ++at) {
            const std::string before(at, 'a');
            const std::string after(20 - at, 'z');
            EXPECT_EQ(PrintableText(before + byte + after), before + printed + after) << at;
        }
    }
}

} // namespace
} // namespace mw::cli
