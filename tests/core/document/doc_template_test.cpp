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
    EXPECT_EQ(t.filterName, "Orvane (*.mwr)");
    EXPECT_EQ(t.extension, ".mwr");
    EXPECT_EQ(t.typeId, "Orvane30");
    EXPECT_EQ(t.typeName, "Orvane 3.0 File");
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
    for (const auto& [line, action] : cases)
        EXPECT_EQ(ClassifyCommandLine(line), action) << line;
}

} // namespace
} // namespace mw
