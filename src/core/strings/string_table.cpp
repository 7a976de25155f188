#include "core/strings/string_table.h"

#include <algorithm>
#include <iterator>

#include "core/fooddb/food_table.h"

namespace mw {
namespace {

struct StringEntry final
{
    int number;
    std::string_view text;
};

// Sorted by number (checked by the tests), so a lookup is a binary search.
constexpr StringEntry kStrings[] = {
#include "core/strings/activity_names.inc"
#include "core/strings/string_table_data.inc"
};

} // namespace

std::string_view LoadString(int n)
{
    if (n >= kFoodTextBase && n < kFoodTextBase + kBuiltinFoodCount)
        return BuiltinFoodText(static_cast<FoodIndex>(n - kFoodTextBase));
    const auto it = std::lower_bound(std::begin(kStrings), std::end(kStrings), n,
                                     [](const StringEntry& e, int number) { return e.number < number; });
    if (it == std::end(kStrings) || it->number != n)
        return {};
    return it->text;
}

bool HasString(int n)
{
    return !LoadString(n).empty();
}

} // namespace mw
