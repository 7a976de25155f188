// PDF output without Qt: the reports are laid out on the PDF writer's own canvas, which sets
// their text as the Qt canvas does. A report it cannot set so goes to the Qt helper whole.
#include <ostream>

#include "cli/pdf_helper.h"
#include "cli/pdf_output.h"
#include "core/analysis/report_nutrition.h"
#include "core/document/day_file_error.h"
#include "printing/pdf_canvas.h"

namespace mw::cli {
namespace {

DirectPdfSetup PageSetup(const PdfOptions& options, const char* title)
{
    DirectPdfSetup setup;
    if (options.paper == PdfPaper::Letter) {
        setup.widthPoints = 612;
        setup.heightPoints = 792;
    }
    setup.dotsPerInch = kPdfDotsPerInch;
    setup.title = title;
    return setup;
}

// A report goes straight into its file as it is made; for the standard output it is rendered
// whole first, so that a failure writes nothing there. pages is what draw counted.
Result<int> Output(const PdfOptions& options, const char* title,
                   const std::function<void(CReportCanvas&)>& draw, const int& pages)
{
    if (options.stream == nullptr) {
        const auto written = WriteDirectPdf(options.out, PageSetup(options, title), draw);
        if (!written)
            throw QtPdfHelperNeeded{};
        if (!*written)
            return written->error();
        return pages;
    }
    const auto bytes = RenderDirectPdf(PageSetup(options, title), draw);
    if (!bytes)
        throw QtPdfHelperNeeded{};
    options.stream->write(reinterpret_cast<const char*>(bytes->data()),
                          static_cast<std::streamsize>(bytes->size()));
    if (!options.stream->flush())
        return DayStreamError(ErrorKind::WriteError, "standard output");
    return pages;
}

} // namespace

bool PdfOutputAvailable()
{
    return true;
}

Result<int> WriteNutritionPdf(const PdfOptions& options, const CDay& day, std::string_view title,
                              std::uint16_t fatWarningLevel)
{
    const PrintFont font = PdfBaseFont(options);
    int pages = 0;
    return Output(
        options, "NUTRITIONAL  ANALYSIS",
        [&](CReportCanvas& canvas) {
            pages = PrintNutritionReport(canvas, NutritionPrintJob{day, title, fatWarningLevel, font});
        },
        pages);
}

Result<int> WritePlanPdf(const PdfOptions& options, const PlanPrintFigures& plan)
{
    const PrintFont font = PdfBaseFont(options);
    int pages = 0;
    return Output(
        options, "Weight Control Plan",
        [&](CReportCanvas& canvas) { pages = PrintPlanReport(canvas, plan, font); }, pages);
}

} // namespace mw::cli
