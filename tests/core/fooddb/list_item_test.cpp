/*
 * Checks the text of a list item and the way back from that text to a food index. MakeListItem
 * turns a table text such as "5;Cheerios cereal[1 oz" into the form a list holds, with the label
 * closed or cut off, and Display leaves out the index. ListItemFoodIndex reads the digits in front
 * of the ";" again, and a round trip over the built-in table joins the two halves. Personal foods
 * come from a source set globally, which the fixture installs and clears around each case.
 */
#include "core/fooddb/list_item.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_food.h"

namespace mw {

// Stays outside the unnamed namespace because googletest finds it by argument-dependent lookup,
// which searches the namespace of ListItem itself.
void PrintTo(const ListItem& item, std::ostream* os)
{
    *os << '{' << item.food << ", \"" << item.text << "\"}";
}

namespace {

class ThreePersonalFoods final : public PersonalFoodSource
{
public:
    bool IsAvailable() const override { return true; }
    std::uint16_t RecordCount() const override { return static_cast<std::uint16_t>(m_foods.size()); }
    // at() throws past the last record, so a lookup has to compare with RecordCount before it
    // reads. Otherwise the cases for 964 and 65535 would end in an exception.
    std::optional<PersonalFood> ReadRecord(std::uint16_t record) const override { return m_foods.at(record); }

    // Records 0 to 2 are the foods 961 to 963.
    std::vector<PersonalFood> m_foods = {
        {"Granola", CNutrients(100, 471, 10, 64, 20), 5},
        {"Nut mix [salted", CNutrients(30, 180, 6, 5, 16), std::nullopt},
        {"Trail mix", CNutrients(30, 140, 4, 13, 9), 1},
    };
};

// The expected text includes the index, and the expected display is what remains after the first
// ";".
struct ItemCase
{
    const char* name;
    FoodIndex food;
    ServingLabel label;
    const char* text;
    const char* display;
};

void PrintTo(const ItemCase& c, std::ostream* os)
{
    *os << c.name;
}

class MakeListItemTest : public ::testing::TestWithParam<ItemCase>
{
protected:
    void SetUp() override { SetPersonalFoodSource(&m_foods); }
    // The source is a member of the fixture, so the global pointer to it must be cleared before
    // the fixture is destroyed.
    void TearDown() override { SetPersonalFoodSource(nullptr); }

