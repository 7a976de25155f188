#include "cli/cli.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ostream>

#include "cli/command.h"
#include "cli/printable_text.h"
#include "core/settings/settings_store.h"

namespace mw::cli {
namespace {

constexpr std::string_view kProgram = "mealwright-cli";
constexpr std::string_view kVersion = "0.1.0";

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
        << "  --help            show this help\n"
        << "  --version         show the version\n\n"
        << "Commands:\n";
    for (const auto& command : commands) {
        out << "  " << command->Name() << " - " << command->Summary() << '\n';
        std::string_view usage = command->Usage();
        while (!usage.empty()) {
            const auto nl = usage.find('\n');
            out << "      " << kProgram << ' ' << usage.substr(0, nl) << '\n';
            usage = nl == std::string_view::npos ? std::string_view{} : usage.substr(nl + 1);
        }
    }
    out << "\nExit status: 0 success, 1 the operation failed, 2 wrong usage.\n";
}

// The usage line of the subcommand the arguments name, or the command's first line.
std::string_view UsageLine(const Command& command, const std::vector<std::string>& args)
{
    const std::string_view usage = command.Usage();
    std::string_view first = usage.substr(0, usage.find('\n'));
    if (args.empty())
        return first;
    const std::string prefix = std::string(command.Name()) + ' ' + args[0];
    for (std::size_t start = 0; start < usage.size();) {
        const std::size_t end = std::min(usage.find('\n', start), usage.size());
        const std::string_view line = usage.substr(start, end - start);
        if (line == prefix || line.starts_with(prefix + ' '))
            return line;
        start = end + 1;
    }
    return first;
}

} // namespace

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

Output TakeOutput(std::vector<std::string>& args, const Context& context)
{
    const auto csv = std::erase(args, std::string("--csv")) > 0;
    if (csv && context.json)
        throw UsageError{"--csv and --json exclude each other"};
    return csv ? Output::Csv : context.json ? Output::Json : Output::Text;
}

CSettingsFile SettingsFile(const Context& context)
{
    return CSettingsFile(context.settingsPath.empty() ? SettingsFilePath()
                                                      : std::filesystem::path(context.settingsPath));
}

CommandPersonalFoods::CommandPersonalFoods(const Context& context) : m_file(context.userFoodPath)
{
    if (m_file.IsRefused())
        return;
    // Without the option a missing file means no personal foods; every other failure is one.
    if (const int err = m_file.OpenError(); err != 0 && (context.userFoodNamed || err != ENOENT))
        throw CommandFailure{context.userFoodPath, UserFoodFileProblem(m_file)};
    if (const std::string ignored = IgnoredPersonalFoodsText(m_file); !ignored.empty())
        context.err << kProgram << ": " << PrintableText(context.userFoodPath) << ": " << ignored << '\n';
    m_scope.emplace(&m_file);
    m_operation.emplace();
}

int PrintFailure(Context& context, std::string_view message)
{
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
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            PrintHelp(out, commands);
            return kExitOk;
        }
        if (a == "--version") {
            out << kProgram << ' ' << kVersion << '\n';
            return kExitOk;
        }
        if (a == "--json") {
            context.json = true;
        } else if (a == "--userfood" || a == "--settings") {
            if (i + 1 >= args.size()) {
                err << kProgram << ": " << a << " needs a file name\n";
                return kExitUsage;
            }
            (a == "--userfood" ? context.userFoodPath : context.settingsPath) = args[++i];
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
        // Global options may also follow the command.
        for (std::size_t j = i + 1; j < args.size(); ++j) {
            const std::string& option = args[j];
            if (option == "--json")
                context.json = true;
            else if ((option == "--userfood" || option == "--settings") && j + 1 < args.size()) {
                (option == "--userfood" ? context.userFoodPath : context.settingsPath) = args[++j];
                context.userFoodNamed = context.userFoodNamed || option == "--userfood";
            } else
                rest.push_back(option);
        }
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
