/*
 * Checks SummariseDays against real folders: which files it lists, in what order, and what it
 * averages. The fixture makes a fresh folder for a test, Save fills it with one-food day files,
 * and the summary is compared with totals that LoadDayTotals reads from the same files. Files that
 * cannot be read stay in the list with their message but do not count in the average.
 */
#include "core/analysis/day_summary.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "../../support/special_files.h"
#include "core/document/day_file.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

class DaySummaryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps parallel test processes apart, and the counter does the same for
        // the tests within one process.
        static int serial = 0;
        m_dir = fs::temp_directory_path() /
                ("mw_day_summary_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // A failed ASSERT in here returns from Save only, so the calling test is marked failed but
    // runs on.
    void Save(const std::string& name, FoodIndex food, std::uint16_t grams) const
    {
        CDay day;
        day.Meal(MealSlot::Lunch).Append(CFood(food, grams));
        ASSERT_TRUE(SaveDayFile(day, m_dir / name).ok());
    }

    fs::path m_dir;
};

TEST_F(DaySummaryTest, AveragesTheDaysReadAndListsTheOthersWithTheirMessage)
{
    Save("b.mwr", 193, 100); // corn oil
    Save("A.MWR", 193, 55);
    // The length is passed because the second byte is zero: without it the string would end after
    // one byte.
    std::ofstream(m_dir / "truncated.mwr", std::ios::binary) << std::string("\x01\x00\xFF\xFF", 4);
    std::ofstream(m_dir / "notes.txt") << "";
    // Hidden files are left out, so the 1000 g saved here must show up neither in the list nor in
    // the average. The text file is skipped too, which leaves four entries.
    Save(".hidden.mwr", 193, 1000);
    ASSERT_TRUE(test_support::MakeFifo(m_dir / "pipe.mwr"));

    // Opening a pipe for reading normally waits for a writer, so the watchdog has to stand ready
    // before the summary starts.
    test_support::FifoWatchdog watchdog(m_dir / "pipe.mwr");
    const auto summary = SummariseDays(m_dir);
    ASSERT_FALSE(watchdog.Stop()) << "the summary blocked on the pipe";
    ASSERT_TRUE(summary.ok()) << summary.error().message;

    ASSERT_EQ(summary->days.size(), 4U);
    const CNutrients a = LoadDayTotals(m_dir / "A.MWR");
    const CNutrients b = LoadDayTotals(m_dir / "b.mwr");
    EXPECT_EQ(summary->days[0].name, "A.MWR");
    EXPECT_EQ(summary->days[0].totals, a);
    EXPECT_EQ(summary->days[1].name, "b.mwr");
    EXPECT_EQ(summary->days[1].totals, b);
    EXPECT_EQ(summary->days[2].name, "pipe.mwr");
    EXPECT_EQ(summary->days[2].totals, std::nullopt);
    EXPECT_EQ(summary->days[2].error, "Failed to open document.");
    EXPECT_EQ(summary->days[3].name, "truncated.mwr");
    EXPECT_EQ(summary->days[3].error, "Unexpected file format.");

    EXPECT_EQ(summary->read, 2U);
    ASSERT_EQ(a.Weight() + b.Weight(), 155);
    // Two days, not four: an unreadable file is no day without food.
    for (int i = 0; i < kNutrientCount; ++i)
        EXPECT_EQ(summary->average[i], (a[i] + b[i]) / 2) << i;
    // 155 g over two days is 77.5 g, and the average keeps 77.
    EXPECT_EQ(summary->average.Weight(), 77);
}

TEST_F(DaySummaryTest, ListsTheDaysByTheirCaseFoldedNames)
{
    // The capitals are mixed on purpose: by plain byte order "Banana" and "Zeta" would come before
    // "apple".
    for (const char* name : {"\u00E9p\u00E9e.mwr", "Zeta.mwr", "Banana.mwr", "apple.mwr", "\u00C9clair.mwr"})
        Save(name, 193, 10);
    const auto summary = SummariseDays(m_dir);
    ASSERT_TRUE(summary.ok()) << summary.error().message;
    std::vector<std::string> names;
    for (const SummaryDay& day : summary->days)
        names.push_back(day.name);
    // "é" and "É" fold to U+00E9, which comes after "z".
    EXPECT_EQ(names, (std::vector<std::string>{"apple.mwr", "Banana.mwr", "Zeta.mwr", "\u00C9clair.mwr",
                                               "\u00E9p\u00E9e.mwr"}));
}

TEST_F(DaySummaryTest, AFolderWithoutDaysHasNoAverageAndAMissingOneFails)
{
    // SetUp leaves the folder empty. That is a success with nothing read, and the average stays at
    // its default value instead of being divided by zero days.
    const auto empty = SummariseDays(m_dir);
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->days.empty());
    EXPECT_EQ(empty->read, 0U);
    EXPECT_EQ(empty->average, CNutrients{});

    const auto missing = SummariseDays(m_dir / "absent");
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().kind, ErrorKind::CannotOpen);
    EXPECT_EQ(missing.error().message,
              "Cannot read the folder " + (m_dir / "absent").string() + ": No such file or directory");
}

} // namespace
} // namespace mw
