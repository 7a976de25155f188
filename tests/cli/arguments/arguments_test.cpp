/*
 * Checks how the program reads its argument line: where a help option counts, what "--" ends and
 * when "-" means a standard stream. The help cases are a table run in process through RunArgs. The
 * DayFolder tests start the built program through a shell instead, because they need pipes,
 * redirections and a working folder with oddly named files. Most of them compare two runs with
 * each other, so they hold whatever the exact wording of the output is.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../../support/byte_files.h"
#include "../cli_run.h"
#include "cli/pdf_output.h"
#include "core/document/day_archive.h"

namespace mw::cli {
namespace {

using test_support::CliRun;
using test_support::RunArgs;
using test_support::RunCommand;
namespace fs = std::filesystem;

struct HelpCase
{
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits only.
    const char* name;
    std::vector<std::string> args;
    const char* first; // the first line printed
    long lines;        // one with a subcommand's usage, the summary and every usage line without
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in HelpCase's namespace.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const HelpCase& c, std::ostream* os)
{
    for (const std::string& a : c.args)
        *os << a << ' ';
}

class CommandHelp : public ::testing::TestWithParam<HelpCase>
{
};

TEST_P(CommandHelp, PrintsTheUsageAndSucceeds)
{
    const CliRun run = RunArgs(GetParam().args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), GetParam().first) << run.out;
    // Counts newlines, so a last line without one would be missed and fail the case.
    const auto lines = std::count(run.out.begin(), run.out.end(), '\n');
    EXPECT_EQ(lines, GetParam().lines) << run.out;
}

// Help wins over whatever else is wrong: the unknown option --bogus is not reported, and the
// unknown subcommand "fry" gets the help of its command.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandHelp,
    ::testing::Values(
        HelpCase{"Command", {"calc", "--help"}, "mealwright-cli calc - the health calculators' formulas", 9},
        HelpCase{"Subcommand", {"calc", "bmi", "--help"}, "Usage: mealwright-cli calc bmi WEIGHT HEIGHT", 1},
        HelpCase{"ShortFormAmongArguments",
                 {"day", "show", "monday.mwr", "-h", "--csv"},
                 "Usage: mealwright-cli day show FILE [--csv]",
                 1},
        HelpCase{"BeforeTheSubcommand",
                 {"--json", "day", "-h", "add"},
                 "Usage: mealwright-cli day add FILE MEAL FOOD [GRAMS]",
                 1},
        HelpCase{"UnknownSubcommand",
                 {"food", "fry", "--help"},
                 "mealwright-cli food - look up, search and list foods; add personal ones",
                 12},
        HelpCase{
            "CommandWithoutSubcommands",
            {"plan", "180", "--bogus", "--help"},
            "mealwright-cli plan - the weight control plan of day files (repeats count again, unreadable "
            "files as empty days)",
            2}),
    [](const auto& param) { return std::string(param.param.name); });

// A folder of day files for the real program, run from that folder.
class DayFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int serial = 0;
        m_dir = fs::temp_directory_path() /
                ("mw_cli_arguments_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        fs::create_directories(m_dir);
        // Resolves symbolic links in the temporary path. The folder has to exist by then, so this
        // follows its creation.
        m_dir = fs::canonical(m_dir);
        CDay day;
        day.Meal(MealSlot::Lunch).Append(CFood(164, 100));
        day.Meal(MealSlot::Dinner).Append(CFood(5, 28));
        // Kept in memory as well, for the test that pads the day to the size limit.
        m_day = *EncodeDay(day);
        mw::test_support::WriteBytes(m_dir / "day.mwr", m_day);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The program's standard output and exit status, run in the folder from a shell command line.
    CliRun Shell(const std::string& line) const
    {
        // Quoted so that a path with spaces stays one word for the shell.
        const std::string program = std::string("'") + MW_CLI_BINARY + "'";
        std::string command = line;
        // Each CLI in the line becomes the program's path. The search resumes behind the inserted
        // path, or a path that itself contains "CLI" would be replaced over and over. File names
        // in the command lines must avoid these three letters.
        for (std::size_t at = 0; (at = command.find("CLI", at)) != std::string::npos; at += program.size())
            command.replace(at, 3, program);
        // The redirection is appended last, so in a pipeline it applies to the last command, which
        // is the program and not the cat or yes feeding it.
        CliRun run = RunCommand("cd '" + m_dir.string() + "' && " + command + " 2>stderr.txt");
        // The wait status is reduced to the exit code; -1 matches none of the codes the tests
        // expect.
        run.status = WIFEXITED(run.status) ? WEXITSTATUS(run.status) : -1;
        std::ifstream err(m_dir / "stderr.txt");
        run.err.assign(std::istreambuf_iterator<char>(err), {});
        return run;
    }

    fs::path m_dir;
    mw::test_support::Bytes m_day;
};

TEST_F(DayFolder, TheEndOfTheOptionsMakesEveryLaterArgumentAnOperand)
{
    // The same day under a name that looks like an option: read as a file it must print what
    // day.mwr prints, read as an option it would leave the command without a file.
    fs::copy_file(m_dir / "day.mwr", m_dir / "--csv");
    const CliRun shown = Shell("CLI day show day.mwr");
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(Shell("CLI day show -- --csv").out, shown.out);
    EXPECT_EQ(Shell("CLI -- day show -- --csv").out, shown.out);
    EXPECT_EQ(Shell("CLI day -- show --csv").out, shown.out);
    EXPECT_EQ(Shell("CLI --json day show -- --csv").out, Shell("CLI day show --json day.mwr").out);

    // After it neither the command's options nor the global ones count, nor --help.
    EXPECT_EQ(Shell("CLI day show day.mwr -- --csv").status, 2);
    // Status 1 and not 2: --json was taken as the name of a file that does not exist, not as an
    // option.
    EXPECT_EQ(Shell("CLI day show -- --json").status, 1);
    const CliRun help = Shell("CLI day show -- --help");
    EXPECT_EQ(help.status, 1);
    EXPECT_EQ(help.out, "");

    const CliRun created = Shell("CLI day new -- --force");
    EXPECT_EQ(created.status, 0) << created.err;
    EXPECT_TRUE(fs::is_regular_file(m_dir / "--force"));
    EXPECT_EQ(Shell("CLI day new -- --force").status, 1) << "exists, and --force is its name";
    // The first --force is the option and allows overwriting, the second is the file name.
    EXPECT_EQ(Shell("CLI day new --force -- --force").status, 0);
    EXPECT_EQ(Shell("CLI calc -- equivalence -1 200 119").status, 0);
}

TEST_F(DayFolder, MinusReadsTheDayFromStandardInput)
{
    for (const char* command :
         {"day show", "day show --csv", "--json day totals", "analyze pyramid", "plan 180 5 60"}) {
        const CliRun fromFile = Shell(std::string("CLI ") + command + " day.mwr");
        ASSERT_EQ(fromFile.status, 0) << command << fromFile.err;
        const CliRun piped = Shell(std::string("cat day.mwr | CLI ") + command + " -");
        EXPECT_EQ(piped.status, 0) << command << piped.err;
        // Output that names its file shows "-" for standard input, so the name is exchanged in the
        // expected text before comparing.
        std::string expected = fromFile.out;
        for (std::size_t at = 0; (at = expected.find("day.mwr", at)) != std::string::npos; ++at)
            expected.replace(at, 7, "-");
        EXPECT_EQ(piped.out, expected) << command;
    }
    // Named twice, it is the same day twice, read once.
    const CliRun twice = Shell("CLI --json plan 180 5 60 - - < day.mwr");
    EXPECT_EQ(twice.status, 0) << twice.err;
    EXPECT_EQ(twice.out, Shell("CLI --json plan 180 5 60 day.mwr day.mwr").out);
    // A command that writes the day takes "-" as a file name.
    EXPECT_EQ(Shell("CLI day add - 0 164 < /dev/null").status, 0);
    EXPECT_TRUE(fs::is_regular_file(m_dir / "-"));
}

TEST_F(DayFolder, StandardInputLongerThanTheLongestDayIsADamagedFile)
{
    // The longest day the reader takes, padded after the day with zeros, is still the day.
    mw::test_support::Bytes padded = m_day;
    // Exactly the limit, the largest size still accepted; the push_back below goes one byte over
    // it.
    padded.resize(kMaxDayFileBytes, 0);
    mw::test_support::WriteBytes(m_dir / "padded.mwr", padded);
    const CliRun longest = Shell("CLI day totals - < padded.mwr");
    EXPECT_EQ(longest.status, 0) << longest.err;
    EXPECT_EQ(longest.out, Shell("CLI day totals - < day.mwr").out);

    padded.push_back(0);
    mw::test_support::WriteBytes(m_dir / "longer.mwr", padded);
    const CliRun longer = Shell("CLI day show - < longer.mwr");
    EXPECT_EQ(longer.status, 1);
    EXPECT_EQ(longer.out, "");
    EXPECT_NE(longer.err.find("Unexpected file format."), std::string::npos) << longer.err;
    // An endless stream ends the same way, read no further than that.
    const CliRun endless = Shell("yes | CLI day show -");
    // yes never stops by itself. That the command returns at all shows the program quit reading;
    // waiting for the end of input would hang the test.
    EXPECT_EQ(endless.status, 1);
    EXPECT_NE(endless.err.find("Unexpected file format."), std::string::npos) << endless.err;
}

TEST_F(DayFolder, MinusAsThePdfOutputWritesThePdfToStandardOutput)
{
    if (!PdfOutputAvailable())
        GTEST_SKIP() << "this build has no PDF output";
    for (const char* command :
         {"report day.mwr --pdf -", "--json plan 180 5 60 day.mwr --pdf - --paper letter"}) {
        const CliRun run = Shell(std::string("CLI ") + command + " > out.pdf");
        EXPECT_EQ(run.status, 0) << command << run.err;
        EXPECT_EQ(run.err, "") << command;
        const mw::test_support::Bytes pdf = mw::test_support::ReadBytes(m_dir / "out.pdf");
        const std::string text(pdf.begin(), pdf.end());
        EXPECT_TRUE(text.starts_with("%PDF-")) << command;
        EXPECT_NE(text.rfind("%%EOF"), std::string::npos) << command;
        // The marker has 5 characters and must start within the last 7, which leaves room for at
        // most a two-byte line ending. A missing marker would pass this comparison, as npos is the
        // largest value, hence the check before it.
        EXPECT_GT(text.rfind("%%EOF"), text.size() - 8) << command << ": nothing follows the PDF";
        // Here "-" must not be taken as a file name, unlike with "day add".
        EXPECT_FALSE(fs::exists(m_dir / "-")) << command;
    }
    // In this process too, where the output is the caller's stream.
    const CliRun inProcess = RunArgs({"report", (m_dir / "day.mwr").string(), "--pdf", "-"});
    EXPECT_EQ(inProcess.status, 0) << inProcess.err;
    EXPECT_TRUE(inProcess.out.starts_with("%PDF-"));
}

} // namespace
} // namespace mw::cli
