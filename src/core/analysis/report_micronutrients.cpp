/*
 * Lays out a day's micronutrients as a one-page table and reads and writes the setting kept for
 * that page. One running y leads from the caption through the title and column heads to a row for
 * each entry of MicronutrientLines, then the footnote. Margins and line measures come from the
 * nutrition report's own functions, so both print alike. Drawing starts at the top and does not
 * call NewPage, so the caller must have turned to a fresh page.
 */
#include "core/analysis/report_micronutrients.h"

#include <algorithm>

#include "core/analysis/day_micronutrients.h"
#include "core/analysis/report_nutrition.h"
#include "core/analysis/micronutrient_lines.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"

namespace mw {

void PrintMicronutrientPage(CReportCanvas& canvas, const CDay& day, std::string_view title,
                            const PrintFont& base)
{
    const NutritionJobMetrics metrics = MeasureNutritionJob(canvas, base);
    const NutritionPageGeometry page = NutritionGeometry(canvas.Page(), metrics.charWidth);
    PrintFont heading = base;
    heading.weight = 700;
    // A row is a line and its gap: with a height of 96 the gap is 16 and a row takes 112 pixels.
    const int line = metrics.lineHeight + metrics.gap;
    int y = page.left; // the top margin matches the left one

    const std::string_view caption = "MICRONUTRIENTS";
    canvas.Text(heading, (page.left + page.right - canvas.TextWidth(heading, caption)) / 2, y, caption);
    y += 2 * line;
    canvas.Text(base, page.left, y, std::string("File name: ") + std::string(title));
    y += 2 * line;

    // Columns: the name, the amount (right-aligned), % DV (right-aligned), the bar, then the
    // share of the grams and the note.
    const int width = page.right - page.left;
    // Multiplied before dividing, as whole numbers would lose the share: from 300 to 4800 the
    // width is 4500, so amounts end at 300 + 1350 = 1650.
    const int amountEdge = page.left + width * 30 / 100;
    const int percentEdge = page.left + width * 40 / 100;
    const int barLeft = page.left + width * 42 / 100;
    const int barRight = page.left + width * 62 / 100;
    const int knownLeft = page.left + width * 64 / 100;
    const int noteLeft = page.left + width * 76 / 100;
    // Takes y by reference, so each call draws on the line y has reached by then.
    const auto right = [&](const PrintFont& font, int edge, std::string_view text) {
        canvas.Text(font, edge - canvas.TextWidth(font, text), y, text);
    };
    canvas.Text(heading, page.left, y, "Nutrient");
    right(heading, amountEdge, "Amount");
    right(heading, percentEdge, "% DV");
    canvas.Text(heading, knownLeft, y, "Known for");
    canvas.Text(heading, noteLeft, y, "Note");
    y += line;
    canvas.Line(page.left, y, page.right, y);
    y += metrics.gap;

    const CMicronutrientSums sums = SumDayMicronutrients(day).day;
    for (const MicronutrientLine& row : MicronutrientLines(sums, "the day")) {
        canvas.Text(base, page.left, y, row.name);
        right(base, amountEdge, row.amount);
        right(base, percentEdge, row.percent);
        // The bar is a percentage of its column: 50 in a column 900 wide fills 450 pixels.
        if (row.bar > 0) {
            const int top = y + metrics.lineHeight / 4;
            const int bottom = y + metrics.lineHeight * 3 / 4;
            canvas.Bar(barLeft, top, barLeft + (barRight - barLeft) * row.bar / 100, bottom);
        }
        canvas.Text(base, knownLeft, y, row.coverage);
        canvas.Text(base, noteLeft, y, row.note);
        y += line;
    }
    y += line;
    canvas.Text(base, page.left, y,
                "% DV: the Daily Values of the food label for adults and children 4 years and older. "
                "Known for: the share of the day's grams whose foods have a figure.");
}

std::int16_t ReadPrintMicronutrientsSetting(const CSettingsFile& settings)
{
    return ReadSetting(settings, settings::kPrintMicronutrientsFlag);
}

Status WritePrintMicronutrientsSetting(const CSettingsFile& settings, std::int16_t flag)
{
    return WriteSetting(settings, settings::kPrintMicronutrientsFlag, flag);
}

} // namespace mw
