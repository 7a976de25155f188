#pragma once

#include <string_view>

#include "core/document/day.h"
#include "core/fooddb/nutrients.h"

namespace mw {

// An entry's item as a listing shows it: the text of its ListItem and the part of it that
// ListItem::Display gives, valid until the listing ends.
struct ListedItem final
{
    std::string_view text;
    std::string_view display;
};

// What a listing of every entry of a day is told, meal by meal in order.
class CDayListingSink
{
public:
    virtual ~CDayListingSink() = default;
    // An entry with its item and its nutrients, as MakeListItem and GetFoodNutrients give them.
    virtual void Entry(MealSlot slot, const CFood& entry, const ListedItem& item,
                       const CNutrients& nutrients) = 0;
    // The end of a meal, with its totals as GetMealTotals gives them.
    virtual void MealEnd(MealSlot slot, const CNutrients& totals) = 0;
};

// Lists every entry of day to sink and returns the day's totals as GetDayTotals gives them. Each
// food is looked up once however many entries it has, so a long day costs a lookup per food it
// holds, not several per entry, and nothing is kept per entry. Call it inside one
// PersonalFoodOperation, since it keeps what it read of the personal food file until it returns.
CNutrients ListDay(const CDay& day, CDayListingSink& sink);

} // namespace mw
