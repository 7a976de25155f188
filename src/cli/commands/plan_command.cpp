/*
 * Turns a weight, an activity level, a number of days and any day files into a weight projection,
 * given as text, as JSON or as a printed PDF page. Execute takes the PDF options out first, reads
 * the three numbers by position, and fills the plan only after the personal foods have been
 * accepted. The plan and the printed page share one loader, and with it the set of files already
 * reported as unreadable. Text and Json start from the same formatted figures, so both show the
 * same digits.
 */
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "cli/command.h"
#include "cli/json_writer.h"
#include "cli/nutrient_output.h"
#include "cli/pdf_output.h"
#include "cli/printable_text.h"
#include "core/analysis/report_plan.h"
#include "core/analysis/weight_control_plan.h"
#include "core/document/day_file.h"
#include "core/document/day_file_error.h"
#include "core/document/day_totals.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"

namespace mw::cli {
namespace {

constexpr std::string_view kUsage =
    "plan WEIGHT ACTIVITY DAYS [FILE...] [--pdf OUT [--paper a4|letter] [--font-size PT]]";

std::string Text(const CWeightControlPlan& plan)
{
    const WeightPlanTexts t = plan.Texts();
    std::string text = "Your " + t.count + "-day plan:";
    if (plan.Entries().empty())
        text += " no day files.";
    // Names come from outside, so each passes through PrintableText before it can reach a
    // terminal. Entries A and B follow the colon as " A, B".
    for (std::size_t i = 0; i < plan.Entries().size(); ++i)
        text += (i == 0 ? " " : ", ") + PrintableText(plan.Entries()[i]);
    text += "\nYour weight: " + t.weight + " lbs.; activity level " + t.activity +
            " [ 1 = Sedentary   to   10 = Strenuous ]\n"
            "Calories required to maintain your current weight: " +
            t.maintenance + " Calories a day.\n";
    // Without a day there is nothing to average or project, so the text ends after the maintenance
    // figure.
    if (plan.Count() == 0)
        return text + "Add day files to the plan to see its projection.";
    text += "Average daily caloric intake: " + t.average + "\nAverage fat content of plan: " + t.fatPercent +
            " %\nWith this plan, on average, you " + t.label + ' ' + t.perWeek + " lbs. per week, " +
            t.perMonth + " lbs. per month, " + t.perQuarter + " lbs. per quarter.\n" +
            "In other words, you should weigh " + t.projected + " lbs. in " + t.days + " days.";
    return text;
}

// The figures in the digits the plan shows them; the average and the projection are null while
// the plan holds no day.
std::string Json(const CWeightControlPlan& plan)
{
    const WeightPlanTexts t = plan.Texts();
    const WeightPlanInputs& inputs = plan.Inputs();
    JsonWriter json;
    json.BeginObject().Key("count").Int(plan.Count());
    json.Key("weight_lb").Int(inputs.weightPounds).Key("activity").Int(inputs.activity.value);
    json.Key("forecast_days").Int(inputs.days).Key("maintenance_kcal").Int(plan.Maintenance());
    json.Key("average");
    // The key "average" is already written, so either branch must supply its value before it
    // writes the next key.
    if (plan.Count() == 0) {
        json.Null().Key("fat_percent").Null();
    } else {
        NutrientObject(json, plan.Average());
        json.Key("fat_percent").Int(plan.AverageFatPercent());
    }
    json.Key("label").String(t.label);
    // These figures arrive as display text. ShownNumber keeps their digits, "12.50" staying 12.50,
    // and writes null where the text starts with no number.
    json.Key("week_lb").ShownNumber(t.perWeek).Key("month_lb").ShownNumber(t.perMonth);
    json.Key("quarter_lb").ShownNumber(t.perQuarter).Key("projected_lb").ShownNumber(t.projected);
    json.EndObject();
    return json.Text();
}

// Reads a plan's day as the plan does, a file that cannot be read counting as a day without
// entries, and names each such file once on the error stream. The averages are meant to count
// such a day, so it does not fail the command. "-" among the files is the standard input, one day
// however often it is named.
CWeightControlPlan::TotalsLoader NamingLoader(Context& context)
{
    // Both are shared so that copies of the loader keep one reader and one list of reported names.
    // The context is held by reference and must outlive every copy.
    auto named = std::make_shared<std::set<std::string>>();
    auto days = std::make_shared<CDayOperands>();
    return [&context, named, days](const std::string& fileName) {
        const auto day = days->Read(fileName);
        if (day)
            return GetDayTotals(*day);
        // The insertion succeeds only the first time a name is seen, so a file listed three times
        // is reported once. Names are compared as spelled: "a" and "./a" count as two.
        if (named->insert(fileName).second)
            PrintFileFailure(context, fileName, day.error().message);
        return CNutrients{};
    };
}

// The plan's printed page; its rows name the day files as the plan's list does, without folder.
int WritePdf(const CWeightControlPlan& plan, const CWeightControlPlan::TotalsLoader& loader,
             const PdfOptions& options, Context& context)
{
    PlanPrintFigures figures = PlanFiguresToPrint(plan, loader);
    // Only the printed rows are shortened, "week/mon" becoming "mon". The plan is const here and
    // keeps its names as they were.
    for (PlanPrintRow& row : figures.rows)
        row.fileName = std::filesystem::path(row.fileName).filename().string();
    const auto pages = WritePlanPdf(options, figures);
    if (!pages)
        return PrintFileFailure(context, options.out, pages.error().message);
    return PrintPdfWritten(context, options, *pages);
}

class PlanCommand final : public Command
{
public:
    std::string_view Name() const override { return "plan"; }
    std::string_view Summary() const override
    {
        return "the weight control plan of day files (repeats count again, unreadable files as empty days)";
    }
    std::string_view Usage() const override { return kUsage; }

