/*
 * Runs commands with --json and compares the shape of what they print, its keys, their order and
 * their types, with a string written out in each case. The fixture builds a folder of input files,
 * RunArgs runs one command line on it, and JsonShape::Of turns the output into the string to
 * compare. The expected strings are put together from shared pieces for nutrients, shares and
 * micronutrients, so a change to one of those outputs is made here in one place. The last test
 * checks JsonShape itself, on which the others rest.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "../../support/byte_files.h"
#include "../cli_run.h"
#include "../json_shape.h"
#include "../micronutrient_json.h"
#include "cli/pdf_output.h"
#include "core/document/day_archive.h"

namespace mw::cli {
namespace {

namespace fs = std::filesystem;
using test_support::CliRun;
using test_support::JsonShape;
using test_support::RunArgs;

// Every nutrient amount of every command.
constexpr const char* kNutrients = "{weight_g:n,energy_kcal:n,protein_g:n,carbohydrate_g:n,fat_g:n}";
// Without braces, unlike kNutrients, because these are members that stand among others in a larger
// object.
constexpr const char* kShares = "protein_percent:n,carbohydrate_percent:n,fat_percent:n";

// The micronutrient object with every amount of one shape: "n", or "null" where nothing is known.
std::string Micronutrients(const std::string& shape)
{
    std::string object;
    // The keys go in without quotes, as JsonShape writes them. The object is empty just before the
    // first key, which is how that key gets the brace and the later ones a comma.
    for (const char* key : test_support::kMicronutrientKeys)
        object += (object.empty() ? "{" : ",") + std::string(key) + ":" + shape;
    return object + "}";
}

// The sums and their known grams, as members of an object.
std::string MicronutrientSums(const std::string& shape)
{
    // The text starts with a comma so that it can follow kNutrients directly. The known grams are
    // numbers even where the sums are null, so the shape passed in applies to the first object
    // alone.
    return ",micronutrients:" + Micronutrients(shape) + ",micronutrients_known_g:" + Micronutrients("n");
}

struct ShapeCase
{
    // Used as the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores.
    const char* name;
    std::vector<std::string> args; // "@name" is a file of the fixture's folder
    // The whole shape in the notation of JsonShape. Key order counts, and the items of an array
    // appear as their distinct shapes, not one by one.
    std::string shape;
    int status = 0; // 1 where a file of the case cannot be read
};

void PrintTo(const ShapeCase& c, std::ostream* os)
{
    *os << c.name;
}

// A folder with a day of a built-in and a personal food, an unreadable day and a personal food
// file. A command that reads the unreadable day still prints its whole value, and fails.
class JsonShapes : public ::testing::TestWithParam<ShapeCase>
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Within one process the cases run in turn and share the name, so TearDown must
        // remove the folder before the next SetUp.
        m_dir = fs::temp_directory_path() / ("mw_json_shapes_" + std::to_string(::getpid()));
        fs::create_directories(m_dir / "days");
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before any command reads it.
        std::ofstream(m_dir / "userfood.txt", std::ios::binary) << "\"Porridge\",200,300,10,50,6,5\r\n";
        CDay day;
        // Food 164 is the built-in one and 961 the personal one. They go into different meals so
        // that DayShow meets a meal with known micronutrients, one without and empty ones.
        day.Meal(MealSlot::Lunch).Append(CFood(164, 100));
        day.Meal(MealSlot::Dinner).Append(CFood(961, 200));
        mw::test_support::WriteBytes(m_dir / "days" / "day.mwr", *EncodeDay(day));
        // This is the file behind the cases that expect status 1, DayTotals and Summary.
        mw::test_support::WriteBytes(m_dir / "days" / "bad.mwr", {0x01, 0x00, 0xFF, 0xFF});
    }
    // Files that a command wrote into the folder, such as new.mwr or day.pdf, go with it. DayNew
    // and DayAdd can therefore both name new.mwr, and each starts without that file.
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path m_dir;
};

TEST_P(JsonShapes, KeysAndTypesAreThoseDocumented)
{
    // The Report case is the one that passes --pdf; it is skipped, not failed, where the build
    // cannot write PDF.
    if (std::find(GetParam().args.begin(), GetParam().args.end(), "--pdf") != GetParam().args.end() &&
        !PdfOutputAvailable())
        GTEST_SKIP() << "this build has no PDF output";
    // The food and settings files are named explicitly, so both paths lie in the fixture's folder.
    // SetUp writes no settings file, so a case starts without one.
    std::vector<std::string> args = {"--json", "--userfood", (m_dir / "userfood.txt").string(), "--settings",
                                     (m_dir / "mealwright.INI").string()};
    // An argument such as "@days/day.mwr" loses its first character and becomes a path below
    // m_dir; the others, "-1" among them, go through as they are.
    for (const std::string& arg : GetParam().args)
        args.push_back(arg.starts_with('@') ? (m_dir / arg.substr(1)).string() : arg);
    const CliRun run = RunArgs(args);
    // The status is checked first and stops the test, so a command that fails unexpectedly shows
    // its error text and not a puzzling difference of shapes.
    ASSERT_EQ(run.status, GetParam().status) << run.err;
    ASSERT_TRUE(run.out.ends_with('\n'));
    // Together with the check that the output ends in a line feed, a count of one means that no
    // line feed stands inside the JSON.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << "one line: " << run.out;
    // Output that is no JSON gives "not JSON", which equals no expected shape, so the comparison
    // fails with a readable text.
    EXPECT_EQ(JsonShape::Of(run.out).value_or("not JSON"), GetParam().shape) << run.out;
}

// A built-in food's entry, whose amounts are known, and a personal food's, whose are not.
const std::string kBuiltinEntry =
    std::string("{food:n,grams:n,item:s,nutrients:") + kNutrients + MicronutrientSums("n") + "}";
// Put together like kBuiltinEntry, so the two differ only in the values under micronutrients.
const std::string kPersonalEntry =
    std::string("{food:n,grams:n,item:s,nutrients:") + kNutrients + MicronutrientSums("null") + "}";

// Distinct shapes come in the order they first appear. DayShow therefore lists an empty meal, then
// lunch with the built-in food, then dinner with the personal one, and further empty meals add
// nothing. Its day totals have numbers for the micronutrients because one of the two foods knows
// them. The unreadable file differs by command: DayTotals still gives it totals, with null
// micronutrients, while Summary gives it an error member and lists it ahead of the good day.
INSTANTIATE_TEST_SUITE_P(
    EveryCommand, JsonShapes,
    ::testing::Values(
        ShapeCase{"CalcNeed",
                  {"calc", "need", "40", "180", "5"},
                  "{energy_kcal:n,protein_g:n,carbohydrate_g:n,fat_g:n}"},
        ShapeCase{"CalcWeight",
                  {"calc", "weight", "68", "male", "over-34"},
                  "{lower_lb:n,upper_lb:n,lower_kg:n,upper_kg:n,height_text:s,range_text:s}"},
        ShapeCase{"CalcBmi", {"calc", "bmi", "225", "66"}, "{index:n}"},
        ShapeCase{"CalcBurn",
                  {"calc", "burn", "0", "200", "45"},
                  "{activity:s,energy_kcal:n,times:n,times_text:s}"},
        ShapeCase{"CalcEquivalence", {"calc", "equivalence", "110", "200", "119"}, "{minutes:n,text:s}"},
        ShapeCase{"CalcEquivalenceWithoutFavourite",
                  {"calc", "equivalence", "110", "200", "-1"},
                  "{minutes:null,text:s}"},
        ShapeCase{"CalcIntake",
                  {"calc", "intake"},
                  "{stored:b,low:{energy_kcal:n,protein_g:n,carbohydrate_g:n,fat_g:n},"
                  "high:{energy_kcal:n,protein_g:n,carbohydrate_g:n,fat_g:n}}"},
        ShapeCase{"CalcCholesterol",
                  {"calc", "cholesterol", "207", "138", "44", "123", "male", "2"},
                  "{ratings:{total_cholesterol:s,ldl:s,hdl:s,triglyceride:s},risk:s,ldl_estimate:n}"},
        ShapeCase{"CalcMaintenance", {"calc", "maintenance", "180", "5"}, "{maintenance_kcal:n}"},
        ShapeCase{"FoodShow",
                  {"food", "show", "164", "100"},
                  std::string("{food:n,text:s,item:s,grams:n,nutrients:") + kNutrients +
                      ",servings:n,pyramid_servings:[n]," + kShares +
                      ",micronutrients:" + Micronutrients("n") + ",usda_sources:[{ndb:s,grams:n}]}"},
        ShapeCase{"FoodShowPersonal",
                  {"food", "show", "961"},
                  std::string("{food:n,text:s,item:s,grams:n,nutrients:") + kNutrients +
                      ",servings:n,pyramid_servings:[n]," + kShares +
                      ",micronutrients:" + Micronutrients("null") + ",usda_sources:[]}"},
        ShapeCase{"FoodTop",
                  {"food", "top", "sodium_mg", "--per", "100kcal", "-n", "3"},
                  "{nutrient:s,per:s,foods:[{food:n,item:s,serving_g:n,amount:n}]}"},
        ShapeCase{"FoodSearch", {"food", "search", "porridge"}, "[{food:n,item:s}]"},
        ShapeCase{"FoodGroup", {"food", "group", "3"}, "[{food:n,item:s}]"},
        ShapeCase{"FoodPersonal", {"food", "personal"}, "[{food:n,item:s}]"},
        ShapeCase{"FoodGroups", {"food", "groups"}, "[{group:n,name:s,first:n,count:n}]"},
        ShapeCase{"DayShow",
                  {"day", "show", "@days/day.mwr"},
                  "{meals:[{meal:n,name:s,entries:[],totals:" + std::string(kNutrients) +
                      MicronutrientSums("null") + "}|{meal:n,name:s,entries:[" + kBuiltinEntry +
                      "],totals:" + kNutrients + MicronutrientSums("n") + "}|{meal:n,name:s,entries:[" +
                      kPersonalEntry + "],totals:" + kNutrients + MicronutrientSums("null") +
                      "}],totals:" + kNutrients + MicronutrientSums("n") + "}"},
        ShapeCase{"DayTotals",
                  {"day", "totals", "@days/day.mwr", "@days/bad.mwr"},
                  std::string("[{file:s,totals:") + kNutrients + MicronutrientSums("n") +
                      "}|{file:s,totals:" + kNutrients + MicronutrientSums("null") + "}]",
                  1},
        ShapeCase{"DayNew", {"day", "new", "@new.mwr"}, "{file:s,entries:n}"},
        ShapeCase{"DayAdd",
                  {"day", "add", "@new.mwr", "0", "164"},
                  std::string("{file:s,meal:n,food:n,grams:n,item:s,nutrients:") + kNutrients +
                      ",entries:n}"},
        ShapeCase{"AnalyzePyramid",
                  {"analyze", "pyramid", "@days/day.mwr"},
                  "{groups:[{group:n,name:s,servings:n,servings_text:s,suggestion:s,percent:n,in_range:b}],"
                  "panel_percents:[n],opening_group:n}"},
        ShapeCase{"Plan",
                  {"plan", "180", "5", "60", "@days/day.mwr"},
                  std::string("{count:n,weight_lb:n,activity:n,forecast_days:n,maintenance_kcal:n,average:") +
                      kNutrients +
                      ",fat_percent:n,label:s,week_lb:n,month_lb:n,quarter_lb:n,projected_lb:n}"},
        ShapeCase{"PlanWithoutDays",
                  {"plan", "180", "5", "60"},
                  "{count:n,weight_lb:n,activity:n,forecast_days:n,maintenance_kcal:n,average:null,"
                  "fat_percent:null,label:s,week_lb:null,month_lb:null,quarter_lb:null,projected_lb:null}"},
        ShapeCase{"Summary",
                  {"summary", "@days"},
                  std::string("{folder:s,days:[{file:s,error:s}|{file:s,totals:") + kNutrients + "," +
                      kShares + "}],read:n,unreadable:n,average:{totals:" + kNutrients + "," + kShares + "}}",
                  1},
        ShapeCase{"Report", {"report", "@days/day.mwr", "--pdf", "@day.pdf"}, "{file:s,pages:n}"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(JsonShape, TellsTheTypesAndRefusesWhatIsNoJson)
{
    // The blanks at both ends are allowed, the quoted 36.32 counts as a string, the three numbers
    // fold into one n, and the two objects in c stay apart because their keys differ.
    EXPECT_EQ(JsonShape::Of(R"( {"a":[1,-0.5,2e+3],"b":"36.32","c":[{"x":true},{"y":null}],"d":[]} )"),
              "{a:[n],b:s,c:[{x:b}|{y:null}],d:[]}");
    // Each text breaks one rule: "[1,]" has no value after its comma, "{\"a\" 1}" no colon, "1."
    // no digit after the point, and "[1] [2]" has a second value after the first. "NA" reaches
    // Number and fails for want of a digit.
    for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "01", ".5", "1.", "\"a\\x\"", "[1] [2]", "NA"})
        EXPECT_EQ(JsonShape::Of(bad), std::nullopt) << bad;
}

} // namespace
} // namespace mw::cli
