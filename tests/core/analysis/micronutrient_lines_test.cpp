/*
 * Checks how summed micronutrients become display lines with amount, percentage of the Daily
 * Value, bar, coverage, note and spoken sentence. A test adds values together with the grams they
 * belong to, and MicronutrientLines turns the sums into one line per nutrient. The cases cover
 * nutrients without a Daily Value, without data, and around their upper level.
 */
#include "core/analysis/micronutrient_lines.h"

#include <gtest/gtest.h>

namespace mw {
namespace {

using enum Micronutrient;

// Lines stand in column order, so a nutrient's column is also its index. A list that is too short
// makes at() throw instead of reading past the end.
const MicronutrientLine& LineOf(const std::vector<MicronutrientLine>& lines, Micronutrient nutrient)
{
    return lines.at(Column(nutrient));
}

TEST(MicronutrientLines, ShowAmountDailyValueBarAndCoverage)
{
    MicronutrientValues values;
    values[Column(Sodium)] = 1840.0;
    values[Column(Sugars)] = 20.0;
    values[Column(VitaminC)] = 180.0;
    values[Column(VitaminA)] = 2500.0;
    CMicronutrientSums sums;
    // Amounts are added as given, not scaled by the grams. The second call adds 4 g with no values
    // set, so sodium is known for 96 of 100 g, which gives the coverage of 96 %.
    sums.Add(values, 96);
    sums.Add(MicronutrientValues{}, 4);
    const auto lines = MicronutrientLines(sums, "the day");
    ASSERT_EQ(lines.size(), kMicronutrientCount);

    const MicronutrientLine& sodium = LineOf(lines, Sodium);
    EXPECT_EQ(sodium.name, "Sodium");
    EXPECT_EQ(sodium.amount, "1,840 mg");
    // 1,840 mg is 80 % of a Daily Value of 2,300 mg.
    EXPECT_EQ(sodium.percent, "80 %");
    EXPECT_EQ(sodium.bar, 80);
    EXPECT_EQ(sodium.coverage, "96 %");
    EXPECT_FALSE(sodium.aboveUpperLevel);
    EXPECT_EQ(sodium.spoken, "sodium: 1,840 mg, 80 % DV, known for 96 % of the day's grams");

    // No Daily Value: the amount only.
    EXPECT_EQ(LineOf(lines, Sugars).amount, "20.0 g");
    EXPECT_EQ(LineOf(lines, Sugars).percent, "");
    EXPECT_EQ(LineOf(lines, Sugars).bar, 0);
    // Past the Daily Value the bar is full, and no upper level is marked for vitamin C.
    EXPECT_EQ(LineOf(lines, VitaminC).percent, "200 %");
    EXPECT_EQ(LineOf(lines, VitaminC).bar, 100);
    EXPECT_FALSE(LineOf(lines, VitaminC).aboveUpperLevel);
    // Vitamin A's Daily Value says what it stands for.
    EXPECT_EQ(LineOf(lines, VitaminA).note, "the label's value before it counted µg RAE");
    // Folate was set in neither call. It has to read as unknown, not as an amount of zero, and so
    // its coverage is empty too.
    EXPECT_EQ(LineOf(lines, Folate).amount, "no data");
    EXPECT_EQ(LineOf(lines, Folate).coverage, "");
    EXPECT_EQ(LineOf(lines, Folate).spoken, "folate: no data");
}

// The mark needs an amount strictly above the level: sodium at 2,400 mg passes 2,300 mg, while
// iron exactly at its level does not. The same wording goes into the note and to the end of the
// spoken sentence.
TEST(MicronutrientLines, MarkAmountsAboveTheUpperLevel)
{
    MicronutrientValues values;
    values[Column(Sodium)] = 2400.0;
    values[Column(Iron)] = 45.0;       // at the level, not above it
    values[Column(Magnesium)] = 900.0; // its level concerns supplements only
    CMicronutrientSums sums;
    sums.Add(values, 500);
    const auto lines = MicronutrientLines(sums, "the meal");
    EXPECT_TRUE(LineOf(lines, Sodium).aboveUpperLevel);
    EXPECT_EQ(LineOf(lines, Sodium).note, "above the upper level of 2,300 mg");
    EXPECT_EQ(
        LineOf(lines, Sodium).spoken,
        "sodium: 2,400 mg, 104 % DV, known for 100 % of the meal's grams, above the upper level of 2,300 mg");
    EXPECT_FALSE(LineOf(lines, Iron).aboveUpperLevel);
    EXPECT_FALSE(LineOf(lines, Magnesium).aboveUpperLevel);
}

} // namespace
} // namespace mw
