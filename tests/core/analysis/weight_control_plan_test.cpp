/*
 * Checks the arithmetic and the displayed texts of a weight control plan, first with day totals
 * from memory and then with real day files in a temporary folder. The fixture hands each plan a
 * loader that looks names up in FakeDays, so a test can change what a file "contains" between
 * adding and removing it. The plan keeps file names and running totals, from which average,
 * projection and label follow. The last two tests cover the default loader and the listing of a
 * folder's day files.
 */
#include "core/analysis/weight_control_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "core/document/day_file.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// Day totals by file name, changeable between calls; a name it does not know reads as zeros,
// like a file that cannot be read.
class FakeDays
{
public:
    void Set(const std::string& name, const CNutrients& totals) { m_days[name] = totals; }
    // The loader holds a pointer to this object, so the FakeDays must outlive the plans that use
    // it and must not be moved. In return, a later Set is seen by the next lookup.
    CWeightControlPlan::TotalsLoader Loader()
    {
        return [this](const std::string& name) {
            const auto it = m_days.find(name);
            return it == m_days.end() ? CNutrients{} : it->second;
        };
    }

private:
    std::map<std::string, CNutrients> m_days;
};

// 180 lbs at activity 5 need 2520 kcal a day, the level that the sample days are measured against.
constexpr WeightPlanInputs k180At5For60{.weightPounds = 180, .activity = {5}, .days = 60};

class WeightControlPlan : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The energies lie 500 below, 500 above and exactly at the 2520 kcal of the default
        // inputs, giving a loss, an equal gain and no change.
        m_days.Set("light.mwr", CNutrients(1500, 2020, 80, 250, 70));
        m_days.Set("heavy.mwr", CNutrients(2500, 3020, 100, 400, 120));
        m_days.Set("balanced.mwr", CNutrients(2000, 2520, 90, 300, 90));
    }

    CWeightControlPlan Plan(const WeightPlanInputs& inputs = k180At5For60)
    {
        return CWeightControlPlan(inputs, m_days.Loader());
    }

    FakeDays m_days;
};

TEST_F(WeightControlPlan, AnEmptyPlanShowsTheMaintenanceAndNoProjection)
{
    const CWeightControlPlan plan = Plan();
    // What depends on the inputs alone is filled in, while the texts that need an average stay
    // blank. The label is the exception: a new plan starts out with LOSE.
    const WeightPlanTexts expected{.weight = "180",
                                   .activity = "5",
                                   .maintenance = "2520",
                                   .count = "0",
                                   .average = "",
                                   .fatPercent = "",
                                   .label = "LOSE",
                                   .perWeek = "",
                                   .perMonth = "",
                                   .perQuarter = "",
                                   .projected = "",
                                   .days = "60"};
    EXPECT_EQ(plan.Texts(), expected);
    // With no days the average is zeros, so there must be no division by the count.
    EXPECT_EQ(plan.Average(), CNutrients{});
    EXPECT_EQ(plan.AverageFatPercent(), 0);
    EXPECT_FALSE(plan.CanPrint());
}

TEST_F(WeightControlPlan, ADayOf2020KcalLosesFiveHundredADay)
{
    CWeightControlPlan plan = Plan();
    ASSERT_TRUE(plan.Add("light.mwr"));
    const WeightPlanTexts t = plan.Texts();
    EXPECT_EQ(t.count, "1");
    EXPECT_EQ(t.average, "2020");
    EXPECT_EQ(t.fatPercent, "31"); // 70 g x 900 / 2020 kcal
    // Positive when less is eaten than needed: 2520 - 2020 = 500.
    EXPECT_EQ(plan.Projection().difference, 500);
    EXPECT_EQ(t.label, "LOSE");
    // 500 kcal a day make 500 x 7 / 3200 = 1.09 lbs a week, 500 x 30 / 3200 = 4.69 a month and 500
    // x 90 / 3200 = 14.06 a quarter, shown with two digits.
    EXPECT_EQ(t.perWeek, "1.1");
    EXPECT_EQ(t.perMonth, "4.7");
    EXPECT_EQ(t.perQuarter, "14");
    EXPECT_EQ(t.projected, "171");
    EXPECT_TRUE(plan.CanPrint());
}

