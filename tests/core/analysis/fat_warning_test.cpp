#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "core/analysis/fat_warning.h"
#include "core/settings/settings_store.h"

namespace mw {
namespace {

class FatWarning : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::random_device random;
        m_file = std::filesystem::temp_directory_path() / ("mw-fat-" + std::to_string(random()) + ".INI");
        ::setenv("MEALWRIGHT_SETTINGS", m_file.c_str(), 1);
        SetFatWarningLevel(30);
    }
    void TearDown() override { std::filesystem::remove(m_file); }

    std::filesystem::path m_file;
};

TEST_F(FatWarning, NothingStoredStartsAtThirty)
{
    EXPECT_EQ(ReadFatWarningSetting(), 30);
    EXPECT_EQ(FatWarningDialogStart(), 30);
    ConfirmFatWarningLevel(FatWarningDialogStart());
    EXPECT_EQ(ReadSettingInt("Options", "Fat Warning Percent", -1), 30);
}

TEST_F(FatWarning, TheDialogClampsWhatTheDayViewTakesAsStored)
{
    WriteSettingInt("Options", "Fat Warning Percent", 150);
    EXPECT_EQ(FatWarningDialogStart(), 99);
    EXPECT_EQ(ReadFatWarningSetting(), 150);
}

TEST_F(FatWarning, StepsStayInsideZeroToNinetyNine)
{
    EXPECT_EQ(FatWarningStepDown(0), 0);
    EXPECT_EQ(FatWarningStepDown(1), 0);
    EXPECT_EQ(FatWarningStepUp(98), 99);
    EXPECT_EQ(FatWarningStepUp(99), 99);
}

TEST_F(FatWarning, ConfirmingSetsTheProgramWideLevel)
{
    ConfirmFatWarningLevel(42);
    EXPECT_EQ(FatWarningLevel(), 42);
    EXPECT_EQ(ReadFatWarningSetting(), 42);
}

TEST(FatWarningMarks, DayViewWarnsAtTheLevelThePrintoutOnlyAbove)
{
    EXPECT_TRUE(DayViewWarnsOfFat(30, 30));
    EXPECT_FALSE(PrintoutMarksFat(30, 30));
    EXPECT_TRUE(DayViewWarnsOfFat(31, 30));
    EXPECT_TRUE(PrintoutMarksFat(31, 30));
    EXPECT_FALSE(DayViewWarnsOfFat(29, 30));
}

} // namespace
} // namespace mw
