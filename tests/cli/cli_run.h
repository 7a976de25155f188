#pragma once

#include <cstdio>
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

// Runs a shell command (the real binary) and returns what it wrote to standard output, with
// the raw wait status of pclose.
inline CliRun RunCommand(const std::string& command)
{
    CliRun run{-1, {}, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buf[256];
    while (std::fgets(buf, sizeof buf, pipe) != nullptr)
        run.out += buf;
    run.status = pclose(pipe);
    return run;
}

} // namespace mw::cli::test_support
