#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/command.h"

namespace mw::cli {

// The subcommands of food that write the personal food file: add, edit, retire, recipe, import.
[[nodiscard]] bool IsFoodEditSubcommand(std::string_view sub);
// args are the operands, the subcommand first; arguments all that food was given.
[[nodiscard]] int RunFoodEdit(const std::vector<std::string>& arguments, Context& context);

} // namespace mw::cli
