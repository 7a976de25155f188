// The micronutrient table of the built-in foods and the lookups and sums made from it.
#include "core/fooddb/micronutrients.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "core/analysis/day_micronutrients.h"
#include "core/document/day.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"
#include "user_food_fixture.h"

namespace mw {
namespace {

using enum Micronutrient;

// Index 0 is the table's first row. The hand-checked figures below belong to the foods at these
// exact positions, so a reordered table would break them.
constexpr FoodIndex kFriedEgg = 164;
constexpr FoodIndex kRawOrangeJuice = 354;
constexpr FoodIndex kBrownGravy = 727; // 22 g of dry mix in 261 g with tap water
constexpr FoodIndex kCarrotCake = 406; // from no SR food

// Each row carries its own index, and the tests below find rows by position. A row out of place
// would give one food the figures of another, so the first mismatch ends the test.
TEST(MicronutrientTable, HoldsOneRowPerBuiltinFoodInIndexOrder)
{
    for (int i = 0; i < kBuiltinFoodCount; ++i)
        ASSERT_EQ(MicronutrientRowAt(static_cast<FoodIndex>(i)).index, i);
}

struct HandChecked
{
    // Position in the built-in table, which also picks the USDA sources of the food.
    FoodIndex index;
    Micronutrient nutrient;
    double amount; // per serving
};

// SR24 per 100 g, times the serving's grams.
constexpr HandChecked kHandChecked[] = {
    {kFriedEgg, Cholesterol, 184.46},   // 01128: 401 mg; 46 g
    {kFriedEgg, Sodium, 95.22},         // 207 mg
    {kFriedEgg, VitaminC, 0.0},         // 0 mg is a figure, not a gap
    {kFriedEgg, VitaminA, 362.02},      // 787 IU
    {kFriedEgg, VitaminD, 40.48},       // 88 IU
    {kFriedEgg, VitaminB12, 0.4462},    // 0.97 µg
    {kFriedEgg, Folate, 23.46},         // 51 µg
    {kRawOrangeJuice, VitaminC, 124.0}, // 09206: 50 mg; 248 g
    {kRawOrangeJuice, Potassium, 496.0},
    // 22 g of 06118 (4843 mg) and 239 g of tap water 14411 (4 mg): the water's minerals count.
    {kBrownGravy, Sodium, 22 * 48.43 + 239 * 0.04},
    {kBrownGravy, Calcium, 22 * 1.32 + 239 * 0.03},
};

// Compares table figures with products worked out by hand: 401 mg of cholesterol per 100 g times
// 46 g gives 184.46 mg. The tolerance is relative, about 0.0018 for that figure, plus a tiny fixed
// part so that an expected 0 still has some room.
TEST(MicronutrientTable, RowsMatchTheHandCheckedSourceFigures)
{
    for (const HandChecked& expected : kHandChecked) {
        SCOPED_TRACE(std::to_string(expected.index) + " " + std::string(InfoOf(expected.nutrient).key));
        const auto value = MicronutrientRowAt(expected.index).values[Column(expected.nutrient)];
        // The value is optional and is dereferenced below, so a missing one has to end the test
        // here.
        ASSERT_TRUE(value.has_value());
        // Six significant digits are kept.
        EXPECT_NEAR(*value, expected.amount, std::abs(expected.amount) * 1e-5 + 1e-9);
    }
}

// A food mixed from several sources has a figure only where all of them have one. Adding up just
// the known parts would give a total that looks complete but is too low.
TEST(MicronutrientTable, AGapInAnySourceIsNoDataNeverZero)
{
    // The dry gravy mix has no sugars or vitamin D though the water has both.
    const MicronutrientValues& gravy = MicronutrientRowAt(kBrownGravy).values;
    // The optional itself is tested, not its amount: a known 0 would count as true here and fail.
    EXPECT_FALSE(gravy[Column(Sugars)]);
    EXPECT_FALSE(gravy[Column(VitaminD)]);
    for (const auto& value : MicronutrientRowAt(kCarrotCake).values)
        EXPECT_FALSE(value.has_value());
}

TEST(MicronutrientTable, CoversAtLeast95PercentOfTheFoodsForTheMainNutrients)
{
    for (const Micronutrient nutrient : {Fiber, Sodium, Potassium, Calcium, Iron, VitaminC, VitaminA}) {
        // has_value() adds 1 for a known figure, so a known zero counts as covered and a gap does
        // not.
        int known = 0;
        for (int i = 0; i < kBuiltinFoodCount; ++i)
            known += MicronutrientRowAt(static_cast<FoodIndex>(i)).values[Column(nutrient)].has_value();
        // Both sides are multiplied out, so no division rounds the share: of 200 foods, 190 known
        // gives 19000 against 19000 and passes, while 189 fails.
        EXPECT_GE(known * 100, 95 * kBuiltinFoodCount) << InfoOf(nutrient).key;
    }
}

TEST(MicronutrientTable, FiguresAreFiniteNotNegativeAndFatsStayWithinTotalFat)
{
    for (int i = 0; i < kBuiltinFoodCount; ++i) {
        const auto index = static_cast<FoodIndex>(i);
        SCOPED_TRACE(i);
        const MicronutrientValues& values = MicronutrientRowAt(index).values;
        for (const auto& value : values) {
            // Gaps are allowed here; the limits apply to known figures.
            if (value) {
                EXPECT_TRUE(std::isfinite(*value));
                EXPECT_GE(*value, 0.0);
            }
        }
        // Unknown kinds of fat count as 0, so the sum can fall short of the real one but a gap
        // cannot push it over the limit. A food with 10 g of fat may reach just under 12.5 g, and
        // one with 0 g just under 1.5 g.
        double fats = 0;
        for (const Micronutrient kind : {SaturatedFat, MonounsaturatedFat, PolyunsaturatedFat})
            fats += values[Column(kind)].value_or(0);
        // The row's fat is whole grams of the same serving, its published figure a little away
        // from the SR foods' in a few rows: a serving weighed wrongly breaks this.
        EXPECT_LT(fats, BuiltinFoodAt(index).nutrients.fat * 1.1 + 1.5);
    }
}

TEST(UsdaSources, AreTheSrFoodsAndGramsOfOneServing)
{
    const auto egg = UsdaSourcesOf(kFriedEgg);
    // The size is asserted before the elements are read, because indexing past the end would be
    // undefined.
    ASSERT_EQ(egg.size(), 1u);
    // The number is text and keeps its leading zero, so it is compared as a string and not as an
    // integer.
    EXPECT_STREQ(egg[0].ndb, "01128");
    EXPECT_DOUBLE_EQ(egg[0].grams, 46.0);

    const auto gravy = UsdaSourcesOf(kBrownGravy);
    ASSERT_EQ(gravy.size(), 2u);
    EXPECT_STREQ(gravy[0].ndb, "06118");
    EXPECT_DOUBLE_EQ(gravy[0].grams, 22.0);
    EXPECT_STREQ(gravy[1].ndb, "14411");
    // Together with the 22 g of mix this makes up the 261 g serving.
    EXPECT_DOUBLE_EQ(gravy[1].grams, 239.0);

    EXPECT_TRUE(UsdaSourcesOf(kCarrotCake).empty());
    // The first and last rows are the likeliest to go wrong if the sources are cut up at the wrong
    // places.
    EXPECT_TRUE(UsdaSourcesOf(0).size() >= 1);
    EXPECT_TRUE(UsdaSourcesOf(kBuiltinFoodCount - 1).size() >= 1);
    // An index beyond the built-in foods gives an empty list instead of a read past the table.
    EXPECT_TRUE(UsdaSourcesOf(65535).empty());
}

TEST(Micronutrients, KeysAndDailyValuesAreTheLabelsOnes)
{
    EXPECT_EQ(MicronutrientByKey("sodium_mg"), Sodium);
    EXPECT_EQ(MicronutrientByKey("vitamin_b12_ug"), VitaminB12);
    // The unit is part of the key, so the bare name finds nothing.
    EXPECT_EQ(MicronutrientByKey("sodium"), std::nullopt);
    std::set<std::string_view> keys;
    for (std::size_t i = 0; i < kMicronutrientCount; ++i) {
        keys.insert(MicronutrientInfos()[i].key);
        // Going from position to key and back must give the same number, which ties the order of
        // the infos to the order of the enum.
        EXPECT_EQ(MicronutrientByKey(MicronutrientInfos()[i].key), static_cast<Micronutrient>(i));
    }
    // A set drops duplicates, so a full count proves that no two nutrients share a key.
    EXPECT_EQ(keys.size(), kMicronutrientCount);
    EXPECT_EQ(InfoOf(Sodium).dailyValue, 2300);
    EXPECT_EQ(InfoOf(VitaminA).dailyValue, 5000);
    // The daily value is optional: false means that there is none, not that it is 0.
    EXPECT_FALSE(InfoOf(Sugars).dailyValue);
    EXPECT_FALSE(InfoOf(MonounsaturatedFat).dailyValue);
    EXPECT_EQ(InfoOf(Calcium).upperLevel, 2500);
    // Upper levels that concern supplements only are not marked.
    for (const Micronutrient supplementsOnly : {Magnesium, Niacin, Folate, VitaminE})
        EXPECT_FALSE(InfoOf(supplementsOnly).upperLevel);
    EXPECT_FALSE(InfoOf(VitaminA).dailyValueNote.empty());
    EXPECT_FALSE(InfoOf(Folate).dailyValueNote.empty());
}

TEST(Micronutrients, OfAnEntryScaleFromTheServingByWeight)
{
    // The fried egg's serving weighs 46 g.
    const double serving = MicronutrientRowAt(kFriedEgg).values[Column(Sodium)].value();
    // An amount of 0 grams stands for one whole serving.
    EXPECT_DOUBLE_EQ(GetFoodMicronutrients(kFriedEgg, 0)[Column(Sodium)].value(), serving);
    EXPECT_DOUBLE_EQ(GetFoodMicronutrients(kFriedEgg, 46)[Column(Sodium)].value(), serving);
    EXPECT_DOUBLE_EQ(GetFoodMicronutrients(kFriedEgg, 23)[Column(Sodium)].value(), serving / 2);
    // The largest 16-bit amount must scale without overflow: 95.22 mg in 46 g is 2.07 mg per gram,
    // or about 135,657 mg.
    EXPECT_DOUBLE_EQ(GetFoodMicronutrients(kFriedEgg, 65535)[Column(Sodium)].value(), serving * 65535 / 46);
    // Scaling keeps a known zero known, and in the next line a gap stays a gap.
    EXPECT_EQ(GetFoodMicronutrients(kFriedEgg, 100)[Column(VitaminC)], 0.0);
    EXPECT_FALSE(GetFoodMicronutrients(kBrownGravy, 100)[Column(Sugars)]);
}

using PersonalMicronutrients = testing::UserFoodFolder;

TEST_F(PersonalMicronutrients, NoneForPersonalAndDeletedFoods)
{
    const CUserFoodFile file(Write("\"Butter, homemade\",14,100,0,0,11\n"));
    // The free lookup functions take personal foods from the source this scope sets, so it must be
    // in place before they are called.
    const PersonalFoodSourceScope scope(&file);
    ASSERT_TRUE(IsPersonalFood(961));
    // The file has one record, food 961. The other two indexes name no record and must give empty
    // values as well.
    for (const FoodIndex other : {FoodIndex{961}, FoodIndex{962}, FoodIndex{65535}}) {
        for (const auto& value : GetFoodMicronutrients(other, 14))
            EXPECT_FALSE(value.has_value()) << other;
    }
}

TEST(MicronutrientSums, SumOnlyKnownFiguresAndCountTheirGrams)
{
    CMicronutrientSums sums;
    // With nothing added the amount is unknown rather than 0, and the coverage is 0 although there
    // are no grams to divide by.
    EXPECT_EQ(sums.Amount(Sodium), std::nullopt);
    EXPECT_EQ(sums.Coverage(Sodium), 0.0);

    MicronutrientValues some;
    some[Column(Sodium)] = 100.0;
    some[Column(VitaminC)] = 0.0;
    sums.Add(some, 30);
    sums.Add(MicronutrientValues{}, 10); // a food with no data at all
    // The same values are used again, so vitamin C is still a known 0 in this third entry.
    some[Column(Sodium)] = 20.0;
    sums.Add(some, 60);

    // All three entries count toward the grams, 30 + 10 + 60, with or without data. Sodium is
    // known for 30 + 60 of them, hence a coverage of 0.9.
    EXPECT_EQ(sums.Grams(), 100.0);
    EXPECT_EQ(sums.Amount(Sodium), 120.0);
    EXPECT_EQ(sums.KnownGrams(Sodium), 90.0);
    EXPECT_DOUBLE_EQ(sums.Coverage(Sodium), 0.9);
    // Known zeros sum to a known zero; a nutrient no entry knows stays unknown.
    EXPECT_EQ(sums.Amount(VitaminC), 0.0);
    EXPECT_EQ(sums.Amount(Iron), std::nullopt);
    EXPECT_EQ(sums.KnownGrams(Iron), 0.0);

    CMicronutrientSums more;
    // Adding one sum to another carries over amounts, known grams and total grams, so adding it
    // twice doubles each. Iron, unknown in both, stays unknown.
    more.Add(sums);
    more.Add(sums);
    EXPECT_EQ(more.Amount(Sodium), 240.0);
    EXPECT_EQ(more.KnownGrams(Sodium), 180.0);
    EXPECT_EQ(more.Grams(), 200.0);
    EXPECT_EQ(more.Amount(Iron), std::nullopt);
}

TEST(DayMicronutrients, AFriedEggAndOrangeJuiceSumByMealAndDay)
{
    CDay day;
    // The amount 0 means the 46 g serving, and the sums must count those 46 g rather than 0.
    day.Meal(MealSlot::Breakfast).Append(CFood(kFriedEgg, 0));
    day.Meal(MealSlot::Lunch).Append(CFood(kRawOrangeJuice, 100));
    // The cake has no figures: its 96 g raise the day's total grams but not the known grams of
    // sodium, 46 + 100.
    day.Meal(MealSlot::Lunch).Append(CFood(kCarrotCake, 96));
    const DayMicronutrients sums = SumDayMicronutrients(day);

    const CMicronutrientSums& breakfast = sums.meals[static_cast<std::size_t>(MealSlot::Breakfast)];
    EXPECT_NEAR(breakfast.Amount(Cholesterol).value(), 184.46, 1e-6);
    EXPECT_EQ(breakfast.Grams(), 46.0);
    // The juice has 124 mg in 248 g, so 100 g give 50 mg; the egg adds a known 0.
    EXPECT_NEAR(sums.day.Amount(VitaminC).value(), 50.0, 1e-9);
    EXPECT_NEAR(sums.day.Amount(Sodium).value(), 95.22 + 1.0, 1e-6);
    EXPECT_NEAR(sums.day.Amount(Cholesterol).value(), 184.46, 1e-6);
    EXPECT_EQ(sums.day.Grams(), 46.0 + 100 + 96);
    EXPECT_EQ(sums.day.KnownGrams(Sodium), 146.0);
    // A meal without entries has no amount, not an amount of 0.
    EXPECT_FALSE(sums.meals[static_cast<std::size_t>(MealSlot::Dinner)].Amount(Sodium));
}

TEST(MicronutrientDisplay, RoundsToThreeSignificantDigitsWithThousandsSetOff)
{
    // Whole digits are not cut to three: 1840.4 keeps all four. Decimals fill up to three digits,
    // so 5 shows as 5.00. Rounding can carry into a new digit, as when 99.96, shown with one
    // decimal, becomes 100.0.
    const std::pair<double, std::string_view> cases[] = {
        {0.0, "0"},        {1840.4, "1,840"},     {1234567.0, "1,234,567"}, {18.44, "18.4"},
        {0.1844, "0.184"}, {0.004462, "0.00446"}, {999.6, "1,000"},         {99.96, "100.0"},
        {5.0, "5.00"},     {123.5, "124"},
    };
    for (const auto& [amount, shown] : cases)
        EXPECT_EQ(FormatMicronutrientAmount(amount), shown) << amount;
}

TEST(MicronutrientDisplay, DescribesASumWithItsDailyValueAndCoverage)
{
    CMicronutrientSums sums;
    MicronutrientValues values;
    values[Column(Sodium)] = 1840.0;
    sums.Add(values, 96);
    sums.Add(MicronutrientValues{}, 4);
    // 1840 of the 2300 mg Daily Value is 80 %, and 96 of 100 g have a sodium figure.
    EXPECT_EQ(DescribeMicronutrientSum(Sodium, sums, "the day"),
              "sodium: 1,840 mg, 80 % DV, known for 96 % of the day's grams");
    // Without a known figure the text stops at "no data" and gives no percentages.
    EXPECT_EQ(DescribeMicronutrientSum(Iron, sums, "the day"), "iron: no data");
    values[Column(Sugars)] = 12.34;
    CMicronutrientSums sugars;
    sugars.Add(values, 999);
    sugars.Add(MicronutrientValues{}, 1);
    // No Daily Value, and 99.9 % is not every gram.
    EXPECT_EQ(DescribeMicronutrientSum(Sugars, sugars, "the meal"),
              "sugars: 12.3 g, known for 99 % of the meal's grams");
    EXPECT_EQ(PercentOfDailyValue(VitaminC, 45), 50);
    EXPECT_TRUE(IsAboveUpperLevel(Sodium, 2301));
    // The level itself is still allowed; only an amount over it is marked.
    EXPECT_FALSE(IsAboveUpperLevel(Sodium, 2300));
    // Magnesium has no upper level here, so even a huge amount is not above it.
    EXPECT_FALSE(IsAboveUpperLevel(Magnesium, 10000));
}

} // namespace
} // namespace mw
