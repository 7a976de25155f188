#include "core/analysis/report_plan.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "recording_canvas.h"

namespace mw {
namespace {

using test_support::CRecordingCanvas;
using Kind = CRecordingCanvas::Kind;

// At 100 dpi with a font 20 high (lines 22 apart, characters 10 wide) on a 1000 x 1000 page:
// margin 80, first line 60, rows up to 940, columns 126 wide ending at 416 ... 920.
constexpr int kLH = 22;
constexpr int kLeft = 80;
// The five value columns share the width from here to 920: (920 - 290) / 5 = 126, so the first one
// ends at 416. The monthly figure beside LOSE or GAIN starts here too.
constexpr int kFirstColumn = 290;
// Coincides with the right edge of the second column; the values of the figures start here,
// left-aligned.
constexpr int kValues = 542;
constexpr int kEdges[] = {416, 542, 668, 794, 920};
// Six lines below the first one: 60 + 6 x 22 = 192.
constexpr int kFirstRow = 192;

const std::string kTitle = "Mealwright - Weight Control Plan";

// The totals of the plan's days: "monday.mwr" has 2020 kcal, "feast.mwr" 3020, "dayN.mwr" 2000.
CNutrients DayTotals(const std::string& fileName)
{
    if (fileName == "monday.mwr")
        return CNutrients(1500, 2020, 80, 300, 56);
    if (fileName == "feast.mwr")
        return CNutrients(1500, 3020, 80, 300, 56);
    // std::stoi stops at the dot, so "day7.mwr" weighs 1007. A name with no number after its first
    // three letters would make it throw.
    return CNutrients(1000 + std::stoi(fileName.substr(3)), 2000, 50, 250, 60);
}

// A plan at 180 lbs, activity 5 (2520 kcal keep the weight) and 60 days.
PlanPrintFigures PlanOf(const std::vector<std::string>& fileNames)
{
    CWeightControlPlan plan(WeightPlanInputs{180, {5}, 60}, DayTotals);
    // EXPECT_TRUE and not ASSERT_TRUE, since the fatal assertions of GoogleTest need a function
    // that returns void.
    for (const std::string& fileName : fileNames)
        EXPECT_TRUE(plan.Add(fileName));
    return PlanFiguresToPrint(plan, DayTotals);
}

// 500 kcal a day below what keeps the weight.
PlanPrintFigures OneDayPlan()
{
    return PlanOf({"monday.mwr"});
}

PlanPrintFigures PlanOfDays(int count)
{
    std::vector<std::string> fileNames;
    for (int i = 0; i < count; ++i)
        fileNames.push_back("day" + std::to_string(i) + ".mwr");
    return PlanOf(fileNames);
}

CRecordingCanvas Print(const PlanPrintFigures& plan, int width = 1000, int height = 1000)
{
    CRecordingCanvas canvas(PageArea{width, height, 100, 100});
    const int pages = PrintPlanReport(canvas, plan, DefaultPrintFont(20));
    // Every test here prints through this function, so the returned page count is checked against
    // the canvas each time.
    EXPECT_EQ(pages, canvas.PageCount());
    return canvas;
}

TEST(PlanPrintout, OnePageShowsTheDaysAndTheFiguresWhereTheyBelong)
{
    const CRecordingCanvas canvas = Print(OneDayPlan());
    ASSERT_EQ(canvas.PageCount(), 1);
    // Strings in drawing order: title, column names, units, the row, then the figures. 24% is 56 x
    // 900 / 2020 = 24.95 cut off, and 171 is 180 less 500 x 60 / 3200 = 9.375 cut to 9.
    const std::vector<std::string> expected = {
        kTitle,
        "File name",
        "Weight",
        "Energy",
        "Protein",
        "Carbohydrate",
        "Total Fat",
        "(gram)",
        "(kcalorie)",
        "(gram)",
        "(gram)",
        "(gram)",
        "monday.mwr",
        "1500",
        "2020",
        "80",
        "300",
        "56",
        "Your current weight: ",
        "180 lbs.",
        "Your activity level [ 1 to 10 ]: ",
        "5",
        "Calories needed to maintain weight: ",
        "2520 calories a day.",
        "Average caloric intake from plan: ",
        "2020 calories a day.",
        "Average fat content of plan: ",
        "24%.",
        "With this plan, on average, you will",
        "1.1 lbs. per week.",
        "LOSE",
        "4.7 lbs. per month.",
        "14 lbs. per quarter.",
        "In other words, you should weigh 171 lbs. in 60 days.",
    };
    EXPECT_EQ(canvas.Strings(), expected);

    EXPECT_EQ(canvas.Find(kTitle)->y, 60);
    EXPECT_EQ(canvas.Find(kTitle)->x, kLeft);
    EXPECT_EQ(canvas.CountKind(Kind::Bar), 1U);
    EXPECT_EQ(canvas.CountKind(Kind::Line), 2U); // under the titles, above the figures
    const auto* row = canvas.Find("monday.mwr");
    EXPECT_EQ(row->y, kFirstRow);
    // Cells and their titles end at the right edge of the column: four digits at 10 apiece start
    // 40 before it, and the twelve letters of "Carbohydrate" 120 before it.
    EXPECT_EQ(canvas.Find("1500")->x, kEdges[0] - 40);
    EXPECT_EQ(canvas.Find("56")->x, kEdges[4] - 20);
    EXPECT_EQ(canvas.Find("Carbohydrate")->x, kEdges[3] - 120);

    const auto* weight = canvas.Find("180 lbs.");
    EXPECT_EQ(weight->x, kValues);
    EXPECT_EQ(weight->y, kFirstRow + 4 * kLH);
    EXPECT_EQ(canvas.Find("LOSE")->x, kLeft);
    EXPECT_EQ(canvas.Find("4.7 lbs. per month.")->x, kFirstColumn);
    EXPECT_EQ(canvas.Find("4.7 lbs. per month.")->y, canvas.Find("LOSE")->y);
    // The figures start at 192 + 88 = 280, so this last sentence stands at 280 + 198 + 66 = 544.
    EXPECT_EQ(canvas.Find("In other words, you should weigh 171 lbs. in 60 days.")->y,
              weight->y + 9 * kLH + 2 * (3 * kLH / 2));

    const CRecordingCanvas gaining = Print(PlanOf({"feast.mwr"}));
    EXPECT_EQ(gaining.Count("GAIN"), 1U);
    EXPECT_EQ(gaining.Count("In other words, you should weigh 189 lbs. in 60 days."), 1U);
}

TEST(PlanPrintout, NarrowPaperTakesTheShortTitlesPerColumn)
{
    // Columns 66 wide.
    const auto strings = Print(OneDayPlan(), 600).Strings();
    // Skips the page title and "File name". A column 66 wide holds six characters, so "Weight" and
    // "(gram)" stay while "Protein" (70) and "(kcalorie)" (100) give way to shorter forms.
    EXPECT_EQ(std::vector<std::string>(strings.begin() + 2, strings.begin() + 12),
              (std::vector<std::string>{"Weight", "Energy", "Prot.", "Carb.", "Fat", "(gram)", "(kcal)",
                                        "(gram)", "(gram)", "(gram)"}));
}

TEST(PlanPrintout, ALongPlanGoesOnOverPagesEachWithTheHeader)
{
    const CRecordingCanvas canvas = Print(PlanOfDays(50));
    ASSERT_EQ(canvas.PageCount(), 2);
    // Rows stand 22 apart from 192; the 35th would reach below 940.
    std::vector<std::string> rows;
    for (int page = 0; page < 2; ++page) {
        EXPECT_EQ(canvas.Count(kTitle, page), 1U);
        EXPECT_EQ(canvas.Count("File name", page), 1U);
        EXPECT_EQ(canvas.Count("(kcalorie)", page), 1U);
        for (const auto& op : canvas.Texts(page)) {
            // Tagging a row with its page lets one list check both the order of the days and the
            // place of the page break.
            if (op.text.starts_with("day"))
                rows.push_back(op.text + "@" + std::to_string(page));
        }
    }
    ASSERT_EQ(rows.size(), 50U);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(rows[static_cast<std::size_t>(i)],
                  "day" + std::to_string(i) + ".mwr@" + (i < 34 ? "0" : "1"));
    EXPECT_EQ(canvas.Find("day34.mwr")->y, kFirstRow);
    // The 34th row starts at 192 + 33 x 22 = 918 and ends at 940 exactly, so it is the last to
    // fit.
    EXPECT_EQ(canvas.Find("day33.mwr")->y, kFirstRow + 33 * kLH);
    EXPECT_EQ(canvas.Count("Your current weight: ", 1), 1U);
}

struct FiguresCase
{
    // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    int days;
    int pages;
};

class PlanFigures : public ::testing::TestWithParam<FiguresCase>
{
};

TEST_P(PlanFigures, MoveWholeToANewPageWhenTheyDoNotFitBelowTheRows)
{
    // The figures take 14 lines and two of one and a half (374) below the last row.
    const CRecordingCanvas canvas = Print(PlanOfDays(GetParam().days));
    // With 18 rows the last starts at 566, and 566 + 374 = 940 just fits. A 19th row makes that
    // 962, which sends the figures to page two.
    ASSERT_EQ(canvas.PageCount(), GetParam().pages);
    const int last = GetParam().pages - 1;
    EXPECT_EQ(canvas.Count("Your current weight: ", last), 1U);
    EXPECT_EQ(canvas.Count("In other words, you should weigh 171 lbs. in 60 days.", last), 1U);
    // The last row is still on the first page in both cases; only the figures move.
    EXPECT_EQ(canvas.Count("day" + std::to_string(GetParam().days - 1) + ".mwr", 0), 1U);
    EXPECT_EQ(canvas.Count(kTitle, last), 1U);
}

INSTANTIATE_TEST_SUITE_P(Cases, PlanFigures,
                         ::testing::Values(FiguresCase{"EighteenDaysFitExactly", 18, 1},
                                           FiguresCase{"NineteenDaysPushThemOver", 19, 2}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(PlanPrintout, ARowOnAPageTooShortForItIsPrintedAnywayAndTheJobEnds)
{
    // On a page 200 high the rows would have to end at 140, above where the header ends.
    const CRecordingCanvas canvas = Print(PlanOfDays(3), 1000, 200);
    // Three pages with one row apiece, then a fourth for the figures. If a row were not forced
    // onto a fresh page, paging would go on without end.
    EXPECT_EQ(canvas.PageCount(), 4);
    for (int page = 0; page < 3; ++page)
        EXPECT_EQ(canvas.Count("day" + std::to_string(page) + ".mwr", page), 1U);
    EXPECT_EQ(canvas.Count("Your current weight: ", 3), 1U);
}

// A large font on a Letter page (850 x 1100 at 100 dpi, characters 14 wide): the labels, the
// figures and a long file name wrap in their own room, so no text runs past the right margin
// or into another on its line.
TEST(PlanPrintout, TextsTooWideForTheirRoomWrapWithinIt)
{
    const std::string longName = "day7 at home on the first monday of january with the family.mwr";
    CRecordingCanvas canvas(PageArea{850, 1100, 100, 100});
    const PrintFont font = DefaultPrintFont(28);
    // The figures, taller for their wrapped lines, move to a second page.
    EXPECT_EQ(PrintPlanReport(canvas, PlanOf({longName, "monday.mwr"}), font), 2);
    const PlanPageGeometry g = PlanGeometry(canvas.Page(), canvas.Measure(font));
    const auto texts = canvas.Texts();
    const auto right = [&](const CRecordingCanvas::Op& op) {
        return op.x + canvas.TextWidth(op.font, op.text);
    };
    for (const auto& op : texts) {
        EXPECT_GE(op.x, g.left) << op.text;
        EXPECT_LE(right(op), g.left + g.width) << op.text;
        for (const auto& other : texts) {
            if (&other != &op && other.page == op.page && other.y == op.y && other.x > op.x) {
                EXPECT_LE(right(op), other.x) << op.text << " runs into " << other.text;
            }
        }
    }
    // The name's lines, in the name column between the column titles and the next row.
    std::string name;
    ASSERT_EQ(canvas.Count("File name", 0), 1U);
    ASSERT_EQ(canvas.Count("monday.mwr", 0), 1U);
    const int unitsY = canvas.Find("File name", 0)->y;
    const int nextRowY = canvas.Find("monday.mwr", 0)->y;
    for (const auto& op : texts) {
        if (op.page == 0 && op.x == g.left && op.y > unitsY && op.y < nextRowY)
            name += (name.empty() ? "" : " ") + op.text;
    }
    EXPECT_EQ(name, longName);
    EXPECT_EQ(canvas.Count("Calories needed to"), 1U);
    EXPECT_EQ(canvas.Count("maintain weight:"), 1U);
}

} // namespace
} // namespace mw
