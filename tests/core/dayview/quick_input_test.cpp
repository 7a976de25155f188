/*
 * Checks the quick amount popups: the command numbers of their items, the grams each item stands
 * for, the popup that a mouse button opens and the options that choose it. A QuickAmount is a kind
 * and a row; commands map to it and back, and QuickAmountGrams works out its weight for a food.
 * The right button's mode and the left button's flag are plain numbers owned by the caller, which
 * ChooseQuickInputOption changes and stores in the settings file.
 */
#include "core/dayview/quick_input.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../document/fake_personal_foods.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"

namespace mw {

// Stands in mw itself, next to QuickAmount, because GoogleTest finds it through the namespace of
// the type; inside the unnamed namespace it would not be found. The names are indexed by the
// kind's number, so they must keep the order of the enumerators.
void PrintTo(const QuickAmount& item, std::ostream* os)
{
    static constexpr const char* kKinds[] = {"servings", "ounces", "grams"};
    *os << kKinds[static_cast<int>(item.kind)] << ' ' << item.row;
}

namespace {

using Kind = QuickAmount::Kind;

TEST(QuickInputCommands, NumbersMapToTheirItemsAndBack)
{
    // Servings and grams count rows from 0, ounces from 1, so 32795 is row 0 while 32815 is row 1.
    // Each range is tried at both ends and just outside them.
    const struct
    {
        int command;
        std::optional<QuickAmount> item;
    } cases[] = {
        {32794, std::nullopt},
        {32795, QuickAmount{Kind::Servings, 0}},
        {32806, QuickAmount{Kind::Servings, 11}},
        {32807, std::nullopt},
        {32814, std::nullopt}, // zero ounces is no item
        {32815, QuickAmount{Kind::Ounces, 1}},
        {32822, QuickAmount{Kind::Ounces, 8}},
        {32823, std::nullopt},
        {32824, std::nullopt},
        {32825, QuickAmount{Kind::Grams, 0}},
        {32834, QuickAmount{Kind::Grams, 9}},
        {32835, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuickAmountOfCommand(c.command), c.item) << c.command;

    int items = 0;
    // The sweep starts and ends outside the three ranges, so a number wrongly taken for an item
    // would upset the count of 30.
    for (int command = 32780; command < 32850; ++command) {
        if (const auto item = QuickAmountOfCommand(command)) {
            ++items;
            EXPECT_EQ(QuickAmountCommand(*item), command);
        }
    }
    EXPECT_EQ(items, 12 + 8 + 10);
}

class QuickAmountGramsTest : public ::testing::Test
{
protected:
    void SetUp() override { SetPersonalFoodSource(&m_foods); }
    // Later tests must not look foods up in m_foods once this fixture is gone.
    void TearDown() override { SetPersonalFoodSource(nullptr); }

    FakePersonalFoods m_foods{{
        {"Stew", CNutrients(300, 300, 30, 20, 10), std::nullopt},
        {"Pinch", CNutrients(5, 20, 0, 0, 2), std::nullopt},
        {"Tub", CNutrients(2500, 900, 10, 100, 40), std::nullopt},
        {"Keg", CNutrients(65535, 10, 0, 0, 0), std::nullopt},
    }};
};

constexpr FoodIndex kStew = 961;  // 300 g serving
constexpr FoodIndex kPinch = 962; // 5 g serving
constexpr FoodIndex kTub = 963;   // 2500 g serving
constexpr FoodIndex kKeg = 964;   // the largest serving a record holds
constexpr FoodIndex kGone = 965;  // beyond the records: weighs 1 g

TEST_F(QuickAmountGramsTest, EachItemGivesItsGrams)
{
    // .75 of the 1 g that a missing food weighs truncates to 0 and also becomes 1. Ounces and
    // grams do not depend on the food: 500 g is 500 g even where a serving is 5 g.
    const struct
    {
        QuickAmount item;
        FoodIndex food;
        std::uint32_t grams;
    } cases[] = {
        {{Kind::Servings, 3}, kStew, 99}, // .33 as a float: 300 x 0.33000001
        {{Kind::Servings, 2}, kStew, 75},
        {{Kind::Servings, 6}, kStew, 300},
        {{Kind::Servings, 7}, kStew, 450},
        {{Kind::Servings, 0}, kPinch, 1}, // .1 of 5 g truncates to 0, which becomes 1
        {{Kind::Servings, 1}, kPinch, 1},
        {{Kind::Servings, 11}, kTub, 12500},
        {{Kind::Servings, 11}, kKeg, 327675}, // all the digits, beyond 16 bits
        {{Kind::Servings, 5}, kGone, 1},
        {{Kind::Ounces, 1}, kStew, 28},
        {{Kind::Ounces, 3}, kStew, 85},
        {{Kind::Ounces, 8}, kStew, 226},
        {{Kind::Grams, 0}, kStew, 10},
        {{Kind::Grams, 9}, kPinch, 500},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QuickAmountGrams(c.item, c.food), c.grams)
            << ::testing::PrintToString(c.item) << " of " << c.food;

    // An ounce is about 28.35 g, multiplied first and truncated afterwards: 3 x 28.35 = 85.05
    // gives 85, where 3 x 28 would give 84, and 8 x 28.35 = 226.8 gives 226.
    const std::uint32_t ounces[] = {28, 56, 85, 113, 141, 170, 198, 226};
    for (int k = 1; k <= kOunceItems; ++k)
        EXPECT_EQ(QuickAmountGrams({Kind::Ounces, k}, kStew), ounces[k - 1]) << k << " oz.";
}

std::vector<std::string> Texts(const std::vector<PopupItem>& items)
{
    std::vector<std::string> texts;
    for (const PopupItem& item : items)
        texts.push_back(item.text);
    return texts;
}

TEST(QuickInputPopups, ItemsOfEachMode)
{
    const std::vector<PopupItem> servings = ServingsPopupItems();
    EXPECT_EQ(Texts(servings), (std::vector<std::string>{".1", ".2", ".25", ".33", ".5", ".75", "1", "1.5",
                                                         "2", "3", "4", "5", " units"}));
    EXPECT_EQ(servings.front().command, 32795);
    EXPECT_EQ(servings[11].command, 32806);
    EXPECT_EQ(servings.back().command, 0);

    // The mode selects the popup: 0 is grams, 1 ounces, 2 the same servings popup as above. The
    // values tried on either side, 3 and -1, give an empty list.
    const std::vector<PopupItem> grams = RightButtonPopupItems(0);
    EXPECT_EQ(Texts(grams), (std::vector<std::string>{"10 g", "25 g", "50 g", "75 g", "100 g", "150 g",
                                                      "200 g", "250 g", "300 g", "500 g"}));
    const std::vector<PopupItem> ounces = RightButtonPopupItems(1);
    EXPECT_EQ(Texts(ounces), (std::vector<std::string>{"1 oz.", "2 oz.", "3 oz.", "4 oz.", "5 oz.", "6 oz.",
                                                       "7 oz.", "8 oz."}));
    EXPECT_EQ(RightButtonPopupItems(2), servings);
    EXPECT_TRUE(RightButtonPopupItems(3).empty());
    EXPECT_TRUE(RightButtonPopupItems(-1).empty());

    // Every gram item's command applies the grams its text names, and so for ounces.
    for (const PopupItem& item : grams)
        EXPECT_EQ(std::to_string(QuickAmountGrams(*QuickAmountOfCommand(item.command), 0)) + " g", item.text);
    for (std::size_t k = 0; k < ounces.size(); ++k)
        EXPECT_EQ(QuickAmountOfCommand(ounces[k].command),
                  (QuickAmount{Kind::Ounces, static_cast<int>(k) + 1}));
}

TEST(QuickInputPopups, LeftButtonOpensTheServingsPopupWhenArmedAndOn)
{
    // The first result is the armed state after the press, true in all these cases; the second
    // says whether the popup opens. An unarmed press opens nothing but arms the next one.
    const struct
    {
        bool armed;
        std::int16_t leftQuickInput;
        LeftButtonPress press;
    } cases[] = {
        {true, 1, {true, true}},   {true, 0, {true, false}}, {true, 5, {true, false}}, // only 1 is on
        {false, 1, {true, false}}, // a food list popup took the click before: re-armed only
        {false, 0, {true, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PressLeftButton(c.armed, c.leftQuickInput), c.press) << c.armed << ' ' << c.leftQuickInput;
}

class QuickInputOptions : public ::testing::Test
{
protected:
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    [[nodiscard]] std::int16_t Stored(std::string_view key) const
    {
        // -99 comes back when the key is not in the file, which tells an unwritten setting from a
        // written one.
        return ReadSettingInt(m_settings, settings::kOptions, key, -99);
    }

    std::filesystem::path m_dir =
        std::filesystem::temp_directory_path() / ("mw-quick-input-" + std::to_string(std::random_device{}()));
    CSettingsFile m_settings{m_dir / "mealwright.INI"};
};

TEST_F(QuickInputOptions, CommandsMapToOptions)
{
    EXPECT_EQ(QuickInputOptionOfCommand(32900), QuickInputOption::RightGrams);
    EXPECT_EQ(QuickInputOptionOfCommand(32903), QuickInputOption::LeftQuickInput);
    EXPECT_EQ(QuickInputOptionOfCommand(32899), std::nullopt);
    EXPECT_EQ(QuickInputOptionOfCommand(32904), std::nullopt);
}

TEST_F(QuickInputOptions, EachCommandSetsItsValueWritesItAndMovesTheCheckMark)
{
    std::int16_t left = 1;
    std::int16_t right = 0;
    // Captures left and right by reference, so each call shows the marks for their present values,
    // in the order grams, ounces, servings, left button.
    const auto checks = [&] {
        std::vector<bool> marks;
        for (const int command : {32900, 32901, 32902, 32903})
            marks.push_back(IsOptionChecked(*QuickInputOptionOfCommand(command), left, right));
        return marks;
    };
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, false, true}));

    ASSERT_TRUE(ChooseQuickInputOption(m_settings, QuickInputOption::RightServings, left, right).ok());
    EXPECT_EQ(right, 2);
    EXPECT_EQ(Stored(settings::kRightButton), 2);
    // Choosing a right button mode leaves the left button's key alone, so that one is still
    // missing.
    EXPECT_EQ(Stored(settings::kLeftButtonQInput), -99);
    EXPECT_EQ(checks(), (std::vector<bool>{false, false, true, true}));

    ASSERT_TRUE(ChooseQuickInputOption(m_settings, QuickInputOption::RightOunces, left, right).ok());
    EXPECT_EQ(Stored(settings::kRightButton), 1);

    // The left option is a toggle, 1 - 1 = 0, while the right modes set a fixed value.
    ASSERT_TRUE(ChooseQuickInputOption(m_settings, QuickInputOption::LeftQuickInput, left, right).ok());
    EXPECT_EQ(left, 0);
    EXPECT_EQ(Stored(settings::kLeftButtonQInput), 0);
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, false, false}));
    ASSERT_TRUE(ChooseQuickInputOption(m_settings, QuickInputOption::LeftQuickInput, left, right).ok());
    EXPECT_EQ(left, 1);
    EXPECT_EQ(Stored(settings::kLeftButtonQInput), 1);
    EXPECT_EQ(Stored(settings::kRightButton), 1);
}

