/*
 * Checks the two charts drawn from a set of nutrients: the shares of energy in percent and the
 * grams, both in the order protein, carbohydrate, fat. A table feeds CaloricAnalysis directly,
 * covering the arithmetic and its limits. The remaining tests check that the variants for a day,
 * an entry and a day file give the same charts and differ only in the subject named in the title.
 */
#include "core/analysis/caloric_analysis.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <string>

#include <unistd.h>

#include "core/document/day_file.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

using Three = std::array<float, 3>;

struct ChartCase
{
    const char* name;
    CNutrients values;
    const char* energyTitle;
    Three shares;
    Three grams;
};

// Google Test finds this by argument type and prints the case name on a failure instead of the
// bytes of the struct.
void PrintTo(const ChartCase& c, std::ostream* os)
{
    *os << c.name;
}

class CaloricAnalysisOfValues : public ::testing::TestWithParam<ChartCase>
{
};

TEST_P(CaloricAnalysisOfValues, ChartsTheSharesAndTheGrams)
{
    const ChartCase& c = GetParam();
    const CaloricAnalysisCharts charts = CaloricAnalysis(c.values, "current day");
    EXPECT_EQ(charts.energyTitle, c.energyTitle);
    // Exact comparison of floats works because all expected shares and grams are whole numbers
    // that a float holds exactly.
    EXPECT_EQ(charts.energyShares, c.shares);
    EXPECT_EQ(charts.gramsTitle, "Nutrients from current day");
    EXPECT_EQ(charts.grams, c.grams);
}

// CNutrients takes weight, energy, protein, carbohydrate and fat. Fat is worked out first and
// capped: PureFat gives 100 x 900 / 884, over 101, yet charts 100. Protein is cut to a whole
// number and carbohydrate gets what is left, so in MixedDay 71 x 80 / 330 gives 17 and leaves 54.
INSTANTIATE_TEST_SUITE_P(
    Values, CaloricAnalysisOfValues,
    ::testing::Values(
        ChartCase{"EmptyDay", CNutrients{}, "0 calories", {0, 0, 0}, {0, 0, 0}},
        ChartCase{"PureFat", CNutrients(100, 884, 0, 0, 100), "884 calories", {0, 0, 100}, {0, 0, 100}},
        // 60 g x 900 / 1850 = 29 % fat; protein takes 80 / 330 of the other 71.
        ChartCase{
            "MixedDay", CNutrients(1500, 1850, 80, 250, 60), "1850 calories", {17, 54, 29}, {80, 250, 60}},
        // Without energy, fat and any other nutrient give fat 99 and the last 1 to carbohydrate.
        ChartCase{
            "NoEnergyWithCarbohydrate", CNutrients(50, 0, 10, 20, 5), "0 calories", {0, 1, 99}, {10, 20, 5}},
        ChartCase{
            "NoEnergyWithoutCarbohydrate", CNutrients(50, 0, 10, 0, 5), "0 calories", {1, 0, 99}, {10, 0, 5}},
        // Amounts beyond 16 bits chart whole rather than by their low 16 bits.
        ChartCase{"BeyondSixteenBits",
                  CNutrients(90000, 1000000, 40000, 32768, 100000),
                  "1000000 calories",
                  {5, 5, 90},
                  {40000, 32768, 100000}},
        ChartCase{"NegativeEnergyIsNotAvailable",
                  CNutrients(0, -5, 0, 0, 0),
                  "NA  calories",
                  {0, 0, 0},
                  {0, 0, 0}}),
    [](const ::testing::TestParamInfo<ChartCase>& param) { return std::string(param.param.name); });

TEST(CaloricAnalysis, TheDayAndTheEntryNameTheirSubjects)
{
    const CNutrients values(100, 200, 10, 20, 5);
    EXPECT_EQ(CaloricAnalysisOfDay(values).gramsTitle, "Nutrients from current day");
    EXPECT_EQ(CaloricAnalysisOfEntry(values).gramsTitle, "Nutrients from food item");
    EXPECT_EQ(CaloricAnalysisOfEntry(values).grams, CaloricAnalysisOfDay(values).grams);
}

TEST(CaloricAnalysis, ADayFileChartsItsTotalsUnderItsListedName)
{
    const fs::path dir = fs::temp_directory_path() / ("mw_caloric_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    CDay day;
    day.Meal(MealSlot::Lunch).Append(CFood(193, 100)); // corn oil
    day.Meal(MealSlot::Dinner).Append(CFood(5, 28));
    ASSERT_TRUE(SaveDayFile(day, dir / "monday.mwr").ok());
    const CNutrients totals = LoadDayTotals(dir / "monday.mwr");
    // A missing file charts zeros, so without this check the comparison below could pass on two
    // empty charts.
    ASSERT_GT(totals.Energy(), 0);

    const CaloricAnalysisCharts charts = CaloricAnalysisOfDayFile(dir / "monday.mwr", "monday.mwr");
    // Compares titles, shares and grams at once with the charts made from the loaded totals.
    EXPECT_EQ(charts, CaloricAnalysis(totals, "monday.mwr"));
    EXPECT_EQ(charts.gramsTitle, "Nutrients from monday.mwr");

    // A missing file charts zeros and still names the file.
    const CaloricAnalysisCharts missing = CaloricAnalysisOfDayFile(dir / "gone.mwr", "gone.mwr");
    EXPECT_EQ(missing.energyTitle, "0 calories");
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(missing.energyShares, (Three{0, 0, 0}));
    EXPECT_EQ(missing.grams, (Three{0, 0, 0}));
    EXPECT_EQ(missing.gramsTitle, "Nutrients from gone.mwr");
    fs::remove_all(dir);
}

} // namespace
} // namespace mw
