#include "core/analysis/report_plan.h"

#include <string>
#include <string_view>

#include "core/document/day_file.h"
#include "core/format/number_format.h"
#include "core/strings/string_table.h"

namespace mw {
namespace {

constexpr std::string_view kTitle = "Mealwright - Weight Control Plan";
constexpr std::string_view kFileName = "File name";

// The long text of a column, or its short one when the long one is wider than the column.
std::string ColumnText(const CReportCanvas& canvas, const PrintFont& font, int longBase, int shortBase, int k,
                       int columnWidth, bool bracketed)
{
    const auto wrap = [bracketed](std::string_view text) {
        return bracketed ? "(" + std::string(text) + ")" : std::string(text);
    };
    const std::string wide = wrap(LoadString(longBase + k));
    return canvas.TextWidth(font, wide) > columnWidth ? wrap(LoadString(shortBase + k)) : wide;
}

class CPlanPages final
{
public:
    CPlanPages(CReportCanvas& canvas, const PlanPrintFigures& plan, const PrintFont& font)
        : m_canvas(canvas), m_plan(plan), m_font(font), m_g(PlanGeometry(canvas.Page(), canvas.Measure(font)))
    {
    }

    int Print();

private:
    [[nodiscard]] int LH() const { return m_g.lineHeight; }
    // The height the figures take from the running line on: their steps and their last line.
    [[nodiscard]] int FiguresHeight() const { return 14 * LH() + 2 * (3 * LH() / 2); }
    // Whether something reaching down to bottom waits for a new page. A page without a row or
    // the figures takes it anyway, as no other page would have more room.
    [[nodiscard]] bool WaitsForNewPage(int bottom) const { return m_placed && bottom > m_g.bottom; }

    void Header();
    void NextPage();
    void Row(const PlanPrintRow& row);
    void Figures();
    void Text(int x, std::string_view text) { m_canvas.Text(m_font, x, m_y, text); }
    void Rule() { m_canvas.Line(m_g.left, m_y, m_g.left + m_g.width, m_y); }

    CReportCanvas& m_canvas;
    const PlanPrintFigures& m_plan;
    const PrintFont& m_font;
    PlanPageGeometry m_g;
    int m_y = 0;
    int m_pages = 1;
    bool m_placed = false;
};

void CPlanPages::Header()
{
    m_y = m_g.top;
    Text(m_g.left, kTitle);
    m_y += LH();
    m_canvas.Bar(m_g.left, m_y, m_g.left + m_g.width, m_y + LH() / 4);
    m_y += LH();
    Text(m_g.left, kFileName);
    for (int k = 0; k < kNutrientCount; ++k) {
        TextRightAligned(m_canvas, m_font, m_g.ColumnEdge(k), m_y,
                         ColumnText(m_canvas, m_font, kStrNutrientNameBase, kStrNutrientShortBase, k,
                                    m_g.columnWidth, false));
    }
    m_y += LH();
    for (int k = 0; k < kNutrientCount; ++k) {
        TextRightAligned(
            m_canvas, m_font, m_g.ColumnEdge(k), m_y,
            ColumnText(m_canvas, m_font, kStrUnitWordBase, kStrUnitAbbrevBase, k, m_g.columnWidth, true));
    }
    m_y += LH();
    Rule();
    m_y += LH();
}

void CPlanPages::NextPage()
{
    m_canvas.NewPage();
    ++m_pages;
    m_placed = false;
    Header();
}

void CPlanPages::Row(const PlanPrintRow& row)
{
    if (WaitsForNewPage(m_y + 2 * LH()))
        NextPage();
    m_y += LH();
    Text(m_g.left, row.fileName);
    for (int k = 0; k < kNutrientCount; ++k)
        TextRightAligned(m_canvas, m_font, m_g.ColumnEdge(k), m_y, FormatWhole(row.totals[k]));
    m_placed = true;
}

void CPlanPages::Figures()
{
    if (WaitsForNewPage(m_y + FiguresHeight()))
        NextPage();
    const WeightPlanTexts& t = m_plan.texts;
    const int values = m_g.firstColumn + 2 * m_g.columnWidth;
    m_y += 2 * LH();
    Rule();
    m_y += 2 * LH();
    Text(m_g.left, "Your current weight: ");
    Text(values, t.weight + " lbs.");
    m_y += LH();
    Text(m_g.left, "Your activity level [ 1 to 10 ]: ");
    Text(values, t.activity);
    m_y += 2 * LH();
    Text(m_g.left, "Calories needed to maintain weight: ");
    Text(values, t.maintenance + " calories a day.");
    m_y += LH();
    Text(m_g.left, "Average caloric intake from plan: ");
    Text(values, t.average + " calories a day.");
    m_y += LH();
    Text(m_g.left, "Average fat content of plan: ");
    Text(values, t.fatPercent + "%.");
    m_y += 2 * LH();
    Text(m_g.left, "With this plan, on average, you will");
    m_y += 3 * LH() / 2;
    Text(m_g.firstColumn, t.perWeek + " lbs. per week.");
    m_y += LH();
    Text(m_g.left, t.label);
    Text(m_g.firstColumn, t.perMonth + " lbs. per month.");
    m_y += LH();
    Text(m_g.firstColumn, t.perQuarter + " lbs. per quarter.");
    m_y += 3 * LH() / 2;
    Text(m_g.left, "In other words, you should weigh " + t.projected + " lbs. in " + t.days + " days.");
    m_placed = true;
}

int CPlanPages::Print()
{
    Header();
    for (const PlanPrintRow& row : m_plan.rows)
        Row(row);
    Figures();
    return m_pages;
}

} // namespace

PlanPrintFigures PlanFiguresToPrint(const CWeightControlPlan& plan,
                                    const CWeightControlPlan::TotalsLoader& loader)
{
    PlanPrintFigures figures;
    figures.texts = plan.Texts();
    for (const std::string& fileName : plan.Entries())
        figures.rows.push_back({fileName, loader ? loader(fileName) : LoadDayTotals(fileName)});
    return figures;
}

PlanPageGeometry PlanGeometry(const PageArea& page, const FontMeasure& font)
{
    PlanPageGeometry g;
    g.left = page.dpiX * 4 / 5;
    g.top = page.dpiY * 3 / 5;
    g.bottom = page.height - g.top;
    g.lineHeight = font.height + font.externalLeading;
    g.width = page.width - 2 * g.left;
    g.firstColumn = g.left + g.width / 4;
    g.columnWidth = (3 * g.width / 4) / 5;
    return g;
}

int PrintPlanReport(CReportCanvas& canvas, const PlanPrintFigures& plan, const PrintFont& font)
{
    return CPlanPages(canvas, plan, font).Print();
}

} // namespace mw
