#include "core/calculators/weight_plan.h"

#include <gtest/gtest.h>

#include "core/format/number_format.h"

namespace mw {
namespace {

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
    EXPECT_EQ(ProjectionVerb(p), "LOSE");
    EXPECT_EQ(FormatTenths(p.perWeek), "1.1");
    EXPECT_EQ(FormatTenths(p.perMonth), "4.7");
    EXPECT_EQ(FormatTenths(p.perQuarter), "14");
    EXPECT_EQ(ProjectedWeight({.weightPounds = 180, .difference = p.difference, .days = 60}),
              171); // 500 x 60 / 3200 truncates to 9
}

TEST(WeightPlan, GainingFiveHundredADay)
{
    const WeightProjection p = ProjectWeightChange(2520, 3020);
    EXPECT_EQ(ProjectionVerb(p), "GAIN");
    EXPECT_EQ(FormatTenths(p.perWeek), "1.1");
    EXPECT_EQ(ProjectedWeight({.weightPounds = 180, .difference = p.difference, .days = 60}), 189);
}

TEST(WeightPlan, BalancedPlanLosesNothing)
{
    const WeightProjection p = ProjectWeightChange(2520, 2520);
    EXPECT_EQ(ProjectionVerb(p), "LOSE");
    EXPECT_EQ(FormatTenths(p.perWeek), "0.0");
    EXPECT_EQ(ProjectedWeight({.weightPounds = 180, .difference = p.difference, .days = 365}), 180);
}

TEST(WeightPlan, ExtremeFastingNeverProjectsBelowZero)
{
    const WeightProjection p = ProjectWeightChange(MaintenanceEnergy(400, ActivityLevel{10}), 0);
    EXPECT_EQ(ProjectedWeight({.weightPounds = 100, .difference = p.difference, .days = 365}), 0);
}

TEST(WeightPlan, HugeIntakeDoesNotWrapIntoALoss)
{
    const WeightProjection p = ProjectWeightChange(2520, 70000);
    EXPECT_TRUE(p.gain);
    EXPECT_EQ(p.difference, 2520 - 70000);
}

} // namespace
} // namespace mw
