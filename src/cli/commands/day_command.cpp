#include <ostream>

#include "cli/command.h"

namespace mw::cli {
namespace {

class DayCommand final : public Command
{
public:
    std::string_view Name() const override { return "day"; }
    std::string_view Summary() const override { return "not built yet"; }
    std::string_view Usage() const override { return "day ..."; }
    int Execute(const std::vector<std::string>&, Context& context) override
    {
        context.err << "mealwright-cli day: not built yet\n";
        return kExitFailure;
    }
};

} // namespace

std::unique_ptr<Command> MakeDayCommand()
{
    return std::make_unique<DayCommand>();
}

} // namespace mw::cli
