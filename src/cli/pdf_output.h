#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/report_plan.h"
#include "core/document/day.h"
#include "core/result.h"

namespace mw::cli {

struct Context;

enum class PdfPaper
{
    A4,
    Letter,
};

// Where and how a command writes its report as PDF.
struct PdfOptions final
{
    std::string out;
    // OUT "-": the standard output of the command, which the PDF goes to instead of a file.
    std::ostream* stream = nullptr;
    PdfPaper paper = PdfPaper::A4;
    int fontPoints = kPrinterFontPoints; // the base font; every other font of the report is derived from it
};

// The page resolution the reports are laid out in.
inline constexpr int kPdfDotsPerInch = 300;
// What every PDF output says in a build without Qt.
inline constexpr std::string_view kPdfNeedsFullBuild = "PDF output needs the full build.";

// Takes "--pdf OUT", "--paper a4|letter" and "--font-size PT" out of args, wherever they stand
// before the end of the options, and leaves the rest. nullopt when there is no --pdf; --paper or
// --font-size without it, a missing value or a bad one throw UsageError. OUT "-" writes the PDF
// to the context's output.
[[nodiscard]] std::optional<PdfOptions> TakePdfOptions(std::vector<std::string>& args, Context& context);

// What a command prints once its PDF is written: "Wrote N pages to OUT", or {"file":..,"pages":N};
// nothing when the PDF itself went to the output.
[[nodiscard]] int PrintPdfWritten(Context& context, const PdfOptions& options, int pages);

// False in the build without Qt, where every PDF output fails with kPdfNeedsFullBuild.
[[nodiscard]] bool PdfOutputAvailable();

// The base print font of a PDF report: "Times New Roman" (as the system's font matching
// resolves it) at the options' size in the report's pixels.
[[nodiscard]] PrintFont PdfBaseFont(const PdfOptions& options);

// Writes the day's nutritional analysis to options.out; the day's title follows "File name: ".
// Returns the number of pages, or why the file could not be written.
[[nodiscard]] Result<int> WriteNutritionPdf(const PdfOptions& options, const CDay& day,
                                            std::string_view title, std::uint16_t fatWarningLevel);
// Writes the weight control plan page (pages, for a long plan) to options.out.
[[nodiscard]] Result<int> WritePlanPdf(const PdfOptions& options, const PlanPrintFigures& plan);

} // namespace mw::cli
