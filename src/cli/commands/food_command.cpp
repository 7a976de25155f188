#include <ostream>

#include "cli/command.h"
#include "cli/commands/food_edit.h"
#include "cli/json_writer.h"
#include "cli/nutrient_output.h"
#include "cli/printable_text.h"
#include "core/document/day_file_error.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/food_search.h"
#include "core/fooddb/food_table.h"
#include "core/fooddb/list_item.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"
#include "core/strings/string_table.h"

namespace mw::cli {
namespace {

constexpr int kNoEntryFoundText = 20055;
constexpr int kNoPersonalDatabaseText = 20056;

constexpr std::string_view kUsage = "food show INDEX [GRAMS]\n"
                                    "food search TEXT\n"
                                    "food group K\n"
                                    "food groups\n"
                                    "food personal\n"
                                    "food add NAME GRAMS KCAL PROTEIN CARB FAT [GROUP]\n"
                                    "food edit INDEX NAME GRAMS KCAL PROTEIN CARB FAT [GROUP]\n"
                                    "food retire INDEX\n"
                                    "food recipe NAME DAY.mwr MEAL [SERVINGS [COOKED_GRAMS]]\n"
                                    "food import FILE.csv [--partial]";

void RequireCount(const std::vector<std::string>& args, std::size_t low, std::size_t high)
{
    const std::size_t given = args.size() - 1;
    if (given < low || given > high) {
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
    explicit ItemPrinter(const Context& context) : m_json(context.json), m_out(context.out)
    {
        if (m_json)
            m_writer.BeginArray();
    }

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

    [[nodiscard]] std::size_t Count() const { return m_count; }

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
    static constexpr std::size_t kOutputPiece = std::size_t{1} << 16;

    bool m_json;
    std::ostream& m_out;
    JsonWriter m_writer;
    std::string m_lines;
    std::size_t m_count = 0;
};

int PrintItems(const std::vector<ListItem>& items, Context& context)
{
    ItemPrinter printer(context);
    for (const ListItem& item : items)
        printer.Add(item);
    return printer.Finish();
}

int Show(const std::vector<std::string>& args, Context& context)
{
    RequireCount(args, 1, 2);
    const auto index = static_cast<FoodIndex>(ParseIntArgument(args[1], 0, 65535, "INDEX"));
    // Without grams, one serving.
    const auto grams = args.size() > 2
                           ? static_cast<std::uint16_t>(ParseIntArgument(args[2], 0, 65535, "GRAMS"))
                           : EntryGrams(index, 0);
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
    json.EndObject();
    context.out << json.Text() << '\n';
    return kExitOk;
}

int Search(const std::vector<std::string>& args, Context& context)
{
    RequireCount(args, 1, 1);
    const auto search = PrepareSearchText(args[1]);
    if (!search)
        throw UsageError{"TEXT must hold more than an optional leading \"!\""};
    ItemPrinter printer(context);
    (void)GlobalSearch(*search, [&](ListItem&& item) {
        printer.Add(item);
        return true;
    });
    if (printer.Count() == 0)
        return PrintFailure(context, LoadString(kNoEntryFoundText));
    return printer.Finish();
}

int Group(const std::vector<std::string>& args, Context& context)
{
    RequireCount(args, 1, 1);
    return PrintItems(
        GroupListItems(static_cast<int>(ParseIntArgument(args[1], 0, kFoodGroupCount - 1, "K"))), context);
}

int Groups(const std::vector<std::string>& args, Context& context)
{
    RequireCount(args, 0, 0);
    JsonWriter json;
    json.BeginArray();
    for (int k = 0; k < kFoodGroupCount; ++k) {
        const FoodGroup& g = FoodGroupTable()[static_cast<std::size_t>(k)];
        const std::string_view name = LoadString(kFoodGroupNameBase + k);
        if (context.json) {
            json.BeginObject().Key("group").Int(k).Key("name").String(name);
            json.Key("first").Int(g.first).Key("count").Int(g.count).EndObject();
        } else {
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
    if (!HasPersonalFoodDatabase())
        return PrintFileFailure(context, context.userFoodPath, LoadString(kNoPersonalDatabaseText));
    return PrintItems(PersonalListItems(), context);
}

class FoodCommand final : public Command
{
public:
    std::string_view Name() const override { return "food"; }
    std::string_view Summary() const override { return "look up, search and list foods; add personal ones"; }
    std::string_view Usage() const override { return kUsage; }
    int Execute(const std::vector<std::string>& arguments, Context& context) override
    {
        if (!arguments.empty() && IsFoodEditSubcommand(arguments[0]))
            return RunFoodEdit(arguments, context);
        const std::vector<std::string> args = Operands(arguments);
        if (args.empty())
            throw UsageError{"a subcommand is needed"};
        const std::string& sub = args[0];
        // A search or a list walks the file once and looks nothing up.
        const CommandPersonalFoods personalFoods(context, sub == "search" || sub == "personal");
        if (personalFoods.IsRefused())
            return PrintFileFailure(context, context.userFoodPath,
                                    DayFileError(ErrorKind::CannotOpen, context.userFoodPath).message);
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
        throw UsageError{"unknown subcommand \"" + sub + "\""};
    }
};

} // namespace

std::unique_ptr<Command> MakeFoodCommand()
{
    return std::make_unique<FoodCommand>();
}

} // namespace mw::cli
