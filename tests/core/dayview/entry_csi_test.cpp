/*
 * Checks the index figure of the selected meal entry, the line that shows it and the setting that
 * turns that line on. SelectedEntryCsi scales a serving's figure to the entry's amount or gives
 * nothing, CsiLine formats that result while the flag is 1, and ToggleShowCsi flips the flag and
 * stores it in the settings file.
 */
#include "core/dayview/entry_csi.h"

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/fooddb/csi.h"
#include "core/settings/settings_store.h"

namespace mw {
namespace {

constexpr FoodIndex kBlueCheese = 73; // 28 g serving, with both figures
constexpr FoodIndex kLacking = 406;   // without a source figure

TEST(SelectedEntryCsi, OfTheSelectedEntryAtItsAmountOnly)
{
    CMeal meal;
    meal.Append({kBlueCheese, 56});
    meal.Append({kLacking, 100});
    meal.Append({961, 50}); // a personal food
    // 56 g is two servings of 28 g, so the figure doubles.
    EXPECT_DOUBLE_EQ(SelectedEntryCsi(meal, 0).value(), 2 * ServingCsi(kBlueCheese).value());
    EXPECT_EQ(SelectedEntryCsi(meal, 1), std::nullopt);
    EXPECT_EQ(SelectedEntryCsi(meal, 2), std::nullopt);
    EXPECT_EQ(SelectedEntryCsi(meal, 3), std::nullopt);
    EXPECT_EQ(SelectedEntryCsi(meal, std::nullopt), std::nullopt);
}

TEST(CsiLine, OneDecimalWhileTheFlagIsOneAndThereIsAnIndex)
{
    // 12.25001 lies just above the tie and rounds up to 12.3. An index of 0.0 still makes a line;
    // a missing one does not.
    const struct
    {
        std::int16_t flag;
        std::optional<double> csi;
        const char* line;
    } cases[] = {
        {1, 6.4088, "CSI 6.4"},
        {1, 0.0, "CSI 0.0"},
        {1, 12.25001, "CSI 12.3"},
        {1, 131.0, "CSI 131.0"},
        {1, std::nullopt, ""},
        {0, 6.4, ""},
        {7, 6.4, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsiLine(c.flag, c.csi), c.line) << c.flag << ' ' << c.csi.value_or(-1);
}

class ShowCsiToggle : public ::testing::Test
{
protected:
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    // Declared before m_settings, whose path is made from it. The random number keeps runs from
    // sharing a folder.
    std::filesystem::path m_dir =
        std::filesystem::temp_directory_path() / ("mw-entry-csi-" + std::to_string(std::random_device{}()));
    CSettingsFile m_settings{m_dir / "mealwright.INI"};
};

TEST_F(ShowCsiToggle, SwitchesBetweenOneAndZeroAndStoresIt)
{
    std::int16_t flag = 1;
    ASSERT_TRUE(ToggleShowCsi(m_settings, flag).ok());
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(ReadShowCsiSetting(m_settings), 0);
    ASSERT_TRUE(ToggleShowCsi(m_settings, flag).ok());
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(ReadShowCsiSetting(m_settings), 1);
    // A stored value that is neither counts as off, so the command turns it on.
    flag = 7;
    ASSERT_TRUE(ToggleShowCsi(m_settings, flag).ok());
    EXPECT_EQ(flag, 1);
}

TEST_F(ShowCsiToggle, RefusedWriteIsReportedButTheFlagStillChanges)
{
    // A folder where the file should be makes the write fail.
    std::filesystem::create_directories(m_settings.path());
    std::int16_t flag = 1;
    const Status written = ToggleShowCsi(m_settings, flag);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().kind, ErrorKind::WriteError);
    EXPECT_EQ(flag, 0);
}

} // namespace
} // namespace mw
