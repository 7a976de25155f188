#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/journal.h"
#include "core/fooddb/food_table.h"

namespace mw {

// The food list's Recent and Favourites views.

// A food eaten in the journal and the amount its newest entry has.
struct RecentFood final
{
    FoodIndex food = 0;
    std::uint16_t amount = 0;

    friend bool operator==(const RecentFood&, const RecentFood&) = default;
};

inline constexpr std::size_t kRecentFoodCount = 50;

// The last `limit` distinct foods eaten in the journal, newest first: the days from the newest
// date back, in each day the meals from evening to breakfast and their entries from the last one
// up. A day that cannot be read is passed over; days are read only until the list is full.
[[nodiscard]] std::vector<RecentFood> RecentFoods(const JournalListing& listing,
                                                  std::size_t limit = kRecentFoodCount);

// The favourite foods as the settings file keeps them: food indexes separated by commas, in the
// order they were marked. Anything that is no food index is left out, and so is a repeat.
[[nodiscard]] std::vector<FoodIndex> ParseFavouriteFoods(std::string_view text);
[[nodiscard]] std::string FormatFavouriteFoods(const std::vector<FoodIndex>& foods);
// Marks food a favourite, or unmarks it when it is one; whether it is one afterwards.
bool ToggleFavouriteFood(std::vector<FoodIndex>& foods, FoodIndex food);

} // namespace mw
