#include "core/strings/case_folding.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "core/strings/utf8.h"

namespace mw {
namespace {

// Every step-th code point from first to last folds to itself plus delta.
struct FoldRun final
{
    char32_t first;
    char32_t last;
    std::uint8_t step;
    std::int32_t delta;
};

constexpr FoldRun kFoldRuns[] = {
#include "core/strings/case_folding_table.inc"
};

// The lookup is a binary search on last: the runs must be sorted and apart.
constexpr bool RunsAreSortedAndApart()
{
    for (std::size_t i = 1; i < std::size(kFoldRuns); ++i)
        if (kFoldRuns[i - 1].last >= kFoldRuns[i].first)
            return false;
    return true;
}
static_assert(RunsAreSortedAndApart());

// Takes the next unit a name compares by off the front of text: the code point of a well-formed
// sequence, or a stray byte's own value. stray says whether a stray byte was taken, which never
// folds.
char32_t TakeUnit(std::string_view& text, bool& stray)
{
    const std::size_t length = Utf8SequenceLength(text);
    stray = length == 0;
    const std::size_t taken = stray ? 1 : length;
    const char32_t unit = stray ? static_cast<unsigned char>(text[0]) : Utf8CodePoint(text.substr(0, length));
    text.remove_prefix(taken);
    return unit;
}

// Negative, zero or positive as a sorts before, with or after b, unit by unit.
int CompareUnits(std::string_view a, std::string_view b, bool fold)
{
    while (!a.empty() && !b.empty()) {
        bool strayA = false;
        bool strayB = false;
        char32_t x = TakeUnit(a, strayA);
        char32_t y = TakeUnit(b, strayB);
        if (fold) {
            x = strayA ? x : SimpleCaseFold(x);
            y = strayB ? y : SimpleCaseFold(y);
        }
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.empty() ? (b.empty() ? 0 : -1) : 1;
}

} // namespace

char32_t SimpleCaseFold(char32_t c)
{
    // Most names are ASCII.
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
    const auto run = std::lower_bound(std::begin(kFoldRuns), std::end(kFoldRuns), c,
                                      [](const FoldRun& r, char32_t code) { return r.last < code; });
    if (run == std::end(kFoldRuns) || c < run->first || (c - run->first) % run->step != 0)
        return c;
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + run->delta);
}

bool CaseBlindLess(std::string_view a, std::string_view b)
{
    if (const int folded = CompareUnits(a, b, true); folded != 0)
        return folded < 0;
    if (const int exact = CompareUnits(a, b, false); exact != 0)
        return exact < 0;
    // Only a stray byte and the code point of its value, as in "\xE9" and "é", get this far.
    return a < b;
}

} // namespace mw