    int Execute(const std::vector<std::string>& arguments, Context& context) override
    {
        // Taking options out edits the vector, so the work is done on a copy. The PDF options go
        // first so that their values are not counted among the day files.
        std::vector<std::string> args = arguments;
        const auto pdf = TakePdfOptions(args, context);
        args = Operands(std::move(args));
        if (args.size() < 3)
            throw UsageError{
                "plan takes a weight, an activity level and a number of days, then any day files"};

        // The casts narrow to 16 bits, so the limits handed to the parser must fit that width.
        const WeightPlanInputs inputs{
            .weightPounds = static_cast<std::uint16_t>(
                ParseIntArgument(args[0], kPlanMinWeightPounds, kPlanMaxWeightPounds, "WEIGHT")),
            .activity = {static_cast<std::uint16_t>(
                ParseIntArgument(args[1], kPlanMinActivity, kPlanMaxActivity, "ACTIVITY"))},
            .days =
                static_cast<std::uint16_t>(ParseIntArgument(args[2], kPlanMinDays, kPlanMaxDays, "DAYS"))};

        // The three numbers are still in args, so a size of 3 means that no day file was given.
        // Without --pdf that is allowed and gives a plan without a projection.
        if (pdf && args.size() == 3)
            throw UsageError{"a plan prints with at least one day file"};
        if (pdf && !PdfOutputAvailable())
            return PrintFailure(context, kPdfNeedsFullBuild);

        // Stays in scope until the command returns, and comes before the loader so that no day
        // file is read when the personal foods are refused.
        const CommandPersonalFoods personalFoods(context);
        if (personalFoods.IsRefused())
            return PrintFileFailure(context, context.userFoodPath,
                                    DayFileError(ErrorKind::CannotOpen, context.userFoodPath).message);

        const CWeightControlPlan::TotalsLoader loader = NamingLoader(context);
        CWeightControlPlan plan(inputs, loader);
        // Operands 0 to 2 are the numbers, so the day files start at 3. A file named twice is
        // added twice, and an entry the plan does not take ends the command before any plan is
        // printed.
        for (std::size_t i = 3; i < args.size(); ++i) {
            if (!plan.Add(args[i]))
                throw UsageError{"a plan holds at most " + std::to_string(CWeightControlPlan::kMaxEntries) +
                                 " days"};
        }
        if (pdf)
            return WritePdf(plan, loader, *pdf, context);
        context.out << (context.json ? Json(plan) : Text(plan)) << '\n';
        return kExitOk;
    }
};

} // namespace

std::unique_ptr<Command> MakePlanCommand()
{
    return std::make_unique<PlanCommand>();
}

} // namespace mw::cli
