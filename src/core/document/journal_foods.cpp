/*
 * Builds the list of recently eaten foods from the journal's day files, and turns a favourites
 * list into comma-separated text and back. The recent list opens one day at a time and copies out
 * only index and amount. The favourites live in the caller's vector; parsing and toggling both
 * look for a food before adding it, so neither adds a repeat.
 */
#include "core/document/journal_foods.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include "core/document/day_file.h"

namespace mw {

std::vector<RecentFood> RecentFoods(const JournalListing& listing, std::size_t limit)
{
    std::vector<RecentFood> foods;
    std::unordered_set<FoodIndex> seen;
    for (auto day = listing.days.rbegin(); day != listing.days.rend() && foods.size() < limit; ++day) {
        const Result<CDay> read = ReadDayFile(day->file);
        if (!read)
            continue;
        for (int m = kMealCount - 1; m >= 0 && foods.size() < limit; --m) {
            const std::span<const CFood> entries = read->Meal(static_cast<MealSlot>(m)).Entries();
            for (auto entry = entries.rbegin(); entry != entries.rend() && foods.size() < limit; ++entry) {
                // The walk goes from newest to oldest, so the first insert of a food succeeds at
                // its newest entry and that amount is kept.
                if (seen.insert(entry->food).second)
                    foods.push_back(RecentFood{entry->food, entry->amount});
            }
        }
    }
    return foods;
}

std::vector<FoodIndex> ParseFavouriteFoods(std::string_view text)
{
    std::vector<FoodIndex> foods;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view field = text.substr(0, comma);
        FoodIndex food = 0;
        const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), food);
        // The whole field must be a number: "12,x,12, 7" gives only 12, as from_chars skips no
        // space and the second 12 is a repeat.
        if (!field.empty() && ec == std::errc{} && end == field.data() + field.size() &&
            std::find(foods.begin(), foods.end(), food) == foods.end())
            foods.push_back(food);
        text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    }
    return foods;
}

std::string FormatFavouriteFoods(const std::vector<FoodIndex>& foods)
{
    std::string text;
    for (const FoodIndex food : foods) {
        if (!text.empty())
            text += ',';
        text += std::to_string(food);
    }
    return text;
}

bool ToggleFavouriteFood(std::vector<FoodIndex>& foods, FoodIndex food)
{
    if (const auto at = std::find(foods.begin(), foods.end(), food); at != foods.end()) {
        foods.erase(at);
        return false;
    }
    foods.push_back(food);
    return true;
}

} // namespace mw
