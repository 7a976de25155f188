// Checks on the whole built-in food table: the rows other code and stored files rely on, and
// the rules every row of the data must keep.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "core/fooddb/food_table.h"

namespace mw {
namespace {

// The parts of a table text such as "5;Cheerios cereal[1 oz". An index of -1 means the text could
// not be split, and as no food has that index, the comparison with the row number then fails.
struct ParsedText
{
    int index = -1;
    std::string name;
    std::string label;
};

ParsedText Parse(std::string_view text)
{
    ParsedText p;
    const auto semi = text.find(';');
    const auto bracket = text.find('[');
    // A bracket in front of the semicolon must be refused here, because bracket - semi - 1 is
    // unsigned and would wrap to a huge length.
    if (semi == std::string_view::npos || bracket == std::string_view::npos || bracket < semi)
        return p;
    p.index = std::atoi(std::string(text.substr(0, semi)).c_str());
    p.name = std::string(text.substr(semi + 1, bracket - semi - 1));
    p.label = std::string(text.substr(bracket + 1));
    return p;
}

std::string Lower(std::string s)
{
    // std::tolower is undefined for negative values other than EOF, so the characters go in as
    // unsigned char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// A weight of 0 means the food does not count in that group, so the number of other weights is the
// number of groups it counts in.
int CountedGroups(const PyramidRecord& r)
{
    return static_cast<int>(std::count_if(r.begin(), r.end(), [](std::uint16_t w) { return w != 0; }));
}

bool IsAlcoholicDrink(FoodIndex i, const std::string& name)
{
    // Alcohol brings energy that protein, carbohydrate and fat do not account for.
    static const std::regex drink(
        R"(^(Beer|Wine|Gin|Rum|Vodka|Whiskey|Liqueur|Cocktail|Daiquiri|Martini|Brandy|Alcoholic)\b)",
        std::regex::icase);
    // The name alone is not enough, the row must also lie in group 1. The pattern is anchored at
    // the start and ends on a word boundary, so a name beginning with "Ginger" does not pass as
    // "Gin".
    const FoodGroup beverages = FoodGroupTable()[1];
    return i >= beverages.first && i < beverages.first + beverages.count && std::regex_search(name, drink);
}

TEST(FoodTableData, EveryTextNamesItsOwnIndexInPlainAscii)
{
    // The separators ";", "[" and "]" are not among the allowed characters, so a name or label
    // cannot be cut in the wrong place.
    static const std::regex allowed(R"(^[A-Za-z0-9 %'+,\-./]+$)");
    std::size_t longest = 0;
    for (int i = 0; i < kBuiltinFoodCount; ++i) {
        const auto index = static_cast<FoodIndex>(i);
        const std::string_view text = BuiltinFoodText(index);
        SCOPED_TRACE(std::string(text));
        const ParsedText p = Parse(text);
        ASSERT_EQ(p.index, i);
        // The digits are compared as text because atoi also accepts leading zeros and blanks:
        // "007" would parse as 7 and still has to fail here.
        EXPECT_EQ(text.substr(0, text.find(';')), std::to_string(i));
        EXPECT_TRUE(std::regex_match(p.name, allowed));
        EXPECT_TRUE(std::regex_match(p.label, allowed));
        EXPECT_EQ(text.find(']'), std::string_view::npos);
        EXPECT_EQ(text.find("  "), std::string_view::npos);
        longest = std::max(longest, text.size());
    }
    EXPECT_LE(longest, 72U);
}

TEST(FoodTableData, FixedRowsKeepTheirTextsNutrientsAndPyramidWeights)
{
    const std::map<int, std::string_view> texts = {
        {5, "5;Cheerios cereal[1 oz"},
        {42, "42;Beer, light[12 fl oz"},
        {73, "73;Blue cheese[1 oz"},
        {98, "98;Swiss cheese[1 oz"},
        {164, "164;Eggs, cooked, fried[1 egg"},
        {193, "193;Corn oil, cup[1 cup"},
        {435, "435;Apple pie, pie[1 pie"},
        {616, "616;Lamb, chops, arm, braised, lean[1.7 oz"},
        {645, "645;Bologna[2 slices"},
        {665, "665;Quiche Lorraine[1 slice"},
        {666, "666;Spaghetti, meatballs, tomato sauce, canned[1 cup"},
        {723, "723;Vegetable beef soup, canned[1 cup"},
        {736, "736;Caramels, plain or chocolate[1 oz"},
        {860, "860;Parsley, freeze-dried[1 Tbsp"},
        {913, "913;Sweet potatoes, candied[1 piece"},
        {960, "960;Yeast, brewers, dry[1 Tbsp"},
    };
    for (const auto& [i, text] : texts)
        EXPECT_EQ(BuiltinFoodText(static_cast<FoodIndex>(i)), text);

    using Row = std::array<int, 5>;
    // The numbers stand in the order weight, energy, protein, carbohydrate, fat, like the Row
    // built in the loop below.
    const std::map<int, Row> nutrients = {
        {42, {355, 95, 1, 5, 0}},         {164, {46, 90, 6, 1, 7}}, {193, {218, 1925, 0, 0, 218}},
        {435, {945, 2420, 21, 360, 105}}, {860, {0, 0, 0, 0, 0}},
    };
    for (const auto& [i, want] : nutrients) {
        const NutrientRecord& r = BuiltinFoodAt(static_cast<FoodIndex>(i)).nutrients;
        EXPECT_EQ((Row{r.weight, r.energy, r.protein, r.carbohydrate, r.fat}), want) << "food " << i;
    }
    const std::map<int, int> weights = {{5, 28},    {73, 28},   {645, 57}, {665, 176},
                                        {666, 250}, {723, 244}, {736, 28}, {913, 105}};
    for (const auto& [i, w] : weights)
        EXPECT_EQ(BuiltinFoodAt(static_cast<FoodIndex>(i)).nutrients.weight, w) << "food " << i;

    // A figure is the grams that make one serving in its group. The 244 g serving of food 723 is
    // therefore 244 / 976 = 0.25 of a serving in group 2 and 244 / 488 = 0.5 in group 3.
    const std::map<int, PyramidRecord> pyramid = {
        {5, {0, 0, 0, 0, 0, 28}},      {73, {0, 42, 0, 0, 0, 0}},     {164, {0, 0, 100, 0, 0, 0}},
        {645, {0, 0, 114, 0, 0, 0}},   {665, {0, 176, 0, 0, 0, 350}}, {666, {0, 0, 500, 0, 0, 500}},
        {723, {0, 0, 976, 488, 0, 0}}, {736, {56, 0, 0, 0, 0, 0}},    {913, {220, 0, 0, 110, 0, 0}},
    };
    for (const auto& [i, want] : pyramid)
        EXPECT_EQ(BuiltinFoodAt(static_cast<FoodIndex>(i)).pyramid, want) << "food " << i;
}

TEST(FoodTableData, OnlyParsleyWeighsNothing)
{
    for (int i = 0; i < kBuiltinFoodCount; ++i) {
        const NutrientRecord& r = BuiltinFoodAt(static_cast<FoodIndex>(i)).nutrients;
        if (i == 860)
            continue;
        SCOPED_TRACE(std::string(BuiltinFoodText(static_cast<FoodIndex>(i))));
        // Amounts are scaled by dividing by this weight, so it may not be 0. Food 860, skipped
        // above, is the one row for which the arithmetic needs its zero case.
        EXPECT_GE(r.weight, 1);
        EXPECT_LE(r.weight, 1542);
        // At the largest amount, 65535, an energy of 6175 gives a product of 404,678,625, which
        // fits in 32 bits. Raising the limit means working that product out again.
        EXPECT_LE(r.energy, 6175);
        EXPECT_LE(r.protein, 74);
        EXPECT_LE(r.carbohydrate, 783);
        EXPECT_LE(r.fat, 328);
    }
}

TEST(FoodTableData, EnergyAgreesWithMacronutrients)
{
    for (int i = 0; i < kBuiltinFoodCount; ++i) {
        const auto index = static_cast<FoodIndex>(i);
        const NutrientRecord& r = BuiltinFoodAt(index).nutrients;
        const ParsedText p = Parse(BuiltinFoodText(index));
        if (IsAlcoholicDrink(index, p.name))
            continue;
        const int computed = 4 * r.protein + 4 * r.carbohydrate + 9 * r.fat;
        // A gram of protein or carbohydrate counts 4 kcal and a gram of fat 9. The fried egg gives
        // 24 + 4 + 63 = 91 against 90, with 22.5 allowed. The floor of 20 takes over below 80
        // kcal, where values in whole grams are coarsest.
        const double allowed = std::max(20.0, 0.25 * r.energy);
        EXPECT_LE(std::abs(r.energy - computed), allowed) << BuiltinFoodText(index);
    }
}

TEST(FoodTableData, GroupsAreSortedByNameAndRowsAreUnique)
{
    // Variants of one food that stand together out of strict order.
    const std::set<int> variantBreaks = {};
    std::set<std::pair<std::string, std::string>> seen;
    for (const FoodGroup& g : FoodGroupTable()) {
        for (int i = g.first; i < g.first + g.count; ++i) {
            const ParsedText p = Parse(BuiltinFoodText(static_cast<FoodIndex>(i)));
            EXPECT_TRUE(seen.insert({p.name, p.label}).second) << "duplicate food " << i;
            // The first row of a group has no neighbour to be compared with, as the order holds
            // within a group only.
            if (i == g.first || variantBreaks.count(i) != 0)
                continue;
            const ParsedText prev = Parse(BuiltinFoodText(static_cast<FoodIndex>(i - 1)));
            // Equal names pass, since one food may stand there with several serving labels. The
            // set above rejects only a repeated pair of name and label.
            EXPECT_LE(Lower(prev.name), Lower(p.name)) << "food " << i << " out of order";
        }
    }
}

TEST(FoodTableData, ServingLabelsAreHouseholdMeasures)
{
    // The amount may be a whole number, a fraction, a whole number with a fraction, or a decimal
    // as in "1.7 oz", and the unit after the blank must start with a letter.
    static const std::regex measure(R"(^(\d+|\d+/\d+|\d+ \d+/\d+|\d+\.\d+) [a-zA-Z][a-zA-Z ,.'/-]*$)");
    std::map<std::string, int> labels;
    for (int i = 0; i < kBuiltinFoodCount; ++i) {
        const ParsedText p = Parse(BuiltinFoodText(static_cast<FoodIndex>(i)));
        EXPECT_TRUE(std::regex_match(p.label, measure)) << "food " << i << ": " << p.label;
        ++labels[p.label];
    }
    const auto most = std::max_element(labels.begin(), labels.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(most->first, "1 cup");
    EXPECT_GE(labels.size(), 100U);
    EXPECT_LE(labels.size(), 180U);
}

TEST(FoodTableData, PyramidWeightsFollowTheServingSizes)
{
    const std::set<int> twoGroups = {663, 664, 665, 666, 667, 678, 723, 913};
    std::array<int, 3> byCount{};
    for (int i = 0; i < kBuiltinFoodCount; ++i) {
        const PyramidRecord& r = BuiltinFoodAt(static_cast<FoodIndex>(i)).pyramid;
        const int n = CountedGroups(r);
        // This has to stop the test, because n is used as an index into byCount, which has places
        // for 0, 1 and 2 only.
        ASSERT_LE(n, 2) << "food " << i;
        ++byCount[static_cast<std::size_t>(n)];
        EXPECT_EQ(n == 2, twoGroups.count(i) == 1) << "food " << i;
        for (std::uint16_t w : r)
            if (w != 0) {
                EXPECT_GE(w, 8) << "food " << i;
                EXPECT_LE(w, 976) << "food " << i;
            }
    }
    // The expected counts add up to the whole table, 134 + 819 + 8 = 961, so moving one of them
    // means moving another as well.
    EXPECT_EQ(byCount[2], 8);
    // Drinks, fats, oils, dressings, sauces and condiments count nowhere; nearly all else once.
    EXPECT_NEAR(byCount[0], 134, 15);
    EXPECT_NEAR(byCount[1], 819, 15);
    // Fats, oils and salad dressings never count as a pyramid serving.
    for (int k : {6, 7, 8, 26}) {
        const FoodGroup g = FoodGroupTable()[static_cast<std::size_t>(k)];
        for (int i = g.first; i < g.first + g.count; ++i)
            EXPECT_EQ(CountedGroups(BuiltinFoodAt(static_cast<FoodIndex>(i)).pyramid), 0) << "food " << i;
    }
}

} // namespace
} // namespace mw
