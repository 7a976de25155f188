#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/analysis/report_canvas.h"
#include "core/analysis/report_font.h"
#include "core/document/day.h"

namespace mw {

// The measures a print job of the day's nutritional analysis steps by, taken from the job's base
// print font, so that a large font gets line steps to match and its lines never overlap.
struct NutritionJobMetrics final
{
    int lineHeight = 0; // `LineHeight`: the height of a line of the base font
    int charWidth = 0;  // `CharWidth`: its average character width
    int gap = 0;        // between two entries: lineHeight / 6
};

[[nodiscard]] NutritionJobMetrics MeasureNutritionJob(const CReportCanvas& canvas, const PrintFont& base);

// Where the parts of a page go, the same on every page; all divisions truncate.
struct NutritionPageGeometry final
{
    int left = 0;        // half an inch in
    int right = 0;       // the width less the left margin
    int bottom = 0;      // no body line reaches below this: half an inch above the end
    int middle = 0;      // right / 2: the name column ends here, the numbers begin
    int columnWidth = 0; // `ColumnWidth`: each of the five number columns
    int nameLeft = 0;    // three characters right of the left margin; the marks stand before it

    // The right edge of number column k (`NutrientIndex` order); numbers and titles end here.
    [[nodiscard]] int ColumnEdge(int k) const { return middle + (k + 1) * columnWidth; }
};

[[nodiscard]] NutritionPageGeometry NutritionGeometry(const PageArea& page, int charWidth);

// Where the printout continues on the next page.
struct PrintPosition final
{
    int meal = 0;             // the MealSlot being printed; 6 once every meal is done
    std::size_t entry = 0;    // the next entry of that meal
    bool headingDone = false; // the meal's name line is printed
    bool totalDone = false;   // the meal's total block is printed
    bool finished = false;    // the day block is printed: the job ends
    bool marked = false;      // an entry of this job is marked as too rich in fat

    friend bool operator==(const PrintPosition&, const PrintPosition&) = default;
};

// What a print job of a day prints from.
struct NutritionPrintJob final
{
    const CDay& day;
    std::string_view title;        // the day document's title, after "File name: "
    std::uint16_t fatWarningLevel; // entries above it are marked "*"
    const PrintFont& baseFont;     // every font of the report is derived from it
};

// The printed "NUTRITIONAL  ANALYSIS" of a day, page by page. Each page repeats the header and
// resumes the body where the last one stopped: meals with their entries, each meal's total and
// fat share, then the day's total with the health warning and, when an entry was marked, the
// footnote naming the level. An item that does not fit below the last one moves whole to the
// next page; one that does not fit even on a page of its own is printed there anyway, running
// past the bottom, so that a job always ends.
class CNutritionPrintout final
{
public:
    // Starts a job afresh: the first page begins at the first meal, with its name line.
    void Prepare();
    // Prints the next page. Call while !Finished(), with NewPage() on the canvas between pages.
    void PrintPage(CReportCanvas& canvas, const NutritionPrintJob& job);
    [[nodiscard]] bool Finished() const { return m_position.finished; }
    [[nodiscard]] const PrintPosition& Position() const { return m_position; }

private:
    PrintPosition m_position;
};

// A whole job on the canvas, pages parted by NewPage(); returns how many pages it printed.
int PrintNutritionReport(CReportCanvas& canvas, const NutritionPrintJob& job);

// The text an entry prints in the name column: the display part of its food text with the
// number of servings, "Name[1 oz x 1.5]" for a built-in food and "Name [ x 2.0]" for another.
[[nodiscard]] std::string NutritionEntryText(const CFood& entry);

} // namespace mw
