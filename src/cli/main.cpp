#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#ifdef MW_PDF_HELPER
#include "cli/pdf_helper.h"
#endif

int main(int argc, char** argv)
{
    // A file size limit (ulimit -f) would kill the tool in the middle of a save; ignored, the
    // write fails like one to a full disk, and the save reports it and leaves the old file.
    // Kept across the exec of the PDF helper.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef MW_PDF_HELPER
    if (mw::cli::AsksForPdf(args))
        return mw::cli::RunPdfHelper(argv);
#endif
    return mw::cli::RunCli(args, std::cout, std::cerr);
}