TEST_F(WeightControlPlan, ADayOf3020KcalGainsFiveHundredADay)
{
    CWeightControlPlan plan = Plan();
    ASSERT_TRUE(plan.Add("heavy.mwr"));
    const WeightPlanTexts t = plan.Texts();
    EXPECT_EQ(t.label, "GAIN");
    EXPECT_EQ(t.perWeek, "1.1");
    EXPECT_EQ(t.perMonth, "4.7");
    EXPECT_EQ(t.perQuarter, "14");
    // The same 9 lbs as in the losing case, now added: 180 + 9 = 189. The rates above carry no
    // sign; the label alone tells the direction.
    EXPECT_EQ(t.projected, "189");
}

TEST_F(WeightControlPlan, AnIntakeEqualToTheMaintenanceLosesNothing)
{
    CWeightControlPlan plan = Plan();
    ASSERT_TRUE(plan.Add("balanced.mwr"));
    const WeightPlanTexts t = plan.Texts();
    // A difference of zero falls on the LOSE side, and the rates show as "0.0", not blank as in an
    // empty plan.
    EXPECT_EQ(t.label, "LOSE");
    EXPECT_EQ(t.perWeek, "0.0");
    EXPECT_EQ(t.perQuarter, "0.0");
    EXPECT_EQ(t.projected, "180");
}

TEST_F(WeightControlPlan, AFileAddedTwiceCountsTwiceAndRemovingOneLeavesTheOther)
{
    CWeightControlPlan plan = Plan();
    ASSERT_TRUE(plan.Add("light.mwr"));
    ASSERT_TRUE(plan.Add("heavy.mwr"));
    ASSERT_TRUE(plan.Add("light.mwr"));
    EXPECT_EQ(plan.Count(), 3);
    // The totals are divided as whole numbers, nutrient by nutrient: 2020 + 3020 + 2020 = 7060,
    // and 7060 / 3 gives 2353.
    EXPECT_EQ(plan.Average(), CNutrients(5500 / 3, 7060 / 3, 260 / 3, 900 / 3, 260 / 3));
    EXPECT_EQ(plan.Texts().average, "2353");

    // Removal goes by position, not by name, so the first "light.mwr" goes and the one added last
    // stays.
    ASSERT_TRUE(plan.Remove(0));
    EXPECT_EQ(plan.Entries(), (std::vector<std::string>{"heavy.mwr", "light.mwr"}));
    EXPECT_EQ(plan.Totals(), CNutrients(4000, 5040, 180, 650, 190));
    // 5040 / 2 = 2520 meets the maintenance exactly, hence LOSE again.
    EXPECT_EQ(plan.Texts().average, "2520");
    EXPECT_EQ(plan.Texts().label, "LOSE");
}

TEST_F(WeightControlPlan, RemovingNothingChangesNothing)
{
    CWeightControlPlan plan = Plan();
    EXPECT_FALSE(plan.Remove(0));
    ASSERT_TRUE(plan.Add("light.mwr"));
    const WeightPlanTexts before = plan.Texts();
    // With one entry the only valid position is 0; a position equal to the count is refused and
    // leaves the texts as they were.
    EXPECT_FALSE(plan.Remove(1));
    EXPECT_EQ(plan.Texts(), before);
    EXPECT_EQ(plan.Count(), 1);
}

TEST_F(WeightControlPlan, EmptyingThePlanBlanksTheProjectionButKeepsTheLabel)
{
    CWeightControlPlan plan = Plan();
    ASSERT_TRUE(plan.Add("heavy.mwr"));
    ASSERT_TRUE(plan.Remove(0));
    const WeightPlanTexts t = plan.Texts();
    EXPECT_EQ(t.count, "0");
    // The label is remembered from the last projection, so an emptied plan can say GAIN where a
    // new one says LOSE.
    EXPECT_EQ(t.label, "GAIN");
    EXPECT_EQ(t.average, "");
    EXPECT_EQ(t.fatPercent, "");
    EXPECT_EQ(t.perWeek, "");
    EXPECT_EQ(t.projected, "");
    EXPECT_FALSE(plan.CanPrint());
}

