#pragma once

#include <string>
#include <vector>

namespace mw::cli {

// Whether the arguments ask for PDF output: "--pdf" anywhere among them before the end of the
// options. The helper parses them as this program would, so it also gives the same answer to a
// "--pdf" in the wrong place.
[[nodiscard]] bool AsksForPdf(const std::vector<std::string>& args);

// The PDF helpers: the first writes the reports itself without Qt; what it cannot set as the Qt
// canvas would, it hands to the second, which draws them with Qt.
inline constexpr const char* kPdfHelper = "mealwright-cli-pdf";
inline constexpr const char* kQtPdfHelper = "mealwright-cli-pdf-qt";

// Runs a helper in place of this process with the same arguments: installed, it is in the
// programs' private folder; in a build tree (and from the first helper) it is beside this
// program. Returns only when it cannot, having said why, with the exit status to end with.
[[nodiscard]] int RunPdfHelper(char** argv, const char* helper = kPdfHelper);

// Whether the arguments read a day from the standard input ("-" other than as the PDF's name):
// what was read of it could not be read again by the Qt helper.
[[nodiscard]] bool ReadsStandardInput(const std::vector<std::string>& args);

// What the direct renderer throws when a report needs the Qt helper; nothing has been written.
struct QtPdfHelperNeeded final
{
};

} // namespace mw::cli
