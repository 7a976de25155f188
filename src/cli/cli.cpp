/*
 * Runs one invocation of the command-line tool, from its arguments to an exit status, and holds
 * the helpers that commands share. RunCli reads the global options into a Context, finds the
 * command by name, gathers the remaining arguments and calls Execute. Commands take their own
 * flags out first and then ask for the operands, since an option still left before "--" counts as
 * unknown. Bad usage and file trouble travel as the exceptions UsageError and CommandFailure,
 * which RunCli turns into a message and status 2 or 1. Text from arguments, paths and failures
 * goes through PrintableText before it reaches standard error.
 */
#include "cli/cli.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <optional>
#include <ostream>

#include <unistd.h>

#include "cli/command.h"
#include "cli/printable_text.h"
#include "core/document/day_file.h"
#include "core/document/day_totals.h"
#include "core/settings/settings_store.h"

namespace mw::cli {
namespace {

constexpr std::string_view kProgram = "mealwright-cli";
constexpr std::string_view kVersion = "0.1.0";

// The order here is the order in which the help lists the commands.
std::vector<std::unique_ptr<Command>> AllCommands()
{
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(MakeCalcCommand());
    commands.push_back(MakeFoodCommand());
    commands.push_back(MakeDayCommand());
    commands.push_back(MakeReportCommand());
    commands.push_back(MakeAnalyzeCommand());
    commands.push_back(MakePlanCommand());
    commands.push_back(MakeSummaryCommand());
    commands.push_back(MakeJournalCommand());
    return commands;
}

void PrintHelp(std::ostream& out, const std::vector<std::unique_ptr<Command>>& commands)
{
    out << "Usage: " << kProgram << " [--json] [--userfood FILE] [--settings FILE] COMMAND ARGS...\n"
        << "Mealwright diet planner, command-line companion.\n\n"
        << "Options:\n"
        << "  --json            print one JSON value instead of readable text\n"
        << "  --userfood FILE   personal food file (default: userfood.txt)\n"
        << "  --settings FILE   settings file (default: the user's mealwright.INI)\n"
        << "  --help            show this help; after a command, the command's usage\n"
        << "  --version         show the version\n"
        << "  --                end the options: every argument after it is an operand\n"
        << "A day file that a command only reads may be -, the standard input.\n\n"
        << "Commands:\n";
    for (const auto& command : commands) {
        out << "  " << command->Name() << " - " << command->Summary() << '\n';
        std::string_view usage = command->Usage();
        // Peels off one line per round. Without a newline, nl is npos, so substr takes all that is
        // left and usage becomes empty, which ends the loop. A newline at the very end adds no
        // blank line.
        while (!usage.empty()) {
            const auto nl = usage.find('\n');
            out << "      " << kProgram << ' ' << usage.substr(0, nl) << '\n';
            usage = nl == std::string_view::npos ? std::string_view{} : usage.substr(nl + 1);
        }
    }
    out << "\nExit status: 0 success, 1 the operation failed, 2 wrong usage.\n";
}

// The usage line of the subcommand word names, if the command has one of that name.
std::optional<std::string_view> SubcommandUsage(const Command& command, std::string_view word)
{
    // The result is a view into this text, not a copy, so it is valid only as long as the text
    // behind Usage().
    const std::string_view usage = command.Usage();
    const std::string prefix = std::string(command.Name()) + ' ' + std::string(word);
    for (std::size_t start = 0; start < usage.size();) {
        // The last line may lack a newline; npos is then cut down to the size, and start moves
        // past the end to stop the loop.
        const std::size_t end = std::min(usage.find('\n', start), usage.size());
        const std::string_view line = usage.substr(start, end - start);
        // The blank after the prefix keeps a part of a word from matching: for the command food,
        // "sh" gives "food sh", which does not match a line starting "food show". A line that is
        // only the prefix has no blank and is compared whole.
        if (line == prefix || line.starts_with(prefix + ' '))
            return line;
        start = end + 1;
    }
    return std::nullopt;
}

// The usage line of the subcommand the arguments name, or the command's first line.
std::string_view UsageLine(const Command& command, const std::vector<std::string>& args)
{
    const std::string_view usage = command.Usage();
    const auto line = args.empty() ? std::nullopt : SubcommandUsage(command, args[0]);
    return line ? *line : usage.substr(0, usage.find('\n'));
}

// What --help after a command prints: the usage of the subcommand the arguments name, else the
// command's summary and all of its usage.
void PrintCommandHelp(std::ostream& out, const Command& command, const std::vector<std::string>& args)
{
    const auto line = args.empty() ? std::nullopt : SubcommandUsage(command, args[0]);
    std::string_view usage = line ? *line : command.Usage();
    if (!line)
        out << kProgram << ' ' << command.Name() << " - " << command.Summary() << '\n';
    // The first line gets "Usage: " and later ones seven blanks, so that the program names stand
    // in one column.
    for (std::string_view lead = "Usage: "; !usage.empty(); lead = "       ") {
        const auto nl = usage.find('\n');
        out << lead << kProgram << ' ' << usage.substr(0, nl) << '\n';
        usage = nl == std::string_view::npos ? std::string_view{} : usage.substr(nl + 1);
    }
}

} // namespace

// The number must fill the whole text: "12x" stops at the x and is refused, as are " 12" and
// "+12", because from_chars skips no blanks and takes no plus sign. A number too large for long
// sets ec, so it gets the "whole number" message, not the range one. Both bounds are allowed
// values.
long ParseIntArgument(const std::string& text, long low, long high, std::string_view what)
{
    long value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    const auto [end, ec] = std::from_chars(first, last, value);
    if (text.empty() || ec != std::errc{} || end != last)
        throw UsageError{std::string(what) + " must be a whole number, not \"" + text + "\""};
    if (value < low || value > high)
        throw UsageError{std::string(what) + " must be between " + std::to_string(low) + " and " +
                         std::to_string(high)};
    return value;
}

bool TakeFlag(std::vector<std::string>& args, std::string_view flag)
{
    // Without "--" this is args.end(), and the whole list is searched.
    const auto end = std::find(args.begin(), args.end(), kEndOfOptions);
    // Flags are removed only in front of "--". From --csv a -- --csv the first goes and a -- --csv
    // stays, the last one being an operand. Repeated flags all go, and the other arguments keep
    // their order.
    const auto kept = std::remove(args.begin(), end, flag);
    const bool taken = kept != end;
    args.erase(kept, end);
    return taken;
}

// Takes a copy, so the caller's list stays as it was. Only the first "--" is dropped: a -- -- --b
// gives a, -- and --b. A lone "-" passes, since it does not start with two dashes.
std::vector<std::string> Operands(std::vector<std::string> args)
{
    const auto end = std::find(args.begin(), args.end(), kEndOfOptions);
    for (auto it = args.begin(); it != end; ++it) {
        if (it->starts_with("--"))
            throw UsageError{"unknown option " + *it};
    }
    if (end != args.end())
        args.erase(end);
    return args;
}

Result<CDay> CDayOperands::Read(const std::string& file)
{
    if (file != kStandardStream)
        return ReadDayFile(file);
    // A stream cannot be read a second time from its start, so the result is kept. A failure is
    // kept too, and later mentions return the same one.
    if (!m_standardInput)
        m_standardInput.emplace(ReadDayStream(STDIN_FILENO, "standard input"));
    return *m_standardInput;
}

CNutrients CDayOperands::Totals(const std::string& file)
{
    if (file != kStandardStream)
        return LoadDayTotals(file);
    const Result<CDay> day = Read(file);
    return day ? GetDayTotals(*day) : CNutrients{};
}

Output TakeOutput(std::vector<std::string>& args, const Context& context)
{
    // The flag is taken out before the check, so that Operands does not meet it later as an
    // unknown option.
    const auto csv = TakeFlag(args, "--csv");
    if (csv && context.json)
        throw UsageError{"--csv and --json exclude each other"};
    return csv ? Output::Csv : context.json ? Output::Json : Output::Text;
}

CSettingsFile SettingsFile(const Context& context)
{
    return CSettingsFile(context.settingsPath.empty() ? SettingsFilePath()
                                                      : std::filesystem::path(context.settingsPath));
}

CommandPersonalFoods::CommandPersonalFoods(const Context& context, bool forWalks,
                                           const CUserFoodFile::RecordsToPick& pick, bool pickNames)
    : m_file(context.userFoodPath, CUserFoodFile::kCountLimitBytes, forWalks, pick, pickNames)
{
    if (m_file.IsRefused())
        return;
    // Without the option a missing file means no personal foods; every other failure is one.
    if (const int err = m_file.OpenError(); err != 0 && (context.userFoodNamed || err != ENOENT))
        throw CommandFailure{context.userFoodPath, UserFoodFileProblem(m_file)};
    if (const std::string ignored = IgnoredPersonalFoodsText(m_file); !ignored.empty())
        context.err << kProgram << ": " << PrintableText(context.userFoodPath) << ": " << ignored << '\n';
    // The scope is given the address of m_file, so the file must outlive it. Members are destroyed
    // in reverse order of declaration, which ends the operation and the scopes before the data
    // they use; keep that order in the class.
    m_scope.emplace(&m_file);
    m_operation.emplace();
    // A search or a listing walks the file and shows no micronutrients; the records a command
    // picks for itself (food show, a day) take theirs from the side file.
    if (forWalks && !pick)
        return;
    // The reader gets a way to ask for the name of a record; nullopt tells it that the record
    // could not be read. This needs m_file open, so it comes after the checks above.
    m_nutrients =
        ReadPersonalNutrients(PersonalNutrientsPath(context.userFoodPath), [this](std::uint16_t record) {
            const auto food = m_file.ReadRecord(record);
            return food ? std::optional<std::string>(food->name) : std::nullopt;
        });
    if (!m_nutrients.report.empty())
        context.err << kProgram << ": " << PrintableText(m_nutrients.report) << '\n';
    m_nutrientsScope.emplace(&m_nutrients);
}

int PrintFailure(Context& context, std::string_view message)
{
    // Line breaks in the message are kept here, unlike in PrintFileFailure, which joins them to
    // stay on one line.
    context.err << PrintableText(message, LineBreaks::Keep) << '\n';
    return kExitFailure;
}

int PrintFileFailure(Context& context, std::string_view file, std::string_view message)
{
    context.err << kProgram << ": " << PrintableText(file) << ": " << PrintableText(message, LineBreaks::Join)
                << '\n';
    return kExitFailure;
}

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const auto commands = AllCommands();
    Context context{out, err, false, "userfood.txt", {}};
    // Declared outside the loop because its final value is the position of the command name.
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Options are handled from left to right, and this one ends the run at once: --help
        // --bogus prints the help, while --bogus --help fails with the unknown option.
        if (a == "--help" || a == "-h") {
            PrintHelp(out, commands);
            return kExitOk;
        }
        if (a == "--version") {
            out << kProgram << ' ' << kVersion << '\n';
            return kExitOk;
        }
        if (a == kEndOfOptions) {
            // The end of the global options: what follows is the command, whatever its name.
            ++i;
            break;
        }
        if (a == "--json") {
            context.json = true;
        } else if (a == "--userfood" || a == "--settings") {
            if (i + 1 >= args.size()) {
                err << kProgram << ": " << a << " needs a file name\n";
                return kExitUsage;
            }
            (a == "--userfood" ? context.userFoodPath : context.settingsPath) = args[++i];
            // Once set it stays set, so a later --settings does not clear it.
            context.userFoodNamed = context.userFoodNamed || a == "--userfood";
        } else if (a.starts_with("--")) {
            err << kProgram << ": unknown option " << PrintableText(a) << " (see --help)\n";
            return kExitUsage;
        } else {
            break;
        }
    }
    if (i >= args.size()) {
        err << kProgram << ": no command given (see --help)\n";
        return kExitUsage;
    }
    for (const auto& command : commands) {
        if (command->Name() != args[i])
            continue;
        std::vector<std::string> rest;
        bool help = false;
        // Global options may also follow the command, up to the end of the options. The "--"
        // stays among the arguments, for the command's own options end there too.
        for (std::size_t j = i + 1; j < args.size(); ++j) {
            const std::string& option = args[j];
            if (option == kEndOfOptions) {
                // A subcommand named after it is still the subcommand, and goes before it.
                std::size_t from = j;
                // For food -- show x, where show is a subcommand, rest becomes show -- x, so the
                // command finds its subcommand first and x still counts as an operand. If the word
                // names no subcommand, or rest already holds something, the "--" is copied where
                // it stands.
                if (rest.empty() && j + 1 < args.size() && SubcommandUsage(*command, args[j + 1])) {
                    rest.push_back(args[j + 1]);
                    rest.push_back(option);
                    from = j + 2;
                }
                rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(from), args.end());
                break;
            }
            if (option == "--help" || option == "-h")
                help = true;
            else if (option == "--json")
                context.json = true;
            else if ((option == "--userfood" || option == "--settings") && j + 1 < args.size()) {
                (option == "--userfood" ? context.userFoodPath : context.settingsPath) = args[++j];
                context.userFoodNamed = context.userFoodNamed || option == "--userfood";
            } else
                rest.push_back(option);
        }
        // Checked only after all arguments are gathered, so the subcommand may follow the option:
        // food --help show prints the usage of show. Nothing is executed.
        if (help) {
            PrintCommandHelp(out, *command, rest);
            return kExitOk;
        }
        // Both exceptions are caught here, where the command and rest are still known, so that a
        // usage error can show the line of the subcommand in question.
        try {
            return command->Execute(rest, context);
        } catch (const CommandFailure& e) {
            return PrintFileFailure(context, e.file, e.message);
        } catch (const UsageError& e) {
            err << kProgram << ' ' << command->Name() << ": " << PrintableText(e.message)
                << "; usage: " << kProgram << ' ' << UsageLine(*command, rest) << '\n';
            return kExitUsage;
        }
    }
    err << kProgram << ": unknown command \"" << PrintableText(args[i]) << "\" (see --help)\n";
    return kExitUsage;
}

} // namespace mw::cli
