/*
 * Checks the graph of one nutrient over the six meals, and the setting that remembers which
 * nutrient is shown. The setting tests write a small settings file, read it back through
 * ReadGraphNutrient and look at the exact bytes that StoreGraphNutrient leaves. The graph tests
 * build a day, reduce it to meal totals with DayMealTotals and compare the chart values in meal
 * order.
 */
#include "core/analysis/nutrient_graph.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/document/day_totals.h"
#include "core/settings/settings_store.h"

namespace mw {
namespace {

constexpr FoodIndex kCornOilCup = 193; // 218 g a serving, all of it fat
constexpr FoodIndex kArtichoke = 777;  // 120 g a serving

class NutrientGraphSetting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device random;
        m_file = std::filesystem::temp_directory_path() / ("mw-graph-" + std::to_string(random()) + ".INI");
    }
    // Uses remove_all since one test puts a directory at this path.
    void TearDown() override { std::filesystem::remove_all(m_file); }

    void Put(const std::string& text) const { std::ofstream(m_file, std::ios::binary) << text; }
    // Each call makes a new object from the path, so a read after a store does not lean on values
    // held by the object that stored them.
    [[nodiscard]] CSettingsFile Settings() const { return CSettingsFile(m_file); }

    std::filesystem::path m_file;
};

TEST_F(NutrientGraphSetting, NothingStoredReadsEnergy)
{
    EXPECT_EQ(ReadGraphNutrient(Settings()), kEnergy);
}

TEST_F(NutrientGraphSetting, StoredValuesOutsideTheListReadEnergy)
{
    // The list runs from 0 to 4. A number outside it falls back to energy, whereas text without a
    // number counts as 0 and so selects weight.
    const std::pair<const char*, NutrientIndex> cases[] = {
        {"0", kWeight}, {"4", kFat},        {"3", kCarbohydrate}, {"-1", kEnergy},
        {"5", kEnergy}, {"32767", kEnergy}, {"fat", kWeight}, // a value without a number reads 0
    };
    for (const auto& [stored, expected] : cases) {
        Put(std::string("[DietGraph]\nNutrient=") + stored + "\n");
        EXPECT_EQ(ReadGraphNutrient(Settings()), expected) << stored;
    }
}

TEST_F(NutrientGraphSetting, StoresTheNutrientAsADecimalNumber)
{
    Put("[DietGraph]\r\nNutrient=1\r\n");
    ASSERT_TRUE(StoreGraphNutrient(Settings(), kFat).ok());
    // Binary mode shows the line endings as stored: the value is replaced in place and CRLF is
    // kept.
    std::ifstream in(m_file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "[DietGraph]\r\nNutrient=4\r\n");
    EXPECT_EQ(ReadGraphNutrient(Settings()), kFat);
}

TEST_F(NutrientGraphSetting, ARefusedWriteSaysWhy)
{
    // A directory in place of the settings file makes the write fail without depending on file
    // permissions.
    std::filesystem::create_directory(m_file);
    const Status stored = StoreGraphNutrient(Settings(), kProtein);
    ASSERT_FALSE(stored.ok());
    EXPECT_EQ(stored.error().kind, ErrorKind::WriteError);
    EXPECT_NE(stored.error().message.find("not a regular file"), std::string::npos) << stored.error().message;
}

TEST(NutrientGraph, NamesAndTitlesFollowTheList)
{
    // Indexed by the nutrient number, so the order must match NutrientIndex from kWeight to kFat.
    const char* names[] = {"Weight", "Energy", "Protein", "Carbohydrate", "Total Fat"};
    for (int n = kWeight; n <= kFat; ++n) {
        const auto nutrient = static_cast<NutrientIndex>(n);
        EXPECT_EQ(GraphNutrientName(nutrient), names[n]);
        EXPECT_EQ(NutrientGraphTitle(nutrient), std::string(names[n]) + " Percentage from Each Meal");
    }
}

TEST(NutrientGraph, AnEmptyDayChartsSixZeros)
{
    const std::array<float, kMealCount> zeros{};
    for (int n = kWeight; n <= kFat; ++n)
        EXPECT_EQ(NutrientGraphData(DayMealTotals(CDay{}), static_cast<NutrientIndex>(n)), zeros);
}

TEST(NutrientGraph, EachMealChartsItsOwnTotalInMealOrder)
{
    CDay day;
    day.Meal(MealSlot::MorningSnack).Append(CFood(kArtichoke, 120));
    day.Meal(MealSlot::Dinner).Append(CFood(kCornOilCup, 109));
    day.Meal(MealSlot::Dinner).Append(CFood(kArtichoke, 60));
    const MealTotals meals = DayMealTotals(day);
    for (MealSlot slot : kAllMealSlots)
        EXPECT_EQ(meals[static_cast<std::size_t>(slot)], GetMealTotals(day.Meal(slot)));
    // Dinner is the fifth meal and adds both its entries, 109 + 60 = 169 g.
    EXPECT_EQ(NutrientGraphData(meals, kWeight), (std::array<float, kMealCount>{0, 120, 0, 0, 169, 0}));
    const std::array<float, kMealCount> fat = NutrientGraphData(meals, kFat);
    EXPECT_EQ(fat[4], static_cast<float>(meals[4].Fat()));
    // Half a 218 g serving of pure fat is about 109 g, so the chart must show more than 100.
    EXPECT_GT(fat[4], 100.0f);
}

TEST(NutrientGraph, TotalsAbove32767ChartInFull)
{
    CDay day;
    // 40000 fits an unsigned 16-bit amount but not a signed one. At nearly 9 kcal a gram, the
    // energy also goes far beyond 16 bits.
    day.Meal(MealSlot::Lunch).Append(CFood(kCornOilCup, 40000));
    const MealTotals meals = DayMealTotals(day);
    EXPECT_EQ(NutrientGraphData(meals, kWeight)[2], 40000.0f);
    EXPECT_EQ(NutrientGraphData(meals, kEnergy)[2], static_cast<float>(meals[2].Energy()));
    EXPECT_GT(meals[2].Energy(), 300000);
}

} // namespace
} // namespace mw
