#include "core/analysis/report_nutrition.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/fooddb/personal_food.h"
#include "recording_canvas.h"

namespace mw {
namespace {

using test_support::CRecordingCanvas;
using Kind = CRecordingCanvas::Kind;

// Personal foods 961 - 963; 964 and above are deleted ones.
class FakePersonalFoods final : public PersonalFoodSource
{
public:
    bool IsAvailable() const override { return true; }
    // Food 961 is record 0, so with three foods 964 lies just past the end. ReadRecord would throw
    // for it, which means callers have to compare with this count first.
    std::uint16_t RecordCount() const override { return static_cast<std::uint16_t>(m_foods.size()); }
    std::optional<PersonalFood> ReadRecord(std::uint16_t record) const override { return m_foods.at(record); }

    // Figures are weight, energy, protein, carbohydrate and fat for one serving. At 9 kcalories a
    // gram of fat, Porridge has 6 x 9 / 300 = 18 % and the soups 3 x 9 / 100 = 27 %, both below
    // the default level of 30.
    std::vector<PersonalFood> m_foods = {
        {"Porridge", CNutrients(200, 300, 10, 50, 6), 5},
        // Wraps over two lines of the name column at the base font used below.
        {"Slow cooked vegetable and barley soup with garden herbs and spring onions",
         CNutrients(250, 100, 4, 12, 3), 3},
        // Wraps over eleven lines, taller than the body of the short page below.
        {std::string(600, 'x') + " soup", CNutrients(250, 100, 4, 12, 3), 3},
    };
};

constexpr FoodIndex kCheerios = 5;  // 28 g a serving, 7 % fat
constexpr FoodIndex kBeer = 42;     // no fat
constexpr FoodIndex kEgg = 164;     // 70 % of its energy from fat
constexpr FoodIndex kCornOil = 193; // fat alone: 100 %
constexpr FoodIndex kPorridge = 961;
constexpr FoodIndex kLongSoup = 962;
constexpr FoodIndex kVeryLongSoup = 963;
constexpr FoodIndex kDeleted = 964;

// The recording canvas at base height 20: lines 20 high, characters 10 wide, entries 3 apart.
constexpr int kLH = 20;
constexpr int kCW = 10;
// A sixth of the line height in whole numbers: 20 / 6 = 3.
constexpr int kGap = 3;
// On a 1400 x 2000 page at 100 dpi: margins 50, the name column from 80 to 675, the number
// columns 135 wide ending at 810, 945, 1080, 1215 and 1350, the body from 142 to 1950.
constexpr int kLeft = 50;
constexpr int kNameLeft = 80;
constexpr int kMiddle = 675;
constexpr int kBodyTop = 142;
constexpr int kEdges[] = {810, 945, 1080, 1215, 1350};

const std::string kTitle = "NUTRITIONAL  ANALYSIS";
const std::string kWarning = "IMPORTANT:  Before adopting any diet, please obtain your doctor's approval.";

class NutritionPrintout : public ::testing::Test
{
protected:
    // The source is global and points into this fixture, so TearDown has to clear it before the
    // fixture is destroyed.
    void SetUp() override { SetPersonalFoodSource(&m_foods); }
    void TearDown() override { SetPersonalFoodSource(nullptr); }

    // Takes the height before the width, the reverse of PageArea, because most tests vary only the
    // height. Each call also checks that the returned page count agrees with the canvas.
    CRecordingCanvas Print(int pageHeight = 2000, int pageWidth = 1400, std::uint16_t level = 30) const
    {
        CRecordingCanvas canvas(PageArea{pageWidth, pageHeight, 100, 100});
        const NutritionPrintJob job{m_day, "monday.mwr", level, m_font};
        const int pages = PrintNutritionReport(canvas, job);
        EXPECT_EQ(pages, canvas.PageCount());
        return canvas;
    }

