/*
 * Exercises the fat warning percentage from the settings file through the dialog to the level held
 * in AppState, and the two rules that compare a share of fat with it. The fixture points the
 * program's settings at a private file and starts the state at 30. Confirming a level has to store
 * it first: if the write is refused, the level in the state stays as it was.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/analysis/fat_warning.h"
#include "core/settings/settings_file.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"

namespace mw {
namespace {

class FatWarning : public ::testing::Test
{
protected:
    // The settings file is only named here, not created, so a test starts with nothing stored.
    void SetUp() override
    {
        std::random_device random;
        m_file = std::filesystem::temp_directory_path() / ("mw-fat-" + std::to_string(random()) + ".INI");
        ::setenv("MEALWRIGHT_SETTINGS", m_file.c_str(), 1);
        SetFatWarningLevel(m_state, 30);
    }
    // Removing a file that was never written is no error, so tests that store nothing pass through
    // here too.
    void TearDown() override { std::filesystem::remove(m_file); }

    std::filesystem::path m_file;
    AppState m_state;
};

TEST_F(FatWarning, NothingStoredStartsAtThirty)
{
    EXPECT_EQ(ReadFatWarningSetting(ProgramSettingsFile()), 30);
    EXPECT_EQ(FatWarningDialogStart(ProgramSettingsFile()), 30);
    ASSERT_TRUE(
        ConfirmFatWarningLevel(ProgramSettingsFile(), m_state, FatWarningDialogStart(ProgramSettingsFile()))
            .ok());
    // The fallback of -1 shows that 30 was really stored, since a missing key would give -1.
    EXPECT_EQ(ReadSettingInt("Options", "Fat Warning Percent", -1), 30);
}

// A value of 150 can get into the file without the dialog. The dialog starts at its upper limit of
// 99, while the reader for the day view hands on 150 unchanged.
TEST_F(FatWarning, TheDialogClampsWhatTheDayViewTakesAsStored)
{
    ASSERT_TRUE(WriteSettingInt("Options", "Fat Warning Percent", 150).ok());
    EXPECT_EQ(FatWarningDialogStart(ProgramSettingsFile()), 99);
    EXPECT_EQ(ReadFatWarningSetting(ProgramSettingsFile()), 150);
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
    ASSERT_TRUE(ConfirmFatWarningLevel(ProgramSettingsFile(), m_state, 42).ok());
    EXPECT_EQ(FatWarningLevel(m_state), 42);
    EXPECT_EQ(ReadFatWarningSetting(ProgramSettingsFile()), 42);
}

TEST_F(FatWarning, RefusedWriteKeepsTheLevelAndSaysWhy)
{
    // 19 bytes short of the most that is read: too little for an "[Options]" section and its
    // key.
    const std::string filler(CSettingsFile::kMaxFileBytes - 19 - 1, ';');
    {
        // The filler and its line end make the file exactly 19 bytes shorter than the limit.
        // "[Options]" takes 9 characters and the key name alone another 19, so the addition cannot
        // fit.
        std::ofstream out(m_file, std::ios::binary);
        out << filler << '\n';
    }
    // 40 differs both from the fixture's 30 and from the refused 41, so the check below can tell a
    // kept level from a reset or changed one.
    SetFatWarningLevel(m_state, 40);
    const auto status = ConfirmFatWarningLevel(ProgramSettingsFile(), m_state, 41);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().kind, ErrorKind::WriteError);
    EXPECT_EQ(status.error().message, "Cannot write the settings file " + m_file.string() +
                                          ": the file would grow past 1048576 bytes, more than is read.");
    EXPECT_EQ(FatWarningLevel(m_state), 40);
    // An unchanged size shows that the refused write neither cut the file short nor added to it.
    EXPECT_EQ(std::filesystem::file_size(m_file), CSettingsFile::kMaxFileBytes - 19);
}

// At exactly 30 against a level of 30 the two rules part: the day view compares with "at least",
// the printout with "more than".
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
