/*
 * Carries out the food command: showing, searching, listing and ranking foods, while subcommands
 * that write the personal food file go straight to RunFoodEdit. For the rest, Execute separates
 * the operands, sets up a CommandPersonalFoods that lives until the call ends, and then calls the
 * function for the subcommand, so the lookups there run with the personal foods in place. Those
 * functions check their operand count first, throw UsageError for bad input, and write to
 * context.out as JSON or plain text depending on context.json. Search, Group and Personal share
 * ItemPrinter, which sends a long list out in pieces.
 */
#include <charconv>
#include <ostream>
#include <system_error>

#include "cli/command.h"
#include "cli/date_options.h"
#include "cli/commands/food_edit.h"
#include "cli/json_writer.h"
#include "cli/micronutrient_output.h"
#include "cli/nutrient_output.h"
#include "cli/printable_text.h"
#include "core/document/day_file_error.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/food_search.h"
#include "core/fooddb/food_table.h"
#include "core/fooddb/list_item.h"
#include "core/fooddb/micronutrient_ranking.h"
#include "core/fooddb/micronutrients.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"
#include "core/strings/string_table.h"

namespace mw::cli {
namespace {

// String table ids: the first message is printed when a search finds nothing, the second when
// there is no personal food database to list.
constexpr int kNoEntryFoundText = 20055;
constexpr int kNoPersonalDatabaseText = 20056;

constexpr std::string_view kUsage =
    "food show INDEX [GRAMS]\n"
    "food search TEXT\n"
    "food group K\n"
    "food groups\n"
    "food personal\n"
    "food top NUTRIENT [--per serving|100g|100kcal] [--group K] [--min-grams G] [-n N]\n"
    "food add NAME GRAMS KCAL PROTEIN CARB FAT [GROUP]\n"
    "food edit INDEX NAME GRAMS KCAL PROTEIN CARB FAT [GROUP]\n"
    "food retire INDEX\n"
    "food recipe NAME DAY.mwr MEAL [SERVINGS [COOKED_GRAMS]]\n"
    "food import FILE.csv [--partial]";

// Both bounds are inclusive and count what follows the subcommand. args must hold at least the
// subcommand, since size() - 1 would wrap round on an empty vector.
void RequireCount(const std::vector<std::string>& args, std::size_t low, std::size_t high)
{
    const std::size_t given = args.size() - 1;
    if (given < low || given > high) {
        // The message names just the two bounds, so it reads right for a range of one or two
        // counts: 1 and 1 gives "1 argument", 1 and 2 gives "1 or 2 arguments", 0 and 0 gives "0
        // arguments".
        const std::string expected =
            low == high ? std::to_string(low) : std::to_string(low) + " or " + std::to_string(high);
        throw UsageError{"food " + args[0] + " takes " + expected + (high == 1 ? " argument" : " arguments")};
    }
}

// Prints list items as they come: an array of {"food", "item"} objects, or one item per line.
// The list goes out in pieces of about kOutputPiece bytes once it holds an item, so that a search
// over a large personal file, which finds tens of thousands of items, never holds them all;
// Finish writes the rest. A list that stays empty writes nothing.
class ItemPrinter final
{
public:
    // Opening the array here fills m_writer but sends nothing to the stream, which lets Search
    // still print a failure in place of a list when no item came.
    explicit ItemPrinter(const Context& context) : m_json(context.json), m_out(context.out)
    {
        if (m_json)
            m_writer.BeginArray();
    }

    // The size is tested after the item has gone in, so a piece may run over kOutputPiece by part
    // of one item, and no item is split between two pieces.
    void Add(const ListItem& item)
    {
        ++m_count;
        if (m_json) {
            m_writer.BeginObject().Key("food").Int(item.food).Key("item").String(item.text).EndObject();
            if (m_writer.Text().size() >= kOutputPiece)
                m_writer.Drain(m_out);
            return;
        }
        AppendPrintableText(m_lines, item.text);
        m_lines += '\n';
        if (m_lines.size() >= kOutputPiece) {
            m_out << m_lines;
            m_lines.clear();
        }
    }

