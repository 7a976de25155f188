/*
 * Prints a day's meals and nutrient totals as a report of one or more pages. PrintNutritionReport
 * asks CNutritionPrintout for page after page; each call builds a CNutritionPage, draws the header
 * and lets Body go on from the stored PrintPosition. An item checks its room before it draws and
 * returns false if it must wait, so the position still points at it when the next page begins.
 * Within a page m_y is the running top, which items move down as they draw. The position also
 * remembers whether an entry was marked, for the footnote at the end.
 */
#include "core/analysis/report_nutrition.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/analysis/fat_warning.h"
#include "core/document/day_totals.h"
#include "core/document/meal_slot.h"
#include "core/fooddb/food_lookup.h"
#include "core/format/number_format.h"
#include "core/strings/string_table.h"

namespace mw {
namespace {

constexpr std::string_view kTitle = "NUTRITIONAL  ANALYSIS";
constexpr std::string_view kFileName = "File name: ";
constexpr std::string_view kFoodName = "Food Name";
constexpr std::string_view kTotal = "Total";
constexpr std::string_view kMealFat = "Calories from fat:   ";
constexpr std::string_view kDayTotal = "TOTAL FOR DAY";
constexpr std::string_view kDayFat = "Percentage of calories from fat:   ";
constexpr std::string_view kWarning =
    "IMPORTANT:  Before adopting any diet, please obtain your doctor's approval.";
constexpr std::string_view kFootnoteStart = "* Food item has more than ";
constexpr std::string_view kFootnoteEnd = "% of its calories from fat.";

// The long text of a column, or its short one when the long one is wider than the column.
std::string_view ColumnText(const CReportCanvas& canvas, const PrintFont& font, int longBase, int shortBase,
                            int k, int columnWidth, bool bracketed)
{
    // The brackets are measured too because the caller draws them: a unit word that fits only
    // without them gives way to its short form. The short form is returned unmeasured.
    const std::string_view wide = LoadString(longBase + k);
    const std::string measured = bracketed ? "(" + std::string(wide) + ")" : std::string(wide);
    return canvas.TextWidth(font, measured) > columnWidth ? LoadString(shortBase + k) : wide;
}

// One page being drawn: the fonts, measures and the running top of the next line.
class CNutritionPage final
{
public:
    // Canvas and job are kept as references, so both must outlive the page.
    CNutritionPage(CReportCanvas& canvas, const NutritionPrintJob& job)
        : m_canvas(canvas), m_job(job), m_base(ReportFont(job.baseFont, ReportFontUse::Base)),
          m_metrics(MeasureNutritionJob(canvas, job.baseFont)),
          m_geometry(NutritionGeometry(canvas.Page(), m_metrics.charWidth))
    {
    }

    void Header();
    // The body from position on, until it is done or the page is full.
    void Body(PrintPosition& position);

private:
    [[nodiscard]] int LH() const { return m_metrics.lineHeight; }
    [[nodiscard]] PrintFont Font(ReportFontUse use) const { return ReportFont(m_job.baseFont, use); }
    // Nothing is held back from a page that has no item yet: it would fit no better on the next.
    [[nodiscard]] bool Overflows(bool past) const { return past && m_placed; }
    // How much taller than one line of font a wrapped text of that height is.
    [[nodiscard]] int Beyond(int height, const PrintFont& font) const
    {
        return std::max(0, height - m_canvas.Measure(font).height);
    }
    // Gives the height DrawWrapped will take, since a text that fits is one line in WrapText and
    // LinesToDraw alike. Room reserved with it therefore matches what is drawn later.
    [[nodiscard]] int Wrapped(const PrintFont& font, int width, std::string_view text) const
    {
        return WrappedHeight(m_canvas, font, text, width);
    }
    [[nodiscard]] std::string MealFatText(const CNutrients& total) const
    {
        return std::string(kMealFat) + std::to_string(total.FatPercent()) + "%";
    }
    [[nodiscard]] std::string DayFatText(const CNutrients& total) const
    {
        return std::string(kDayFat) + std::to_string(total.FatPercent()) + "%";
    }
    [[nodiscard]] std::string FootnoteText() const
    {
        return std::string(kFootnoteStart) + std::to_string(m_job.fatWarningLevel) +
               std::string(kFootnoteEnd);
    }

