/*
 * Carries out the journal command on a folder that holds a day file for each date. Execute finds
 * the folder from the settings and passes it to the chosen operation. Show and Add turn a date
 * into a file path and run the day command on it, so reading and changing a day file is left to
 * that command. List totals a range of days itself and lays them out with Text, Json or Csv; a day
 * that cannot be read stays in the list with its error and makes the exit code a failure.
 */
#include <filesystem>
#include <ostream>
#include <string>

#include "cli/command.h"
#include "cli/csv_writer.h"
#include "cli/date_options.h"
#include "cli/json_writer.h"
#include "cli/nutrient_output.h"
#include "cli/printable_text.h"
#include "core/document/day_file_error.h"
#include "core/document/journal.h"

namespace mw::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage = "journal path\n"
                                    "journal show [DATE] [--csv]\n"
                                    "journal add [--date DATE] MEAL FOOD [GRAMS]\n"
                                    "journal list [--from DATE] [--to DATE] [--csv]";

int Path(std::vector<std::string> args, const fs::path& folder, Context& context)
{
    // The operands still include the word "path" itself, so a size of 1 means that nothing else
    // was given.
    if (Operands(std::move(args)).size() != 1)
        throw UsageError{"journal path takes no operands"};
    if (context.json) {
        JsonWriter json;
        json.BeginObject().Key("folder").String(folder.string()).EndObject();
        context.out << json.Text() << '\n';
    } else {
        context.out << PrintableText(folder.string()) << '\n';
    }
    return kExitOk;
}

// journal show is day show of the date's file; the file follows the end of the options, so
// that no folder name can read as an option.
int Show(std::vector<std::string> args, const fs::path& folder, Context& context)
{
    const bool csv = TakeFlag(args, "--csv");
    args = Operands(std::move(args));
    if (args.size() > 2)
        throw UsageError{"journal show takes at most one date"};
    // The size includes "show", so 2 means that a date was given; otherwise the clock's current
    // day is used.
    const JournalDate date =
        args.size() == 2 ? ParseDateOperand(args[1], "DATE") : SystemJournalClock().Today();
    std::vector<std::string> dayArgs = {"show"};
    if (csv)
        dayArgs.emplace_back("--csv");
    dayArgs.emplace_back(kEndOfOptions);
    dayArgs.push_back((folder / JournalFileName(date)).string());
    // The output, the errors and the exit code are those of day show. context is passed on as it
    // is, so a JSON setting carries over.
    return MakeDayCommand()->Execute(dayArgs, context);
}

// journal add is day add on the date's file, in a journal folder made for it when there is none.
int Add(std::vector<std::string> args, const fs::path& folder, Context& context)
{
    const auto dateText = TakeValueOption(args, "--date");
    const JournalDate date = dateText ? ParseDateOperand(*dateText, "--date") : SystemJournalClock().Today();
    args = Operands(std::move(args));
    // The sizes include "add": 3 is MEAL and FOOD, 4 has GRAMS as well.
    if (args.size() != 3 && args.size() != 4)
        throw UsageError{"journal add takes a meal, a food and optionally grams"};
    // The operands day add refuses are refused before the folder is made.
    (void)ParseIntArgument(args[1], 0, kMealCount - 1, "MEAL");
    (void)ParseIntArgument(args[2], 0, 65535, "FOOD");
    // As with the two above, only the check counts and the number is dropped; day add is given the
    // text and parses it itself.
    if (args.size() == 4)
        (void)ParseIntArgument(args[3], 0, 65535, "GRAMS");
    if (const Status made = MakeJournalFolder(folder); !made)
        return PrintFileFailure(context, folder.string(), made.error().message);
    std::vector<std::string> dayArgs = {"add", std::string(kEndOfOptions),
                                        (folder / JournalFileName(date)).string()};
    // Starts at begin() + 1 to leave out this command's own "add": the operands 1 200 50 make the
    // day arguments add, the end of the options, the file, 1, 200, 50.
    dayArgs.insert(dayArgs.end(), args.begin() + 1, args.end());
    return MakeDayCommand()->Execute(dayArgs, context);
}

std::string Text(const std::vector<JournalDayTotals>& days)
{
    std::string text;
    AppendLabel(text, "date");
    text += AmountsHeader();
    for (const JournalDayTotals& day : days) {
        // The line break comes before each day rather than after it, so none follows the last row;
        // List adds that one.
        text += '\n';
        AppendLabel(text, FormatJournalDate(day.day.date));
        if (day.totals)
            AppendAmounts(text, *day.totals);
        else
            text += "unreadable: " + PrintableText(day.error, LineBreaks::Join);
    }
    return text;
}

