#include "core/calculators/weight_plan.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "core/format/number_format.h"
#include "core/settings/settings_file.h"

namespace mw {
namespace {

// The expected values fit 10 + 0.8 x level for each pound: level 5 gives 14 x 180 = 2520, and
// level 1 gives 10.8 x 180 = 1944.
TEST(WeightPlan, MaintenanceEnergy)
{
    EXPECT_EQ(MaintenanceEnergy(180, ActivityLevel{5}), 2520);
    EXPECT_EQ(MaintenanceEnergy(180, ActivityLevel{1}), 1944);
    EXPECT_EQ(MaintenanceEnergy(180, ActivityLevel{10}), 3240);
    EXPECT_EQ(MaintenanceEnergy(100, ActivityLevel{1}), 1080);
}

TEST(WeightPlan, LosingFiveHundredADay)
{
    const WeightProjection p = ProjectWeightChange(2520, 2020);
    EXPECT_EQ(p.difference, 500);
    EXPECT_EQ(ProjectionVerb(p.gain), "LOSE");
    EXPECT_EQ(FormatTenths(p.perWeek), "1.1");
    EXPECT_EQ(FormatTenths(p.perMonth), "4.7");
    EXPECT_EQ(FormatTenths(p.perQuarter), "14");
    EXPECT_EQ(ProjectedWeight({.weightPounds = 180, .difference = p.difference, .days = 60}),
              171); // 500 x 60 / 3200 truncates to 9
}

TEST(WeightPlan, GainingFiveHundredADay)
{
    const WeightProjection p = ProjectWeightChange(2520, 3020);
    EXPECT_EQ(ProjectionVerb(p.gain), "GAIN");
    EXPECT_EQ(FormatTenths(p.perWeek), "1.1");
    EXPECT_EQ(ProjectedWeight({.weightPounds = 180, .difference = p.difference, .days = 60}), 189);
}

TEST(WeightPlan, BalancedPlanLosesNothing)
{
    const WeightProjection p = ProjectWeightChange(2520, 2520);
    EXPECT_EQ(ProjectionVerb(p.gain), "LOSE");
    EXPECT_EQ(FormatTenths(p.perWeek), "0.0");
    EXPECT_EQ(ProjectedWeight({.weightPounds = 180, .difference = p.difference, .days = 365}), 180);
}

// Maintenance is 18 x 400 = 7200, so a year without intake would take off 7200 x 365 / 3200 = 821
// pounds. The result from 100 pounds must stop at zero.
TEST(WeightPlan, ExtremeFastingNeverProjectsBelowZero)
{
    const WeightProjection p = ProjectWeightChange(MaintenanceEnergy(400, ActivityLevel{10}), 0);
    EXPECT_EQ(ProjectedWeight({.weightPounds = 100, .difference = p.difference, .days = 365}), 0);
}

// The difference is -67480, which does not fit in 16 bits, so the subtraction has to be done in a
// wider type.
TEST(WeightPlan, HugeIntakeDoesNotWrapIntoALoss)
{
    const WeightProjection p = ProjectWeightChange(2520, 70000);
    EXPECT_TRUE(p.gain);
    EXPECT_EQ(p.difference, 2520 - 70000);
}

struct PlanStoredCase
{
    const char* name;
    const char* file;
    WeightPlanInputs want;
};

class WeightPlanSettings : public ::testing::TestWithParam<PlanStoredCase>
{
protected:
    void SetUp() override
    {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() / ("mw-plan-" + std::to_string(random()) + ".INI");
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    std::filesystem::path m_path;
};

// The file is written only for a non-null text, and the whole input structure is compared at once.
TEST_P(WeightPlanSettings, OpensOnTheStoredInputs)
{
    if (GetParam().file != nullptr)
        std::ofstream(m_path, std::ios::binary) << GetParam().file;
    EXPECT_EQ(ReadWeightPlanInputs(CSettingsFile(m_path)), GetParam().want);
}

// The limits are 100 to 400 pounds, level 1 to 10 and 7 to 365 days; values outside move to the
// nearer end. Negative numbers go to the top instead, as they would if taken as unsigned: a 16-bit
// -1 is 65535.
INSTANTIATE_TEST_SUITE_P(
    Table, WeightPlanSettings,
    ::testing::Values(
        PlanStoredCase{"NoFile", nullptr, {180, {5}, 60}},
        PlanStoredCase{"BelowTheRanges",
                       "[Weight Control Plan]\nCurrent Weight=99\nActivity Level=0\nDays=6\n",
                       {100, {1}, 7}},
        PlanStoredCase{"AboveTheRanges",
                       "[Weight Control Plan]\nCurrent Weight=401\nActivity Level=11\nDays=366\n",
                       {400, {10}, 365}},
        PlanStoredCase{"NegativeIsTheTop",
                       "[Weight Control Plan]\nCurrent Weight=-1\nActivity Level=-3\nDays=-60\n",
                       {400, {10}, 365}},
        PlanStoredCase{"InRange",
                       "[weight control plan]\nCurrent Weight=215\nActivity Level=7\nDays=90\n",
                       {215, {7}, 90}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(WeightPlanSettings, StoresWeightActivityAndDaysInThatOrder)
{
    ASSERT_TRUE(
        WriteWeightPlanInputs(CSettingsFile(m_path), {.weightPounds = 150, .activity = {3}, .days = 120})
            .ok());
    std::ostringstream out;
    out << std::ifstream(m_path, std::ios::binary).rdbuf();
    EXPECT_EQ(out.str(), "[Weight Control Plan]\nCurrent Weight=150\nActivity Level=3\nDays=120\n");
}

// Each step is tried one short of its limit and on it, so a step that overshoots or wraps round
// shows up.
TEST(WeightPlan, StepsStopAtTheEndsOfTheirRanges)
{
    EXPECT_EQ(PlanWeightStepUp(180), 181);
    EXPECT_EQ(PlanWeightStepUp(400), 400);
    EXPECT_EQ(PlanWeightStepDown(101), 100);
    EXPECT_EQ(PlanWeightStepDown(100), 100);
    EXPECT_EQ(PlanActivityStepUp(9), 10);
    EXPECT_EQ(PlanActivityStepUp(10), 10);
    EXPECT_EQ(PlanActivityStepDown(2), 1);
    EXPECT_EQ(PlanActivityStepDown(1), 1);
    EXPECT_EQ(PlanDaysStepUp(364), 365);
    EXPECT_EQ(PlanDaysStepUp(365), 365);
    EXPECT_EQ(PlanDaysStepDown(8), 7);
    EXPECT_EQ(PlanDaysStepDown(7), 7);
}

} // namespace
} // namespace mw
