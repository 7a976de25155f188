/*
 * Pins the document type's fixed strings, the choice of what start-up opens, and the parsing of
 * start arguments. The last two meet in the command line: ParseStartArguments takes leading
 * options off and joins the rest into the kind of string that ClassifyCommandLine sorts into new
 * day, nothing or file. Both are checked by tables of input and expected result, so a new rule is
 * a new row.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/document/doc_template.h"

namespace mw {
namespace {

TEST(DocTemplate, SevenFieldsOfTheDayType)
{
    const DocTemplate& t = DayDocTemplate();
    EXPECT_EQ(t.windowTitle, "");
    EXPECT_EQ(t.shortName, "OV");
    EXPECT_EQ(t.newTypeName, "OV Document");
    EXPECT_EQ(t.filterName, "Mealwright days (*.mwr)");
    EXPECT_EQ(t.extension, ".mwr");
    EXPECT_EQ(t.typeId, "MealwrightDay");
    EXPECT_EQ(t.typeName, "Mealwright day");
    // The number follows the short name without padding, so 1 gives OV1 and 12 gives OV12.
    EXPECT_EQ(NewDayTitle(1), "OV1");
    EXPECT_EQ(NewDayTitle(12), "OV12");
}

TEST(DocTemplate, CommandLineDecidesWhatStartUpOpens)
{
    const std::pair<const char*, StartupAction> cases[] = {
        {"", StartupAction::NewDay},
        {"-e", StartupAction::Nothing},
        {"/E", StartupAction::Nothing},
        {"-E", StartupAction::Nothing},
        {"/e", StartupAction::Nothing},
        // Only the whole argument is the switch: a path that starts like it is a path.
        {"-Embedding", StartupAction::OpenFile},
        {"-ex", StartupAction::OpenFile},
        {"/etc/x.mwr", StartupAction::OpenFile},
        {"/export/days/monday.mwr", StartupAction::OpenFile},
        {"/Eve.mwr", StartupAction::OpenFile},
        {"-e day.mwr", StartupAction::OpenFile},
        {"-x", StartupAction::OpenFile},
        {"e", StartupAction::OpenFile},
        {"/home/ann/monday.mwr", StartupAction::OpenFile},
        {"my day.mwr", StartupAction::OpenFile},
    };
    // Streaming the line into the check names the failing row, as the loop shares one check.
    for (const auto& [line, action] : cases)
        EXPECT_EQ(ClassifyCommandLine(line), action) << line;
}

TEST(DocTemplate, StartArgumentsTakeLeadingOptionsThenOneFile)
{
    using Request = StartArguments::Request;
    struct Case
    {
        std::vector<const char*> arguments;
        Request request;
        std::string userFoods;
        std::string commandLine;
    };
    // The remaining words are joined by one space, so "my" and "day.mwr" become "my day.mwr"
    // without quotes. An option must match as a whole word, which leaves "--helpful.mwr" a file
    // name.
    const Case cases[] = {
        {{}, Request::Run, "userfood.txt", ""},
        {{"--help"}, Request::Help, "userfood.txt", ""},
        {{"-h"}, Request::Help, "userfood.txt", ""},
        {{"--version"}, Request::Version, "userfood.txt", ""},
        {{"--userfood", "my foods.txt", "--version"}, Request::Version, "my foods.txt", ""},
        {{"--userfood", "f.txt", "my", "day.mwr"}, Request::Run, "f.txt", "my day.mwr"},
        // Past the first file name, everything belongs to it.
        {{"day.mwr", "--help"}, Request::Run, "userfood.txt", "day.mwr --help"},
        {{"--userfood"}, Request::Usage, "userfood.txt", ""},
        {{"--helpful.mwr"}, Request::Run, "userfood.txt", "--helpful.mwr"},
    };
    for (const Case& c : cases) {
        const StartArguments parsed = ParseStartArguments(c.arguments);
        // front() on an empty vector is undefined, so the row without arguments gets a label of
        // its own.
        const std::string what = c.arguments.empty() ? "(none)" : c.arguments.front();
        EXPECT_EQ(parsed.request, c.request) << what;
        EXPECT_EQ(parsed.userFoods, c.userFoods) << what;
        // The expectation is derived from the name, so this table cannot express a row that passes
        // the default name explicitly.
        EXPECT_EQ(parsed.userFoodsNamed, c.userFoods != "userfood.txt") << what;
        EXPECT_EQ(parsed.commandLine, c.commandLine) << what;
        // An error text is expected exactly when the request is Usage.
        EXPECT_EQ(parsed.error.empty(), c.request != Request::Usage) << what;
    }
    EXPECT_TRUE(StartUsage().starts_with("Usage: mealwright [--userfood FILE] [DAY-FILE]\n"));
}

} // namespace
} // namespace mw
