#include "core/document/day_totals.h"

#include <cstdint>
#include <vector>

#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/personal_food_text.h"

namespace mw {

CNutrients GetMealTotals(const CMeal& meal)
{
    CNutrients total;
    for (const CFood& entry : meal)
        total.Add(GetFoodNutrients(entry.food, entry.amount));
    return total;
}

CPyramidServings GetMealPyramidServings(const CMeal& meal)
{
    CPyramidServings total;
    for (const CFood& entry : meal)
        total.Add(GetPyramidServings(entry.food, entry.amount));
    return total;
}

namespace {

// How many entries ahead the totals ask for a pick to be fetched.
constexpr std::size_t kLookAhead = 8;

template <typename Personal> DayPersonalRecords MarkPersonalRecords(const CDay& day, Personal&& personal)
{
    DayPersonalRecords records;
    for (const CMeal& meal : day.Meals()) {
        for (const CFood& entry : meal) {
            if (!personal(entry.food))
                continue;
            const std::size_t record = entry.food - std::size_t{kFirstPersonalFood};
            if (record >= records.wanted.size())
                records.wanted.resize(record + 1);
            records.count += records.wanted[record] ? 0 : 1;
            records.wanted[record] = true;
        }
    }
    return records;
}

} // namespace

DayPersonalRecords PersonalRecordsOf(const CDay& day)
{
    return MarkPersonalRecords(day, [](FoodIndex food) { return IsPersonalFood(food); });
}

DayPersonalRecords PersonalIndexesOf(const CDay& day)
{
    return MarkPersonalRecords(day, [](FoodIndex food) { return food >= kFirstPersonalFood; });
}

CNutrients GetDayTotals(const CDay& day)
{
    // The personal foods of the day are read first, each once and all in one walk of the source:
    // a long day names thousands of them, which one lookup each would fetch from all over it.
    const PersonalFoodSource* source = GetPersonalFoodSource();
    // Records the source parsed for the command already are added up where they stand.
    if (const auto picks = source != nullptr ? source->Picks() : nullptr) {
        CNutrients total;
        for (const CMeal& meal : day.Meals()) {
            CNutrients mealTotal;
            for (std::size_t i = 0; i < meal.size(); ++i) {
                const CFood& entry = meal[i];
                // The picks of the next entries lie anywhere in memory: fetched while this one
                // is added.
                if (i + kLookAhead < meal.size() && meal[i + kLookAhead].food >= kFirstPersonalFood)
                    picks->Prefetch(meal[i + kLookAhead].food - std::size_t{kFirstPersonalFood});
                const std::size_t record = entry.food - std::size_t{kFirstPersonalFood};
                mealTotal.Add(entry.food >= kFirstPersonalFood && picks->Has(record)
                                  ? PersonalFoodNutrients(picks->Figures(record).nutrients, entry.amount)
                                  : GetFoodNutrients(entry.food, entry.amount));
            }
            total.Add(mealTotal);
        }
        return total;
    }
    DayPersonalRecords personal;
    if (source != nullptr)
        personal = PersonalRecordsOf(day);
    const std::vector<bool>& wanted = personal.wanted;
    const std::size_t foods = personal.count;
    // For each record wanted, 1 + the place of its serving in servings once read, else 0.
    std::vector<std::uint32_t> servingAt(wanted.size());
    std::vector<CNutrients> servings;
    servings.reserve(foods);
    if (!wanted.empty()) {
        source->ForEachFiguresOf(wanted, [&](std::uint16_t record, const PersonalFoodFigures& figures) {
            servings.push_back(figures.nutrients);
            servingAt[record] = static_cast<std::uint32_t>(servings.size());
        });
    }

    CNutrients total;
    for (const CMeal& meal : day.Meals()) {
        CNutrients mealTotal;
        for (const CFood& entry : meal) {
            const std::size_t record = entry.food - std::size_t{kFirstPersonalFood};
            const std::uint32_t at =
                entry.food >= kFirstPersonalFood && record < servingAt.size() ? servingAt[record] : 0;
            // Whatever was not read (built-in, deleted or unreadable) is looked up as ever.
            mealTotal.Add(at != 0 ? PersonalFoodNutrients(servings[at - 1], entry.amount)
                                  : GetFoodNutrients(entry.food, entry.amount));
        }
        total.Add(mealTotal);
    }
    return total;
}

} // namespace mw
