#include "core/analysis/report_plan.h"

#include <algorithm>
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
    // The brackets go on before measuring, so they count towards the width. A text exactly as wide
    // as the column stays long, and the short text is not measured again.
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
    [[nodiscard]] int CW() const { return m_canvas.Measure(m_font).averageCharWidth; }
    [[nodiscard]] int Right() const { return m_g.left + m_g.width; }
    // Whether something reaching down to bottom waits for a new page. A page without a row or
    // the figures takes it anyway, as no other page would have more room.
    [[nodiscard]] bool WaitsForNewPage(int bottom) const { return m_placed && bottom > m_g.bottom; }
    // How much more than one line a text takes wrapped within width.
    [[nodiscard]] int Beyond(int width, std::string_view text) const
    {
        return std::max(0, WrappedHeight(m_canvas, m_font, text, width) - m_canvas.Measure(m_font).height);
    }
    // The file name column: up to the first number column, a character clear of it.
    [[nodiscard]] int NameWidth() const { return m_g.firstColumn - m_g.left - CW(); }

    void Header();
    void NextPage();
    void Row(const PlanPrintRow& row);
    // The figures from the running line on, drawn on canvas; the running line ends on the top
    // of their last line.
    void Figures(CReportCanvas& canvas);
    // The height the figures take from the running line on: their steps and their last line.
    [[nodiscard]] int FiguresHeight();
    // Text wrapped within the width from x on, at the running line; returns the height beyond
    // its first line.
    int Text(CReportCanvas& canvas, int x, int width, std::string_view text)
    {
        return std::max(0, DrawWrapped(canvas, m_font, x, m_y, width, text) - canvas.Measure(m_font).height);
    }
    void Rule() { m_canvas.Line(m_g.left, m_y, Right(), m_y); }

    CReportCanvas& m_canvas;
    const PlanPrintFigures& m_plan;
    const PrintFont& m_font;
    PlanPageGeometry m_g;
    // Top of the line last drawn, or one step below the rule after a header. Rows and figures step
    // down first and then draw.
    int m_y = 0;
    // Starts at 1, as the first page needs no NewPage() call.
    int m_pages = 1;
    // Whether the current page holds a row or the figures. The header does not count, or a block
    // too tall for an empty page would leave a page with nothing but its header behind.
    bool m_placed = false;
};

void CPlanPages::Header()
{
    m_y = m_g.top;
    m_y += Text(m_canvas, m_g.left, m_g.width, kTitle);
    m_y += LH();
    m_canvas.Bar(m_g.left, m_y, Right(), m_y + LH() / 4);
    m_y += LH();
    m_canvas.Text(m_font, m_g.left, m_y, kFileName);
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
    // A long file name wraps in its column; the next row starts below its last line.
    if (WaitsForNewPage(m_y + 2 * LH() + Beyond(NameWidth(), row.fileName)))
        NextPage();
    m_y += LH();
    const int extra = Text(m_canvas, m_g.left, NameWidth(), row.fileName);
    for (int k = 0; k < kNutrientCount; ++k)
        TextRightAligned(m_canvas, m_font, m_g.ColumnEdge(k), m_y, FormatWhole(row.totals[k]));
    m_y += extra;
    m_placed = true;
}

int CPlanPages::FiguresHeight()
{
    const int start = m_y;
    CMeasuringCanvas measuring(m_canvas);
    Figures(measuring);
    const int height = m_y - start + LH();
    m_y = start;
    return height;
}

void CPlanPages::Figures(CReportCanvas& canvas)
{
    const WeightPlanTexts& t = m_plan.texts;
    const int values = m_g.firstColumn + 2 * m_g.columnWidth;
    // A label and its value, each wrapped in its own room, the next line below the taller.
    const auto pair = [&](int valueX, std::string_view label, const std::string& value) {
        const int labelExtra = Text(canvas, m_g.left, valueX - m_g.left - CW(), label);
        const int valueExtra = Text(canvas, valueX, Right() - valueX, value);
        m_y += std::max(labelExtra, valueExtra);
    };
    m_y += 2 * LH();
    canvas.Line(m_g.left, m_y, Right(), m_y);
    m_y += 2 * LH();
    pair(values, "Your current weight: ", t.weight + " lbs.");
    m_y += LH();
    pair(values, "Your activity level [ 1 to 10 ]: ", t.activity);
    m_y += 2 * LH();
    pair(values, "Calories needed to maintain weight: ", t.maintenance + " calories a day.");
    m_y += LH();
    pair(values, "Average caloric intake from plan: ", t.average + " calories a day.");
    m_y += LH();
    pair(values, "Average fat content of plan: ", t.fatPercent + "%.");
    m_y += 2 * LH();
    m_y += Text(canvas, m_g.left, m_g.width, "With this plan, on average, you will");
    m_y += 3 * LH() / 2;
    m_y += Text(canvas, m_g.firstColumn, Right() - m_g.firstColumn, t.perWeek + " lbs. per week.");
    m_y += LH();
    pair(m_g.firstColumn, t.label, t.perMonth + " lbs. per month.");
    m_y += LH();
    m_y += Text(canvas, m_g.firstColumn, Right() - m_g.firstColumn, t.perQuarter + " lbs. per quarter.");
    m_y += 3 * LH() / 2;
    Text(canvas, m_g.left, m_g.width,
         "In other words, you should weigh " + t.projected + " lbs. in " + t.days + " days.");
}

int CPlanPages::Print()
{
    Header();
    for (const PlanPrintRow& row : m_plan.rows)
        Row(row);
    if (WaitsForNewPage(m_y + FiguresHeight()))
        NextPage();
    Figures(m_canvas);
    m_placed = true;
    return m_pages;
}

} // namespace

PlanPrintFigures PlanFiguresToPrint(const CWeightControlPlan& plan,
                                    const CWeightControlPlan::TotalsLoader& loader)
{
    PlanPrintFigures figures;
    figures.texts = plan.Texts();
    // Rows are read now, while the texts rest on the sums the plan keeps, so a file changed since
    // it was added can show totals that the average does not reflect.
    for (const std::string& fileName : plan.Entries())
        figures.rows.push_back({fileName, loader ? loader(fileName) : LoadDayTotals(fileName)});
    return figures;
}

PlanPageGeometry PlanGeometry(const PageArea& page, const FontMeasure& font)
{
    // At 300 dpi a page of 2400 by 3150 gives left 240, top 180, bottom 2970, width 1920,
    // firstColumn 720 and columnWidth 1440 / 5 = 288. The last column then ends at 720 + 5 * 288 =
    // 2160, right on the margin; truncation can leave it slightly short.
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