    // Counts the items added, including those already sent out, so it tells an empty list from one
    // whose buffer has just been emptied.
    [[nodiscard]] std::size_t Count() const { return m_count; }

    // To be called once, after the last Add: until then the tail of the list is still in the
    // buffer and the JSON array is open. The result is kExitOk in both forms, so callers return it
    // as their own.
    int Finish()
    {
        if (!m_json) {
            m_out << m_lines;
            return kExitOk;
        }
        m_writer.EndArray();
        m_writer.Drain(m_out);
        m_out << '\n';
        return kExitOk;
    }

private:
    // 1 << 16 is 65536 bytes.
    static constexpr std::size_t kOutputPiece = std::size_t{1} << 16;

    bool m_json;
    // A reference to the context's stream, so the printer must not outlive the context it was made
    // from.
    std::ostream& m_out;
    JsonWriter m_writer;
    std::string m_lines;
    std::size_t m_count = 0;
};

// For lists that are already whole in memory. An empty one succeeds, printing an empty array as
// JSON and nothing as text, whereas Search treats no items as a failure.
int PrintItems(const std::vector<ListItem>& items, Context& context)
{
    ItemPrinter printer(context);
    for (const ListItem& item : items)
        printer.Add(item);
    return printer.Finish();
}

// The personal food record that "food show INDEX" looks up, marked; none for any other INDEX
// (a wrong guess only costs the lookup a read of the file).
std::vector<bool> ShownRecord(const std::string& index)
{
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), value);
    // The whole text must be a number from kFirstPersonalFood to 65535. Bad text is not reported
    // here, because Show parses INDEX again with ParseIntArgument and raises the usage error
    // there.
    if (ec != std::errc{} || end != index.data() + index.size() || value > 65535 ||
        value < kFirstPersonalFood)
        return {};
    // Positions are record numbers, the index less kFirstPersonalFood, and the vector ends at the
    // wanted one: kFirstPersonalFood + 2 gives {false, false, true}.
    std::vector<bool> wanted(value - kFirstPersonalFood + 1);
    wanted.back() = true;
    return wanted;
}

int Show(const std::vector<std::string>& args, Context& context)
{
    RequireCount(args, 1, 2);
    // This checks the range of the number, not that a food with that index exists.
    const auto index = static_cast<FoodIndex>(ParseIntArgument(args[1], 0, 65535, "INDEX"));
    // Without grams, one serving.
    const auto grams = args.size() > 2
                           ? static_cast<std::uint16_t>(ParseIntArgument(args[2], 0, 65535, "GRAMS"))
                           : EntryGrams(index, 0);
    // The nutrients, servings, pyramid servings and, further down, the micronutrients are all
    // asked for with the same index and grams, so the figures printed together agree.
    const CNutrients nutrients = GetFoodNutrients(index, grams);
    const double servings = GetServingCount(index, grams);
    const CPyramidServings pyramid = GetPyramidServings(index, grams);
    const std::string item = MakeListItem(index).text;

    if (!context.json) {
        context.out << PrintableText(item) << '\n'
                    << nutrients.Weight() << " g: " << nutrients.Energy() << " kcal, protein "
                    << nutrients.Protein() << " g, carbohydrate " << nutrients.Carbohydrate() << " g, fat "
                    << nutrients.Fat() << " g\n";
        JsonWriter numbers; // the same decimals as the JSON form
        numbers.Decimal(servings);
        context.out << "servings " << numbers.Text() << "; pyramid servings";
        for (int g = 0; g < kPyramidGroupCount; ++g) {
            // A new writer for each number, so that Text() holds that number alone and the spaces
            // between them are set here.
            JsonWriter one;
            one.Decimal(pyramid[g]);
            context.out << ' ' << one.Text();
        }
        context.out << "\nenergy from fat " << nutrients.FatPercent() << " %, protein "
                    << nutrients.ProteinPercent() << " %, carbohydrate " << nutrients.CarbPercent() << " %\n";
        return kExitOk;
    }

    JsonWriter json;
    json.BeginObject().Key("food").Int(index).Key("text").String(GetFoodText(index)).Key("item").String(item);
    json.Key("grams").Int(grams).Key("nutrients");
    NutrientObject(json, nutrients);
    json.Key("servings").Decimal(servings).Key("pyramid_servings").BeginArray();
    for (int g = 0; g < kPyramidGroupCount; ++g)
        json.Decimal(pyramid[g]);
    json.EndArray();
    EnergyShares(json, nutrients);
    // Fetched after the text form has returned, as only the JSON form shows micronutrients.
    const MicronutrientValues micronutrients = GetFoodMicronutrients(index, grams);
    // RawWith lets the shared formatter append to the writer's own text. The callback has to add
    // exactly one complete JSON value, as it stands for the value of the key just written.
    json.Key("micronutrients").RawWith([&](std::string& text) {
        AppendMicronutrientObject(text, micronutrients);
    });
    json.Key("usda_sources").BeginArray();
    for (const UsdaSource& source : UsdaSourcesOf(index))
        json.BeginObject().Key("ndb").String(source.ndb).Key("grams").Decimal(source.grams).EndObject();
    json.EndArray();
    json.EndObject();
    context.out << json.Text() << '\n';
    return kExitOk;
}

