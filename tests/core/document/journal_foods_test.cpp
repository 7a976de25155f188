/*
 * Checks the two food lists offered from outside the food table: foods recently eaten, gathered
 * from a journal folder, and favourites kept as comma-separated text. The recent-food tests write
 * real day files to a scratch folder, list it with ListJournal and pass the listing to
 * RecentFoods. The favourites need no files, just parsing, toggling and formatting.
 */
#include "core/document/journal_foods.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "../../support/byte_files.h"
#include "core/document/day_archive.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

class RecentFoodsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        m_dir = fs::temp_directory_path() / ("mw_recent_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    void Day(const std::string& date, const std::vector<std::pair<MealSlot, CFood>>& entries) const
    {
        CDay day;
        for (const auto& [slot, entry] : entries)
            day.Meal(slot).Append(entry);
        test_support::WriteBytes(m_dir / (date + ".mwr"), *EncodeDay(day));
    }
    std::vector<RecentFood> Recent(std::size_t limit = kRecentFoodCount) const
    {
        const auto listing = ListJournal(m_dir);
        // ASSERT_TRUE returns void and cannot be used in a function with a result, so a failed
        // listing is reported here and an empty list returned.
        EXPECT_TRUE(listing);
        return listing ? RecentFoods(*listing, limit) : std::vector<RecentFood>{};
    }

    fs::path m_dir;
};

// The newest day first, in it the later meals and the later entries first; each food once, with
// the amount of its newest entry.
TEST_F(RecentFoodsTest, NewestFirstEachFoodOnceWithItsLastAmount)
{
    Day("2027-01-03", {{MealSlot::Breakfast, CFood(5, 30)}, {MealSlot::Dinner, CFood(7, 70)}});
    Day("2027-01-04", {{MealSlot::Breakfast, CFood(5, 40)},
                       {MealSlot::Lunch, CFood(9, 90)},
                       {MealSlot::Lunch, CFood(11, 110)}});
    // The newest file does not read as a day; it is passed over and the older days still count.
    test_support::WriteBytes(m_dir / "2027-01-05.mwr", {0x01, 0x00, 0xFF, 0xFF});
    // Food 5 appears on both days and keeps the 40 of the 4th, not the 30 of the 3rd.
    EXPECT_EQ(Recent(), (std::vector<RecentFood>{{11, 110}, {9, 90}, {5, 40}, {7, 70}}));
    EXPECT_EQ(Recent(2), (std::vector<RecentFood>{{11, 110}, {9, 90}}));
}

TEST_F(RecentFoodsTest, AtMostFiftyFoods)
{
    std::vector<std::pair<MealSlot, CFood>> entries;
    for (FoodIndex food = 0; food < 80; ++food)
        entries.emplace_back(MealSlot::Lunch, CFood(food, 10));
    Day("2027-01-04", entries);
    const std::vector<RecentFood> recent = Recent();
    ASSERT_EQ(recent.size(), 50u);
    // Later entries come first, so foods 79 down to 30 are kept and 29 down to 0 fall off.
    EXPECT_EQ(recent.front().food, 79);
    EXPECT_EQ(recent.back().food, 30);
}

TEST(FavouriteFoods, AreFoodIndexesSeparatedByCommasOnceEach)
{
    EXPECT_EQ(ParseFavouriteFoods("5,961,0"), (std::vector<FoodIndex>{5, 961, 0}));
    EXPECT_EQ(ParseFavouriteFoods(""), std::vector<FoodIndex>{});
    // Bad parts are dropped one by one without failing the rest: a repeat, a negative number,
    // 65536, which is past 16 bits, and "7 " for its trailing space.
    EXPECT_EQ(ParseFavouriteFoods("5,,x,5,-1,65536,7 ,12"), (std::vector<FoodIndex>{5, 12}));
    std::vector<FoodIndex> foods{5, 961};
    // The result tells whether the food is now a favourite: 12 is added at the end, then 5 is
    // taken out, leaving 961,12.
    EXPECT_TRUE(ToggleFavouriteFood(foods, 12));
    EXPECT_FALSE(ToggleFavouriteFood(foods, 5));
    EXPECT_EQ(FormatFavouriteFoods(foods), "961,12");
    EXPECT_EQ(FormatFavouriteFoods({}), "");
}

} // namespace
} // namespace mw