TEST_F(WeightControlPlan, RemovingSubtractsTheFileAsItReadsNow)
{
    CWeightControlPlan plan = Plan();
    ASSERT_TRUE(plan.Add("light.mwr"));
    ASSERT_TRUE(plan.Add("heavy.mwr"));
    m_days.Set("light.mwr", CNutrients(500, 1000, 10, 10, 10));
    ASSERT_TRUE(plan.Remove(0));
    // The plan holds the sum, not the amounts of single days, so removal loads the file again. It
    // was added with 2020 kcal but comes off with 1000: 5040 - 1000 = 4040.
    EXPECT_EQ(plan.Totals(), CNutrients(3500, 4040, 170, 640, 180));
}

TEST_F(WeightControlPlan, DaysThatCannotBeReadCountAsDaysWithoutIntake)
{
    CWeightControlPlan plan = Plan();
    ASSERT_TRUE(plan.Add("light.mwr"));
    ASSERT_TRUE(plan.Add("missing.mwr"));
    EXPECT_EQ(plan.Count(), 2);
    EXPECT_EQ(plan.Texts().average, "1010");
    // The unreadable day still counts in the divisor: 2020 / 2 = 1010, and 2520 - 1010 = 1510.
    EXPECT_EQ(plan.Projection().difference, 1510);
}

TEST_F(WeightControlPlan, NegativeAmountsOfADayCountAsZero)
{
    m_days.Set("odd.mwr", CNutrients(-5, -2000, 10, -1, 0));
    CWeightControlPlan plan = Plan();
    ASSERT_TRUE(plan.Add("light.mwr"));
    ASSERT_TRUE(plan.Add("odd.mwr"));
    // Only the 10 of the third amount comes through; the negative ones add nothing.
    EXPECT_EQ(plan.Totals(), CNutrients(1500, 2020, 90, 250, 70));
    ASSERT_TRUE(plan.Remove(1));
    // Removal has to hold negatives to zero as well. Otherwise taking off -2000 kcal would raise
    // the sum to 4020.
    EXPECT_EQ(plan.Totals(), CNutrients(1500, 2020, 80, 250, 70));
}

TEST_F(WeightControlPlan, TheDaysMoveOnlyTheProjectedWeight)
{
    CWeightControlPlan empty = Plan();
    // Starting from the plan's own texts and changing single fields proves that the other fields
    // did not move.
    WeightPlanTexts expected = empty.Texts();
    empty.SetDays(365);
    expected.days = "365";
    EXPECT_EQ(empty.Texts(), expected);

    CWeightControlPlan plan = Plan();
    ASSERT_TRUE(plan.Add("light.mwr"));
    expected = plan.Texts();
    plan.SetDays(365);
    expected.days = "365";
    expected.projected = "123"; // 500 x 365 / 3200 truncates to 57
    EXPECT_EQ(plan.Texts(), expected);
}

TEST_F(WeightControlPlan, WeightAndActivityMoveTheMaintenanceAndTheProjection)
{
    CWeightControlPlan plan = Plan();
    ASSERT_TRUE(plan.Add("light.mwr"));
    plan.SetActivity(1); // 1944 kcal: 76 a day more than that is eaten
    WeightPlanTexts t = plan.Texts();
    EXPECT_EQ(t.maintenance, "1944");
    // Eating 76 kcal too much a day gives 76 x 7 / 3200 = 0.17 lbs a week and 76 x 60 / 3200 = 1.4
    // in 60 days, cut to 1.
    EXPECT_EQ(t.label, "GAIN");
    EXPECT_EQ(t.perWeek, "0.2");
    EXPECT_EQ(t.projected, "181");

    plan.SetWeight(100); // 1080 kcal at activity 1
    t = plan.Texts();
    EXPECT_EQ(t.weight, "100");
    EXPECT_EQ(t.maintenance, "1080");
    // 2020 - 1080 = 940 kcal over: 940 x 30 / 3200 = 8.8 lbs a month, and 17.6 cut to 17 in 60
    // days.
    EXPECT_EQ(t.perMonth, "8.8");
    EXPECT_EQ(t.projected, "117");
}

TEST_F(WeightControlPlan, InputsOutsideTheirRangesAreHeldToThem)
{
    CWeightControlPlan plan = Plan({.weightPounds = 20, .activity = {0}, .days = 1000});
    // The constructor and the setters apply the same limits: 100 to 400 lbs, activity 1 to 10, and
    // 7 to 365 days.
    EXPECT_EQ(plan.Inputs(), (WeightPlanInputs{.weightPounds = 100, .activity = {1}, .days = 365}));
    plan.SetWeight(401);
    plan.SetActivity(11);
    plan.SetDays(6);
    EXPECT_EQ(plan.Inputs(), (WeightPlanInputs{.weightPounds = 400, .activity = {10}, .days = 7}));
}

