/*
 * Checks that the quick input options are copied from the settings file into AppState, and that
 * the view fields kept there have the right starting values.
 */
#include "core/state/day_view_options.h"

#include <gtest/gtest.h>

#include "core/settings/settings_keys.h"
#include "state_fixture.h"

namespace mw {
namespace {

using DayViewOptions = StateTest;

TEST_F(DayViewOptions, ReadTheQuickInputOptionsAsStored)
{
    // Neither 7 is a default, so the load must overwrite both: with no keys stored they become 1
    // and 0.
    State().leftQuickInput = 7;
    State().rightButtonMode = 7;
    LoadDayViewOptions(Settings(), State());
    EXPECT_EQ(State().leftQuickInput, 1);
    EXPECT_EQ(State().rightButtonMode, 0);

    Store(settings::kOptions, settings::kLeftButtonQInput, "0");
    Store(settings::kOptions, settings::kRightButton, "2");
    LoadDayViewOptions(Settings(), State());
    EXPECT_EQ(State().leftQuickInput, 0);
    EXPECT_EQ(State().rightButtonMode, 2);

    // Values the menus never write are kept for them to judge.
    Store(settings::kOptions, settings::kRightButton, "9");
    LoadDayViewOptions(Settings(), State());
    EXPECT_EQ(State().rightButtonMode, 9);
}

// A plain TEST is enough, as these fields are checked on a new AppState without a settings file.
TEST(DayViewSharedState, StartsAsARunStarts)
{
    const AppState fresh;
    EXPECT_TRUE(fresh.groupOrderNormal);
    EXPECT_FALSE(fresh.foodListSorted);
    EXPECT_FALSE(fresh.sortAscending);
    EXPECT_EQ(fresh.sortNutrient, kWeight);
    EXPECT_TRUE(fresh.leftClickArmed);
}

} // namespace
} // namespace mw