    FakePersonalFoods m_foods;
    CDay m_day;
    // Read at each Print, so a test may change it between two printouts.
    PrintFont m_font = DefaultPrintFont(kLH);
};

TEST_F(NutritionPrintout, GeometryFollowsThePageAndTheCharacterWidth)
{
    // The resolutions differ to tell the margins apart: half an inch is 50 across but 60 down,
    // hence the bottom at 1940. The middle is half of the right edge, a column a tenth of it, and
    // the names start three characters in from the left.
    const NutritionPageGeometry g = NutritionGeometry(PageArea{1400, 2000, 100, 120}, kCW);
    EXPECT_EQ(g.left, kLeft);
    EXPECT_EQ(g.right, 1350);
    EXPECT_EQ(g.bottom, 1940);
    EXPECT_EQ(g.middle, kMiddle);
    EXPECT_EQ(g.columnWidth, 135);
    EXPECT_EQ(g.nameLeft, kNameLeft);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(g.ColumnEdge(k), kEdges[k]);
}

TEST_F(NutritionPrintout, AnEmptyDayIsOnePageWithTheDayBlockAndNoFootnote)
{
    const CRecordingCanvas canvas = Print();
    ASSERT_EQ(canvas.PageCount(), 1);
    // The order is the drawing order, and the indexes used further down depend on it: 7 is "Food
    // Name", 14 to 18 are the five zeros.
    const std::vector<std::string> expected = {
        kTitle,      "File name: monday.mwr",
        "Weight",    "Energy",
        "Protein",   "Carbohydrate",
        "Total Fat", "Food Name",
        "(gram)",    "(kcalorie)",
        "(gram)",    "(gram)",
        "(gram)",    "TOTAL FOR DAY",
        "0",         "0",
        "0",         "0",
        "0",         "Percentage of calories from fat:   0%",
        kWarning,
    };
    EXPECT_EQ(canvas.Strings(), expected);
    // The header bar and the day block's bar, the header's thin line.
    EXPECT_EQ(canvas.CountKind(Kind::Bar), 2U);
    EXPECT_EQ(canvas.CountKind(Kind::Line), 1U);

    const auto texts = canvas.Texts();
    EXPECT_EQ(texts[0].y, 2 * kLH);
    EXPECT_EQ(texts[0].font.weight, 900);
    EXPECT_EQ(texts[0].font.height, 25);
    EXPECT_EQ(texts[1].x + 21 * kCW, 1350); // right-aligned to the right edge
    EXPECT_EQ(texts[7].x, kNameLeft);       // "Food Name"
    EXPECT_EQ(texts[7].y, 96);
    const auto* total = canvas.Find("TOTAL FOR DAY");
    EXPECT_EQ(total->y, kBodyTop + kLH);
    EXPECT_EQ(total->font.weight, 900);
    for (int k = 0; k < 5; ++k) {
        // Numbers are right-aligned, so a single digit starts one character left of its column's
        // edge.
        EXPECT_EQ(texts[14 + static_cast<std::size_t>(k)].x, kEdges[k] - kCW);
        EXPECT_EQ(texts[14 + static_cast<std::size_t>(k)].y, total->y);
    }
    // One line for the total, then two steps of one and a half lines: 162 + 20 + 30 + 30 = 242.
    EXPECT_EQ(canvas.Find(kWarning)->y, total->y + kLH + 30 + 30);
    EXPECT_EQ(canvas.Find(kWarning)->font.weight, 600);
}

TEST_F(NutritionPrintout, MarksEntriesAboveTheLevelOnlyAndNamesTheLevelOnce)
{
    // The level itself is the edge case: a share equal to it must stay unmarked.
    m_day.Meal(MealSlot::Breakfast).Append(CFood(kEgg, 46));      // 70 %: at the level
    m_day.Meal(MealSlot::Breakfast).Append(CFood(kCornOil, 218)); // 100 %: above it
    m_day.Meal(MealSlot::Dinner).Append(CFood(kBeer, 355));
    const CRecordingCanvas canvas = Print(2000, 1400, 70);
    ASSERT_EQ(canvas.PageCount(), 1);

    // Empty meals print nothing; the others in meal order.
    EXPECT_EQ(canvas.Count("LUNCH"), 0U);
    EXPECT_EQ(canvas.Count("SNACK - Morning"), 0U);
    const auto* breakfast = canvas.Find("BREAKFAST");
    const auto* dinner = canvas.Find("DINNER");
    ASSERT_TRUE(breakfast && dinner);
    EXPECT_LT(breakfast->y, dinner->y);
    EXPECT_EQ(breakfast->x, kLeft);
    // With whole numbers 2 x 20 / 3 = 13, so the name stands at 155. The first entry follows at
    // 155 + 6 + 20 = 181 and the second at 204.
    EXPECT_EQ(breakfast->y, kBodyTop + 2 * kLH / 3);

    const auto* egg = canvas.Find("Eggs, cooked, fried[1 egg x 1.0]");
    const auto* oil = canvas.Find("Corn oil, cup[1 cup x 1.0]");
    const auto* beer = canvas.Find("Beer, light[12 fl oz x 1.0]");
    ASSERT_TRUE(egg && oil && beer);
    EXPECT_EQ(egg->y, breakfast->y + kLH / 3 + kLH);
    EXPECT_EQ(oil->y, egg->y + kLH + kGap);
    // Finds the mark by its place, one character left of the names on the given line. An entry
    // without any mark yields "none", which is distinct from "-".
    const auto markAt = [&](int y) {
        for (const auto& op : canvas.Texts()) {
            if (op.x == kNameLeft - kCW && op.y == y)
                return op.text;
        }
        return std::string("none");
    };
    EXPECT_EQ(markAt(egg->y), "-");
    EXPECT_EQ(markAt(oil->y), "*");
    EXPECT_EQ(markAt(beer->y), "-");

    // The breakfast total: {264, 2015, 6, 1, 225}, its fat share capped at 99 %, centred in the
    // name column below the numbers.
    const auto* total = canvas.Find("Total");
    ASSERT_TRUE(total);
    // Half a line separates the total from the last entry: 204 + 20 + 3 + 10 = 237.
    EXPECT_EQ(total->y, oil->y + kLH + kGap + kLH / 2);
    EXPECT_EQ(total->font.weight, 700);
    EXPECT_EQ(canvas.Find("2015")->y, total->y);
    EXPECT_EQ(canvas.Find("2015")->x, kEdges[1] - 4 * kCW);
    // 225 g of fat give 2025 kcalories against a total of 2015, slightly over 100 %, which is why
    // the cap takes effect.
    const auto* fat = canvas.Find("Calories from fat:   99%");
    ASSERT_TRUE(fat);
    EXPECT_TRUE(fat->font.italic);
    EXPECT_EQ(fat->y, total->y + kLH);
    // The text has 24 characters, 240 wide in a column of 595; half of the remaining 355 is 177,
    // so it starts at 257.
    EXPECT_EQ(fat->x, kNameLeft + (kMiddle - kNameLeft - 24 * kCW) / 2);

    const std::string footnote = "* Food item has more than 70% of its calories from fat.";
    EXPECT_EQ(canvas.Count(footnote), 1U);
    const auto texts = canvas.Texts();
    // The footnote is drawn last, after the warning, and only because an entry was marked.
    EXPECT_EQ(texts.back().text, footnote);
    EXPECT_EQ(texts.back().y, canvas.Find(kWarning)->y + 3 * kLH / 2);
    EXPECT_TRUE(texts.back().font.italic);
    EXPECT_EQ(texts.back().font.height, 16);
}

TEST_F(NutritionPrintout, AWrappedNameHasItsNumbersOnItsFirstLine)
{
    m_day.Meal(MealSlot::Lunch).Append(CFood(kLongSoup, 250));
    m_day.Meal(MealSlot::Lunch).Append(CFood(kCheerios, 56));
    const CRecordingCanvas canvas = Print();

    // The name column is 595 wide and holds 59 characters, exactly this line's length. The serving
    // text is wrapped together with the name and so ends up on the second line.
    const auto* first = canvas.Find("Slow cooked vegetable and barley soup with garden herbs and");
    const auto* second = canvas.Find("spring onions [ x 1.0]");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->x, kNameLeft);
    EXPECT_EQ(second->x, kNameLeft);
    EXPECT_EQ(second->y, first->y + kLH);
    // The soup's five figures, all on its first line.
    for (const std::string figure : {"250", "100", "4", "12", "3"})
        EXPECT_EQ(canvas.Find(figure)->y, first->y) << figure;
    const auto* cheerios = canvas.Find("Cheerios cereal[1 oz x 2.0]");
    ASSERT_TRUE(cheerios);
    // The next entry starts below the last line of the name, not below the line with the numbers.
    EXPECT_EQ(cheerios->y, second->y + kLH + kGap);
}

TEST_F(NutritionPrintout, LinesStepByTheChosenFontSoALargeFontNeverOverlaps)
{
    m_day.Meal(MealSlot::Breakfast).Append(CFood(kEgg, 46));
    m_day.Meal(MealSlot::Breakfast).Append(CFood(kCornOil, 218));
    for (const int height : {kLH, 3 * kLH}) {
        m_font = DefaultPrintFont(height);
        // The large page keeps names on one line: at height 60 the egg entry's 32 characters take
        // 960, more than the name column of the usual page.
        const CRecordingCanvas canvas = Print(4000, 4000);
        const auto* egg = canvas.Find("Eggs, cooked, fried[1 egg x 1.0]");
        const auto* oil = canvas.Find("Corn oil, cup[1 cup x 1.0]");
        ASSERT_TRUE(egg && oil) << height;
        // Gives 23 at height 20 and 70 at height 60.
        EXPECT_EQ(oil->y - egg->y, height + height / 6) << height;
        EXPECT_EQ(canvas.Find("Food Name")->y - canvas.Find("Weight")->y, height) << height;
        EXPECT_EQ(canvas.Find(kWarning)->y - canvas.Find("TOTAL FOR DAY")->y, height + 2 * (3 * height / 2))
            << height;
    }
}

TEST_F(NutritionPrintout, AnEntryThatDoesNotFitMovesWholeToTheNextPage)
{
    m_day.Meal(MealSlot::Breakfast).Append(CFood(kCheerios, 28));
    m_day.Meal(MealSlot::Breakfast).Append(CFood(kEgg, 46));
    // Its first line would still fit on the first page; its second would not.
    m_day.Meal(MealSlot::Breakfast).Append(CFood(kLongSoup, 250));
    // Entries stand at 181, 204 and 227; the body ends at 260.
    const CRecordingCanvas canvas = Print(310);
    // Pages count from 0 in the calls below, so page 1 is the second sheet.
    ASSERT_GE(canvas.PageCount(), 2);

    EXPECT_EQ(canvas.Count("Cheerios cereal[1 oz x 1.0]", 0), 1U);
    EXPECT_EQ(canvas.Count("Eggs, cooked, fried[1 egg x 1.0]", 0), 1U);
    // The soup would start at 227 and its second line would end at 267, past 260. The whole entry
    // must wait, not just the line that overflows.
    EXPECT_EQ(canvas.Count("spring onions [ x 1.0]", 0), 0U);
    EXPECT_EQ(canvas.Count("Slow cooked vegetable and barley soup with garden herbs and", 0), 0U);

    // The next page repeats the header but not the meal's name, and starts with the soup.
    EXPECT_EQ(canvas.Count(kTitle, 1), 1U);
    EXPECT_EQ(canvas.Count("Food Name", 1), 1U);
    EXPECT_EQ(canvas.Count("BREAKFAST"), 1U);
    const auto* soup = canvas.Find("Slow cooked vegetable and barley soup with garden herbs and", 1);
    ASSERT_TRUE(soup);
    // A continued meal starts at the very top of the body, without the space that precedes a
    // meal's name.
    EXPECT_EQ(soup->y, kBodyTop);
    EXPECT_EQ(canvas.Count("spring onions [ x 1.0]", 1), 1U);
    for (int page = 0; page < canvas.PageCount(); ++page)
        EXPECT_EQ(canvas.Count(kTitle, page), 1U) << page;
}

struct DayBlockCase
{
    const char* name;
    bool marked;
    int lines; // the line heights the day block needs below the last meal
};

class DayBlockRoom : public NutritionPrintout, public ::testing::WithParamInterface<DayBlockCase>
{
};

TEST_P(DayBlockRoom, NeedsItsLineHeightsBelowTheLastMealOrTakesANewPage)
{
    // Porridge has 18 % of its energy from fat: marked at level 10, not at level 30.
    m_day.Meal(MealSlot::Dinner).Append(CFood(kPorridge, 200));
    const std::uint16_t level = GetParam().marked ? 10 : 30;
    // A tall page is printed first to learn where the meals end; the heights tried afterwards are
    // built from that.
    const CRecordingCanvas tall = Print(2000, 1400, level);
    ASSERT_EQ(tall.PageCount(), 1);
    // The block leaves one line free above its total, so its start is one line higher than the
    // text.
    const int afterMeals = tall.Find("TOTAL FOR DAY")->y - kLH;

    // The bottom limit lies half an inch (50) above the page's end.
    const int exact = afterMeals + GetParam().lines * kLH + 50;
    const CRecordingCanvas fits = Print(exact, 1400, level);
    EXPECT_EQ(fits.PageCount(), 1);

    // One pixel less must move the whole block to a new page, which proves the limit exact from
    // both sides.
    const CRecordingCanvas short_ = Print(exact - 1, 1400, level);
    ASSERT_EQ(short_.PageCount(), 2);
    EXPECT_EQ(short_.Count("TOTAL FOR DAY", 0), 0U);
    // The meal's own total stays with its meal; only the day block moves.
    EXPECT_EQ(short_.Count("Total", 0), 1U);
    EXPECT_EQ(short_.Count("TOTAL FOR DAY", 1), 1U);
    EXPECT_EQ(short_.Count(kTitle, 1), 1U);
    EXPECT_EQ(short_.Count("DINNER", 1), 0U);
    EXPECT_EQ(short_.Find("TOTAL FOR DAY", 1)->y, kBodyTop + kLH);
    // The mark stands on the first page and the footnote on the second, so the printer has to
    // remember across pages that something was marked.
    EXPECT_EQ(short_.Count("* Food item has more than 10% of its calories from fat.", 1),
              GetParam().marked ? 1U : 0U);
}

// Six lines are one free, one for the total, three down to the warning and one for the warning
// itself. The footnote starts one and a half lines below the warning, and eight lines leave room
// for it.
INSTANTIATE_TEST_SUITE_P(Cases, DayBlockRoom,
                         ::testing::Values(DayBlockCase{"NoMarkSixLines", false, 6},
                                           DayBlockCase{"MarkedEightLines", true, 8}),
                         [](const auto& param) { return std::string(param.param.name); });

struct PaperCase
{
    const char* name;
    int width;
    // In column order, without "Food Name", which is drawn between the titles and the units.
    std::vector<std::string> titles;
    std::vector<std::string> units;
};

class PaperWidth : public NutritionPrintout, public ::testing::WithParamInterface<PaperCase>
{
};

TEST_P(PaperWidth, ColumnTitlesAndUnitsShortenPerColumnWhenTooWide)
{
    const CRecordingCanvas canvas = Print(2000, GetParam().width);
    const auto strings = canvas.Strings(0);
    // After the title and the file name (wrapped beside the title on the narrowest page): five
    // column titles, "Food Name", five units.
    const auto foodName = std::find(strings.begin(), strings.end(), "Food Name");
    ASSERT_TRUE(foodName - strings.begin() >= 7 && strings.end() - foodName >= 6);
    EXPECT_EQ(std::vector<std::string>(foodName - 5, foodName), GetParam().titles);
    EXPECT_EQ(std::vector<std::string>(foodName + 1, foodName + 6), GetParam().units);
}

// Columns are a tenth of the right edge wide: 135, 75 and 45 pixels.
INSTANTIATE_TEST_SUITE_P(Cases, PaperWidth,
                         ::testing::Values(PaperCase{"Wide",
                                                     1400,
                                                     {"Weight", "Energy", "Protein", "Carbohydrate",
                                                      "Total Fat"},
                                                     {"(gram)", "(kcalorie)", "(gram)", "(gram)", "(gram)"}},
                                           PaperCase{"Narrow",
                                                     800,
                                                     {"Weight", "Energy", "Protein", "Carb.", "Fat"},
                                                     {"(gram)", "(kcal)", "(gram)", "(gram)", "(gram)"}},
                                           PaperCase{"Narrowest",
                                                     500,
                                                     {"Wt.", "Ener.", "Prot.", "Carb.", "Fat"},
                                                     {"(g)", "(kcal)", "(g)", "(g)", "(g)"}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(NutritionPrintout, ADeletedPersonalFoodPrintsTheDeletedTextWithOneServing)
{
    m_day.Meal(MealSlot::Breakfast).Append(CFood(kDeleted, 120));
    const CRecordingCanvas canvas = Print();
    const auto* entry = canvas.Find("Food has been deleted from personal database! [ x 1.0]");
    ASSERT_TRUE(entry);
    // Collects everything else on the entry's line in drawing order: five numbers, then the mark.
    std::vector<std::string> row;
    for (const auto& op : canvas.Texts()) {
        if (op.y == entry->y && op.x != entry->x)
            row.push_back(op.text);
    }
    // The 120 g that were entered are not printed: the weight column shows 1 and the rest 0.
    EXPECT_EQ(row, (std::vector<std::string>{"1", "0", "0", "0", "0", "-"}));
    // Servings are the eaten weight over the food's own: 100 / 200 = 0.5.
    EXPECT_EQ(NutritionEntryText(CFood(kPorridge, 100)), "Porridge [ x 0.5]");
}

TEST_F(NutritionPrintout, ASecondJobAfterACancelledOneStartsAtTheFirstMeal)
{
    for (int i = 0; i < 30; ++i)
        m_day.Meal(MealSlot::Breakfast).Append(CFood(kCheerios, 28));
    // Thirty entries 23 apart cannot fit in a body that ends at 450, so the first page is sure to
    // stop within breakfast.
    const NutritionPrintJob job{m_day, "monday.mwr", 30, m_font};
    CNutritionPrintout printout;

    printout.Prepare();
    CRecordingCanvas first(PageArea{1400, 500, 100, 100});
    printout.PrintPage(first, job);
    ASSERT_FALSE(printout.Finished());
    ASSERT_GT(printout.Position().entry, 0U); // cancelled halfway through breakfast

    // The same object is used again without having finished. Prepare has to clear the position, or
    // the second job would go on in the middle of the meal.
    printout.Prepare();
    EXPECT_EQ(printout.Position(), PrintPosition{});
    CRecordingCanvas second(PageArea{1400, 500, 100, 100});
    printout.PrintPage(second, job);
    const auto texts = second.Texts();
    const auto* breakfast = second.Find("BREAKFAST");
    ASSERT_TRUE(breakfast);
    EXPECT_EQ(breakfast->y, kBodyTop + 2 * kLH / 3);
    // Equal counts show that the second job's first page is filled like the first job's.
    EXPECT_EQ(second.Count("Cheerios cereal[1 oz x 1.0]"), first.Count("Cheerios cereal[1 oz x 1.0]"));
}

TEST_F(NutritionPrintout, AnItemTallerThanAPageIsPrintedOnAPageOfItsOwnAndTheJobEnds)
{
    // Eleven lines of name (220) in a body from 142 to 250, and a day block (120) that never fits.
    m_day.Meal(MealSlot::Breakfast).Append(CFood(kVeryLongSoup, 250));
    m_day.Meal(MealSlot::Breakfast).Append(CFood(kBeer, 355));
    const NutritionPrintJob job{m_day, "monday.mwr", 30, m_font};
    // The body is only 108 high, so waiting for a page with enough room would go on forever. An
    // item at the top of a page has to be printed even if it does not fit.
    CRecordingCanvas canvas(PageArea{1400, 300, 100, 100});
    CNutritionPrintout printout;
    printout.Prepare();
    // The limit of 20 pages turns an endless job into a failed check below instead of a hanging
    // test.
    for (int page = 0; page < 20 && !printout.Finished(); ++page) {
        // The canvas already begins on its first page, so a new one is started only between pages;
        // here that is the caller's task.
        if (page > 0)
            canvas.NewPage();
        printout.PrintPage(canvas, job);
    }
    ASSERT_TRUE(printout.Finished());

    // Page 1: the meal's name, the soup waits; page 2: the soup alone, over the bottom.
    EXPECT_EQ(canvas.Count("BREAKFAST", 0), 1U);
    // The 600 letters break into ten full lines of 59, and the last ten share the eleventh with
    // the rest of the text.
    const auto* soup = canvas.Find(std::string(59, 'x'), 1);
    ASSERT_TRUE(soup);
    EXPECT_EQ(soup->y, kBodyTop);
    // Going over the bottom must neither drop the following entry nor print it twice.
    EXPECT_EQ(canvas.Count("Beer, light[12 fl oz x 1.0]"), 1U);
    EXPECT_EQ(canvas.Count("TOTAL FOR DAY"), 1U);
    EXPECT_EQ(canvas.Count(kWarning), 1U);
    // The day block needs 120 of the 108 available, so it too is printed at the top of a page, the
    // last one.
    EXPECT_EQ(canvas.Find("TOTAL FOR DAY")->page, canvas.PageCount() - 1);
}

// A large base font on a Letter page (850 x 1100 at 100 dpi, base lines 28 high, characters
// 14 wide) and a long file name: the title line, the meal fat lines and the health warning wrap within
// the printable width, so no text runs past it or into another on its line, and each wraps
// without losing a word.
TEST_F(NutritionPrintout, LinesWiderThanThePageWrapWithinIt)
{
    m_day.Meal(MealSlot::Breakfast).Append(CFood(kLongSoup, 250));
    m_day.Meal(MealSlot::Lunch).Append(CFood(kEgg, 46));
    m_font = DefaultPrintFont(28);
    CRecordingCanvas canvas(PageArea{850, 1100, 100, 100});
    const std::string title = "the first monday of january, with the whole family at home.mwr";
    const NutritionPrintJob job{m_day, title, 30, m_font};
    const int pages = PrintNutritionReport(canvas, job);
    const NutritionPageGeometry g = NutritionGeometry(canvas.Page(), 14);
    const auto texts = canvas.Texts();
    const auto right = [&](const CRecordingCanvas::Op& op) {
        return op.x + canvas.TextWidth(op.font, op.text);
    };
    for (const auto& op : texts) {
        EXPECT_GE(op.x, g.left) << op.text;
        EXPECT_LE(right(op), g.right) << op.text;
        for (const auto& other : texts) {
            // The number columns keep their fixed width, whatever the font.
            if (&other != &op && other.page == op.page && other.y == op.y && other.x > op.x &&
                op.x < g.middle) {
                EXPECT_LE(right(op), other.x) << op.text << " runs into " << other.text;
            }
        }
    }
    // The lines of a wrapped text, in the order drawn, from the first that starts it.
    const auto joined = [&](const std::string& start, std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (texts[i].text.starts_with(start)) {
                for (std::size_t j = i; j < i + count && j < texts.size(); ++j)
                    text += (j == i ? "" : " ") + texts[j].text;
                break;
            }
        }
        return text;
    };
    EXPECT_EQ(joined("File name:", 3), "File name: " + title);
    EXPECT_EQ(joined("IMPORTANT:", 2), kWarning);
    // The footnote, which fits, comes below the warning's last line.
    const auto* footnote = canvas.Find("* Food item has more than 30% of its calories from fat.");
    ASSERT_NE(footnote, nullptr);
    ASSERT_EQ(canvas.Count("your doctor's approval."), 1U);
    EXPECT_EQ(footnote->y, canvas.Find("your doctor's approval.")->y + 42);
    EXPECT_EQ(pages, 1);
}

} // namespace
} // namespace mw
