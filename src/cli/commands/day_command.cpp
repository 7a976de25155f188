#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

#include "cli/command.h"
#include "cli/json_writer.h"
#include "cli/printable_text.h"
#include "core/document/day.h"
#include "core/document/day_edit.h"
#include "core/document/day_file.h"
#include "core/document/day_file_error.h"
#include "core/document/day_file_lock.h"
#include "core/document/day_totals.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/list_item.h"
#include "core/fooddb/user_food_file.h"

namespace mw::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage = "day show FILE\n"
                                    "day totals FILE...\n"
                                    "day new FILE [--force]\n"
                                    "day add FILE MEAL FOOD [GRAMS]";

void NutrientArray(JsonWriter& json, const CNutrients& n)
{
    json.BeginArray();
    for (int i = 0; i < kNutrientCount; ++i)
        json.Int(n[i]);
    json.EndArray();
}

// The text table: a label padded to the item column, then right-aligned amounts.
constexpr std::size_t kItemWidth = 52;

// label is printable text, so valid UTF-8: one column per character, not per byte.
std::string Padded(const std::string& label)
{
    const auto columns = static_cast<std::size_t>(std::count_if(
        label.begin(), label.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    return columns < kItemWidth ? label + std::string(kItemWidth - columns, ' ') : label + ' ';
}

std::string Amounts(const CNutrients& n)
{
    char text[64];
    std::snprintf(text, sizeof text, "%7d %7d %7d %7d %7d", n.Weight(), n.Energy(), n.Protein(),
                  n.Carbohydrate(), n.Fat());
    return text;
}

std::string AmountsHeader()
{
    char text[64];
    std::snprintf(text, sizeof text, "%7s %7s %7s %7s %7s", "wt g", "kcal", "prot g", "carb g", "fat g");
    return text;
}

std::string Grams(const std::string& grams)
{
    char text[16];
    std::snprintf(text, sizeof text, "%6s ", grams.c_str());
    return text;
}

// The message the program shows for a failed read or save, and the failure status.
int Fail(Context& context, const Error& error)
{
    return PrintFailure(context, error.message);
}

// A pipe, a device or a folder: never a day, and never opened as one.
bool IsSpecialFile(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    return fs::exists(status) && !fs::is_regular_file(status);
}

void RequireNoOptions(const std::vector<std::string>& args)
{
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i].starts_with("--"))
            throw UsageError{"unknown option " + args[i]};
    }
}

int Show(const std::vector<std::string>& args, Context& context)
{
    RequireNoOptions(args);
    if (args.size() != 2)
        throw UsageError{"day show takes one file"};
    const auto day = ReadDayFile(args[1]);
    if (!day)
        return Fail(context, day.error());

    JsonWriter json;
    std::string text = Padded("") + Grams("grams") + AmountsHeader() + '\n';
    json.BeginObject().Key("meals").BeginArray();
    for (const MealSlot slot : kAllMealSlots) {
        const CMeal& meal = day->Meal(slot);
        const std::string name(MealSlotName(slot));
        json.BeginObject().Key("name").String(name).Key("entries").BeginArray();
        text += name + '\n';
        for (const CFood& entry : meal) {
            const CNutrients n = GetFoodNutrients(entry.food, entry.amount);
            const std::string item = MakeListItem(entry.food).text;
            json.BeginObject().Key("food").Int(entry.food).Key("grams").Int(entry.amount);
            json.Key("item").String(item).Key("nutrients");
            NutrientArray(json, n);
            json.EndObject();
            text +=
                Padded("  " + PrintableText(item)) + Grams(std::to_string(entry.amount)) + Amounts(n) + '\n';
        }
        const CNutrients total = GetMealTotals(meal);
        json.EndArray().Key("totals");
        NutrientArray(json, total);
        json.EndObject();
        text += Padded("  Meal total") + Grams("") + Amounts(total) + '\n';
    }
    const CNutrients dayTotal = GetDayTotals(*day);
    json.EndArray().Key("totals");
    NutrientArray(json, dayTotal);
    json.EndObject();
    text += Padded("Day total") + Grams("") + Amounts(dayTotal);
    context.out << (context.json ? json.Text() : text) << '\n';
    return kExitOk;
}

int Totals(const std::vector<std::string>& args, Context& context)
{
    RequireNoOptions(args);
    if (args.size() < 2)
        throw UsageError{"day totals takes at least one file"};
    JsonWriter json;
    std::string text = Padded("file") + AmountsHeader();
    json.BeginArray();
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (IsSpecialFile(args[i]))
            return Fail(context, DayFileError(ErrorKind::CannotOpen, args[i]));
    }
    for (std::size_t i = 1; i < args.size(); ++i) {
        // A file that cannot be read counts as a day without entries, as the plan sees it.
        const CNutrients totals = LoadDayTotals(args[i]);
        json.BeginObject().Key("file").String(args[i]).Key("totals");
        NutrientArray(json, totals);
        json.EndObject();
        text += '\n' + Padded(PrintableText(args[i])) + Amounts(totals);
    }
    json.EndArray();
    context.out << (context.json ? json.Text() : text) << '\n';
    return kExitOk;
}

