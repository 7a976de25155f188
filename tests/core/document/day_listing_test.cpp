#include "core/document/day_listing.h"

#include <gtest/gtest.h>

#include "core/document/day_totals.h"
#include "core/fooddb/food_lookup.h"
#include "fake_personal_foods.h"

namespace mw {
namespace {

// The fake's records, counting how often each is read.
class CountingFoods final : public PersonalFoodSource
{
public:
    bool IsAvailable() const override { return true; }
    std::uint16_t RecordCount() const override { return static_cast<std::uint16_t>(m_foods.m_foods.size()); }
    std::optional<PersonalFood> ReadRecord(std::uint16_t record) const override
    {
        ++m_reads;
        return m_foods.ReadRecord(record);
    }

    FakePersonalFoods m_foods{{
        {"Porridge", CNutrients(200, 300, 10, 50, 6), 5},
        {"Butter, salted \"pat\"", CNutrients(10, 70, 0, 0, 8), std::nullopt},
    }};
    mutable int m_reads = 0;
};

TEST(DayListing, ShowsWhatTheLookupsGiveReadingEachPersonalFoodOnce)
{
    CountingFoods foods;
    SetPersonalFoodSource(&foods);
    CDay day;
    day.Meal(MealSlot::Breakfast).Append(CFood(961, 100));
    day.Meal(MealSlot::Breakfast).Append(CFood(5, 56));
    day.Meal(MealSlot::Breakfast).Append(CFood(961, 0)); // one serving
    day.Meal(MealSlot::Dinner).Append(CFood(962, 35));
    day.Meal(MealSlot::Dinner).Append(CFood(963, 40)); // deleted from the file
    day.Meal(MealSlot::Dinner).Append(CFood(5, 0));
    day.Meal(MealSlot::EveningSnack).Append(CFood(962, 0));

    const CDayListing listing(day);
    EXPECT_EQ(foods.m_reads, 2);

    for (const MealSlot slot : kAllMealSlots) {
        const auto& entries = listing.Entries(slot);
        ASSERT_EQ(entries.size(), day.Meal(slot).size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const CFood& entry = day.Meal(slot)[i];
            EXPECT_EQ(entries[i].food, entry);
            EXPECT_EQ(*entries[i].item, MakeListItem(entry.food)) << entry.food;
            EXPECT_EQ(entries[i].nutrients, GetFoodNutrients(entry.food, entry.amount)) << entry.food;
        }
        EXPECT_EQ(listing.MealTotals(slot), GetMealTotals(day.Meal(slot)));
    }
    EXPECT_EQ(listing.DayTotals(), GetDayTotals(day));
    EXPECT_EQ(listing.Entries(MealSlot::Breakfast)[2].nutrients, CNutrients(200, 300, 10, 50, 6));
    EXPECT_EQ(listing.Entries(MealSlot::Dinner)[1].item->Display(),
              "Food has been deleted from personal database!");
    SetPersonalFoodSource(nullptr);
}

} // namespace
} // namespace mw
