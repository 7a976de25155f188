#pragma once

#include <string>
#include <vector>

#include "core/analysis/report_canvas.h"
#include "core/analysis/report_font.h"
#include "core/analysis/weight_control_plan.h"
#include "core/fooddb/nutrients.h"

namespace mw {

// One day of a weight control plan as its page lists it: the name it has in the plan and its
// day totals.
struct PlanPrintRow final
{
    std::string fileName;
    CNutrients totals;
};

// The weight control plan as its printed page shows it: a row for each day of the plan, in plan
// order (a day listed twice is two rows), and the plan's figures as its dialog shows them.
struct PlanPrintFigures final
{
    std::vector<PlanPrintRow> rows;
    WeightPlanTexts texts;
};

// What a plan prints: each row's totals are read again through loader (the day file when it is
// empty), as the page shows the days as they are when it is printed.
[[nodiscard]] PlanPrintFigures PlanFiguresToPrint(const CWeightControlPlan& plan,
                                                  const CWeightControlPlan::TotalsLoader& loader = {});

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
