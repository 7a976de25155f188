#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace mw::cli {

// Runs mealwright-cli with the arguments after the program name; returns the exit status.
[[nodiscard]] int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace mw::cli
