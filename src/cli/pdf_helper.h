#pragma once

#include <string>
#include <vector>

namespace mw::cli {

// Whether the arguments ask for PDF output: "--pdf" anywhere among them before the end of the
// options. The helper parses them as this program would, so it also gives the same answer to a
// "--pdf" in the wrong place.
[[nodiscard]] bool AsksForPdf(const std::vector<std::string>& args);

// Runs mealwright-cli-pdf in place of this process with the same arguments: installed, it is in
// the programs' private folder; in a build tree it is beside this program. Returns only when it
// cannot, having said why, with the exit status to end with.
[[nodiscard]] int RunPdfHelper(char** argv);

} // namespace mw::cli
