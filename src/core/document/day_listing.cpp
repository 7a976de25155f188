#include "core/document/day_listing.h"

#include <limits>

#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_food.h"

namespace mw {

CDayListing::CDayListing(const CDay& day)
{
    for (const MealSlot slot : kAllMealSlots) {
        const auto m = static_cast<std::size_t>(slot);
        const CMeal& meal = day.Meal(slot);
        m_entries[m].reserve(meal.size());
        for (const CFood& entry : meal) {
            const Food& food = Look(entry.food);
            const CNutrients nutrients = food.serving ? PersonalFoodNutrients(*food.serving, entry.amount)
                                                      : GetFoodNutrients(entry.food, entry.amount);
            m_entries[m].push_back({entry, &food.item, nutrients});
            m_mealTotals[m].Add(nutrients);
        }
        m_dayTotals.Add(m_mealTotals[m]);
    }
}

const std::vector<CDayListing::Entry>& CDayListing::Entries(MealSlot slot) const
{
    return m_entries[static_cast<std::size_t>(slot)];
}

const CNutrients& CDayListing::MealTotals(MealSlot slot) const
{
    return m_mealTotals[static_cast<std::size_t>(slot)];
}

const CDayListing::Food& CDayListing::Look(FoodIndex index)
{
    if (m_looked.empty())
        m_looked.resize(std::size_t{std::numeric_limits<FoodIndex>::max()} + 1);
    if (const std::uint32_t at = m_looked[index]; at != 0)
        return m_foods[at - 1];
    Food food;
    // Built-in foods come from the compiled table, which costs nothing to look at again; a
    // personal record is parsed here and only here.
    std::optional<PersonalFood> personal;
    if (!IsBuiltinFood(index))
        personal = ReadPersonalFood(index);
    if (personal) {
        food.item = PersonalListItem(static_cast<std::uint16_t>(index - kFirstPersonalFood), personal->name);
        food.serving = personal->nutrients;
    } else {
        food.item = MakeListItem(index);
    }
    m_foods.push_back(std::move(food));
    m_looked[index] = static_cast<std::uint32_t>(m_foods.size());
    return m_foods.back();
}

} // namespace mw
