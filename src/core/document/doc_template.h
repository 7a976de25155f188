#pragma once

#include <span>
#include <string>
#include <string_view>

namespace mw {

// The day document type as the shell registers it.
struct DocTemplate final
{
    std::string_view windowTitle;
    std::string_view shortName;   // new days are named from it: OV1, OV2 ...
    std::string_view newTypeName; // the type's name where the user picks a new document
    std::string_view filterName;  // "Mealwright days (*.mwr)"
    std::string_view extension;   // ".mwr"
    std::string_view typeId;      // the file type's identifier in the desktop's type database
    std::string_view typeName;    // its readable name there
};

// The seven newline-separated fields of the day template's resource string.
[[nodiscard]] const DocTemplate& DayDocTemplate();

// The title of the n-th new day of a run (n from 1).
[[nodiscard]] std::string NewDayTitle(int n);

// What the program does with its command line at start-up.
enum class StartupAction
{
    NewDay,   // empty command line
    Nothing,  // exactly "-e" or "/e", either case: the desktop hands over the file afterwards
    OpenFile, // anything else names the day file to open
};
[[nodiscard]] StartupAction ClassifyCommandLine(std::string_view commandLine);

// The program's arguments (without its name): leading "--userfood FILE", "--help" ("-h") and
// "--version", then the command line, the rest joined by blanks, which names one day file.
// Arguments are the bytes the system gave.
struct StartArguments final
{
    enum class Request
    {
        Run,
        Help,
        Version,
        Usage, // a wrong use; error says what
    };
    Request request = Request::Run;
    std::string userFoods = "userfood.txt";
    bool userFoodsNamed = false; // "--userfood" was given
    std::string commandLine;
    std::string error;
};
[[nodiscard]] StartArguments ParseStartArguments(std::span<const char* const> arguments);
// What "--help" prints.
[[nodiscard]] std::string_view StartUsage();

} // namespace mw
