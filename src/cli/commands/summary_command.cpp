/*
 * Lists the nutrient totals of a folder's day files and their average as text, JSON or CSV.
 * Execute chooses the folder, Summarise turns it into a DaySummary, and one of three formatters
 * renders that. A day without totals carries an error message in their place. The number of days
 * read decides both whether there is an average and whether the command succeeds.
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
#include "core/analysis/day_summary.h"
#include "core/document/day_file_error.h"
#include "core/document/journal.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"

namespace mw::cli {
namespace {

constexpr std::string_view kUsage = "summary [DIR] [--from DATE] [--to DATE] [--csv]";

// Each share takes a space and kAmountWidth, the same as its head in Text, so the columns line up
// only while both use that layout.
void AppendShares(std::string& text, const CNutrients& n)
{
    for (const std::uint16_t share : {n.ProteinPercent(), n.CarbPercent(), n.FatPercent()}) {
        text += ' ';
        AppendRight(text, share, kAmountWidth);
    }
}

std::string Text(const DaySummary& summary)
{
    std::string text;
    AppendLabel(text, "file");
    text += AmountsHeader();
    for (const std::string_view head : {"prot %", "carb %", "fat %"}) {
        text += ' ';
        AppendRight(text, head, kAmountWidth);
    }
    for (const SummaryDay& day : summary.days) {
        text += '\n';
        AppendLabel(text, PrintableText(day.name));
        if (day.totals) {
            AppendAmounts(text, *day.totals);
            AppendShares(text, *day.totals);
        } else {
            // A reader's message on one line of the table; some name the file on a line of its own.
            text += "unreadable: " + PrintableText(day.error, LineBreaks::Join);
        }
    }
    text += '\n';
    // Covers an empty list as well as one in which every file failed; either way the average holds
    // nothing to show.
    if (summary.read == 0) {
        text += "No day could be read, so there is no average.";
        return text;
    }
    // Counts the days read, not the files listed: five files of which two are unreadable give
    // "Average of 3 days".
    AppendLabel(text, "Average of " + std::to_string(summary.read) + (summary.read == 1 ? " day" : " days"));
    AppendAmounts(text, summary.average);
    AppendShares(text, summary.average);
    return text;
}

std::string Json(const std::filesystem::path& folder, const DaySummary& summary)
{
    JsonWriter json;
    json.BeginObject().Key("folder").String(folder.string()).Key("days").BeginArray();
    for (const SummaryDay& day : summary.days) {
        // Each day's object holds either totals with their energy shares or an error, never both,
        // so a reader can tell them apart by the key.
        json.BeginObject().Key("file").String(day.name);
        if (day.totals) {
            json.Key("totals");
            NutrientObject(json, *day.totals);
            EnergyShares(json, *day.totals);
        } else {
            json.Key("error").String(day.error);
        }
        json.EndObject();
    }
    json.EndArray().Key("read").Int(static_cast<std::int64_t>(summary.read));
    // Derived rather than counted: five days listed and three read leave 2.
    json.Key("unreadable").Int(static_cast<std::int64_t>(summary.days.size() - summary.read));
    json.Key("average");
    // The key stays in the output with a null value, so its absence never has to be handled.
    if (summary.read == 0) {
        json.Null();
    } else {
        // Nested under "totals" so that the average has the same shape as a readable day.
        json.BeginObject().Key("totals");
        NutrientObject(json, summary.average);
        EnergyShares(json, summary.average);
        json.EndObject();
    }
    json.EndObject();
    return json.Text();
}

// Fills the columns after "file": the nutrients, the three shares and an empty error field. It
// leaves the record open, so the caller must end it.
void CsvFigures(CsvWriter& csv, const CNutrients& n)
{
    NutrientFields(csv, n);
    csv.Int(n.ProteinPercent()).Int(n.CarbPercent()).Int(n.FatPercent()).Field("");
}

// The first field says what a record is: "day", "unreadable" (its last field the message) or
// "average", whose file field is empty.
std::string Csv(const DaySummary& summary)
{
    CsvWriter csv;
    // The heads fix the column order that each record below has to follow: row, file, nutrients,
    // three percentages, error.
    csv.Field("row").Field("file");
    NutrientHeads(csv);
    csv.Field("protein_percent")
        .Field("carbohydrate_percent")
        .Field("fat_percent")
        .Field("error")
        .EndRecord();
    for (const SummaryDay& day : summary.days) {
        if (day.totals) {
            csv.Field("day").Field(day.name);
            CsvFigures(csv, *day.totals);
        } else {
            csv.Field("unreadable").Field(day.name);
            // One empty field for each nutrient and three for the shares put the message in the
            // error column; with 10 nutrients that would be 13 fields.
            for (int i = 0; i < kNutrientCount + 3; ++i)
                csv.Field("");
            csv.Field(day.error);
        }
        csv.EndRecord();
    }
    // Without a day read the record is left out altogether, where the JSON has a null.
    if (summary.read > 0) {
        csv.Field("average").Field("");
        CsvFigures(csv, summary.average);
        csv.EndRecord();
    }
    return csv.Text();
}

// A folder named is summarised whole; the journal, or a range of dates, takes the days named by
// their dates.
Result<DaySummary> Summarise(const std::filesystem::path& folder, bool journal, const DateRange& range,
                             Context& context)
{
    if (!journal && !range.IsGiven())
        return SummariseDays(folder);
    // A bound that was not given is passed on as an empty optional.
    const auto listing = ListJournal(folder, range.from, range.to);
    if (!listing)
        return listing.error();
    PrintShadowedDays(context.err, folder, *listing);
    // The folder is handed over separately, so the listing's paths are cut to bare names, in the
    // listing's order.
    std::vector<std::string> names;
    names.reserve(listing->days.size());
    for (const JournalDay& day : listing->days)
        names.push_back(day.file.filename().string());
    return SummariseDayFiles(folder, std::move(names));
}

class SummaryCommand final : public Command
{
public:
    std::string_view Name() const override { return "summary"; }
    std::string_view Summary() const override
    {
        return "the totals of every day file in a folder, or of the journal's days";
    }
    std::string_view Usage() const override { return kUsage; }

    int Execute(const std::vector<std::string>& arguments, Context& context) override
    {
        std::vector<std::string> args = arguments;
        const Output output = TakeOutput(args, context);
        const DateRange range = TakeDateRange(args);
        args = Operands(std::move(args));
        if (args.size() > 1)
            throw UsageError{"summary takes at most one folder"};
        // Whether args is empty is also passed to Summarise below. The journal's folder taken from
        // the settings is therefore read by dates, but the same folder named as an operand is
        // summarised whole unless a range is given.
        const std::filesystem::path folder =
            args.empty() ? JournalFolder(SettingsFile(context)) : std::filesystem::path(args[0]);

        const CommandPersonalFoods personalFoods(context);
        if (personalFoods.IsRefused())
            return PrintFileFailure(context, context.userFoodPath,
                                    DayFileError(ErrorKind::CannotOpen, context.userFoodPath).message);

        const auto summary = Summarise(folder, args.empty(), range, context);
        if (!summary)
            return PrintFileFailure(context, folder.string(), summary.error().message);
        // Each file that is no day is listed with the others and named once more, and fails the
        // command: a script that reads only the status learns that its figures miss a day.
        for (const SummaryDay& day : summary->days) {
            if (!day.totals)
                PrintFileFailure(context, (folder / day.name).string(), day.error);
        }
        // The CSV text already ends each record with a line break, so only the other two formats
        // get one here.
        if (output == Output::Csv)
            context.out << Csv(*summary);
        else
            context.out << (output == Output::Json ? Json(folder, *summary) : Text(*summary)) << '\n';
        // A folder with no days gives 0 of 0 and so counts as success.
        return summary->read == summary->days.size() ? kExitOk : kExitFailure;
    }
};

} // namespace

std::unique_ptr<Command> MakeSummaryCommand()
{
    return std::make_unique<SummaryCommand>();
}

} // namespace mw::cli
