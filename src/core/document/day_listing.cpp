#include "core/document/day_listing.h"

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "core/document/day_totals.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/list_item.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/personal_food_text.h"

namespace mw {
namespace {

// The foods of one listing, each looked up the first time it is met. Their item texts stand one
// after another in one string, rather than in a string each: the longest day holds tens of
// thousands of foods. Records the source parsed for the command already are served from there,
// and cost the listing nothing of its own.
class CFoodCache final
{
public:
    // A food as an entry shows it; the item is valid until the next Look, which may move the texts.
    struct Food final
    {
        ListedItem item;
        std::optional<CNutrients> serving; // of a personal food that could be read
    };

    // Reads the personal foods of day first, each once and all in one walk of the source: a long
    // day names thousands of them, which one lookup each would fetch from all over it.
    explicit CFoodCache(const CDay& day)
    {
        if (m_looked == nullptr)
            throw std::bad_alloc();
        const PersonalFoodSource* source = GetPersonalFoodSource();
        if (source == nullptr)
            return;
        m_picks = source->Picks();
        if (m_picks != nullptr)
            return;
        const DayPersonalRecords records = PersonalRecordsOf(day);
        const std::vector<bool>& wanted = records.wanted;
        const std::size_t personal = records.count;
        // Room for them all at once: grown step by step, the foods and their texts would be copied
        // into fresh memory again and again, and each new page costs a fault. Room never used is
        // never touched.
        m_foods.reserve(personal);
        m_texts.reserve(personal * (kMaxItemDigits + 1 + kPersonalRecordLength));
        if (!wanted.empty())
            source->ForEachNamedFiguresOf(wanted, [&](std::uint16_t record, std::string_view name,
                                                      const PersonalFoodFigures& figures) {
                const auto index = static_cast<FoodIndex>(kFirstPersonalFood + record);
                const auto at = static_cast<std::uint32_t>(m_texts.size());
                AppendPersonalItemText(m_texts, record, name);
                // The display follows the ";" after the index's digits.
                const auto displayAt = static_cast<std::uint32_t>(m_texts.find(';', at) + 1 - at);
                Place(index,
                      {at, static_cast<std::uint32_t>(m_texts.size() - at), displayAt, figures.nutrients});
            });
    }

    // Lets the processor fetch what Look(index) will read of the picks while it does other work.
    void Prefetch(FoodIndex index) const
    {
        if (m_picks != nullptr && index >= kFirstPersonalFood)
            m_picks->Prefetch(static_cast<std::size_t>(index) - kFirstPersonalFood);
    }

    Food Look(FoodIndex index)
    {
        if (const std::uint32_t at = m_looked[index]; at != 0)
            return Served(m_foods[at - 1]);
        const auto record = static_cast<std::size_t>(index) - kFirstPersonalFood;
        if (m_picks != nullptr && index >= kFirstPersonalFood && m_picks->HasNamed(record)) {
            // The display is the name, which ends the text.
            const std::string_view text = m_picks->ItemText(record);
            return {{text, text.substr(text.size() - m_picks->Name(record).size())},
                    m_picks->Figures(record).nutrients};
        }
        // Built-in foods come from the compiled table, which costs nothing to look at again; a
        // personal record that the walk did not give is looked up here.
        std::optional<PersonalFood> personal;
        if (!IsBuiltinFood(index))
            personal = ReadPersonalFood(index);
        const ListItem item =
            personal
                ? PersonalListItem(static_cast<std::uint16_t>(index - kFirstPersonalFood), personal->name)
                : MakeListItem(index);
        return Served(Add(index, item, personal ? std::optional(personal->nutrients) : std::nullopt));
    }

private:
    struct Kept final
    {
        std::uint32_t textAt;
        std::uint32_t textLength;
        std::uint32_t displayAt;           // from textAt
        std::optional<CNutrients> serving; // of a personal food that could be read
    };

    [[nodiscard]] Food Served(const Kept& food) const
    {
        const std::string_view text = std::string_view(m_texts).substr(food.textAt, food.textLength);
        return {{text, text.substr(food.displayAt)}, food.serving};
    }

    const Kept& Add(FoodIndex index, const ListItem& item, const std::optional<CNutrients>& serving)
    {
        const std::string_view display = item.Display();
        const auto at = static_cast<std::uint32_t>(m_texts.size());
        m_texts += item.text;
        return Place(index, {at, static_cast<std::uint32_t>(item.text.size()),
                             static_cast<std::uint32_t>(item.text.size() - display.size()), serving});
    }

    const Kept& Place(FoodIndex index, const Kept& food)
    {
        m_foods.push_back(food);
        m_looked[index] = static_cast<std::uint32_t>(m_foods.size());
        return m_foods.back();
    }

    // The digits of the largest FoodIndex.
    static constexpr std::size_t kMaxItemDigits = 5;

    // Held for the whole listing, so that their texts stay valid.
    std::shared_ptr<const CPersonalFoodPicks> m_picks;
    std::vector<Kept> m_foods;
    std::string m_texts;
    struct Free final
    {
        void operator()(std::uint32_t* looked) const { std::free(looked); }
    };
    // For each FoodIndex, 1 + its place in m_foods once it was looked up, else 0. Taken zeroed
    // from the system rather than filled, so that only the pages a day's foods fall on are touched.
    std::unique_ptr<std::uint32_t[], Free> m_looked{static_cast<std::uint32_t*>(
        std::calloc(std::size_t{std::numeric_limits<FoodIndex>::max()} + 1, sizeof(std::uint32_t)))};
};

// How many entries ahead the listing asks for a food to be fetched: about as many as are listed
// in the time a fetch from main memory takes.
constexpr std::size_t kLookAhead = 8;

} // namespace

CNutrients ListDay(const CDay& day, CDayListingSink& sink)
{
    CFoodCache foods(day);
    CNutrients dayTotals;
    for (const MealSlot slot : kAllMealSlots) {
        CNutrients mealTotals;
        const CMeal& meal = day.Meal(slot);
        for (std::size_t i = 0; i < meal.size(); ++i) {
            const CFood& entry = meal[i];
            // The next entries' foods lie anywhere in memory: they are fetched while this one is
            // listed.
            if (i + kLookAhead < meal.size())
                foods.Prefetch(meal[i + kLookAhead].food);
            const CFoodCache::Food food = foods.Look(entry.food);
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