    ThreePersonalFoods m_foods;
};

TEST_P(MakeListItemTest, BuildsTheTextTheListsShow)
{
    const ItemCase& c = GetParam();
    const ListItem item = MakeListItem(c.food, c.label);
    EXPECT_EQ(item, (ListItem{c.food, c.text}));
    EXPECT_EQ(item.Display(), c.display);
}

constexpr const char* kGone = "9999;Food has been deleted from personal database!";
constexpr const char* kGoneDisplay = "Food has been deleted from personal database!";

// Built-in rows 5 and 73 are fixed rows of the compiled-in table.
INSTANTIATE_TEST_SUITE_P(
    Table, MakeListItemTest,
    ::testing::Values(
        ItemCase{"BuiltinWithLabel", 5, ServingLabel::Shown, "5;Cheerios cereal [1 oz]",
                 "Cheerios cereal [1 oz]"},
        ItemCase{"BuiltinSorted", 73, ServingLabel::Dropped, "73;Blue cheese", "Blue cheese"},
        ItemCase{"PersonalIsTheNameAlone", 963, ServingLabel::Shown, "963;Trail mix", "Trail mix"},
        ItemCase{"PersonalSorted", 963, ServingLabel::Dropped, "963;Trail mix", "Trail mix"},
        // A bracket in a personal name is no serving label; a sorted list still cuts there.
        ItemCase{"PersonalBracketKept", 962, ServingLabel::Shown, "962;Nut mix [salted", "Nut mix [salted"},
        ItemCase{"PersonalBracketSorted", 962, ServingLabel::Dropped, "962;Nut mix ", "Nut mix "},
        // A food that is gone keeps its index while its text carries the 9999 of the failure text.
        ItemCase{"GoneJustPastTheRecords", 964, ServingLabel::Shown, kGone, kGoneDisplay},
        ItemCase{"GoneSorted", 964, ServingLabel::Dropped, kGone, kGoneDisplay},
        ItemCase{"GoneAtTheTop", 65535, ServingLabel::Shown, kGone, kGoneDisplay}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(MakeListItem, BuiltinTextWithoutALabelStaysAsItIs)
{
    // The text a built-in food reads when its name is missing from the table.
    EXPECT_EQ(MakeListItem(10, "9999;Name missing from database!", ServingLabel::Shown),
              (ListItem{10, "9999;Name missing from database!"}));
    // The bracket gets a blank in front and a closing partner at the end. The text above has no
    // bracket, so nothing may be added to it.
    EXPECT_EQ(MakeListItem(164, "164;Eggs, cooked, fried[1 egg", ServingLabel::Shown),
              (ListItem{164, "164;Eggs, cooked, fried [1 egg]"}));
}

TEST(PersonalListItem, NamesTheRecordByItsIndexWithoutReadingIt)
{
    const PersonalFoodSourceScope none(nullptr); // the record is not there to be read
    EXPECT_EQ(PersonalListItem(0, "Granola"), (ListItem{961, "961;Granola"}));
    // Record numbers are shifted by 961, so the last record, 64574, lands exactly on 65535, the
    // top of a 16-bit index. The bracket stays, as it belongs to the name.
    EXPECT_EQ(PersonalListItem(kMaxPersonalRecords - 1, "Last [one"), (ListItem{65535, "65535;Last [one"}));
}

TEST(ListItemFoodIndex, EveryBuiltinItemReadsBackItsFood)
{
    for (int i = 0; i < kBuiltinFoodCount; ++i) {
        const auto food = static_cast<FoodIndex>(i);
        for (const ServingLabel label : {ServingLabel::Shown, ServingLabel::Dropped})
            EXPECT_EQ(ListItemFoodIndex(MakeListItem(food, label).text), food) << i;
    }
}

struct ParseCase
{
    const char* name;
    // A std::string and not a char pointer, so that the case with a NUL byte inside keeps all four
    // of its bytes.
    std::string text;
    std::optional<FoodIndex> food;
};

void PrintTo(const ParseCase& c, std::ostream* os)
{
    *os << c.name;
}

class ListItemFoodIndexTest : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(ListItemFoodIndexTest, ReadsDigitsUpToTheSemicolonOnly)
{
    EXPECT_EQ(ListItemFoodIndex(GetParam().text), GetParam().food);
}

// 65536 cut to 16 bits would be 0, which is a real food, so a number that is too large gives no
// index. The failure text reads back as 9999 and not as the index it was made for, so for a
// deleted food only the item's own food field tells which one was meant.
INSTANTIATE_TEST_SUITE_P(
    Table, ListItemFoodIndexTest,
    ::testing::Values(ParseCase{"Builtin", "5;Cheerios cereal [1 oz]", 5},
                      ParseCase{"Personal", "963;Trail mix", 963}, ParseCase{"FailureText", kGone, 9999},
                      ParseCase{"Zero", "0;x", 0},
                      ParseCase{"LeadingZeros", "00042;Beer, light [12 fl oz]", 42},
                      ParseCase{"Largest", "65535;x", 65535}, ParseCase{"EmptyDisplay", "7;", 7},
                      ParseCase{"Empty", "", std::nullopt}, ParseCase{"NoSemicolon", "5", std::nullopt},
                      ParseCase{"NameWithoutIndex", "Cheerios cereal", std::nullopt},
                      ParseCase{"NoDigits", ";Cheerios cereal", std::nullopt},
                      // Never wraps onto another food.
                      ParseCase{"JustPastSixteenBits", "65536;x", std::nullopt},
                      ParseCase{"Huge", "184467440737095516161844674407370955161;x", std::nullopt},
                      ParseCase{"LeadingBlank", " 5;x", std::nullopt},
                      ParseCase{"Sign", "-5;x", std::nullopt},
                      ParseCase{"BlankBeforeSemicolon", "5 ;x", std::nullopt},
                      ParseCase{"LetterBeforeSemicolon", "5x;y", std::nullopt},
                      ParseCase{"EmbeddedNul", std::string("5\0;x", 4), std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace mw
