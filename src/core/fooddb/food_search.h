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
// (in UTF-8) become small.
[[nodiscard]] std::string LowerCaseForSearch(std::string_view text);

// A prepared search: lower-cased text, and whether the search takes what does not contain it.
struct SearchText final
{
    std::string text;
    bool negated = false;
};

// Empty text and "!" alone prepare nothing: the search does not run.
[[nodiscard]] std::optional<SearchText> PrepareSearchText(std::string_view typed);
[[nodiscard]] bool MatchesSearch(std::string_view candidate, const SearchText& search);
// Every character up to and including the first ";" becomes a blank, so the index never matches.
[[nodiscard]] std::string BlankThroughSemicolon(std::string_view text);
// What the global search looks at in a built-in food text: the name alone.
[[nodiscard]] std::string BuiltinSearchCandidate(std::string_view foodText);

// Receives the items of a search or list in order; false means the list could take no more.
using ListItemSink = std::function<bool(const ListItem& item)>;

struct GlobalSearchOutcome final
{
    std::size_t count = 0; // items added
    bool refused = false;  // the sink refused an item and the search ended there
};

// Built-in foods 0 - 960 by name, then the records of the personal food database by name.
[[nodiscard]] GlobalSearchOutcome GlobalSearch(const SearchText& search, const ListItemSink& add);
[[nodiscard]] std::vector<ListItem> GlobalSearch(const SearchText& search);

// The items of the list that match, in their order; the part before the first ";" is not searched.
[[nodiscard]] std::vector<ListItem> LocalFilter(const std::vector<ListItem>& items, const SearchText& search);

// The items of food group k (0 - 29), in index order.
[[nodiscard]] std::vector<ListItem> GroupListItems(int group);
// The items of the personal foods counted at start-up, in file order.
[[nodiscard]] std::vector<ListItem> PersonalListItems();

} // namespace mw
