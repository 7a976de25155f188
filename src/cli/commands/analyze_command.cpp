/*
 * Shows how the servings eaten on one saved day compare with the suggested range of each food
 * pyramid group, as JSON or as a text table. The command object checks the name of the analysis
 * and hands the argument list on. The worker loads the personal foods, reads the day, and turns
 * the day and its totals into servings. Both output forms are derived from that one servings
 * value, so they agree. The personal foods are loaded before the day is read and stay in scope
 * until the output is written.
 */
#include <cstdio>
#include <ostream>
#include <string>

#include "cli/command.h"
#include "cli/json_writer.h"
#include "cli/printable_text.h"
#include "core/analysis/pyramid_analysis.h"
#include "core/document/day_file.h"
#include "core/document/day_file_error.h"
#include "core/document/day_totals.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"

namespace mw::cli {
namespace {

constexpr std::string_view kUsage = "analyze pyramid FILE";

std::string PyramidRow(const std::string& name, const std::string& eaten, const std::string& suggestion,
                       const std::string& bar, const std::string& range)
{
    // The widths are minimums: 73 characters come before the range when the cells fit, and a
    // longer cell pushes the later ones to the right. snprintf cuts the row at 159 characters
    // instead of overrunning the buffer.
    char text[160];
    std::snprintf(text, sizeof text, "%-31s %-16s %-16s %5s  %s", name.c_str(), eaten.c_str(),
                  suggestion.c_str(), bar.c_str(), range.c_str());
    std::string row = text;
    // An empty range leaves the two separating blanks at the end of the row, so they are taken off
    // here.
    while (!row.empty() && row.back() == ' ')
        row.pop_back();
    return row;
}

int Pyramid(const std::vector<std::string>& arguments, Context& context)
{
    const std::vector<std::string> args = Operands(arguments);
    // The word pyramid is still args[0], so two operands mean one file.
    if (args.size() != 2)
        throw UsageError{"analyze pyramid takes one file"};
    const CommandPersonalFoods personalFoods(context);
    if (personalFoods.IsRefused())
        return PrintFileFailure(context, context.userFoodPath,
                                DayFileError(ErrorKind::CannotOpen, context.userFoodPath).message);

    const auto day = CDayOperands().Read(args[1]);
    if (!day)
        return PrintFileFailure(context, args[1], day.error().message);
    const CPyramidServings servings = DayPyramidServings(*day, GetDayTotals(*day));
    const int group = PyramidOpeningGroup(servings);

    if (context.json) {
        JsonWriter json;
        json.BeginObject().Key("groups").BeginArray();
        for (int g = 0; g < kPyramidGroupCount; ++g) {
            // One text feeds both members, servings as a number and servings_text as a string, so
            // JSON readers get the figure the table shows.
            const std::string eaten = PyramidServingsText(servings[g]);
            json.BeginObject().Key("group").Int(g).Key("name").String(PyramidGroupName(g));
            json.Key("servings").ShownNumber(eaten).Key("servings_text").String(eaten);
            json.Key("suggestion")
                .String(PyramidSuggestion(g))
                .Key("percent")
                .Int(PyramidGroupPercent(servings, g));
            json.Key("in_range").Bool(IsPyramidGroupInRange(servings, g)).EndObject();
        }
        json.EndArray().Key("panel_percents").BeginArray();
        for (const std::uint16_t percent : PyramidPanelPercents(servings))
            json.Int(percent);
        json.EndArray().Key("opening_group").Int(group).EndObject();
        context.out << json.Text() << '\n';
        return kExitOk;
    }

    std::string text = "Food pyramid of " + PrintableText(args[1]) + '\n' +
                       PyramidRow("Group", "You eat", "Suggestion", "Bar", "") + '\n';
    for (int g = 0; g < kPyramidGroupCount; ++g) {
        const PyramidRange range = PyramidRangeOf(g);
        // Both bounds belong to the range: were it 2 to 4, then 2 and 4 would get no verdict, 1
        // would be too little and 5 too much.
        const char* verdict = servings[g] < range.low    ? "too little"
                              : servings[g] > range.high ? "too much"
                                                         : "";
        text += PyramidRow(PyramidGroupName(g), PyramidServingsText(servings[g]), PyramidSuggestion(g),
                           std::to_string(PyramidGroupPercent(servings, g)) + " %", verdict) +
                '\n';
    }
    text += "The analysis opens on " + PyramidGroupName(group) + '.';
    context.out << text << '\n';
    return kExitOk;
}

class AnalyzeCommand final : public Command
{
public:
    std::string_view Name() const override { return "analyze"; }
    std::string_view Summary() const override { return "the analyses of a day"; }
    std::string_view Usage() const override { return kUsage; }

    int Execute(const std::vector<std::string>& args, Context& context) override
    {
        if (args.empty())
            throw UsageError{"which analysis?"};
        // The whole list goes on, name included, which is why Pyramid counts two operands.
        if (args[0] == "pyramid")
            return Pyramid(args, context);
        throw UsageError{"unknown analysis \"" + args[0] + "\""};
    }
};

} // namespace

std::unique_ptr<Command> MakeAnalyzeCommand()
{
    return std::make_unique<AnalyzeCommand>();
}

} // namespace mw::cli