// The figures in the order scripts read them: energy and the three nutrients, then the weight.
std::string Json(const fs::path& folder, const std::vector<JournalDayTotals>& days)
{
    JsonWriter json;
    json.BeginObject().Key("folder").String(folder.string()).Key("days").BeginArray();
    for (const JournalDayTotals& day : days) {
        json.BeginObject().Key("date").String(FormatJournalDate(day.day.date));
        json.Key("file").String(day.day.file.string());
        // A day has either the five figures or an "error" key, not both, so a script can tell them
        // apart by the key.
        if (day.totals) {
            const CNutrients& n = *day.totals;
            json.Key("energy_kcal").Int(n.Energy()).Key("protein_g").Int(n.Protein());
            json.Key("carbohydrate_g").Int(n.Carbohydrate()).Key("fat_g").Int(n.Fat());
            json.Key("weight_g").Int(n.Weight());
        } else {
            json.Key("error").String(day.error);
        }
        json.EndObject();
    }
    json.EndArray().EndObject();
    return json.Text();
}

std::string Csv(const std::vector<JournalDayTotals>& days)
{
    CsvWriter csv;
    csv.Field("date").Field("file");
    NutrientHeads(csv);
    csv.Field("error").EndRecord();
    for (const JournalDayTotals& day : days) {
        csv.Field(FormatJournalDate(day.day.date)).Field(day.day.file.string());
        if (day.totals) {
            NutrientFields(csv, *day.totals);
            csv.Field("");
        } else {
            // Empty fields take the place of the amounts so that the error lands in its own
            // column. kNutrientCount must equal the number of columns that NutrientHeads and
            // NutrientFields write.
            for (int i = 0; i < kNutrientCount; ++i)
                csv.Field("");
            csv.Field(day.error);
        }
        csv.EndRecord();
    }
    return csv.Text();
}

int List(std::vector<std::string> args, const fs::path& folder, Context& context)
{
    // The output and date options are taken out of args first, so that what Operands leaves can be
    // counted.
    const Output output = TakeOutput(args, context);
    const DateRange range = TakeDateRange(args);
    if (Operands(std::move(args)).size() != 1)
        throw UsageError{"journal list takes no operands"};
    // Stays alive until the function returns, so it covers the totals worked out below. A refused
    // personal food file ends the command before any day is totalled.
    const CommandPersonalFoods personalFoods(context);
    if (personalFoods.IsRefused())
        return PrintFileFailure(context, context.userFoodPath,
                                DayFileError(ErrorKind::CannotOpen, context.userFoodPath).message);
    const auto listing = ListJournal(folder, range.from, range.to);
    if (!listing)
        return PrintFileFailure(context, folder.string(), listing.error().message);
    // Goes to the error stream, which keeps these notes out of the list that a script reads.
    PrintShadowedDays(context.err, folder, *listing);
    const std::vector<JournalDayTotals> days = JournalTotals(*listing);
    bool unreadable = false;
    // Each unreadable day is reported as a failure and the loop goes on, so one bad file does not
    // hide the others. The flag, not the result of PrintFileFailure, sets the exit code.
    for (const JournalDayTotals& day : days) {
        if (!day.totals) {
            PrintFileFailure(context, day.day.file.string(), day.error);
            unreadable = true;
        }
    }
    // Csv ends each of its records itself, while the JSON and text forms come without a final line
    // break and get one here.
    if (output == Output::Csv)
        context.out << Csv(days);
    else
        context.out << (output == Output::Json ? Json(folder, days) : Text(days)) << '\n';
    return unreadable ? kExitFailure : kExitOk;
}

class JournalCommand final : public Command
{
public:
    std::string_view Name() const override { return "journal"; }
    std::string_view Summary() const override
    {
        return "the days of the journal, a folder of dated day files";
    }
    std::string_view Usage() const override { return kUsage; }

    int Execute(const std::vector<std::string>& args, Context& context) override
    {
        if (args.empty())
            throw UsageError{"which journal operation?"};
        // Read before any option is taken out, so the operation has to come first: "journal --csv
        // show" is refused as an unknown operation.
        const std::string& which = args[0];
        const fs::path folder = JournalFolder(SettingsFile(context));
        if (which == "path")
            return Path(args, folder, context);
        if (which == "show")
            return Show(args, folder, context);
        if (which == "add")
            return Add(args, folder, context);
        if (which == "list")
            return List(args, folder, context);
        throw UsageError{"unknown journal operation \"" + which + "\""};
    }
};

} // namespace

std::unique_ptr<Command> MakeJournalCommand()
{
    return std::make_unique<JournalCommand>();
}

} // namespace mw::cli
