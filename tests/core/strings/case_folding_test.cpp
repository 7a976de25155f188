/*
 * Tests the folding of single code points, the ordering of names built on it, and the decoding of
 * UTF-8 that turns bytes into code points. Folding maps one code point to one other, so the
 * ordering can compare names letter by letter and fall back on the unfolded text when they are
 * equal.
 */
#include "core/strings/case_folding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/strings/utf8.h"

namespace mw {
namespace {

TEST(SimpleCaseFold, FoldsCapitalsAndVariantsToOneLetterAndLeavesTheRest)
{
    // Runs of each shape in the table, its first and last rows, and letters that fold only under
    // full folding (which names do not get) or not at all.
    const std::pair<char32_t, char32_t> cases[] = {
        {U'A', U'a'},
        {U'Z', U'z'},
        {U'a', U'a'},
        {U'@', U'@'},
        {U'[', U'['},
        {U'\u00C9', U'\u00E9'},
        {U'\u00E9', U'\u00E9'},
        {U'\u00B5', U'\u03BC'},
        {U'\u00DF', U'\u00DF'},
        {U'\u1E9E', U'\u00DF'},
        {U'\u0100', U'\u0101'},
        {U'\u0101', U'\u0101'},
        {U'\u012E', U'\u012F'},
        {U'\u0130', U'\u0130'},
        {U'\u03A3', U'\u03C3'},
        {U'\u03C2', U'\u03C3'},
        {U'\u0414', U'\u0434'},
        {U'\u212A', U'k'},
        {U'\u2126', U'\u03C9'},
        {U'\U00010400', U'\U00010428'},
        {U'\U0001E900', U'\U0001E922'},
        {U'\U0001E921', U'\U0001E943'},
        {U'\U0001E922', U'\U0001E922'},
        {U'\U0010FFFF', U'\U0010FFFF'},
    };
    // Comparing as integers makes a failure print numbers, and std::hex shows the code point in
    // its usual form.
    for (const auto& [code, folded] : cases)
        EXPECT_EQ(static_cast<std::uint32_t>(SimpleCaseFold(code)), static_cast<std::uint32_t>(folded))
            << std::hex << static_cast<std::uint32_t>(code);
}

TEST(CaseBlindLess, SortsByTheFoldedNameThenByCodePointAndBytes)
{
    // "\xE9" is a stray byte: it compares as U+00E9, unfolded, and after the well-formed "é".
    const std::vector<std::string> sorted = {
        "Apple",      "apple",      "Banana",         "ecole",   "Zeta",    "\u00E9",  "\xE9",
        "\u00C9COLE", "\u00E9cole", "\u00E9p\u00E9e", "\u03C2a", "\u03C3b", "\u03A3c",
    };
    // Checks each pair in both directions and each name against itself, because std::sort needs a
    // strict order.
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_FALSE(CaseBlindLess(sorted[i], sorted[i])) << sorted[i];
        for (std::size_t j = i + 1; j < sorted.size(); ++j) {
            EXPECT_TRUE(CaseBlindLess(sorted[i], sorted[j])) << sorted[i] << " < " << sorted[j];
            EXPECT_FALSE(CaseBlindLess(sorted[j], sorted[i])) << sorted[j] << " < " << sorted[i];
        }
    }
    // Starts from the reverse order. No two names compare equal, so only one result is possible.
    std::vector<std::string> names(sorted.rbegin(), sorted.rend());
    std::sort(names.begin(), names.end(), CaseBlindLess);
    EXPECT_EQ(names, sorted);
}

TEST(Utf8CodePoint, DecodesEachLengthOfSequence)
{
    for (const auto& [text, code] : std::vector<std::pair<std::string, char32_t>>{
             {"a", U'a'}, {"\u00E9", U'\u00E9'}, {"\u20AC", U'\u20AC'}, {"\U0001F600", U'\U0001F600'}}) {
        // The length must cover the whole text before it is decoded. For U+20AC the bytes E2 82 AC
        // carry 2, 02 and 2C, which join to 0x20AC.
        ASSERT_EQ(Utf8SequenceLength(text), text.size()) << text;
        EXPECT_EQ(static_cast<std::uint32_t>(Utf8CodePoint(text)), static_cast<std::uint32_t>(code)) << text;
    }
}

} // namespace
} // namespace mw
