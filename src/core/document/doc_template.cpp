/*
 * Splits the day template's resource string into its fields and sorts out what the program was
 * started with. The template is parsed on first use and shared afterwards, so NewDayTitle reads
 * its prefix from it. At start, ParseStartArguments takes the leading options off and joins the
 * rest into the command line, the form of text that ClassifyCommandLine judges.
 */
#include "core/document/doc_template.h"

#include <array>

namespace mw {
namespace {

constexpr std::string_view kDayTemplateResource =
    "\nOV\nOV Document\nMealwright days (*.mwr)\n.mwr\nMealwrightDay\nMealwright day";

DocTemplate ParseTemplate(std::string_view resource)
{
    std::array<std::string_view, 7> fields{};
    std::size_t field = 0;
    std::size_t start = 0;
    // Running i up to size() itself closes the last field, which has no newline after it. The
    // leading newline makes the first field empty: at i = 0 the field is substr(0, 0) and start
    // becomes 1. Fields the string lacks stay empty.
    for (std::size_t i = 0; i <= resource.size() && field < fields.size(); ++i) {
        if (i == resource.size() || resource[i] == '\n') {
            fields[field++] = resource.substr(start, i - start);
            start = i + 1;
        }
    }
    return {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

} // namespace

const DocTemplate& DayDocTemplate()
{
    // The views point into the string literal behind kDayTemplateResource, so they stay valid for
    // the whole run.
    static const DocTemplate kTemplate = ParseTemplate(kDayTemplateResource);
    return kTemplate;
}

std::string NewDayTitle(int n)
{
    return std::string(DayDocTemplate().shortName) + std::to_string(n);
}

StartupAction ClassifyCommandLine(std::string_view commandLine)
{
    if (commandLine.empty())
        return StartupAction::NewDay;
    // The switch is the whole command line; "/etc/x.mwr" and "-ex" name files.
    if (commandLine.size() == 2 && (commandLine[0] == '-' || commandLine[0] == '/') &&
        (commandLine[1] == 'e' || commandLine[1] == 'E'))
        return StartupAction::Nothing;
    return StartupAction::OpenFile;
}

StartArguments ParseStartArguments(std::span<const char* const> arguments)
{
    StartArguments parsed;
    std::size_t i = 0;
    for (; i < arguments.size(); ++i) {
        const std::string_view a = arguments[i];
        if (a == "--help" || a == "-h") {
            parsed.request = StartArguments::Request::Help;
            return parsed;
        }
        if (a == "--version") {
            parsed.request = StartArguments::Request::Version;
            return parsed;
        }
        // The first argument that is no option ends the options; "--help" after a file name is
        // part of that name.
        if (a != "--userfood")
            break;
        if (i + 1 >= arguments.size()) {
            parsed.request = StartArguments::Request::Usage;
            parsed.error = "--userfood needs a file name";
            return parsed;
        }
        // The file name is consumed here, so even "--help" is taken as one. When the option is
        // repeated, the last name wins.
        parsed.userFoods = arguments[++i];
        parsed.userFoodsNamed = true;
    }
    for (std::size_t first = i; i < arguments.size(); ++i) {
        // The blank goes only between arguments: "my" and "day.mwr" become "my day.mwr".
        if (i > first)
            parsed.commandLine += ' ';
        parsed.commandLine += arguments[i];
    }
    return parsed;
}

std::string_view StartUsage()
{
    return "Usage: mealwright [--userfood FILE] [DAY-FILE]\n"
           "Mealwright diet planner.\n\n"
           "Options:\n"
           "  --userfood FILE   personal food file (default: userfood.txt)\n"
           "  --help            show this help\n"
           "  --version         show the version\n\n"
           "Without a day file a new day opens. When Mealwright runs already, it opens the day.\n";
}

} // namespace mw
