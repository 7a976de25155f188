// PDF output in the build without Qt: every report says that it needs the full build.
#include "cli/pdf_output.h"

namespace mw::cli {
namespace {

Error NoPdf()
{
    return Error{ErrorKind::InvalidArgument, std::string(kPdfNeedsFullBuild)};
}

} // namespace

bool PdfOutputAvailable()
{
    return false;
}

Result<int> WriteNutritionPdf(const PdfOptions&, const CDay&, std::string_view, std::uint16_t)
{
    return NoPdf();
}

Result<int> WritePlanPdf(const PdfOptions&, const PlanPrintFigures&)
{
    return NoPdf();
}

} // namespace mw::cli