int New(const std::vector<std::string>& args, Context& context)
{
    bool force = false;
    std::vector<std::string> files;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--force")
            force = true;
        else if (args[i].starts_with("--"))
            throw UsageError{"unknown option " + args[i]};
        else
            files.push_back(args[i]);
    }
    if (files.size() != 1)
        throw UsageError{"day new takes one file"};
    const fs::path path = files[0];
    // Held until the new day is in place, so that it never replaces a day another run adds to.
    const auto lock = CDayFileLock::Acquire(path);
    if (!lock)
        return Fail(context, lock.error());
    std::error_code ec;
    if (!force && fs::exists(fs::symlink_status(path, ec))) {
        return PrintFailure(context, "mealwright-cli day: " + PrintableText(path.string()) +
                                         " already exists; --force replaces it");
    }
    if (const Status saved = SaveDayFile(CDay{}, path); !saved)
        return Fail(context, saved.error());

    JsonWriter json;
    json.BeginObject().Key("file").String(path.string()).Key("entries").Int(0).EndObject();
    context.out << (context.json ? json.Text() : "Wrote an empty day to " + PrintableText(path.string()))
                << '\n';
    return kExitOk;
}

int Add(const std::vector<std::string>& args, Context& context)
{
    RequireNoOptions(args);
    if (args.size() != 4 && args.size() != 5)
        throw UsageError{"day add takes a file, a meal, a food and optionally grams"};
    const fs::path path = args[1];
    const auto slot = static_cast<MealSlot>(ParseIntArgument(args[2], 0, kMealCount - 1, "MEAL"));
    const auto food = static_cast<FoodIndex>(ParseIntArgument(args[3], 0, 65535, "FOOD"));
    if (!IsBuiltinFood(food) && !IsPersonalFood(food))
        throw UsageError{"FOOD " + args[3] + " is neither a built-in food (0 - 960) nor a personal food"};
    // Without grams the entry is one serving, stored as the serving's weight.
    const CFood entry =
        args.size() == 5
            ? CFood(food, static_cast<std::uint16_t>(ParseIntArgument(args[4], 0, 65535, "GRAMS")))
            : OneServing(food);

    // Held from the read to the save: another run's entry in between would be lost.
    const auto lock = CDayFileLock::Acquire(path);
    if (!lock)
        return Fail(context, lock.error());
    CDay day;
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) {
        auto read = ReadDayFile(path);
        if (!read)
            return Fail(context, read.error());
        day = std::move(read).value();
    }
    CDayEditor editor(day);
    const auto added = editor.AddEntry(slot, entry);
    if (!added)
        return Fail(context, added.error());
    if (const Status saved = SaveDayFile(day, path); !saved)
        return Fail(context, saved.error());

    const std::string item = MakeListItem(food).text;
    JsonWriter json;
    json.BeginObject().Key("file").String(path.string()).Key("meal").Int(static_cast<int>(slot));
    json.Key("food").Int(food).Key("grams").Int(entry.amount).Key("item").String(item).Key("nutrients");
    NutrientArray(json, added->nutrients);
    json.Key("entries").Int(static_cast<std::int64_t>(day.Meal(slot).size())).EndObject();
    const std::string text = "Added " + PrintableText(item) + ", " + std::to_string(entry.amount) +
                             " g, to " + std::string(MealSlotName(slot)) + " of " +
                             PrintableText(path.string());
    context.out << (context.json ? json.Text() : text) << '\n';
    return kExitOk;
}

class DayCommand final : public Command
{
public:
    std::string_view Name() const override { return "day"; }
    std::string_view Summary() const override { return "show, total, create and extend day files"; }
    std::string_view Usage() const override { return kUsage; }

    int Execute(const std::vector<std::string>& args, Context& context) override
    {
        if (args.empty())
            throw UsageError{"which day operation?"};
        const CUserFoodFile userFoods(context.userFoodPath);
        if (userFoods.IsRefused())
            return Fail(context, DayFileError(ErrorKind::CannotOpen, context.userFoodPath));
        const PersonalFoodSourceScope scope(&userFoods);
        // The whole command is one operation: the file is looked at once, not at every lookup.
        const PersonalFoodOperation operation;
        const std::string& which = args[0];
        if (which == "show")
            return Show(args, context);
        if (which == "totals")
            return Totals(args, context);
        if (which == "new")
            return New(args, context);
        if (which == "add")
            return Add(args, context);
        throw UsageError{"unknown day operation \"" + which + "\""};
    }
};

} // namespace

std::unique_ptr<Command> MakeDayCommand()
{
    return std::make_unique<DayCommand>();
}

} // namespace mw::cli
