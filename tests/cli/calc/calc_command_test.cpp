/*
 * Checks the calc commands from three sides: the exact JSON of each result, the single line
 * printed on wrong usage, and the values taken from a settings file when operands are left out.
 * The first two are tables whose rows run in process through RunArgs. CalcFromSettings gives each
 * test a settings path of its own, where Store writes the file and Run names it with --settings,
 * so the user's real settings stay out of the results. The last test starts the built program
 * itself.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "cli/cli.h"
#include "../cli_run.h"

namespace mw::cli {
namespace {

using test_support::CliRun;
using test_support::RunArgs;

struct JsonCase
{
    const char* name;
    std::vector<std::string> args;
    // Without the final newline, which the test adds.
    const char* json;
};

// Has to share JsonCase's namespace for GoogleTest to find it; failures then show the arguments.
void PrintTo(const JsonCase& c, std::ostream* os)
{
    for (const std::string& a : c.args)
        *os << a << ' ';
}

class CalcJson : public ::testing::TestWithParam<JsonCase>
{
};

TEST_P(CalcJson, PrintsOneObject)
{
    // Supplied here so that a row holds only the calculator and its operands.
    std::vector<std::string> args = {"--json", "calc"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const CliRun run = RunArgs(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::string(GetParam().json) + "\n");
    EXPECT_EQ(run.err, "");
}

// Fractions are dropped in the weight texts: 68 inches are 172.72 cm, printed as 172, and 180 lb
// are 81.6 kg, printed as 81. A row number too large for 32 bits is no usage error for
// "equivalence": it gets the same answer as having no favourite exercise. An energy of -1 counts
// as unset and gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CalcJson,
    ::testing::Values(
        JsonCase{"Need",
                 {"need", "40", "180", "5"},
                 R"({"energy_kcal":2649,"protein_g":65,"carbohydrate_g":331,"fat_g":88})"},
        JsonCase{
            "Weight",
            {"weight", "68", "male", "over-34"},
            R"({"lower_lb":148,"upper_lb":180,"lower_kg":67,"upper_kg":81,)"
            R"("height_text":"5'8\"   or   172 cm.","range_text":"148 - 180 lbs.    or    67 - 81 kg."})"},
        JsonCase{"BodyMassIndex", {"bmi", "225", "66"}, R"({"index":36.32})"},
        JsonCase{
            "Burn",
            {"burn", "0", "200", "45"},
            R"({"activity":"Aerobic dance, intense","energy_kcal":548,"times":5.8,"times_text":"5.8 times."})"},
        JsonCase{
            "Equivalence",
            {"equivalence", "110", "200", "119"},
            R"({"minutes":15,"text":"Caloric equivalence: 15 minutes of Walking, normal pace, asphalt road"})"},
        JsonCase{"EquivalenceWithUnsetEnergy",
                 {"equivalence", "-1", "200", "119"},
                 R"({"minutes":null,"text":""})"},
        JsonCase{
            "EquivalenceWithRowBeyond32Bits",
            {"equivalence", "110", "200", "99999999999"},
            R"({"minutes":null,"text":"Please select your favorite exercise from Caloric Expenditure Dialog."})"},
        JsonCase{
            "EquivalenceWithHugeNegativeRow",
            {"equivalence", "110", "200", "-123456789012345678901234567890"},
            R"({"minutes":null,"text":"Please select your favorite exercise from Caloric Expenditure Dialog."})"},
        JsonCase{
            "Cholesterol",
            {"cholesterol", "207", "138", "44", "123", "male", "2"},
            R"({"ratings":{"total_cholesterol":"BORDERLINE HIGH","ldl":"BORDERLINE HIGH","hdl":"BORDERLINE LOW",)"
            R"("triglyceride":"DESIRABLE"},"risk":"Average","ldl_estimate":141})"},
        JsonCase{"Maintenance", {"maintenance", "180", "5"}, R"({"maintenance_kcal":2520})"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CalcCli, TextOutputIsOneReadableLine)
{
    const CliRun run = RunArgs({"calc", "bmi", "120", "64"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "Body mass index: 20.6\n");
}

struct UsageCase
{
    const char* name;
    std::vector<std::string> args;
    // A fragment that standard error must contain. It must not be empty, or the one-line check in
    // the test would also accept no output.
    const char* mentions;
};

void PrintTo(const UsageCase& c, std::ostream* os)
{
    for (const std::string& a : c.args)
        *os << a << ' ';
}

class CalcUsage : public ::testing::TestWithParam<UsageCase>
{
};

TEST_P(CalcUsage, ExitsTwoWithOneLine)
{
    const CliRun run = RunArgs(GetParam().args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(GetParam().mentions), std::string::npos) << run.err;
    // The first newline is also the last character, so there is exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

// The range cases sit just outside their limits: age 19 below 20, row 130 above 129, weight 99
// below 100. "18o" ends in a letter, so a number with trailing text is refused and not read as 18.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalcUsage,
    ::testing::Values(
        UsageCase{"AgeOutOfRange", {"calc", "need", "19", "180", "5"}, "AGE must be between 20 and 65"},
        UsageCase{"WeightNotANumber", {"calc", "need", "40", "18o", "5"}, "WEIGHT must be a whole number"},
        UsageCase{"NeedMissingActivity", {"calc", "need", "40", "180"}, "calc need [AGE WEIGHT ACTIVITY]"},
        UsageCase{"UnknownSex", {"calc", "weight", "68", "man", "over-34"}, "SEX must be male or female"},
        UsageCase{"RowOutOfRange", {"calc", "burn", "130", "200", "45"}, "ROW must be between 0 and 129"},
        UsageCase{"EquivalenceWeightOutOfRange",
                  {"calc", "equivalence", "110", "99", "1"},
                  "WEIGHT must be between 100 and 300"},
        UsageCase{"TotalCholesterolOutOfRange",
                  {"calc", "cholesterol", "0", "1", "1", "1", "male", "0"},
                  "TC must be between"},
        UsageCase{"UnknownCalculator", {"calc", "teleport"}, "unknown calculator"},
        UsageCase{"UnknownCommand", {"frobnicate"}, "unknown command"},
        UsageCase{"NoCommand", {}, "no command"}),
    [](const auto& param) { return std::string(param.param.name); });

// Commands that work from what the program stored, on a settings file of the test's own.
class CalcFromSettings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name is unique within the fixture and the process id separates parallel runs,
        // so no two tests share a folder.
        m_dir = std::filesystem::temp_directory_path() /
                ("mw_calc_settings_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        // Only the path is set. Until a test calls Store there is no settings file, and several
        // tests check that state first.
        m_path = (m_dir / "mine.INI").string();
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Replaces the whole file, so each call must give the complete settings. The temporary stream
    // closes at the end of the statement, which puts the text on disk before the next Run.
    void Store(const std::string& text) const { std::ofstream(m_path, std::ios::binary) << text; }
    [[nodiscard]] CliRun Run(std::vector<std::string> args) const
    {
        args.insert(args.begin(), {"--json", "--settings", m_path, "calc"});
        return RunArgs(args);
    }

    std::filesystem::path m_dir;
    std::string m_path;
};

TEST_F(CalcFromSettings, NeedUsesTheStoredInputsAndFailsWithoutThem)
{
    // No operands at all is valid usage, so the missing settings give status 1; an incomplete list
    // such as "40 180" gives 2.
    const CliRun none = Run({"need"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "mealwright-cli: " + m_path + ": No caloric need is stored in " + m_path +
                            ": give AGE WEIGHT ACTIVITY or set them in the program.\n");

    Store("[Caloric Need]\nAge=30\nWeight=150\nIdeal Weight=150\nActivity=3\n");
    const CliRun stored = Run({"need"});
    EXPECT_EQ(stored.status, 0) << stored.err;
    EXPECT_EQ(stored.out, Run({"need", "30", "150", "3"}).out);
    // Guards against a result that ignores its inputs, which the comparison above would not
    // notice.
    EXPECT_NE(stored.out, Run({"need", "40", "180", "5"}).out);
}

TEST_F(CalcFromSettings, EquivalenceReadsTheStoredWeightAndFavourite)
{
    // Three stages follow: without a stored weight the text is empty, with a weight but no
    // favourite it asks for one, and with both the answer equals that of the same values given as
    // operands.
    EXPECT_EQ(Run({"equivalence", "110"}).out, R"({"minutes":null,"text":""})"
                                               "\n");
    Store("[CalExp]\nCurrent Weight=200\n");
    EXPECT_EQ(
        Run({"equivalence", "110"}).out,
        R"({"minutes":null,"text":"Please select your favorite exercise from Caloric Expenditure Dialog."})"
        "\n");
    Store("[CalExp]\nCurrent Weight=200\nFavorite Activity=119\n");
    const CliRun stored = Run({"equivalence", "110"});
    EXPECT_EQ(stored.status, 0) << stored.err;
    EXPECT_EQ(stored.out, Run({"equivalence", "110", "200", "119"}).out);
    EXPECT_NE(stored.out.find("15 minutes of Walking"), std::string::npos) << stored.out;
}

TEST_F(CalcFromSettings, IntakeShowsTheStoredRangeOrTheDefaults)
{
    // With nothing stored the range is 1 to 9999 for each nutrient, and "stored" tells these
    // defaults from a saved range.
    EXPECT_EQ(Run({"intake"}).out,
              R"({"stored":false,"low":{"energy_kcal":1,"protein_g":1,"carbohydrate_g":1,"fat_g":1},)"
              R"("high":{"energy_kcal":9999,"protein_g":9999,"carbohydrate_g":9999,"fat_g":9999}})"
              "\n");
    // F is the low and T the high end; 1 to 4 are energy, protein, carbohydrate and fat. The
    // blanks around 60 are ignored, while "abc" reads as 0 and not as the default 9999.
    Store("[NIP]\nF1=1800\nT1=2500\nF2=45\nT2= 60 \nF3=300\nT3=abc\nF4=33\nT4=66\n");
    EXPECT_EQ(Run({"intake"}).out,
              R"({"stored":true,"low":{"energy_kcal":1800,"protein_g":45,"carbohydrate_g":300,"fat_g":33},)"
              R"("high":{"energy_kcal":2500,"protein_g":60,"carbohydrate_g":0,"fat_g":66}})"
              "\n");
}

TEST_F(CalcFromSettings, EnvironmentNamesTheFileUnlessTheOptionDoes)
{
    Store("[NIP]\nF1=1800\n");
    // A different lower limit in each file, 1200 here and 1800 in the other, shows which one was
    // read.
    const std::string other = (m_dir / "other.INI").string();
    std::ofstream(other) << "[NIP]\nF1=1200\n";
    const char* before = std::getenv("MEALWRIGHT_SETTINGS");
    // Copied before setenv, which may invalidate the text that getenv returned. Afterwards the
    // pointer serves only to tell an unset variable from an empty one.
    const std::string saved = before != nullptr ? before : "";
    ::setenv("MEALWRIGHT_SETTINGS", other.c_str(), 1);
    const CliRun fromEnvironment = RunArgs({"calc", "intake"});
    const CliRun fromOption = RunArgs({"calc", "intake", "--settings", m_path});
    // Restored before the checks, so that later tests in this process see the environment as it
    // was.
    if (before != nullptr)
        ::setenv("MEALWRIGHT_SETTINGS", saved.c_str(), 1);
    else
        ::unsetenv("MEALWRIGHT_SETTINGS");
    // Only F1 is stored, so the upper end stays at the default 9999.
    EXPECT_NE(fromEnvironment.out.find("energy 1200 - 9999 kcal"), std::string::npos) << fromEnvironment.out;
    EXPECT_NE(fromOption.out.find("energy 1800 - 9999 kcal"), std::string::npos) << fromOption.out;
}

TEST(CalcCli, RealBinaryAnswersHelpAndVersion)
{
    for (const char* option : {"--help", "--version"}) {
        const std::string command = std::string(MW_CLI_BINARY) + ' ' + option;
        // Goes through the built executable, which the in-process tests above do not start.
        const CliRun run = test_support::RunCommand(command);
        const std::string& output = run.out;
        EXPECT_EQ(run.status, 0) << option;
        EXPECT_NE(output.find("mealwright-cli"), std::string::npos) << option;
    }
}

} // namespace
} // namespace mw::cli
