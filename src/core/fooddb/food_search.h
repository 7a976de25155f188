#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fooddb/food_table.h"
#include "core/fooddb/list_item.h"

namespace mw {

// Case folding of search texts and candidates: ASCII letters and the accented Latin-1 capitals
// (in UTF-8) become small. It never changes the length of a text; the matches below fold their
// candidates the same way without allocating.
[[nodiscard]] std::string LowerCaseForSearch(std::string_view text);

// A prepared search: lower-cased text, and whether the search takes what does not contain it.
struct SearchText final
{
    std::string text;
    bool negated = false;
};

// Empty text and "!" alone prepare nothing: the search does not run.
[[nodiscard]] std::optional<SearchText> PrepareSearchText(std::string_view typed);
// Whether candidate, folded, contains the search text (or, negated, does not).
[[nodiscard]] bool MatchesSearch(std::string_view candidate, const SearchText& search);
// The same for an item's text of which every character up to and including the first ";" counts
// as a blank, so the index never matches (a search text that starts with blanks may match those).
[[nodiscard]] bool ItemMatchesSearch(std::string_view text, const SearchText& search);

// Receives the items of a search or list in order, to keep; false means the list could take no
// more.
using ListItemSink = std::function<bool(ListItem&& item)>;

struct GlobalSearchOutcome final
{
    std::size_t count = 0; // items added
    bool refused = false;  // the sink refused an item and the search ended there
};

// Built-in foods 0 - 960 by name (the index and the serving label are not searched), then every
// record the personal food database holds now, by name, also those added since it was opened.
[[nodiscard]] GlobalSearchOutcome GlobalSearch(const SearchText& search, const ListItemSink& add);
[[nodiscard]] std::vector<ListItem> GlobalSearch(const SearchText& search);

// The items of the list that match, in their order; the part before the first ";" is not searched.
[[nodiscard]] std::vector<ListItem> LocalFilter(const std::vector<ListItem>& items, const SearchText& search);

// The items of food group k (0 - 29), in index order.
[[nodiscard]] std::vector<ListItem> GroupListItems(int group);
// The items of the personal foods counted at start-up, in file order.
[[nodiscard]] std::vector<ListItem> PersonalListItems();

} // namespace mw
