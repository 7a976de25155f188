/*
 * Checks how nutrient totals and pyramid servings are summed over meals and days, including
 * truncation, deleted foods, unreadable files and sums that reach the integer limit. Most tests
 * use three in-memory records with round figures, registered before each test and removed after
 * it, so expected values can be worked out by hand. Others put a different source in front of that
 * one for a scope, to count reads, to use a real food file or to supply extreme figures. The last
 * two tests rest on the built-in food table alone.
 */
#include "core/document/day_totals.h"

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "../fooddb/user_food_fixture.h"
#include "core/document/day_file.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/food_table.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"
#include "fake_personal_foods.h"

namespace mw {
namespace {

constexpr FoodIndex kPorridge = 961;
constexpr FoodIndex kButter = 962;
constexpr FoodIndex kSoup = 963;
// One past the fixture's three records, so it stands for a food that no longer exists.
constexpr FoodIndex kDeleted = 964;

class DayTotals : public ::testing::Test
{
protected:
    // The source is registered by address; m_foods is a member of the fixture, so it exists before
    // SetUp and until after TearDown.
    void SetUp() override { SetPersonalFoodSource(&m_foods); }
    void TearDown() override { SetPersonalFoodSource(nullptr); }

    // Round figures, so the totals below hold whatever the built-in table holds.
    FakePersonalFoods m_foods{{
        {"Porridge", CNutrients(200, 300, 10, 50, 6), 5},          // 961, bread and cereal group
        {"Butter pat", CNutrients(10, 70, 0, 0, 8), std::nullopt}, // 962, no group
        {"Soup", CNutrients(250, 100, 4, 12, 3), 3},               // 963
    }};
};

TEST_F(DayTotals, MealTotalsSumEveryEntryAndAmountZeroIsOneServing)
{
    CMeal meal;
    meal.Append(CFood(kPorridge, 100)); // half a serving: {100, 150, 5, 25, 3}
    meal.Append(CFood(kButter, 0));     // one serving:    {10, 70, 0, 0, 8}
    // Fat is 3 / 2 = 1, as fractions are dropped. The weights then add up to 100 + 10 + 125 = 235
    // and the fat to 3 + 8 + 1 = 12.
    meal.Append(CFood(kSoup, 125));     // half a serving: {125, 50, 2, 6, 1}
    EXPECT_EQ(GetMealTotals(meal), CNutrients(235, 270, 7, 31, 12));
    EXPECT_EQ(GetMealTotals(CMeal{}), CNutrients{});
}

TEST_F(DayTotals, EachEntryIsTruncatedBeforeItIsAdded)
{
    CMeal meal;
    meal.Append(CFood(kButter, 1)); // 70 / 10 = 7 kcal, 8 / 10 = 0 g fat
    meal.Append(CFood(kButter, 1));
    // Adding first and truncating later would give 16 / 10 = 1 g of fat instead of 0.
    EXPECT_EQ(GetMealTotals(meal), CNutrients(2, 14, 0, 0, 0));
}

TEST_F(DayTotals, DeletedFoodsWeighOneGramAndNothingElse)
{
    CMeal meal;
    // The amount plays no part for a missing food: 300 and 0 both count as 1 g, hence the total of
    // 2.
    meal.Append(CFood(kDeleted, 300));
    meal.Append(CFood(9999, 0));
    EXPECT_EQ(GetMealTotals(meal), CNutrients(2, 0, 0, 0, 0));
}

TEST_F(DayTotals, DayTotalsAreTheSumOfAllSixMeals)
{
    CDay day;
    for (const MealSlot slot : kAllMealSlots)
        day.Meal(slot).Append(CFood(kPorridge, 0));
    // 250 g is exactly one serving of soup, so its whole record is added to the six porridges.
    day.Meal(MealSlot::EveningSnack).Append(CFood(kSoup, 250));
    EXPECT_EQ(GetDayTotals(day),
              CNutrients(6 * 200 + 250, 6 * 300 + 100, 6 * 10 + 4, 6 * 50 + 12, 6 * 6 + 3));
}

TEST_F(DayTotals, PyramidServingsAddUpPerGroup)
{
    CMeal meal;
    meal.Append(CFood(kPorridge, 100)); // 0.5 in group 5
    meal.Append(CFood(kPorridge, 300)); // 1.5
    meal.Append(CFood(kSoup, 500));     // 2.0 in group 3
    meal.Append(CFood(kButter, 40));    // no group
    // This differs from the nutrient totals, where amount 0 means a full serving.
    meal.Append(CFood(kPorridge, 0));   // amount 0 counts no servings here
    CPyramidServings expected;
    expected[5] = 2.0f;
    expected[3] = 2.0f;
    // Exact comparison of floats works here because 0.5, 1.5 and 2.0 have exact binary forms.
    EXPECT_EQ(GetMealPyramidServings(meal), expected);
}

TEST_F(DayTotals, CopiedEntriesBelongToTheDestinationAlone)
{
    CMeal source;
    source.Append(CFood(kPorridge, 10));
    source.Append(CFood(kSoup, 20));
    CMeal destination;
    destination.Append(CFood(kButter, 5));

    CopyMealEntries(source, destination);
    ASSERT_EQ(destination.size(), 3u);
    EXPECT_EQ(destination[1], CFood(kPorridge, 10));
    EXPECT_EQ(destination[2], CFood(kSoup, 20));

    // From here each meal is changed in turn, and the other must keep its entries; shared storage
    // would let a change show through.
    source.RemoveAt(0);
    destination[2].amount = 99;
    EXPECT_EQ(source.size(), 1u);
    EXPECT_EQ(source[0], CFood(kSoup, 20));
    EXPECT_EQ(destination[1], CFood(kPorridge, 10));

    // One entry is left by now, so the copy must stop at the size the meal had at the start and
    // give two.
    CopyMealEntries(source, source); // into itself: doubled once, not forever
    EXPECT_EQ(source.size(), 2u);
}

TEST_F(DayTotals, LoadDayTotalsReadsTheFileOrCountsZero)
{
    const auto dir = std::filesystem::temp_directory_path() / ("mw_day_totals_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);

    CDay day;
    day.Meal(MealSlot::Lunch).Append(CFood(kSoup, 0));
    day.Meal(MealSlot::Dinner).Append(CFood(kPorridge, 50));
    ASSERT_TRUE(SaveDayFile(day, dir / "day.mwr"));
    EXPECT_EQ(LoadDayTotals(dir / "day.mwr"), GetDayTotals(day));
    // Soup gives {250, 100, 4, 12, 3} and a quarter serving of porridge {50, 75, 2, 12, 1}. The
    // fixed figures catch an error that loading and GetDayTotals might share.
    EXPECT_EQ(LoadDayTotals(dir / "day.mwr"), CNutrients(300, 175, 6, 24, 4));

    // A missing file and one that is not a day both count as zero, so a caller can't tell them
    // from an empty day.
    EXPECT_EQ(LoadDayTotals(dir / "missing.mwr"), CNutrients(0, 0, 0, 0, 0));
    std::ofstream(dir / "bad.mwr") << "not a day";
    EXPECT_EQ(LoadDayTotals(dir / "bad.mwr"), CNutrients(0, 0, 0, 0, 0));
    std::filesystem::remove_all(dir);
}

// Counts what the totals ask of the personal foods.
class CountingFoods final : public PersonalFoodSource
{
public:
    // Keeps a reference, so the wrapped source must outlive this object.
    explicit CountingFoods(const PersonalFoodSource& foods) : m_foods(foods) {}
    bool IsAvailable() const override { return true; }
    std::uint16_t RecordCount() const override { return m_foods.RecordCount(); }
    std::optional<PersonalFood> ReadRecord(std::uint16_t record) const override
    {
        ++reads;
        return m_foods.ReadRecord(record);
    }
    mutable int reads = 0;

private:
    const PersonalFoodSource& m_foods;
};

TEST_F(DayTotals, ADayReadsEachOfItsPersonalFoodsOnce)
{
    CDay day;
    // A mix of built-in foods (5 and 960), a missing one (964) and the three records, with
    // porridge twice in each round of seven.
    const FoodIndex foods[] = {kPorridge, kButter, 5, kDeleted, kSoup, kPorridge, 960};
    for (int i = 0; i < 3000; ++i)
        day.Meal(kAllMealSlots[static_cast<std::size_t>(i % kMealCount)])
            .Append(CFood(foods[i % 7], static_cast<std::uint16_t>(i % 300)));
    CNutrients expected;
    // Must run before the counting source is installed, or these reads would be counted too.
    for (const CMeal& meal : day.Meals())
        expected.Add(GetMealTotals(meal)); // an entry at a time
    const CountingFoods counting(m_foods);
    const PersonalFoodSourceScope scope(&counting);
    EXPECT_EQ(GetDayTotals(day), expected);
    // One read for each of the three records, however many of the 3000 entries name them; built-in
    // and missing foods add none.
    EXPECT_EQ(counting.reads, 3);

    // A file opened for walks gives the same totals from one walk, without a copy of its records.
    const auto path =
        std::filesystem::temp_directory_path() / ("mw-totals-" + std::to_string(::getpid()) + ".txt");
    // The nutrient figures repeat the fixture's, so the totals expected above hold for this file
    // too.
    std::ofstream(path, std::ios::binary) << "\"Porridge\",200,300,10,50,6\n\"Butter pat\",10,70,0,0,8\n"
                                             "\"Soup\",250,100,4,12,3,4\n";
    {
        const CUserFoodFile file(path, CUserFoodFile::kCountLimitBytes, true);
        const PersonalFoodSourceScope fileScope(&file);
        EXPECT_EQ(GetDayTotals(day), expected);
        EXPECT_EQ(file.ParsedRecords(), 0u);
    }
    // So does one whose records were picked as it was opened, the soup left to a lookup.
    {
        // The list covers two of the three records: it may be shorter than the file, and a record
        // past its end counts as not picked.
        const CUserFoodFile file(
            path, CUserFoodFile::kCountLimitBytes, true,
            [] {
                return std::vector<bool>{true, true};
            },
            false);
        const PersonalFoodSourceScope fileScope(&file);
        const PersonalFoodOperation command;
        EXPECT_EQ(GetDayTotals(day), expected);
    }
    std::filesystem::remove(path);
}

TEST_F(DayTotals, RecordsBeyondTheFileFormatHoldAtTheLimit)
{
    // A source other than the file may hand over amounts no record of the file can hold.
    FakePersonalFoods huge;
    huge.m_foods = {{"Huge", CNutrients(1, 100'000, 0, 40'000, 0), std::nullopt}};
    const PersonalFoodSourceScope scope(&huge);
    // With a serving of 1 g, 65,535 g would give 6,553,500,000 kcal, far past the 32-bit limit of
    // 2,147,483,647. The result must stop at that limit rather than wrap, while the weight still
    // fits.
    EXPECT_EQ(GetFoodNutrients(kFirstPersonalFood, 65535),
              CNutrients(65535, std::numeric_limits<std::int32_t>::max(), 0,
                         std::numeric_limits<std::int32_t>::max(), 0));
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::uint16_t kHeaviestEntry = 65535;
// 32,767 of everything in each gram, the most a personal food file can state.
constexpr FoodIndex kDensePersonal = 961;
// 2,147,385,345, which is 98,302 below the limit: one such entry still fits, a second one does
// not.
constexpr std::int32_t kDenseEntry = 32767 * 65535;
// Needs 3634 such entries to pass the limit, as 3633 of them give 2,147,440,869 kcal.
constexpr FoodIndex kLard = 177; // 591,093 kcal in 65,535 g, the most of any built-in food

struct HeavyDayCase
{
    // Also becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    std::string name;
    FoodIndex food;
    int entries;
    int meals; // the entries go into the first `meals` meals in turn
    CNutrients expected;
    int fatShare;
};

class HeavyDays : public testing::UserFoodFolder, public ::testing::WithParamInterface<HeavyDayCase>
{
};

TEST_P(HeavyDays, TotalsHoldAtTheLargestValue)
{
    const HeavyDayCase& c = GetParam();
    // The record's serving is 1 g, so an entry multiplies each figure by its full amount. As the
    // first record it is food 961.
    const CUserFoodFile file(Write("\"Dense\",1,32767,32767,32767,32767,1\n"));
    const PersonalFoodSourceScope scope(&file);
    CDay day;
    for (int i = 0; i < c.entries; ++i)
        day.Meal(kAllMealSlots[static_cast<std::size_t>(i % c.meals)]).Append(CFood(c.food, kHeaviestEntry));
    const CNutrients total = GetDayTotals(day);
    EXPECT_EQ(total, c.expected);
    EXPECT_EQ(total.FatPercent(), c.fatShare);
}

// The cases reach the limit at different steps. Three dense entries in one meal pass it within
// that meal's sum; spread over three meals, each meal fits and only adding the meals passes it.
// The third entry shows that a sum already at the limit stays there. For lard each meal gets 620
// entries, about 366 million kcal, so again only the day's sum is held, while weight and fat,
// 243,790,200 g, still fit.
INSTANTIATE_TEST_SUITE_P(
    Limits, HeavyDays,
    ::testing::Values(
        HeavyDayCase{"OneDensePersonalEntry",
                     kDensePersonal,
                     1,
                     1,
                     {65535, kDenseEntry, kDenseEntry, kDenseEntry, kDenseEntry},
                     99},
        HeavyDayCase{"ThreeDensePersonalEntriesInOneMeal",
                     kDensePersonal,
                     3,
                     1,
                     {3 * 65535, kMax, kMax, kMax, kMax},
                     99},
        HeavyDayCase{"ThreeDensePersonalEntriesInThreeMeals",
                     kDensePersonal,
                     3,
                     3,
                     {3 * 65535, kMax, kMax, kMax, kMax},
                     99},
        HeavyDayCase{
            "ThousandsOfHeavyBuiltinEntries", kLard, 3720, 6, {3720 * 65535, kMax, 0, 0, 3720 * 65535}, 100}),
    [](const auto& param) { return param.param.name; });

TEST(DayTotalsOfBuiltinFoods, MealOfEggsAndBeerSumsTruncatedEntries)
{
    CMeal lunch;
    // Food 164 is entered twice on purpose: 46 g and 10 g are truncated separately and not merged
    // into 56 g.
    lunch.Append(CFood(164, 46));
    lunch.Append(CFood(42, 355));
    lunch.Append(CFood(164, 10));
    // {46, 90, 6, 1, 7} + {355, 95, 1, 5, 0} + {10, 19, 1, 0, 1}
    EXPECT_EQ(GetMealTotals(lunch), CNutrients(411, 204, 8, 6, 8));
}

TEST(DayTotalsOfBuiltinFoods, PyramidServingsOfACereal)
{
    CMeal breakfast;
    // The result rests on the serving weight and group the built-in table gives food 5, so a
    // change to that record changes it.
    breakfast.Append(CFood(5, 56));
    CPyramidServings expected;
    expected[5] = 2.0f;
    EXPECT_EQ(GetMealPyramidServings(breakfast), expected);
}

} // namespace
} // namespace mw