int Search(const std::vector<std::string>& args, Context& context)
{
    RequireCount(args, 1, 1);
    // No value means that nothing is left to search for, which is a usage error rather than a
    // search without results.
    const auto search = PrepareSearchText(args[1]);
    if (!search)
        throw UsageError{"TEXT must hold more than an optional leading \"!\""};
    // Items are printed as GlobalSearch hands them over, and the callback returns true each time.
    // The search's own result is dropped because the printer keeps the count.
    ItemPrinter printer(context);
    (void)GlobalSearch(*search, [&](ListItem&& item) {
        printer.Add(item);
        return true;
    });
    // Tested before Finish, which would close and print an empty array in JSON mode. With no item
    // added nothing has reached context.out yet, so the failure stands alone.
    if (printer.Count() == 0)
        return PrintFailure(context, LoadString(kNoEntryFoundText));
    return printer.Finish();
}

// K counts from 0 to kFoodGroupCount - 1, as Groups prints it. It is not the GROUP operand of food
// add and food edit, which runs from 1 to 6.
int Group(const std::vector<std::string>& args, Context& context)
{
    RequireCount(args, 1, 1);
    return PrintItems(
        GroupListItems(static_cast<int>(ParseIntArgument(args[1], 0, kFoodGroupCount - 1, "K"))), context);
}

int Groups(const std::vector<std::string>& args, Context& context)
{
    RequireCount(args, 0, 0);
    // In text mode this writer holds just an empty array, which is not printed; the lines go
    // directly to context.out.
    JsonWriter json;
    json.BeginArray();
    for (int k = 0; k < kFoodGroupCount; ++k) {
        const FoodGroup& g = FoodGroupTable()[static_cast<std::size_t>(k)];
        // Group names have consecutive string ids from kFoodGroupNameBase in the order of
        // FoodGroupTable, so k serves both. Reordering one without the other would mislabel the
        // groups.
        const std::string_view name = LoadString(kFoodGroupNameBase + k);
        if (context.json) {
            json.BeginObject().Key("group").Int(k).Key("name").String(name);
            json.Key("first").Int(g.first).Key("count").Int(g.count).EndObject();
        } else {
            // The last index is inclusive, hence the - 1: first 10 and count 5 print "10 - 14 (5
            // foods)". The JSON form gives first and count and leaves the sum to the reader.
            context.out << k << ' ' << name << ": " << g.first << " - " << g.first + g.count - 1 << " ("
                        << g.count << " foods)\n";
        }
    }
    json.EndArray();
    if (context.json)
        context.out << json.Text() << '\n';
    return kExitOk;
}