TEST_F(WeightControlPlan, StarvingNeverProjectsAWeightBelowZero)
{
    m_days.Set("nothing.mwr", CNutrients{});
    CWeightControlPlan plan = Plan({.weightPounds = 100, .activity = {10}, .days = 365});
    ASSERT_TRUE(plan.Add("nothing.mwr"));
    // Even at activity 1, 100 lbs need 1080 kcal a day, and 1080 x 365 / 3200 = 123 lbs is more
    // than there is to lose. The result is held at zero.
    EXPECT_EQ(plan.ProjectedPounds(), 0);
    EXPECT_EQ(plan.Texts().projected, "0.0");
}

TEST_F(WeightControlPlan, TheCountOfDaysStopsAtSixteenBits)
{
    CWeightControlPlan plan = Plan();
    for (std::size_t i = 0; i < CWeightControlPlan::kMaxEntries; ++i)
        ASSERT_TRUE(plan.Add("light.mwr"));
    EXPECT_FALSE(plan.Add("heavy.mwr"));
    EXPECT_EQ(plan.Count(), 65535);
    EXPECT_EQ(plan.Texts().count, "65535");
    // The energy sum is 65535 x 2020 = 132,380,700 here, so the totals need far more than 16 bits
    // although the count does not.
    EXPECT_EQ(plan.Texts().average, "2020");
}

TEST(WeightControlPlanFiles, TheDefaultLoaderReadsDayFiles)
{
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("mw_plan_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    CDay day;
    day.Meal(MealSlot::Lunch).Append(CFood(193, 100)); // corn oil
    ASSERT_TRUE(SaveDayFile(day, dir / "oil.mwr").ok());
    const CNutrients oil = LoadDayTotals(dir / "oil.mwr");
    // If the oil read as zeros, like an unreadable file, the comparisons below would prove
    // nothing.
    ASSERT_NE(oil.Energy(), 0);

    // No loader is given, so the plan reads the files from disk itself.
    CWeightControlPlan plan(k180At5For60);
    ASSERT_TRUE(plan.Add((dir / "oil.mwr").string()));
    ASSERT_TRUE(plan.Add((dir / "missing.mwr").string()));
    EXPECT_EQ(plan.Totals(), oil);
    // The missing file adds nothing to the totals but halves the average.
    EXPECT_EQ(plan.Average(), oil.Divide(2));
    fs::remove_all(dir);
}

TEST(WeightControlPlanFiles, ListsTheWritableDayFilesOfAFolderSorted)
{
    const fs::path dir = fs::temp_directory_path() / ("mw_plan_list_" + std::to_string(::getpid()));
    // Makes the test folder and, inside it, a directory whose name ends like a day file and which
    // must not be listed.
    fs::create_directories(dir / "folder.mwr");
    // The files are empty, so listing must go by name and access, not by content. "mwr" has no
    // extension, ".hidden.mwr" is hidden, and "Monday.MWR" shows that the extension's case does
    // not matter.
    for (const char* name : {"tuesday.mwr", "Monday.MWR", "april.mwr", "notes.txt", "mwr", ".hidden.mwr",
                             "day.mwr.bak", "locked.mwr"})
        std::ofstream(dir / name) << "";
    ::chmod((dir / "locked.mwr").c_str(), 0444);
    fs::create_symlink(dir / "april.mwr", dir / "link.mwr");

    // Sorted without regard to case; by character codes "Monday.MWR" would come first. The link
    // counts because it leads to a writable file.
    std::vector<std::string> expected = {"april.mwr", "link.mwr", "Monday.MWR", "tuesday.mwr"};
    if (::access((dir / "locked.mwr").c_str(), W_OK) == 0) // run as root: nothing is read-only
        expected.insert(expected.begin() + 2, "locked.mwr");
    EXPECT_EQ(PlanDayFileNames(dir), expected);
    EXPECT_EQ(PlanDayFileNames(dir / "absent"), std::vector<std::string>{});
    fs::remove_all(dir);
}

} // namespace
} // namespace mw
