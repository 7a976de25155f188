#include "core/fooddb/food_search.h"

#include <algorithm>

#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_food.h"

namespace mw {
namespace {

std::string PersonalItem(std::uint16_t record, const std::string& name)
{
    return std::to_string(kFirstPersonalFood + record) + ';' + name;
}

} // namespace

std::string ListItemText(FoodIndex index)
{
    std::string text = GetFoodText(index);
    if (!IsBuiltinFood(index))
        return text;
    const std::size_t bracket = text.find('[');
    if (bracket == std::string::npos)
        return text; // the failure text of a missing name
    text.insert(bracket, 1, ' ');
    text += ']';
    return text;
}

std::string SortedListItemText(FoodIndex index)
{
    std::string text = GetFoodText(index);
    text.erase(std::min(text.find('['), text.size()));
    return text;
}

std::optional<FoodIndex> ItemFoodIndex(std::string_view item)
{
    std::uint32_t value = 0;
    std::size_t i = 0;
    for (; i < item.size() && item[i] >= '0' && item[i] <= '9'; ++i) {
        value = value * 10 + static_cast<std::uint32_t>(item[i] - '0');
        if (value > 65535)
            return std::nullopt;
    }
    if (i == 0)
        return std::nullopt;
    return static_cast<FoodIndex>(value);
}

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
        if (!MatchesSearch(BuiltinSearchCandidate(GetFoodText(index)), search))
            continue;
        if (!add(ListItemText(index))) {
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
        if (!add(PersonalItem(record, food.name))) {
            outcome.refused = true;
            return false;
        }
        ++outcome.count;
        return true;
    });
    return outcome;
}

std::vector<std::string> GlobalSearch(const SearchText& search)
{
    std::vector<std::string> items;
    (void)GlobalSearch(search, [&](const std::string& item) {
        items.push_back(item);
        return true;
    });
    return items;
}

std::vector<std::string> LocalFilter(const std::vector<std::string>& items, const SearchText& search)
{
    std::vector<std::string> kept;
    for (const std::string& item : items) {
        if (MatchesSearch(BlankThroughSemicolon(item), search))
            kept.push_back(item);
    }
    return kept;
}

std::vector<std::string> GroupListItems(int group)
{
    std::vector<std::string> items;
    if (group < 0 || group >= kFoodGroupCount)
        return items;
    const FoodGroup& g = FoodGroupTable()[static_cast<std::size_t>(group)];
    for (int i = g.first; i < g.first + g.count; ++i)
        items.push_back(ListItemText(static_cast<FoodIndex>(i)));
    return items;
}

std::vector<std::string> PersonalListItems()
{
    std::vector<std::string> items;
    if (!HasPersonalFoodDatabase())
        return items;
    GetPersonalFoodSource()->ForEachRecord([&](std::uint16_t record, const PersonalFood& food) {
        items.push_back(PersonalItem(record, food.name));
        return true;
    });
    return items;
}

} // namespace mw
