/*
 * Pins the values that a reset gives the shared state, and shows that the fat warning functions
 * work on its field and not on a copy.
 */
#include "core/state/app_state.h"

#include <gtest/gtest.h>

#include "core/analysis/fat_warning.h"

namespace mw {
namespace {

TEST(SharedState, StartsEmptyAndResetsToThat)
{
    ResetSharedState();
    const AppState& fresh = SharedState();
    EXPECT_EQ(fresh.dailyRequirement, CNutrients{});
    EXPECT_EQ(fresh.intakeLow, CNutrients{});
    EXPECT_EQ(fresh.intakeHigh, CNutrients{});
    EXPECT_FALSE(fresh.requirementsChanged);
    EXPECT_EQ(fresh.selectedEnergy, -1);
    EXPECT_EQ(fresh.fatWarningLevel, 30);

    // These fields are changed first, since a reset that did nothing would pass on a fresh state.
    SharedState().selectedEnergy = 110;
    SharedState().intakeLow[kEnergy] = 1800;
    SharedState().requirementsChanged = true;
    ResetSharedState();
    EXPECT_EQ(SharedState().selectedEnergy, -1);
    EXPECT_EQ(SharedState().intakeLow, CNutrients{});
    EXPECT_FALSE(SharedState().requirementsChanged);
}

TEST(SharedState, FatWarningLevelIsTheSharedOne)
{
    ResetSharedState();
    SetFatWarningLevel(45);
    EXPECT_EQ(SharedState().fatWarningLevel, 45);
    // Now the other direction: a direct change to the field shows through the getter.
    SharedState().fatWarningLevel = 12;
    EXPECT_EQ(FatWarningLevel(), 12);
    ResetSharedState();
    EXPECT_EQ(FatWarningLevel(), 30);
}

} // namespace
} // namespace mw
