/*
 * Hands the arguments, without the program name, to RunCli, or the untouched argv to the PDF
 * helper when asked.
 */
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#ifdef MW_PDF_HELPER
#include "cli/pdf_helper.h"
#endif

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef MW_PDF_HELPER
    if (mw::cli::AsksForPdf(args))
        return mw::cli::RunPdfHelper(argv);
#endif
    return mw::cli::RunCli(args, std::cout, std::cerr);
}
