#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/analysis/report_canvas.h"
#include "core/analysis/report_font.h"
#include "core/fooddb/nutrients.h"

namespace mw {

// One day of a weight control plan as its page lists it: the name it has in the plan and its
// day totals.
struct PlanPrintRow final
{
    std::string fileName;
    CNutrients totals;
};

// The figures of a weight control plan that its printed page shows, as the plan's arithmetic
// gives them; the page only formats them.
struct PlanPrintFigures final
{
    std::vector<PlanPrintRow> rows; // in plan order; a day listed twice is two rows
    std::uint16_t weight = 0;       // lbs
    std::uint16_t activityLevel = 0;
    std::uint16_t maintenance = 0;  // kcal a day that keep the weight
    std::int32_t averageEnergy = 0; // kcal a day the plan's days average
    std::uint16_t fatPercent = 0;   // of the plan's average
    bool gain = false;              // the average intake exceeds the maintenance energy
    double perWeek = 0;             // lbs gained or lost
    double perMonth = 0;
    double perQuarter = 0;
    std::int32_t projectedWeight = 0; // lbs after `days` days
    std::uint16_t days = 0;
};

// Where the parts of a plan page go; all divisions truncate.
struct PlanPageGeometry final
{
    int left = 0;        // four fifths of an inch in
    int top = 0;         // three fifths of an inch down: the first line
    int bottom = 0;      // no row reaches below this: the top margin, above the end
    int lineHeight = 0;  // of the print font, with the space the face asks for between lines
    int width = 0;       // between the left margin and the same margin on the right
    int firstColumn = 0; // a quarter of the width in: the five number columns begin here
    int columnWidth = 0; // each of them: three quarters of the width shared by five

    // The right edge of number column k; numbers and titles end here.
    [[nodiscard]] int ColumnEdge(int k) const { return firstColumn + (k + 1) * columnWidth; }
};

[[nodiscard]] PlanPageGeometry PlanGeometry(const PageArea& page, const FontMeasure& font);

// The printed weight control plan: title, column titles, one row per day of the plan and the
// plan's figures below them, all in the print font. A plan too long for one page goes on over
// further pages, each with the title and the column titles again; the figures move whole to a
// new page when they do not fit below the last row. Returns the number of pages, parted on the
// canvas by NewPage().
int PrintPlanReport(CReportCanvas& canvas, const PlanPrintFigures& plan, const PrintFont& font);

} // namespace mw