    // Runs one character width past the text on both sides, as the thick bar does.
    void ThinLine(int y)
    {
        m_canvas.Line(m_geometry.left - m_metrics.charWidth, y, m_geometry.right + m_metrics.charWidth, y);
    }
    void Bar(int y, int height)
    {
        m_canvas.Bar(m_geometry.left - m_metrics.charWidth, y, m_geometry.right + m_metrics.charWidth,
                     y + height);
    }
    // All figures stand at one y, so beside an entry of several lines they share its first line.
    void Numbers(const PrintFont& font, const CNutrients& values, int y)
    {
        for (int k = 0; k < kNutrientCount; ++k)
            TextRightAligned(m_canvas, font, m_geometry.ColumnEdge(k), y, FormatWhole(values[k]));
    }
    // Each returns false when the item waits for the next page.
    [[nodiscard]] bool MealName(MealSlot slot);
    [[nodiscard]] bool Entry(const CFood& entry, PrintPosition& position);
    [[nodiscard]] bool MealTotal(const CMeal& meal);
    [[nodiscard]] bool DayBlock(PrintPosition& position);

    CReportCanvas& m_canvas;
    const NutritionPrintJob& m_job;
    PrintFont m_base;
    NutritionJobMetrics m_metrics;
    // Must stay declared after m_metrics: members are initialised in declaration order, and this
    // one is computed from m_metrics.charWidth.
    NutritionPageGeometry m_geometry;
    int m_y = 0;
    bool m_placed = false; // an item of the body is on this page
};

void CNutritionPage::Header()
{
    const NutritionPageGeometry& g = m_geometry;
    m_y = 2 * LH();
    // The title and the file name share a line; what does not fit wraps, the file name under
    // the title when the title leaves it too little room beside it.
    const PrintFont title = Font(ReportFontUse::Title);
    const int width = g.right - g.left;
    const int titleHeight = DrawWrapped(m_canvas, title, g.left, m_y, width, kTitle);
    const std::string fileName = std::string(kFileName) + std::string(m_job.title);
    // The room beside the title, less one character as a gap. With a width of 4500, a title of
    // 3200 and a character of 40 it is 1260, under a third (1500), so a file name of 1800 moves
    // below the title and gets the full width. With a title of 2000 the room is 2460 and a longer
    // name wraps beside it. A title as wide as the page makes the room negative, which also sends
    // the name below.
    int room = g.right - g.left - std::min(width, m_canvas.TextWidth(title, kTitle)) - m_metrics.charWidth;
    int fileTop = m_y;
    if (m_canvas.TextWidth(m_base, fileName) > room && room < width / 3) {
        fileTop += titleHeight;
        room = width;
    }
    const int fileHeight =
        DrawWrapped(m_canvas, m_base, g.right - room, fileTop, room, fileName, LineAlign::Right);
    // Only the taller of the two blocks counts, measured from the title's top; a single title line
    // adds nothing to the one and a half lines.
    m_y += 3 * LH() / 2 + Beyond(std::max(titleHeight, fileTop - m_y + fileHeight), title);
    Bar(m_y, LH() / 4);

    m_y += LH() / 3;
    const PrintFont titles = Font(ReportFontUse::ColumnTitle);
    for (int k = 0; k < kNutrientCount; ++k) {
        TextRightAligned(m_canvas, titles, g.ColumnEdge(k), m_y,
                         ColumnText(m_canvas, titles, kStrNutrientNameBase, kStrNutrientShortBase, k,
                                    g.columnWidth, false));
    }
    m_y += LH();
    m_canvas.Text(m_base, g.nameLeft, m_y, kFoodName);
    for (int k = 0; k < kNutrientCount; ++k) {
        const std::string_view unit =
            ColumnText(m_canvas, m_base, kStrUnitWordBase, kStrUnitAbbrevBase, k, g.columnWidth, true);
        TextRightAligned(m_canvas, m_base, g.ColumnEdge(k), m_y, "(" + std::string(unit) + ")");
    }
    m_y += 4 * LH() / 3;
    ThinLine(m_y);
    m_y += LH();
}

bool CNutritionPage::MealName(MealSlot slot)
{
    // Two lines are what the heading uses up: at a line height of 96 the steps below add 64, 32
    // and 96, which is 192.
    if (Overflows(m_y + 2 * LH() > m_geometry.bottom))
        return false;
    m_y += 2 * LH() / 3;
    m_canvas.Text(Font(ReportFontUse::MealName), m_geometry.left, m_y, MealSlotName(slot));
    m_y += LH() / 3 + LH();
    m_placed = true;
    return true;
}

bool CNutritionPage::Entry(const CFood& entry, PrintPosition& position)
{
    const NutritionPageGeometry& g = m_geometry;
    const std::string text = NutritionEntryText(entry);
    const int nameWidth = g.middle - g.nameLeft;
    // Wrapped once: the lines that decide whether the entry fits are the ones drawn.
    const std::vector<std::string> lines = LinesToDraw(m_canvas, m_base, text, nameWidth);
    const int height = static_cast<int>(lines.size()) * m_canvas.Measure(m_base).height;
    // An entry that would end exactly on the bottom waits as well, unlike the other items. The gap
    // below it is not counted.
    if (Overflows(m_y + height >= g.bottom))
        return false;
    DrawLines(m_canvas, m_base, g.nameLeft, m_y, nameWidth, lines);
    const CNutrients nutrients = GetFoodNutrients(entry.food, entry.amount);
    Numbers(m_base, nutrients, m_y);
    const bool marked = PrintoutMarksFat(nutrients.FatPercent(), m_job.fatWarningLevel);
    m_canvas.Text(m_base, g.nameLeft - m_metrics.charWidth, m_y, marked ? "*" : "-");
    // Set here and not cleared between pages, so the footnote is printed even when the marked
    // entry stands on an earlier page than the day's total.
    if (marked)
        position.marked = true;
    m_y += height + m_metrics.gap;
    m_placed = true;
    return true;
}

bool CNutritionPage::MealTotal(const CMeal& meal)
{
    const NutritionPageGeometry& g = m_geometry;
    const CNutrients total = GetMealTotals(meal);
    // The fat line is centred in the name column, wrapped there when it is wider.
    const PrintFont italic = Font(ReportFontUse::MealFatLine);
    const std::string fat = MealFatText(total);
    const int fatExtra = Beyond(Wrapped(italic, g.middle - g.nameLeft, fat), italic);
    // Three lines cover the steps below, which come to two and three quarters: 48 + 96 + 120 = 264
    // of 288 pixels at a line height of 96. Keep the two in step when changing either.
    if (Overflows(m_y + 3 * LH() + fatExtra > g.bottom))
        return false;
    const PrintFont bold = Font(ReportFontUse::ColumnTitle);
    m_y += LH() / 2;
    DrawWrapped(m_canvas, bold, g.left, m_y, g.right - g.left, kTotal);
    Numbers(bold, total, m_y);
    m_y += LH();

    DrawWrapped(m_canvas, italic, g.nameLeft, m_y, g.middle - g.nameLeft, fat, LineAlign::Centre);
    m_y += 5 * LH() / 4 + fatExtra;
    ThinLine(m_y);
    m_placed = true;
    return true;
}

bool CNutritionPage::DayBlock(PrintPosition& position)
{
    const NutritionPageGeometry& g = m_geometry;
    const CNutrients total = GetDayTotals(m_job.day);
    // The lines across the page wrap within it; each line more takes its room as well.
    const int width = g.right - g.left;
    const PrintFont heavy = Font(ReportFontUse::DayTotal);
    const PrintFont warning = Font(ReportFontUse::MealName);
    const PrintFont footnote = Font(ReportFontUse::Footnote);
    const int fatExtra = Beyond(Wrapped(heavy, width, DayFatText(total)), heavy);
    const int warningExtra = Beyond(Wrapped(warning, width, kWarning), warning);
    const int footnoteExtra =
        position.marked ? Beyond(Wrapped(footnote, width, FootnoteText()), footnote) : 0;
    // Without a footnote the steps below add five lines before the warning, which takes the sixth.
    // With one, the footnote starts six and a half lines down and ends within the eight.
    const int lines = position.marked ? 8 : 6;
    if (Overflows(m_y + lines * LH() + fatExtra + warningExtra + footnoteExtra > g.bottom))
        return false;
    // Set only once the block is sure to fit, because it ends the page loop; any earlier and a
    // block that had to wait would be lost.
    position.finished = true;
    m_y += LH();
    m_canvas.Text(heavy, g.left, m_y, kDayTotal);
    Numbers(heavy, total, m_y);
    m_y += LH();
    DrawWrapped(m_canvas, heavy, g.left, m_y, width, DayFatText(total));

    m_y += 3 * LH() / 2 + fatExtra;
    Bar(m_y, LH() / 8);
    m_y += 3 * LH() / 2;
    DrawWrapped(m_canvas, warning, g.left, m_y, width, kWarning);
    if (position.marked) {
        // The warning's extra lines move m_y only here, since without a footnote nothing follows
        // them.
        m_y += 3 * LH() / 2 + warningExtra;
        DrawWrapped(m_canvas, footnote, g.left, m_y, width, FootnoteText());
    }
    m_placed = true;
    return true;
}

void CNutritionPage::Body(PrintPosition& position)
{
    // The loops have no starting values because they resume: if entry 3 of a meal does not fit,
    // the next page begins with that entry and, as headingDone is set, without repeating the
    // meal's name.
    for (; position.meal < kMealCount; ++position.meal) {
        const auto slot = static_cast<MealSlot>(position.meal);
        const CMeal& meal = m_job.day.Meal(slot);
        if (!meal.empty()) {
            if (!position.headingDone) {
                if (!MealName(slot))
                    return;
                position.headingDone = true;
            }
            for (; position.entry < meal.size(); ++position.entry) {
                if (!Entry(meal[position.entry], position))
                    return;
            }
            if (!position.totalDone) {
                if (!MealTotal(meal))
                    return;
                position.totalDone = true;
            }
            // The space after a meal; when it reaches the bottom the meal stays current, done but
            // for this step, which the next page repeats.
            m_y += LH() / 2;
            if (Overflows(m_y >= m_geometry.bottom))
                return;
        }
        // Cleared only when moving on to another meal; otherwise the next one would start at the
        // old entry index and go without its heading and total.
        position.entry = 0;
        position.headingDone = false;
        position.totalDone = false;
    }
    // The result is not needed, as position.finished tells the caller. If the block has to wait,
    // position.meal stays at kMealCount and the next page comes straight here.
    static_cast<void>(DayBlock(position));
}

} // namespace

NutritionJobMetrics MeasureNutritionJob(const CReportCanvas& canvas, const PrintFont& base)
{
    const FontMeasure measure = canvas.Measure(base);
    return {measure.height, measure.averageCharWidth, measure.height / 6};
}

NutritionPageGeometry NutritionGeometry(const PageArea& page, int charWidth)
{
    NutritionPageGeometry g;
    // Margins are half an inch. A page 5100 pixels wide at 600 per inch gives left 300, right
    // 4800, middle 2400 and columnWidth 480. The middle is half of the right edge, not the centre
    // between the margins.
    g.left = page.dpiX / 2;
    g.right = page.width - g.left;
    g.bottom = page.height - page.dpiY / 2;
    g.middle = g.right / 2;
    g.columnWidth = (g.right - g.middle) / 5;
    g.nameLeft = g.left + 3 * charWidth;
    return g;
}

std::string NutritionEntryText(const CFood& entry)
{
    std::string text = GetFoodText(entry.food);
    // The closing bracket is added in both cases, but the opening one only from kFirstPersonalFood
    // on.
    text += entry.food < kFirstPersonalFood ? " x " : " [ x ";
    text += FormatTenths(GetServingCount(entry.food, entry.amount));
    text += "]";
    // Everything up to the first semicolon is dropped, so "A;B x 2.0]" prints as "B x 2.0]".
    const auto semicolon = text.find(';');
    return semicolon == std::string::npos ? text : text.substr(semicolon + 1);
}

void CNutritionPrintout::Prepare()
{
    // Needed before printing again: a finished position makes PrintPage draw nothing.
    m_position = PrintPosition{};
}

void CNutritionPrintout::PrintPage(CReportCanvas& canvas, const NutritionPrintJob& job)
{
    if (m_position.finished)
        return;
    // Each page measures anew, while the position holds indexes into job.day, so pass the same job
    // for all pages of a printout.
    CNutritionPage page(canvas, job);
    page.Header();
    page.Body(m_position);
}

int PrintNutritionReport(CReportCanvas& canvas, const NutritionPrintJob& job)
{
    CNutritionPrintout printout;
    printout.Prepare();
    int pages = 0;
    // The loop ends because a page without an item turns none away, so each pass moves the
    // position on, even past an entry taller than the page.
    while (!printout.Finished()) {
        if (pages > 0)
            canvas.NewPage();
        printout.PrintPage(canvas, job);
        ++pages;
    }
    return pages;
}

} // namespace mw
