/*
 * Carries out the food subcommands that change the personal food file. Operands are parsed and
 * checked first and turned into PersonalFoodEdit values, which WritePersonalFoodEdits applies in
 * one call; the change it returns supplies the record numbers to print. Add, edit, retire and
 * recipe end in Write with a single edit, while Import builds a list of edits and its own report.
 * Users give and see food indexes and the file works with record numbers, the two differing by
 * kFirstPersonalFood.
 */
#include "cli/commands/food_edit.h"

#include <fstream>
#include <iterator>
#include <ostream>

#include "cli/json_writer.h"
#include "cli/printable_text.h"
#include "core/document/day.h"
#include "core/document/recipe.h"
#include "core/fooddb/food_csv.h"
#include "core/fooddb/food_table.h"
#include "core/fooddb/personal_food_writer.h"

namespace mw::cli {
namespace {

using Kind = PersonalFoodEdit::Kind;

// The caller words the operands itself, as a range here can span more than two counts: recipe
// takes 3 to 5. args must hold at least the subcommand.
void RequireCount(const std::vector<std::string>& args, std::size_t low, std::size_t high,
                  std::string_view operands)
{
    const std::size_t given = args.size() - 1;
    if (given < low || given > high)
        throw UsageError{"food " + args[0] + " takes " + std::string(operands)};
}

// Turns a food index into a record number counted from 0: kFirstPersonalFood + 7 gives 7. The
// lower bound refuses indexes below the personal ones and keeps the difference from going
// negative.
std::uint16_t RecordOf(const std::string& text)
{
    const long index = ParseIntArgument(text, kFirstPersonalFood, 65535, "INDEX");
    return static_cast<std::uint16_t>(index - kFirstPersonalFood);
}

// NAME GRAMS KCAL PROTEIN CARB FAT [GROUP] from args[first] on.
PersonalFoodFields FoodOf(const std::vector<std::string>& args, std::size_t first)
{
    // Reads args[first] to args[first + 5] without looking at the size, so RequireCount must have
    // run: add passes 1 after asking for at least 6 operands, edit passes 2 after at least 7.
    PersonalFoodFields food;
    food.name = args[first];
    // The names, the pointers below and the operands pair up by position, so all three must keep
    // the same order.
    constexpr std::string_view kWhat[] = {"GRAMS", "KCAL", "PROTEIN", "CARB", "FAT"};
    int* numbers[] = {&food.grams, &food.kcal, &food.protein, &food.carbohydrate, &food.fat};
    for (std::size_t n = 0; n < 5; ++n)
        *numbers[n] = static_cast<int>(ParseIntArgument(args[first + 1 + n], 0, kPersonalFieldMax, kWhat[n]));
    // For add, first is 1 and GROUP is args[7], present when all 7 operands were given. Without it
    // the group stays unset, and FoodObject writes null.
    if (args.size() > first + 6)
        food.group = static_cast<int>(ParseIntArgument(args[first + 6], 1, 6, "GROUP"));
    if (std::string problem = PersonalNameProblem(food); !problem.empty())
        throw UsageError{"NAME: " + problem};
    return food;
}

// Takes a record number and prints the food index. The group key is written even when there is no
// group, so that readers find the same keys in each object.
void FoodObject(JsonWriter& json, std::uint16_t record, const PersonalFoodFields& food)
{
    json.BeginObject().Key("index").Int(kFirstPersonalFood + record).Key("name").String(food.name);
    json.Key("grams").Int(food.grams).Key("kcal").Int(food.kcal).Key("protein").Int(food.protein);
    json.Key("carbohydrate").Int(food.carbohydrate).Key("fat").Int(food.fat).Key("group");
    if (food.group)
        json.Int(*food.group);
    else
        json.Null();
    json.EndObject();
}

// Writes the edits and prints the food index of each, one a line, or (--json) the food written.
int Write(const std::vector<PersonalFoodEdit>& edits, Context& context, bool create)
{
    // The file is written before anything is printed, so a failed write prints no index.
    const auto change = WritePersonalFoodEdits(context.userFoodPath, edits, nullptr, create);
    if (!change)
        return PrintFileFailure(context, context.userFoodPath, change.error().message);
    if (context.json) {
        JsonWriter json;
        // The JSON form is a single object made from the first edit, so edits must hold exactly
        // one, as it does for each caller here. The text form below prints every record.
        const PersonalFoodEdit& edit = edits.front();
        PersonalFoodFields food = edit.food;
        // A Retire edit is made with empty food fields, so they are read back from the bytes of
        // the changed file.
        if (edit.kind == Kind::Retire) {
            // The record as it reads now, its name retired.
            const CPersonalFoodText text(change->bytes);
            const PersonalFood read = ParsePersonalFoodRecord(text.Record(change->records.front()));
            // The values are matched to the fields by position. The group read from a record
            // counts from 0 and the field from 1, so 0 becomes 1, and no group stays no group.
            food = {read.name,
                    read.nutrients.Weight(),
                    read.nutrients.Energy(),
                    read.nutrients.Protein(),
                    read.nutrients.Carbohydrate(),
                    read.nutrients.Fat(),
                    read.pyramidGroup ? std::optional<int>(*read.pyramidGroup + 1) : std::nullopt};
        }
        FoodObject(json, change->records.front(), food);
        context.out << json.Text() << '\n';
        return kExitOk;
    }
    for (const std::uint16_t record : change->records)
        context.out << kFirstPersonalFood + record << '\n';
    return kExitOk;
}

int Recipe(const std::vector<std::string>& args, Context& context)
{
    RequireCount(args, 3, 5, "a name, a day file, a meal and optionally servings and the cooked weight");
    const auto slot = static_cast<MealSlot>(ParseIntArgument(args[3], 0, kMealCount - 1, "MEAL"));
    const int servings =
        args.size() > 4 ? static_cast<int>(ParseIntArgument(args[4], 1, 65535, "SERVINGS")) : 1;
    std::optional<int> cooked;
    if (args.size() > 5)
        cooked = static_cast<int>(ParseIntArgument(args[5], 1, 65535 * 65535L, "COOKED_GRAMS"));
    // A starting value that is replaced before it is read, as the block either assigns food or
    // returns. The block also ends the life of personalFoods before Write changes the same file.
    Result<PersonalFoodFields> food = Error{ErrorKind::InvalidArgument, {}};
    {
        // The meal's personal foods are read from the file the recipe is added to.
        const CommandPersonalFoods personalFoods(context);
        CDayOperands days;
        const auto day = days.Read(args[2]);
        if (!day)
            return PrintFileFailure(context, args[2], day.error().message);
        food = RecipeFromMeal(day->Meal(slot), args[1], servings, cooked);
    }
    // The failure is reported against the day file, since it is the meal there that could not be
    // made into a food.
    if (!food)
        return PrintFileFailure(context, args[2], food.error().message);
    // The name came straight from args[1] and not through FoodOf, so it is checked here.
    if (std::string problem = PersonalNameProblem(*food); !problem.empty())
        throw UsageError{"NAME: " + problem};
    return Write({{Kind::Add, 0, *food}}, context, false);
}

int Import(const std::vector<std::string>& arguments, Context& context)
{
    std::vector<std::string> args = arguments;
    // Taken out before Operands runs, which is why Import gets the arguments as given.
    const bool partial = TakeFlag(args, "--partial");
    args = Operands(args);
    RequireCount(args, 1, 1, "a CSV file");
    const std::string& file = args[1];
    std::ifstream in(file, std::ios::binary);
    std::string text;
    if (in) {
        // At most what the personal food file could take, and one byte to tell a longer file.
        text.resize(static_cast<std::size_t>(kMaxPersonalFileBytes) + 1);
        // The read asks for more than a file of allowed size holds, so it normally stops short;
        // gcount tells how many bytes really came.
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    // A file that did not open has failed without reaching its end and is caught here. A short
    // read has reached the end and passes; a file that fills the buffer also passes and is caught
    // by the size test.
    if (!in && !in.eof())
        return PrintFileFailure(context, file, "cannot read the file");
    if (text.size() > kMaxPersonalFileBytes)
        return PrintFileFailure(context, file, "the file is too large to import");

    const FoodCsv csv = ParseFoodCsv(text);
    // Problems are reported whether or not the good rows are written. The result is dropped
    // because the exit code is set at the end.
    for (const CsvProblem& problem : csv.problems)
        static_cast<void>(PrintFileFailure(context, file, CsvProblemText(problem)));
    // One bad row holds back the whole import unless --partial is given. With no good row nothing
    // is written either way, so the writer is not called with an empty list.
    const bool write = !csv.foods.empty() && (csv.problems.empty() || partial);
    std::vector<std::uint16_t> records;
    if (write) {
        std::vector<PersonalFoodEdit> edits;
        for (const CsvFood& row : csv.foods)
            edits.push_back({Kind::Add, 0, row.food});
        const auto change = WritePersonalFoodEdits(context.userFoodPath, edits);
        if (!change)
            return PrintFileFailure(context, context.userFoodPath, change.error().message);
        records = change->records;
    }
    if (context.json) {
        JsonWriter json;
        json.BeginObject().Key("added").BeginArray();
        // records[i] belongs to csv.foods[i] because the edits were made in that order. The loop
        // runs over records, which is empty when nothing was written, so "added" is then an empty
        // array.
        for (std::size_t i = 0; i < records.size(); ++i)
            FoodObject(json, records[i], csv.foods[i].food);
        json.EndArray().Key("problems").BeginArray();
        for (const CsvProblem& problem : csv.problems)
            json.BeginObject()
                .Key("line")
                .Int(static_cast<std::int64_t>(problem.line))
                .Key("reason")
                .String(problem.reason)
                .EndObject();
        json.EndArray().EndObject();
        context.out << json.Text() << '\n';
    } else {
        for (const std::uint16_t record : records)
            context.out << kFirstPersonalFood + record << '\n';
    }
    // Any problem makes this a failure, even when --partial has written the other rows.
    return csv.problems.empty() ? kExitOk : kExitFailure;
}

} // namespace

// These names must match the ones RunFoodEdit handles. There recipe is what remains after the
// other tests, so a name added here alone would run as a recipe.
bool IsFoodEditSubcommand(std::string_view sub)
{
    return sub == "add" || sub == "edit" || sub == "retire" || sub == "recipe" || sub == "import";
}

int RunFoodEdit(const std::vector<std::string>& arguments, Context& context)
{
    if (!arguments.empty() && arguments[0] == "import")
        return Import(arguments, context);
    // args[0] is read without a test for empty: the caller must first have matched arguments[0]
    // with IsFoodEditSubcommand, as FoodCommand does.
    const std::vector<std::string> args = Operands(arguments);
    const std::string& sub = args[0];
    if (sub == "add") {
        RequireCount(args, 6, 7, "a name, grams, kcal, protein, carbohydrate, fat and optionally a group");
        // The one command that may make the file.
        return Write({{Kind::Add, 0, FoodOf(args, 1)}}, context, true);
    }
    if (sub == "edit") {
        RequireCount(args, 7, 8,
                     "an index, a name, grams, kcal, protein, carbohydrate, fat and optionally a group");
        return Write({{Kind::Rewrite, RecordOf(args[1]), FoodOf(args, 2)}}, context, false);
    }
    if (sub == "retire") {
        RequireCount(args, 1, 1, "an index");
        return Write({{Kind::Retire, RecordOf(args[1]), {}}}, context, false);
    }
    return Recipe(args, context);
}

} // namespace mw::cli