int Personal(const std::vector<std::string>& args, Context& context)
{
    RequireCount(args, 0, 0);
    // A missing database is a failure that names the file, while a database with nothing to list
    // prints an empty list and succeeds.
    if (!HasPersonalFoodDatabase())
        return PrintFileFailure(context, context.userFoodPath, LoadString(kNoPersonalDatabaseText));
    return PrintItems(PersonalListItems(), context);
}

// The match is exact, including case. BasisName is the inverse, so a new basis needs a line in
// both, and in the usage text.
RankBasis ParseBasis(const std::string& text)
{
    if (text == "serving")
        return RankBasis::Serving;
    if (text == "100g")
        return RankBasis::Per100Grams;
    if (text == "100kcal")
        return RankBasis::Per100Kcal;
    throw UsageError{"--per must be serving, 100g or 100kcal, not \"" + text + "\""};
}

// Gives back the word ParseBasis accepts, so "per" in the JSON can be passed to --per again. The
// return after the switch covers a value outside the three cases.
constexpr std::string_view BasisName(RankBasis basis)
{
    switch (basis) {
    case RankBasis::Serving:
        return "serving";
    case RankBasis::Per100Grams:
        return "100g";
    case RankBasis::Per100Kcal:
        return "100kcal";
    }
    return "";
}

// The separator goes in front of every key but the first, as keys is empty just that once.
std::string KnownKeys()
{
    std::string keys;
    for (const MicronutrientInfo& info : MicronutrientInfos())
        keys += (keys.empty() ? "" : ", ") + std::string(info.key);
    return keys;
}

// The built-in foods ranked by a nutrient, highest first.
int Top(std::vector<std::string> args, Context& context)
{
    // Options are taken out of args one by one before Operands runs, which is why Execute passes
    // top its arguments as given. An option left out keeps the default that RankingRequest sets.
    RankingRequest request;
    if (const auto per = TakeValueOption(args, "--per", "serving, 100g or 100kcal"))
        request.basis = ParseBasis(*per);
    if (const auto group = TakeValueOption(args, "--group", "a food group"))
        request.group = static_cast<int>(ParseIntArgument(*group, 0, kFoodGroupCount - 1, "K"));
    const auto minGrams = TakeValueOption(args, "--min-grams", "a weight in grams");
    // Checked once --per has been read, so the order of the two options on the command line does
    // not matter. Without --per, the request's default basis decides whether --min-grams is
    // allowed.
    if (minGrams) {
        if (request.basis == RankBasis::Serving)
            throw UsageError{"--min-grams applies to --per 100g and --per 100kcal"};
        request.minServingGrams = static_cast<int>(ParseIntArgument(*minGrams, 0, 65535, "G"));
    }
    if (const auto count = TakeValueOption(args, "-n", "a count"))
        request.limit = static_cast<std::size_t>(ParseIntArgument(*count, 1, kBuiltinFoodCount, "N"));
    args = Operands(std::move(args));
    RequireCount(args, 1, 1);
    const auto nutrient = MicronutrientByKey(args[1]);
    if (!nutrient)
        throw UsageError{"NUTRIENT must be one of " + KnownKeys() + ", not \"" + args[1] + "\""};
    request.nutrient = *nutrient;

    const std::vector<RankedFood> ranked = RankFoods(request);
    const MicronutrientInfo& info = InfoOf(*nutrient);
    if (context.json) {
        JsonWriter json;
        json.BeginObject().Key("nutrient").String(info.key).Key("per").String(BasisName(request.basis));
        json.Key("foods").BeginArray();
        for (const RankedFood& food : ranked) {
            json.BeginObject().Key("food").Int(food.food).Key("item").String(MakeListItem(food.food).text);
            json.Key("serving_g").Int(ServingWeight(food.food)).Key("amount").RawWith([&](std::string& text) {
                AppendMicronutrientAmount(text, food.amount);
            });
            json.EndObject();
        }
        json.EndArray().EndObject();
        context.out << json.Text() << '\n';
        return kExitOk;
    }
    std::string text;
    AppendLabel(text, "");
    // Per serving the head is the bare unit; the other bases add to it, so a unit of mg gives
    // "mg", "mg/100 g" or "mg/100 kcal".
    const std::string head =
        std::string(info.unit) + (request.basis == RankBasis::Serving       ? ""
                                  : request.basis == RankBasis::Per100Grams ? "/100 g"
                                                                            : "/100 kcal");
    // The same width of 12 is used for the amounts in the loop below; the two must change together
    // or the column no longer lines up.
    AppendRight(text, head, 12);
    text += '\n';
    for (const RankedFood& food : ranked) {
        // The item is appended straight to the table's text, so its start is kept for PadLabel to
        // tell this row's label from the rows before it.
        const std::size_t labelStart = text.size();
        AppendPrintableText(text, MakeListItem(food.food).text);
        PadLabel(text, labelStart);
        AppendRight(text, FormatMicronutrientAmount(food.amount), 12);
        text += '\n';
    }
    context.out << text;
    return kExitOk;
}

