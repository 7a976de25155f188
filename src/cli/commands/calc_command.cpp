#include <ostream>

#include "cli/command.h"

namespace mw::cli {
namespace {

class CalcCommand final : public Command
{
public:
    std::string_view Name() const override { return "calc"; }
    std::string_view Summary() const override { return "not built yet"; }
    std::string_view Usage() const override { return "calc ..."; }
    int Execute(const std::vector<std::string>&, Context& context) override
    {
        context.err << "mealwright-cli calc: not built yet\n";
        return kExitFailure;
    }
};

} // namespace

std::unique_ptr<Command> MakeCalcCommand()
{
    return std::make_unique<CalcCommand>();
}

} // namespace mw::cli
