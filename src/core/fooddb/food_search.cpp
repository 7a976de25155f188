#include "core/fooddb/food_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/personal_food_text.h"
#include "core/fooddb/personal_food_writer.h"

namespace mw {

namespace {

// Writes text folded into out, which has room for text.size() characters: the folding never
// changes a length, so a candidate can be folded into a buffer of its own size.
void FoldInto(std::string_view text, char* out)
{
    const std::size_t size = text.size();
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    // The letters first, eight at a time, then the few places a two-byte capital may start: a
    // search folds every candidate it looks at.
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    std::uint64_t high = 0; // the top bits of every byte, for whether a lead byte may be there
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, in + i, 8);
        // A byte's top bit: set in atLeastA when its low seven bits are 'A' or more, in aboveZ
        // when they are above 'Z'; bytes with the top bit set are never letters.
        const std::uint64_t low = word & (0x7F * kOnes);
        const std::uint64_t atLeastA = low + (0x80 - 'A') * kOnes;
        const std::uint64_t aboveZ = low + (0x80 - 'Z' - 1) * kOnes;
        const std::uint64_t capital = atLeastA & ~aboveZ & ~word & (0x80 * kOnes);
        high |= word;
        word |= capital >> 2; // 0x80 >> 2 is the 0x20 between a capital and its small letter
        std::memcpy(out + i, &word, 8);
    }
    for (; i < size; ++i) {
        out[i] = static_cast<char>(in[i] + (static_cast<unsigned>(in[i] - 'A') < 26u ? 'a' - 'A' : 0));
        high |= in[i];
    }
    if ((high & (0x80 * kOnes)) == 0)
        return;
    for (const void* lead = std::memchr(in, 0xC3, size); lead != nullptr;) {
        const auto at = static_cast<std::size_t>(static_cast<const unsigned char*>(lead) - in);
        if (at + 1 >= size)
            break;
        // U+00C0 - U+00DE are the accented capitals, apart from the multiplication sign; the
        // byte after a lead byte is never folded as a letter of its own.
        const unsigned char next = in[at + 1];
        out[at + 1] = static_cast<char>(next >= 0x80 && next <= 0x9E && next != 0x97 ? next + 0x20 : next);
        lead = at + 2 < size ? std::memchr(in + at + 2, 0xC3, size - at - 2) : nullptr;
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
    GetPersonalFoodSource()->ForEachName(true, [&](std::uint16_t record, std::string_view name) {
        // A retired food keeps its record for the days that eat it, but is offered no more.
        return IsRetiredName(name) || !MatchesSearch(name, search) || take(PersonalListItem(record, name));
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
    GetPersonalFoodSource()->ForEachName(false, [&](std::uint16_t record, std::string_view name) {
        if (!IsRetiredName(name))
            items.push_back(PersonalListItem(record, name));
        return true;
    });
    return items;
}

} // namespace mw
