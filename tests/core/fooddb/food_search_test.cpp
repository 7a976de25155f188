/*
 * Covers the food search from preparing the typed text to walking the built-in and personal foods.
 * PrepareSearchText folds the typed text and takes off a leading "!", and the match functions then
 * test candidates against the result. List items read "index;name", and item searches must not
 * match the index part. Personal foods come from whichever source a PersonalFoodSourceScope has
 * set, so a test opens its source first and the scope second; they are then destroyed in the
 * reverse order.
 */
#include "core/fooddb/food_search.h"

#include <algorithm>
#include <ostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"
#include "user_food_fixture.h"

namespace mw {
namespace {

using Items = std::vector<std::string>;

// The texts of the items, which is what these tests compare.
Items Texts(const std::vector<ListItem>& items)
{
    Items texts;
    for (const ListItem& item : items)
        texts.push_back(item.text);
    return texts;
}

// Each text must begin with an index and ";", since the parsed index is used without a check for
// an empty result.
std::vector<ListItem> ItemsOf(const Items& texts)
{
    std::vector<ListItem> items;
    for (const std::string& text : texts)
        items.push_back({*ListItemFoodIndex(text), text});
    return items;
}

// Text with nothing to look for gives no value instead of a search that matches everything, so
// callers must test the result before using it.
TEST(PrepareSearchText, EmptyOrBareNegationDoesNothing)
{
    EXPECT_EQ(PrepareSearchText(""), std::nullopt);
    EXPECT_EQ(PrepareSearchText("!"), std::nullopt);

    const auto plain = PrepareSearchText("ChEeSe");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->text, "cheese");
    EXPECT_FALSE(plain->negated);

    const auto negated = PrepareSearchText("!Cheese");
    ASSERT_TRUE(negated);
    EXPECT_EQ(negated->text, "cheese");
    EXPECT_TRUE(negated->negated);

    // Only the first "!" negates.
    EXPECT_EQ(PrepareSearchText("!!a")->text, "!a");
}

TEST(LowerCaseForSearch, FoldsEveryByteAsTheCharacterRuleDoesWhereverItStands)
{
    // The letters' edges, bytes whose low seven bits are letters, lead bytes and the bytes after
    // them, at every place of a word of eight and in every length.
    static constexpr std::string_view kBytes = "@AZ[`az{\xC1\xDA\xC3\x80\x84\x97\x9E\x9F";
    // A plain byte-by-byte statement of the rule, used as the reference for LowerCaseForSearch.
    const auto fold = [](std::string_view text) {
        std::string out(text);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c >= 'A' && c <= 'Z') {
                out[i] = static_cast<char>(c + 32);
            } else if (c == 0xC3 && i + 1 < text.size()) {
                // Takes the byte after C3 along even if it does not change, so in C3 C3 84 the
                // second C3 is used up and 84 stays. The range covers the accented capitals: C3 84
                // becomes C3 A4, while 97, the multiplication sign, and 9F, already a small
                // letter, are left alone.
                const auto next = static_cast<unsigned char>(text[++i]);
                if (next >= 0x80 && next <= 0x9E && next != 0x97)
                    out[i] = static_cast<char>(next + 0x20);
            }
        }
        return out;
    };
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(3);
    for (int n = 0; n < 2000; ++n) {
        std::string text;
        // Draws the length once, from 0 to 39, then adds one byte per pass.
        for (std::size_t length = random() % 40; text.size() < length;)
            text += kBytes[random() % kBytes.size()];
        EXPECT_EQ(LowerCaseForSearch(text), fold(text)) << ::testing::PrintToString(text);
    }
}

TEST(LowerCaseForSearch, FoldsAsciiAndAccentedCapitals)
{
    EXPECT_EQ(LowerCaseForSearch("BLUE Cheese 2%"), "blue cheese 2%");
    EXPECT_EQ(LowerCaseForSearch("\xC3\x84PFEL \xC3\x97"), "\xC3\xA4pfel \xC3\x97"); // the sign stays
}

