#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#if defined(MW_PDF_HELPER) || defined(MW_PDF_DIRECT)
#include "cli/pdf_helper.h"
#endif

int main(int argc, char** argv)
{
    // A file size limit (ulimit -f) would kill the tool in the middle of a save; ignored, the
    // write fails like one to a full disk, and the save reports it and leaves the old file.
    // Kept across the exec of the PDF helper.
    std::signal(SIGXFSZ, SIG_IGN);
    // The standard output of its own, and not that of C's stdio, whose buffer of a few KiB split
    // every larger piece of a listing into two writes. Nothing here writes through C's streams;
    // the error stream, tied to the output, still flushes it before each message.
    std::ios_base::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef MW_PDF_HELPER
    if (mw::cli::AsksForPdf(args))
        return mw::cli::RunPdfHelper(argv);
#endif
#ifdef MW_PDF_DIRECT
    // A day read from the standard input cannot be read again, so such a report goes to the Qt
    // helper from the start; any other goes there only when this one cannot set its text.
    if (mw::cli::ReadsStandardInput(args))
        return mw::cli::RunPdfHelper(argv, mw::cli::kQtPdfHelper);
    try {
        return mw::cli::RunCli(args, std::cout, std::cerr);
    } catch (const mw::cli::QtPdfHelperNeeded&) {
        std::cout.flush();
        return mw::cli::RunPdfHelper(argv, mw::cli::kQtPdfHelper);
    }
#else
    return mw::cli::RunCli(args, std::cout, std::cerr);
#endif
}
