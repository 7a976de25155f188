#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/day.h"
#include "core/fooddb/nutrients.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/personal_micronutrients.h"
#include "core/fooddb/user_food_file.h"
#include "core/result.h"
#include "core/settings/settings_file.h"

namespace mw::cli {

// Exit statuses of every command.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// What a command runs with: the streams it writes to and the global options.
struct Context final
{
    std::ostream& out;
    std::ostream& err;
    bool json = false;
    std::string userFoodPath = "userfood.txt";
    std::string settingsPath;   // empty: the default settings file
    bool userFoodNamed = false; // --userfood was given: the file must be there
};

// The settings file commands read: --settings FILE when given, else the program's own
// (MEALWRIGHT_SETTINGS or the user's mealwright.INI).
[[nodiscard]] CSettingsFile SettingsFile(const Context& context);

// The personal food file of one command: read once and installed as the source of personal
// foods. The whole command is one operation, so the file is looked at once, not at every lookup.
// A refused file (a pipe in its place, as the day files refuse one) installs nothing. A file
// that cannot be read throws CommandFailure, unless it is the default one and simply missing;
// records past the last one a food index can name are counted on standard error. A command that
// looks foods up also reads their micronutrients from the side file, whose ignored rows it
// reports on standard error once.
class CommandPersonalFoods final
{
public:
    // forWalks: the command only lists or searches the personal foods, so the file need not be
    // held in memory (see CUserFoodFile).
    // pick: the records the command will look up, asked once the file is found and before it is
    // read (see CUserFoodFile), so that the one read of the file parses them; pickNames false
    // when the command needs their figures alone.
    explicit CommandPersonalFoods(const Context& context, bool forWalks = false,
                                  const CUserFoodFile::RecordsToPick& pick = {}, bool pickNames = true);
    [[nodiscard]] bool IsRefused() const { return m_file.IsRefused(); }

private:
    CUserFoodFile m_file;
    std::optional<PersonalFoodSourceScope> m_scope;
    std::optional<PersonalFoodOperation> m_operation;
    // The micronutrients of the personal foods, from the file beside the personal food file.
    PersonalNutrients m_nutrients;
    std::optional<PersonalNutrientsScope> m_nutrientsScope;
};

// What a command prints its result as.
enum class Output
{
    Text,
    Json,
    Csv,
};

// Takes "--csv" out of args, wherever it stands before the end of the options, and says what to
// print: CSV with it, JSON with the global --json, else text. Both at once throw UsageError.
[[nodiscard]] Output TakeOutput(std::vector<std::string>& args, const Context& context);

// Thrown where a command cannot go on because of a file; the runner prints it as every file
// failure is printed (PrintFileFailure), exit 1.
struct CommandFailure final
{
    std::string file;
    std::string message;
};

// "--" ends the options of a command: whatever follows it is an operand, however it is spelled.
inline constexpr std::string_view kEndOfOptions = "--";
// Takes every flag out of args that stands before the end of the options; whether there was one.
[[nodiscard]] bool TakeFlag(std::vector<std::string>& args, std::string_view flag);
// args without the end of the options, once the command has taken its own options: before it,
// an argument that starts with "--" is an option the command does not know and throws UsageError.
[[nodiscard]] std::vector<std::string> Operands(std::vector<std::string> args);

// "-" in place of a day file that a command only reads: the standard input.
inline constexpr std::string_view kStandardStream = "-";

// The day files a command reads, "-" among them: the standard input is read once, at its first
// mention, and is the same day at every other.
class CDayOperands final
{
public:
    [[nodiscard]] Result<CDay> Read(const std::string& file);
    // The day's totals; a day that cannot be read has no entries, as the plan counts it.
    [[nodiscard]] CNutrients Totals(const std::string& file);

private:
    std::optional<Result<CDay>> m_standardInput;
};

// Thrown by argument parsing; the runner prints the message and the command's usage, exit 2.
struct UsageError final
{
    std::string message;
};

class Command
{
public:
    virtual ~Command() = default;
    [[nodiscard]] virtual std::string_view Name() const = 0;
    [[nodiscard]] virtual std::string_view Summary() const = 0;
    // One line per subcommand, without the program name.
    [[nodiscard]] virtual std::string_view Usage() const = 0;
    // args excludes the command's own name.
    [[nodiscard]] virtual int Execute(const std::vector<std::string>& args, Context& context) = 0;
};

[[nodiscard]] std::unique_ptr<Command> MakeCalcCommand();
[[nodiscard]] std::unique_ptr<Command> MakeFoodCommand();
[[nodiscard]] std::unique_ptr<Command> MakeDayCommand();
[[nodiscard]] std::unique_ptr<Command> MakeReportCommand();
[[nodiscard]] std::unique_ptr<Command> MakeAnalyzeCommand();
[[nodiscard]] std::unique_ptr<Command> MakePlanCommand();
[[nodiscard]] std::unique_ptr<Command> MakeSummaryCommand();
[[nodiscard]] std::unique_ptr<Command> MakeJournalCommand();

// Prints a failure's message (which may name files) safe for a terminal; returns kExitFailure.
[[nodiscard]] int PrintFailure(Context& context, std::string_view message);

// Prints what went wrong with one file as one line of standard error,
// "mealwright-cli: FILE: MESSAGE": the file as it was named, the message's lines joined by a
// space, both safe for a terminal. Returns kExitFailure, the status of a command that stops for
// it; a command that goes on without the file prints the same line as its warning.
int PrintFileFailure(Context& context, std::string_view file, std::string_view message);

// Parses a whole decimal integer in [low, high]; throws UsageError naming what on failure.
[[nodiscard]] long ParseIntArgument(const std::string& text, long low, long high, std::string_view what);

} // namespace mw::cli
