#include "core/fooddb/food_search.h"

#include <algorithm>

#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_food.h"

namespace mw {

std::string LowerCaseForSearch(std::string_view text)
{
    std::string lower(text);
    for (std::size_t i = 0; i < lower.size(); ++i) {
        const auto c = static_cast<unsigned char>(lower[i]);
        if (c >= 'A' && c <= 'Z') {
            lower[i] = static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < lower.size()) {
            // U+00C0 - U+00DE are the accented capitals, apart from the multiplication sign.
            const auto next = static_cast<unsigned char>(lower[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                lower[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return lower;
}

std::optional<SearchText> PrepareSearchText(std::string_view typed)
{
    SearchText search;
    if (!typed.empty() && typed.front() == '!') {
        search.negated = true;
        typed.remove_prefix(1);
    }
    if (typed.empty())
        return std::nullopt;
    search.text = LowerCaseForSearch(typed);
    return search;
}

bool MatchesSearch(std::string_view candidate, const SearchText& search)
{
    const bool contains = LowerCaseForSearch(candidate).find(search.text) != std::string::npos;
    return contains != search.negated;
}

std::string BlankThroughSemicolon(std::string_view text)
{
    std::string blanked(text);
    const std::size_t semicolon = blanked.find(';');
    if (semicolon != std::string::npos)
        blanked.replace(0, semicolon + 1, semicolon + 1, ' ');
    return blanked;
}

std::string BuiltinSearchCandidate(std::string_view foodText)
{
    return BlankThroughSemicolon(foodText.substr(0, foodText.find('[')));
}

GlobalSearchOutcome GlobalSearch(const SearchText& search, const ListItemSink& add)
{
    GlobalSearchOutcome outcome;
    for (int i = 0; i < kBuiltinFoodCount; ++i) {
        const auto index = static_cast<FoodIndex>(i);
        const std::string text = GetFoodText(index);
        if (!MatchesSearch(BuiltinSearchCandidate(text), search))
            continue;
        if (!add(MakeListItem(index, text, ServingLabel::Shown))) {
            outcome.refused = true;
            return outcome;
        }
        ++outcome.count;
    }
    if (!HasPersonalFoodDatabase())
        return outcome;
    GetPersonalFoodSource()->ForEachRecordToEnd([&](std::uint16_t record, const PersonalFood& food) {
        if (!MatchesSearch(food.name, search))
            return true;
        if (!add(PersonalListItem(record, food.name))) {
            outcome.refused = true;
            return false;
        }
        ++outcome.count;
        return true;
    });
    return outcome;
}

std::vector<ListItem> GlobalSearch(const SearchText& search)
{
    std::vector<ListItem> items;
    (void)GlobalSearch(search, [&](const ListItem& item) {
        items.push_back(item);
        return true;
    });
    return items;
}

std::vector<ListItem> LocalFilter(const std::vector<ListItem>& items, const SearchText& search)
{
    std::vector<ListItem> kept;
    for (const ListItem& item : items) {
        if (MatchesSearch(BlankThroughSemicolon(item.text), search))
            kept.push_back(item);
    }
    return kept;
}

std::vector<ListItem> GroupListItems(int group)
{
    std::vector<ListItem> items;
    if (group < 0 || group >= kFoodGroupCount)
        return items;
    const FoodGroup& g = FoodGroupTable()[static_cast<std::size_t>(group)];
    for (int i = g.first; i < g.first + g.count; ++i)
        items.push_back(MakeListItem(static_cast<FoodIndex>(i)));
    return items;
}

std::vector<ListItem> PersonalListItems()
{
    std::vector<ListItem> items;
    if (!HasPersonalFoodDatabase())
        return items;
    GetPersonalFoodSource()->ForEachRecord([&](std::uint16_t record, const PersonalFood& food) {
        items.push_back(PersonalListItem(record, food.name));
        return true;
    });
    return items;
}

} // namespace mw
