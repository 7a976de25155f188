#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace mw::cli::test_support {

// One run of the command-line tool in this process: its exit status and what it printed.
struct CliRun
{
    int status;
    std::string out;
    std::string err;
};

inline CliRun RunArgs(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCli(args, out, err);
    return {status, out.str(), err.str()};
}

} // namespace mw::cli::test_support