class FoodCommand final : public Command
{
public:
    std::string_view Name() const override { return "food"; }
    std::string_view Summary() const override { return "look up, search and list foods; add personal ones"; }
    std::string_view Usage() const override { return kUsage; }
    int Execute(const std::vector<std::string>& arguments, Context& context) override
    {
        // Handed on before any personal foods are set up, and with the arguments as given, because
        // import has an option of its own to take out first.
        if (!arguments.empty() && IsFoodEditSubcommand(arguments[0]))
            return RunFoodEdit(arguments, context);
        // top takes options of its own, and its operands once it has taken them.
        const bool top = !arguments.empty() && arguments[0] == "top";
        const std::vector<std::string> args = top ? arguments : Operands(arguments);
        // Tested after Operands has run, since it is args, not arguments, whose first element is
        // read next.
        if (args.empty())
            throw UsageError{"a subcommand is needed"};
        const std::string& sub = args[0];
        // A search or a list walks the file once and looks nothing up; a food shown is the one
        // record looked up, parsed as the file is read.
        CUserFoodFile::RecordsToPick pick;
        // Without an INDEX there is no args[1] to read: pick stays empty, and Show then refuses
        // the count. The lambda holds args by reference, so args is declared before personalFoods
        // and outlives it.
        if (sub == "show" && args.size() > 1)
            pick = [&] {
                return ShownRecord(args[1]);
            };
        // The middle argument is true for search, personal and a show with an INDEX, and false for
        // group, groups and top. The object is named so that it lasts until the subcommand has
        // returned.
        const CommandPersonalFoods personalFoods(context, sub == "search" || sub == "personal" || pick, pick);
        if (personalFoods.IsRefused())
            return PrintFileFailure(context, context.userFoodPath,
                                    DayFileError(ErrorKind::CannotOpen, context.userFoodPath).message);
        if (top)
            return Top(args, context);
        if (sub == "show")
            return Show(args, context);
        if (sub == "search")
            return Search(args, context);
        if (sub == "group")
            return Group(args, context);
        if (sub == "groups")
            return Groups(args, context);
        if (sub == "personal")
            return Personal(args, context);
        // Reached after the personal foods were set up, so a refused file is reported ahead of an
        // unknown subcommand.
        throw UsageError{"unknown subcommand \"" + sub + "\""};
    }
};

} // namespace

std::unique_ptr<Command> MakeFoodCommand()
{
    return std::make_unique<FoodCommand>();
}

} // namespace mw::cli
