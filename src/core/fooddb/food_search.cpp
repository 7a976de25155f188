#include "core/fooddb/food_search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/personal_food_text.h"

namespace mw {

namespace {

// Writes text folded into out, which has room for text.size() characters: the folding never
// changes a length, so a candidate can be folded into a buffer of its own size.
void FoldInto(std::string_view text, char* out)
{
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < size) {
            // U+00C0 - U+00DE are the accented capitals, apart from the multiplication sign.
            const auto next = static_cast<unsigned char>(text[i + 1]);
            out[i] = text[i];
            out[i + 1] =
                next >= 0x80 && next <= 0x9E && next != 0x97 ? static_cast<char>(next + 0x20) : text[i + 1];
            ++i;
        } else {
            out[i] = text[i];
        }
    }
}

// Candidates of every list fit here (a personal name has at most 117 characters, an item fewer
// than 192), so a search folds them on the stack; only a longer one costs an allocation.
constexpr std::size_t kFoldBufferSize = 256;

// Whether `blanks` blanks followed by text, folded, contain the search text.
bool FoldedContains(std::size_t blanks, std::string_view text, std::string_view needle)
{
    const std::size_t size = blanks + text.size();
    if (needle.size() > size)
        return false;
    std::array<char, kFoldBufferSize> small;
    std::string large;
    char* folded = small.data();
    if (size > small.size()) {
        large.resize(size);
        folded = large.data();
    }
    std::memset(folded, ' ', blanks);
    FoldInto(text, folded + blanks);
    return std::string_view(folded, size).find(needle) != std::string_view::npos;
}

// Visits the names of the personal records in file order, until visit returns false: those
// counted when the source was opened, or (toEnd) every one it holds now. A source that holds its
// file's text is walked in place, without parsing a record or copying a name; any other one
// record by record.
void ForEachPersonalName(const PersonalFoodSource& source, bool toEnd,
                         const std::function<bool(std::uint16_t record, std::string_view name)>& visit)
{
    const std::shared_ptr<const CPersonalFoodText> text = source.Text();
    if (text == nullptr) {
        const auto parsed = [&](std::uint16_t record, const PersonalFood& food) {
            return visit(record, food.name);
        };
        if (toEnd)
            source.ForEachRecordToEnd(parsed);
        else
            source.ForEachRecord(parsed);
        return;
    }
    const std::size_t limit = toEnd ? kMaxPersonalRecords : source.RecordCount();
    const std::size_t count = std::min(limit, text->RecordCount());
    for (std::size_t r = 0; r < count; ++r) {
        if (!visit(static_cast<std::uint16_t>(r), PersonalFoodName(text->Record(r))))
            return;
    }
}

} // namespace

std::string LowerCaseForSearch(std::string_view text)
{
    std::string lower(text.size(), '\0');
    FoldInto(text, lower.data());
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
    return FoldedContains(0, candidate, search.text) != search.negated;
}

bool ItemMatchesSearch(std::string_view text, const SearchText& search)
{
    const std::size_t semicolon = text.find(';');
    if (semicolon == std::string_view::npos)
        return MatchesSearch(text, search);
    // The blanks stay in the candidate: a search text that starts with blanks may match them.
    return FoldedContains(semicolon + 1, text.substr(semicolon + 1), search.text) != search.negated;
}

GlobalSearchOutcome GlobalSearch(const SearchText& search, const ListItemSink& add)
{
    GlobalSearchOutcome outcome;
    // Counts a match the list took; false when it refused it and the search ends.
    const auto take = [&](ListItem&& item) {
        if (!add(std::move(item))) {
            outcome.refused = true;
            return false;
        }
        ++outcome.count;
        return true;
    };
    for (int i = 0; i < kBuiltinFoodCount; ++i) {
        const auto index = static_cast<FoodIndex>(i);
        std::string missing;
        std::string_view text = BuiltinFoodText(index);
        if (text.empty()) {
            missing = GetFoodText(index);
            text = missing;
        }
        // The name alone: the index is blanked, the serving label cut off.
        if (ItemMatchesSearch(text.substr(0, text.find('[')), search) &&
            !take(MakeListItem(index, text, ServingLabel::Shown)))
            return outcome;
    }
    if (!HasPersonalFoodDatabase())
        return outcome;
    // Every record the file holds now, also those added since it was opened; only a match is
    // copied out of the file's text.
    ForEachPersonalName(*GetPersonalFoodSource(), true, [&](std::uint16_t record, std::string_view name) {
        return !MatchesSearch(name, search) || take(PersonalListItem(record, name));
    });
    return outcome;
}

std::vector<ListItem> GlobalSearch(const SearchText& search)
{
    std::vector<ListItem> items;
    (void)GlobalSearch(search, [&](ListItem&& item) {
        items.push_back(std::move(item));
        return true;
    });
    return items;
}

std::vector<ListItem> LocalFilter(const std::vector<ListItem>& items, const SearchText& search)
{
    std::vector<ListItem> kept;
    for (const ListItem& item : items) {
        if (ItemMatchesSearch(item.text, search))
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
    ForEachPersonalName(*GetPersonalFoodSource(), false, [&](std::uint16_t record, std::string_view name) {
        items.push_back(PersonalListItem(record, name));
        return true;
    });
    return items;
}

} // namespace mw
