/*
 * Checks the values a newly built AppState holds, and that the fat warning level belongs to the
 * AppState handed in, not to the program as a whole.
 */
#include "core/state/app_state.h"

#include <gtest/gtest.h>

#include "core/analysis/fat_warning.h"

namespace mw {
namespace {

TEST(AppState, StartsAsARunStarts)
{
    const AppState fresh;
    EXPECT_EQ(fresh.dailyRequirement, CNutrients{});
    EXPECT_EQ(fresh.intakeLow, CNutrients{});
    EXPECT_EQ(fresh.intakeHigh, CNutrients{});
    EXPECT_FALSE(fresh.requirementsChanged);
    EXPECT_EQ(fresh.selectedEnergy, -1);
    EXPECT_EQ(fresh.fatWarningLevel, 30);
}

TEST(AppState, FatWarningLevelIsThatOfTheRunGiven)
{
    AppState run;
    AppState other;
    SetFatWarningLevel(run, 45);
    EXPECT_EQ(run.fatWarningLevel, 45);
    // Set past the setter: the getter must read this object's field, while `other` stays at 30.
    run.fatWarningLevel = 12;
    EXPECT_EQ(FatWarningLevel(run), 12);
    EXPECT_EQ(FatWarningLevel(other), 30);
}

} // namespace
} // namespace mw
