#include "core/document/day_listing.h"

#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <vector>

#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_food.h"

namespace mw {
namespace {

// The foods of one listing, each looked up the first time it is met.
class CFoodCache final
{
public:
    struct Food final
    {
        ListItem item;
        std::optional<CNutrients> serving; // of a personal food that could be read
    };

    const Food& Look(FoodIndex index)
    {
        if (const std::uint32_t at = m_looked[index]; at != 0)
            return m_foods[at - 1];
        Food food;
        // Built-in foods come from the compiled table, which costs nothing to look at again; a
        // personal record is parsed here and only here.
        std::optional<PersonalFood> personal;
        if (!IsBuiltinFood(index))
            personal = ReadPersonalFood(index);
        if (personal) {
            food.item =
                PersonalListItem(static_cast<std::uint16_t>(index - kFirstPersonalFood), personal->name);
            food.serving = personal->nutrients;
        } else {
            food.item = MakeListItem(index);
        }
        m_foods.push_back(std::move(food));
        m_looked[index] = static_cast<std::uint32_t>(m_foods.size());
        return m_foods.back();
    }

private:
    std::deque<Food> m_foods; // a deque, so that what Look returned stays where it is
    // For each FoodIndex, 1 + its place in m_foods once it was looked up, else 0.
    std::vector<std::uint32_t> m_looked =
        std::vector<std::uint32_t>(std::size_t{std::numeric_limits<FoodIndex>::max()} + 1);
};

} // namespace

CNutrients ListDay(const CDay& day, CDayListingSink& sink)
{
    CFoodCache foods;
    CNutrients dayTotals;
    for (const MealSlot slot : kAllMealSlots) {
        CNutrients mealTotals;
        for (const CFood& entry : day.Meal(slot)) {
            const CFoodCache::Food& food = foods.Look(entry.food);
            const CNutrients nutrients = food.serving ? PersonalFoodNutrients(*food.serving, entry.amount)
                                                      : GetFoodNutrients(entry.food, entry.amount);
            sink.Entry(slot, entry, food.item, nutrients);
            mealTotals.Add(nutrients);
        }
        sink.MealEnd(slot, mealTotals);
        dayTotals.Add(mealTotals);
    }
    return dayTotals;
}

} // namespace mw
