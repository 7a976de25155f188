/*
 * Checks that ListDay reports the same rows and totals as looking up each entry separately, while
 * reading the personal foods no more than needed. The sink keeps every call as a row in arrival
 * order, and the tests then compare rows by position. Personal foods come from a source registered
 * outside the day, so it must be in place before ListDay runs and outlive its use. One test counts
 * reads of an in-memory source; the other lists one day against a text file opened in four ways.
 */
#include "core/document/day_listing.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "core/document/day_totals.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/list_item.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"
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

    // Two records make 961 and 962 the foods that exist and 963 the first one past the end. The
    // second name holds a comma and quotation marks, so the text comparisons cover those
    // characters too.
    FakePersonalFoods m_foods{{
        {"Porridge", CNutrients(200, 300, 10, 50, 6), 5},
        {"Butter, salted \"pat\"", CNutrients(10, 70, 0, 0, 8), std::nullopt},
    }};
    // Mutable because ReadRecord is const yet has to count.
    mutable int m_reads = 0;
};

// What a listing was told, in order.
class RecordingSink final : public CDayListingSink
{
public:
    // One call to the sink. For a meal's end the entry and texts are empty and the nutrients are
    // the meal's totals.
    struct Row final
    {
        MealSlot slot;
        CFood entry;
        std::string item;
        std::string display;
        CNutrients nutrients;
        bool mealEnd;
    };

    void Entry(MealSlot slot, const CFood& entry, const ListedItem& item,
               const CNutrients& nutrients) override
    {
        // Both texts are copied into strings, so the row stays valid whatever becomes of the item
        // after the call.
        m_rows.push_back({slot, entry, std::string(item.text), std::string(item.display), nutrients, false});
    }
    void MealEnd(MealSlot slot, const CNutrients& totals) override
    {
        m_rows.push_back({slot, CFood{}, {}, {}, totals, true});
    }

    std::vector<Row> m_rows;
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

    RecordingSink sink;
    const CNutrients dayTotals = ListDay(day, sink);
    // Four entries name 961 or 962, yet each record is read once, and 963 costs no read. This has
    // to be checked before the comparisons below, which look foods up again and raise the count.
    EXPECT_EQ(foods.m_reads, 2);
    EXPECT_EQ(dayTotals, GetDayTotals(day));

    // Each meal's entries in order, then its end with its totals.
    std::size_t row = 0;
    for (const MealSlot slot : kAllMealSlots) {
        for (const CFood& entry : day.Meal(slot)) {
            ASSERT_LT(row, sink.m_rows.size());
            const auto& r = sink.m_rows[row++];
            EXPECT_FALSE(r.mealEnd);
            EXPECT_EQ(r.slot, slot);
            EXPECT_EQ(r.entry, entry);
            const ListItem item = MakeListItem(entry.food);
            EXPECT_EQ(r.item, item.text) << entry.food;
            EXPECT_EQ(r.display, item.Display()) << entry.food;
            EXPECT_EQ(r.nutrients, GetFoodNutrients(entry.food, entry.amount)) << entry.food;
        }
        ASSERT_LT(row, sink.m_rows.size());
        const auto& end = sink.m_rows[row++];
        EXPECT_TRUE(end.mealEnd);
        EXPECT_EQ(end.slot, slot);
        EXPECT_EQ(end.nutrients, GetMealTotals(day.Meal(slot)));
    }
    // Seven entries and six meal ends make 13 rows; a surplus row would show up here.
    EXPECT_EQ(row, sink.m_rows.size());
    EXPECT_EQ(sink.m_rows[2].nutrients, CNutrients(200, 300, 10, 50, 6));
    // Breakfast fills rows 0 to 3, three empty meals give just their ends in rows 4 to 6, and
    // Dinner starts at row 7, so row 8 is food 963.
    EXPECT_EQ(sink.m_rows[8].display, "Food has been deleted from personal database!");
    SetPersonalFoodSource(nullptr);
}

TEST(DayListing, AFileOpenedForWalksOrWithPicksListsTheSameWithoutACopy)
{
    const auto path =
        std::filesystem::temp_directory_path() / ("mw-listing-" + std::to_string(::getpid()) + ".txt");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is opened below. The second record's name lacks its closing quote on purpose: all ways of
    // opening must treat it alike.
    std::ofstream(path, std::ios::binary) << "\"Porridge\",200,300,10,50,6,6\r\n\"Open name,5\r\n"
                                             "\"Soup\",250,100,4,12,3\r\n";
    CDay day;
    // Every third entry is built-in food 5; the others run over 961 to 965, of which the file
    // holds the first three. Entry 4, for example, is 4 g of 965, a food past the end.
    for (int i = 0; i < 600; ++i)
        day.Meal(kAllMealSlots[static_cast<std::size_t>(i % kMealCount)])
            .Append(
                CFood(static_cast<FoodIndex>(i % 3 == 0 ? 5 : 961 + i % 5), static_cast<std::uint16_t>(i)));
    const auto rows = [&](const CUserFoodFile& file) {
        const PersonalFoodSourceScope scope(&file);
        const PersonalFoodOperation command;
        RecordingSink sink;
        const CNutrients totals = ListDay(day, sink);
        // The day's totals travel as one extra row, so the loop below compares them as well; the
        // Breakfast slot is just a filler.
        sink.m_rows.push_back({MealSlot::Breakfast, CFood{}, {}, {}, totals, true});
        return sink.m_rows;
    };
    // Opened with the defaults, this one sets the rows the other three must match.
    const CUserFoodFile whole(path);
    const CUserFoodFile walks(path, CUserFoodFile::kCountLimitBytes, true);
    // Records picked as the file was opened are listed where they stand, with or without their
    // names; the one not picked (the second) is looked up as ever.
    const auto pickFirstAndLast = [] {
        // One flag per record, in file order.
        return std::vector<bool>{true, false, true};
    };
    const CUserFoodFile picked(path, CUserFoodFile::kCountLimitBytes, true, pickFirstAndLast);
    const CUserFoodFile pickedFigures(path, CUserFoodFile::kCountLimitBytes, true, pickFirstAndLast, false);
    const auto expected = rows(whole);
    for (const CUserFoodFile* file : {&walks, &picked, &pickedFigures}) {
        const auto listed = rows(*file);
        ASSERT_EQ(listed.size(), expected.size());
        for (std::size_t r = 0; r < expected.size(); ++r) {
            EXPECT_EQ(listed[r].entry, expected[r].entry) << r;
            EXPECT_EQ(listed[r].item, expected[r].item) << r;
            EXPECT_EQ(listed[r].display, expected[r].display) << r;
            EXPECT_EQ(listed[r].nutrients, expected[r].nutrients) << r;
        }
    }
    // Listing from a file opened for walks must not have built parsed records.
    EXPECT_EQ(walks.ParsedRecords(), 0u);
    std::filesystem::remove(path);
}

} // namespace
} // namespace mw