// Both expected results already include the negation: they say whether the candidate is kept, not
// whether the typed text occurs in it.
struct MatchCase
{
    const char* name;
    std::string_view typed;
    std::string_view text;
    bool whole; // MatchesSearch (text)
    bool item;  // ItemMatchesSearch (text)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// MatchCase. Failures then show the case's name.
void PrintTo(const MatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class SearchMatch : public ::testing::TestWithParam<MatchCase>
{
};

// Folding in place must agree with LowerCaseForSearch, and the item match must blank exactly the
// part up to the first ";".
TEST_P(SearchMatch, AgreesWithTheFoldedText)
{
    const MatchCase& c = GetParam();
    const SearchText search = *PrepareSearchText(c.typed);
    EXPECT_EQ(MatchesSearch(c.text, search), c.whole);
    EXPECT_EQ(ItemMatchesSearch(c.text, search), c.item);
    const bool folded = LowerCaseForSearch(c.text).find(search.text) != std::string::npos;
    // Negation flips the plain result. For "!cheese" against Camembert the text is not found, and
    // false != true keeps the item.
    EXPECT_EQ(MatchesSearch(c.text, search), folded != search.negated);
}

// The last case holds only a view of this string, so it must live as long as the tests. It has no
// ";", hence nothing of it is blanked.
const std::string kLongName = "\"" + std::string(300, 'x') + "CHEESE";

// In "164;Eggs, cooked" the only 1 is in the index, so the whole text matches and the item does
// not. Blanking keeps the length: "73;" turns into three blanks, which is why "   blue" matches
// the item alone. Adding 20 hex to the multiplication sign's second byte would give B7, the
// division sign, so that case catches folding it by mistake.
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchMatch,
    ::testing::Values(MatchCase{"AnyCase", "cHEESE", "73;Blue Cheese", true, true},
                      MatchCase{"Negated", "!cheese", "73;Blue cheese", false, false},
                      MatchCase{"NegatedOther", "!cheese", "74;Camembert", true, true},
                      MatchCase{"DigitOfIndex", "1", "164;Eggs, cooked", true, false},
                      MatchCase{"DigitOfName", "1", "5;Milk, 1% fat", true, true},
                      MatchCase{"NegatedDigitOfIndex", "!1", "164;Eggs", false, true},
                      MatchCase{"SemicolonIsBlanked", ";", "7;Ham", true, false},
                      MatchCase{"OnlyTheFirstSemicolon", ";", "7;Ham; lean", true, true},
                      MatchCase{"BlanksOfTheIndex", "   blue", "73;Blue cheese", false, true},
                      MatchCase{"NoSemicolon", "oz", "1 oz", true, true},
                      MatchCase{"LongerThanCandidate", "cheeses", "cheese", false, false},
                      MatchCase{"AccentedCapital", "\xC3\xA4pfel", "9;\xC3\x84PFEL", true, true},
                      MatchCase{"MultiplicationSignStays", "\xC3\xB7", "9;\xC3\x97", false, false},
                      MatchCase{"CutPairAtTheEnd", "x", "9;x\xC3", true, true},
                      MatchCase{"LongCandidate", "cheese", kLongName, true, true}));

TEST(LocalFilter, SearchesNameAndLabelButNeverTheIndex)
{
    // The index 98 and the index 961 contain the only nines here, so searching for "9" must find
    // nothing.
    const Items group = {"73;Blue cheese [1 oz]", "74;Camembert [1 wedge]", "98;Swiss cheese [1 oz]",
                         "961;Goat cheese"};
    EXPECT_EQ(Texts(LocalFilter(ItemsOf(group), *PrepareSearchText("OZ"))),
              (Items{"73;Blue cheese [1 oz]", "98;Swiss cheese [1 oz]"}));
    EXPECT_EQ(Texts(LocalFilter(ItemsOf(group), *PrepareSearchText("!cheese"))),
              (Items{"74;Camembert [1 wedge]"}));
    EXPECT_EQ(LocalFilter(ItemsOf(group), *PrepareSearchText("9")), std::vector<ListItem>{});

    const Items sorted = {"73;Blue cheese", "98;Swiss cheese"}; // a sorted list has no labels
    EXPECT_EQ(LocalFilter(ItemsOf(sorted), *PrepareSearchText("oz")), std::vector<ListItem>{});
}

using FoodSearch = testing::UserFoodFolder;

TEST_F(FoodSearch, PersonalFoodsFollowTheBuiltInOnesUnderTheirIndexes)
{
    // The three records get the indexes 961 to 963 by position. Rye bread does not match but still
    // uses up 962, so cheesecake keeps 963.
    const CUserFoodFile file(Write("\"Goat CHEESE\",30,100,6,0,8,2\n\"Rye bread\",30,80\n\"cheesecake\"\n"));
    const PersonalFoodSourceScope scope(&file);

    const std::vector<ListItem> found = GlobalSearch(*PrepareSearchText("Cheese"));
    ASSERT_GE(found.size(), 2u);
    EXPECT_EQ(std::vector(found.end() - 2, found.end()),
              (std::vector<ListItem>{{961, "961;Goat CHEESE"}, {963, "963;cheesecake"}}));
    for (auto it = found.begin(); it != found.end() - 2; ++it)
        EXPECT_LT(it->food, kFirstPersonalFood) << it->text;

    // Every food is found by exactly one of a search and its negation.
    const std::vector<ListItem> others = GlobalSearch(*PrepareSearchText("!cheese"));
    EXPECT_EQ(found.size() + others.size(), static_cast<std::size_t>(kBuiltinFoodCount) + 3);
    EXPECT_EQ(others.back(), (ListItem{962, "962;Rye bread"}));

    EXPECT_EQ(Texts(PersonalListItems()), (Items{"961;Goat CHEESE", "962;Rye bread", "963;cheesecake"}));
}

TEST_F(FoodSearch, RecordsAddedDuringTheRunAreSearchedButNotListed)
{
    const CUserFoodFile file(Write("\"Kale chips\"\n"));
    const PersonalFoodSourceScope scope(&file);
    // Adds a record after the file was opened. The search reads on to the present end, while the
    // list keeps to the count taken at opening.
    Write("\"Kale chips\"\n\"Kale salad\"\n");
    const Items found = Texts(GlobalSearch(*PrepareSearchText("kale")));
    EXPECT_EQ(Items(found.end() - 2, found.end()), (Items{"961;Kale chips", "962;Kale salad"}));
    EXPECT_EQ(Texts(PersonalListItems()), Items{"961;Kale chips"});
}

TEST_F(FoodSearch, ARefusedItemEndsTheSearch)
{
    const CUserFoodFile file(Write("\"Apple a\"\n\"Apple b\"\n\"Apple c\"\n"));
    const PersonalFoodSourceScope scope(&file);
    const SearchText search = *PrepareSearchText("!zzzz");
    Items taken;
    // "!zzzz" keeps the foods without that text, so all built-in ones come first. The callback
    // takes those and the first personal food, then refuses the next; the refused item is not part
    // of the count.
    const GlobalSearchOutcome outcome = GlobalSearch(search, [&](const ListItem& item) {
        if (taken.size() == kBuiltinFoodCount + 1u)
            return false;
        taken.push_back(item.text);
        return true;
    });
    EXPECT_TRUE(outcome.refused);
    EXPECT_EQ(outcome.count, kBuiltinFoodCount + 1u);
    EXPECT_EQ(taken.back(), "961;Apple a");
}

TEST_F(FoodSearch, NoPersonalDatabaseListsNothing)
{
    const CUserFoodFile file(Dir() / "missing.txt");
    const PersonalFoodSourceScope scope(&file);
    EXPECT_EQ(PersonalListItems(), std::vector<ListItem>{});
    // A missing personal file must not spoil the search: the built-in foods are still found.
    EXPECT_EQ(GlobalSearch(*PrepareSearchText("!zzzz")).size(), static_cast<std::size_t>(kBuiltinFoodCount));
}

// A source without a text of its own is walked record by record.
class RecordSource final : public PersonalFoodSource
{
public:
    bool IsAvailable() const override { return true; }
    // Deliberately one fewer than the names held, so a walk to the end and a walk by count give
    // different results.
    std::uint16_t RecordCount() const override { return 2; }
    std::optional<PersonalFood> ReadRecord(std::uint16_t record) const override
    {
        if (record >= m_names.size())
            return std::nullopt;
        return PersonalFood{m_names[record], {100, 0, 0, 0, 0}, std::nullopt};
    }
    // Goes by the names, not by RecordCount, and stops as soon as the visitor returns false.
    void ForEachRecordToEnd(const PersonalFoodVisitor& visit) const override
    {
        for (std::uint16_t r = 0; r < m_names.size(); ++r) {
            if (!visit(r, *ReadRecord(r)))
                return;
        }
    }

private:
    // The third one came after the source was opened.
    Items m_names{"Oat cake", "Kale", "Cake pop"};
};

TEST(FoodSearchOfRecords, SearchesEveryRecordButListsTheCountedOnes)
{
    const RecordSource source;
    const PersonalFoodSourceScope scope(&source);
    const Items found = Texts(GlobalSearch(*PrepareSearchText("CAKE")));
    ASSERT_GE(found.size(), 2u);
    // "Cake pop" is the third record and lies beyond the count, so the search finds it as 963
    // while the list below ends at 962.
    EXPECT_EQ(Items(found.end() - 2, found.end()), (Items{"961;Oat cake", "963;Cake pop"}));
    EXPECT_EQ(Texts(PersonalListItems()), (Items{"961;Oat cake", "962;Kale"}));
}

TEST(GroupListItems, OnlyTheThirtyGroupsHaveItems)
{
    // Valid groups run from 0 to 29; a number on either side gives an empty list, not an error.
    EXPECT_EQ(GroupListItems(30), std::vector<ListItem>{});
    EXPECT_EQ(GroupListItems(-1), std::vector<ListItem>{});
    EXPECT_EQ(GroupListItems(20).size(), 2u);
}

// These read rows of the compiled-in table that are fixed.
TEST(BuiltinTableRows, ListItemsAndCheeseSearchOfFixedRows)
{
    // With no personal source the results hold built-in rows only, whatever an earlier test had
    // set.
    const PersonalFoodSourceScope none(nullptr);
    EXPECT_EQ(GroupListItems(2).back(), (ListItem{98, "98;Swiss cheese [1 oz]"}));

    const std::vector<ListItem> cheese = GlobalSearch(*PrepareSearchText("CHEESE"));
    EXPECT_NE(std::find(cheese.begin(), cheese.end(), ListItem{73, "73;Blue cheese [1 oz]"}), cheese.end());
    EXPECT_TRUE(std::is_sorted(cheese.begin(), cheese.end(),
                               [](const ListItem& a, const ListItem& b) { return a.food < b.food; }));
    // Cuts each text at "[" so that the match has to be in the name and not in the serving label.
    // Without a label, find gives npos and substr keeps the whole text.
    for (const ListItem& item : cheese)
        EXPECT_NE(LowerCaseForSearch(item.text.substr(0, item.text.find('['))).find("cheese"),
                  std::string::npos)
            << item.text;
}

} // namespace
} // namespace mw
