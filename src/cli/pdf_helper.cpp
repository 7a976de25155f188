/*
 * Picks out, from the unparsed arguments, the runs meant for a separate PDF program, and turns
 * this process into that program. The two tests read only the argument strings and change nothing.
 * RunPdfHelper then passes argv on as it came, so the helper parses everything afresh.
 */
#include "cli/pdf_helper.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <system_error>

#include <unistd.h>

#include "cli/command.h"

namespace mw::cli {
namespace {

namespace fs = std::filesystem;

} // namespace

bool AsksForPdf(const std::vector<std::string>& args)
{
    // Past the global options and the command, up to the end of the options: a "--pdf" after
    // it is a file name.
    auto it = args.begin();
    while (it != args.end() && it->starts_with("--") && *it != kEndOfOptions)
        it += (*it == "--userfood" || *it == "--settings") && it + 1 != args.end() ? 2 : 1;
    // The first "--" ends only the global options: in "--userfood f -- x --pdf o" the search
    // starts at "x" and still finds "--pdf".
    if (it != args.end() && *it == kEndOfOptions)
        ++it;
    const auto end = std::find(it, args.end(), kEndOfOptions);
    return std::find(it, end, "--pdf") != end;
}

bool ReadsStandardInput(const std::vector<std::string>& args)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == kStandardStream && (i == 0 || args[i - 1] != "--pdf"))
            return true;
    }
    return false;
}

int RunPdfHelper(char** argv, const char* helper)
{
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The first path that is executable decides: execv returns only on failure, which is
        // reported without trying the second.
        for (const fs::path& path :
             {self.parent_path() / MW_PDF_HELPER_DIR / helper, self.parent_path() / helper}) {
            if (::access(path.c_str(), X_OK) != 0)
                continue;
            ::execv(path.c_str(), argv);
            std::cerr << "mealwright-cli: cannot run " << path.string() << ": " << std::strerror(errno)
                      << '\n';
            return kExitFailure;
        }
    }
    std::cerr << "mealwright-cli: PDF output needs " << helper
              << ", which is not installed with this program\n";
    return kExitFailure;
}

} // namespace mw::cli
