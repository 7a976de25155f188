#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <deque>
#include <vector>

#include "core/document/day.h"
#include "core/fooddb/list_item.h"
#include "core/fooddb/nutrients.h"

namespace mw {

// A day as a listing of every entry shows it: each entry's item and nutrients, each meal's and
// the day's totals, all as MakeListItem, GetFoodNutrients, GetMealTotals and GetDayTotals give
// them. Each food is looked up once however many entries it has, so a long day costs a lookup
// per food it holds, not several per entry. Made inside one PersonalFoodOperation, since it
// keeps what it read of the personal food file.
class CDayListing final
{
public:
    struct Entry final
    {
        CFood food;
        const ListItem* item; // owned by the listing
        CNutrients nutrients;
    };

    explicit CDayListing(const CDay& day);
    // The entries point into the listing's own items, which a copy would not share.
    CDayListing(const CDayListing&) = delete;
    CDayListing& operator=(const CDayListing&) = delete;

    [[nodiscard]] const std::vector<Entry>& Entries(MealSlot slot) const;
    [[nodiscard]] const CNutrients& MealTotals(MealSlot slot) const;
    [[nodiscard]] const CNutrients& DayTotals() const { return m_dayTotals; }

private:
    // What one lookup of a food gives; serving is set for a personal food that could be read.
    struct Food final
    {
        ListItem item;
        std::optional<CNutrients> serving;
    };

    const Food& Look(FoodIndex food);

    std::deque<Food> m_foods; // a deque, so that the entries' pointers stay valid as it grows
    // For each FoodIndex, 1 + its position in m_foods once it was looked up, else 0.
    std::vector<std::uint32_t> m_looked;
    std::array<std::vector<Entry>, kMealCount> m_entries;
    std::array<CNutrients, kMealCount> m_mealTotals;
    CNutrients m_dayTotals;
};

} // namespace mw