TEST_F(QuickInputOptions, StoredValuesOutsideTheirRangeAreTakenAsRead)
{
    // A mode the file holds beyond 0 - 2 checks no mode; a left flag of 5 is off and toggles
    // to 1 - 5.
    std::int16_t left = 5;
    std::int16_t right = 7;
    // 7 is none of the modes 0 to 2 and 5 is not 1, so all four marks are off.
    for (const int command : {32900, 32901, 32902, 32903})
        EXPECT_FALSE(IsOptionChecked(*QuickInputOptionOfCommand(command), left, right)) << command;
    ASSERT_TRUE(ChooseQuickInputOption(m_settings, QuickInputOption::LeftQuickInput, left, right).ok());
    EXPECT_EQ(left, -4);
    EXPECT_EQ(Stored(settings::kLeftButtonQInput), -4);
}

TEST_F(QuickInputOptions, RefusedWriteIsReportedButTheValueStillChanges)
{
    // A folder where the file should be: the write fails.
    std::filesystem::create_directories(m_settings.path());
    std::int16_t left = 1;
    std::int16_t right = 0;
    const Status written = ChooseQuickInputOption(m_settings, QuickInputOption::RightOunces, left, right);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().kind, ErrorKind::WriteError);
    // The value is set whether or not the file takes it, so the two can differ after an error.
    EXPECT_EQ(right, 1);
}

} // namespace
} // namespace mw
