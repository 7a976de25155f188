#include <ostream>

#include "cli/command.h"

namespace mw::cli {
namespace {

class FoodCommand final : public Command
{
public:
    std::string_view Name() const override { return "food"; }
    std::string_view Summary() const override { return "not built yet"; }
    std::string_view Usage() const override { return "food ..."; }
    int Execute(const std::vector<std::string>&, Context& context) override
    {
        context.err << "mealwright-cli food: not built yet\n";
        return kExitFailure;
    }
};

} // namespace

std::unique_ptr<Command> MakeFoodCommand()
{
    return std::make_unique<FoodCommand>();
}

} // namespace mw::cli
