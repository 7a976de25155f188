#include "core/strings/string_table.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace mw {
namespace {

struct StringEntry final
{
    int number;
    std::string_view text;
};

// Sorted by number (checked below at compile time), so a lookup is a binary search. The data file
// pulls in the activity names at their place in the order.
constexpr StringEntry kStrings[] = {
#include "core/strings/string_table_data.inc"
};

constexpr bool StrictlyAscending()
{
    for (std::size_t i = 1; i < std::size(kStrings); ++i)
        if (kStrings[i - 1].number >= kStrings[i].number)
            return false;
    return true;
}
// A number out of order or given twice would make the binary search miss texts.
static_assert(StrictlyAscending(), "string table numbers must be strictly ascending");

} // namespace

std::string_view LoadString(int n)
{
    const auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), n,
                                     [](const StringEntry& e, int number) { return e.number < number; });
    if (it == std::end(kStrings) || it->number != n)
        return {};
    return it->text;
}

} // namespace mw
