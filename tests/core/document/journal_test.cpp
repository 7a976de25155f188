/*
 * Checks the journal, a folder of day files named by date, from the date arithmetic up to the
 * totals. The date tests fix the time zone and the clock, so results do not depend on the machine
 * or the moment. The folder tests share a fixture with a scratch folder and cover where the
 * journal lies, which files count as days, how the folder is made and what a bad file yields.
 * Environment variables are process-wide, so they are changed through a guard that restores them
 * at the end of its scope.
 */
#include "core/document/journal.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "../../support/byte_files.h"
#include "../../support/special_files.h"
#include "core/document/day_archive.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

constexpr JournalDate kMonday{2027, 1, 4};

// An environment variable set for one test and put back as it was.
class CEnvironment final
{
public:
    CEnvironment(const char* name, const char* value) : m_name(name)
    {
        // The old value must be copied before the change, since setenv and unsetenv may invalidate
        // the pointer getenv returned.
        if (const char* old = std::getenv(name))
            m_old = old;
        // A null value stands for "not set", which differs from set but empty.
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~CEnvironment()
    {
        // A variable that was not set before is removed again, not left behind as an empty one.
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    // A copy would restore the variable a second time, possibly after a later guard had changed
    // it.
    CEnvironment(const CEnvironment&) = delete;
    CEnvironment& operator=(const CEnvironment&) = delete;

private:
    // The pointer is kept, not the text, so the name must outlive the guard; the string literals
    // used here do.
    const char* m_name;
    std::optional<std::string> m_old;
};

// A clock that stands still until a test changes its public now, forwards or backwards. Today() is
// inherited and follows it.
class CFixedClock final : public CJournalClock
{
public:
    explicit CFixedClock(std::time_t start) : now(start) {}
    std::time_t Now() const override { return now; }
    std::time_t now;
};

// 2027-01-04 23:30 UTC.
constexpr std::time_t kMondayLateUtc = 1799105400;

// A text and the date it must parse to; nullopt means it must be refused.
struct DateCase
{
    const char* text;
    std::optional<JournalDate> date;
};

TEST(JournalDate, OnlyRealDatesOfTheJournalsYearsInTheIsoFormParse)
{
    // The refusals cover years outside 1900 to 9999, days the month does not have (2027 is no leap
    // year, 2024 is), and any departure from four, two and two digits joined by hyphens, even a
    // sign or a trailing space.
    const std::vector<DateCase> cases = {
        {"2027-01-04", kMonday},
        {"1900-01-01", JournalDate{1900, 1, 1}},
        {"9999-12-31", JournalDate{9999, 12, 31}},
        {"2024-02-29", JournalDate{2024, 2, 29}},
        {"1899-12-31", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"2027-02-29", std::nullopt},
        {"2027-04-31", std::nullopt},
        {"2027-13-01", std::nullopt},
        {"2027-00-10", std::nullopt},
        {"2027-1-04", std::nullopt},
        {"2027-01-4", std::nullopt},
        {"2027/01/04", std::nullopt},
        {"+027-01-04", std::nullopt},
        {"2027-01-04 ", std::nullopt},
        {"10000-01-01", std::nullopt},
        {"", std::nullopt},
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(ParseJournalDate(c.text), c.date) << c.text;
    EXPECT_EQ(FormatJournalDate(JournalDate{1900, 2, 3}), "1900-02-03");
}

TEST(JournalDate, DaysAddAcrossMonthsYearsAndLeapDaysAndStopAtTheJournalsYears)
{
    EXPECT_EQ(AddDays(JournalDate{2026, 12, 31}, 1), (JournalDate{2027, 1, 1}));
    EXPECT_EQ(AddDays(JournalDate{2024, 3, 1}, -1), (JournalDate{2024, 2, 29}));
    EXPECT_EQ(AddDays(JournalDate{2023, 3, 1}, -1), (JournalDate{2023, 2, 28}));
    EXPECT_EQ(AddDays(kMonday, 0), kMonday);
    // One step past either end of the allowed years gives nullopt, neither wrapping nor stopping
    // at the last date.
    EXPECT_EQ(AddDays(JournalDate{1900, 1, 1}, -1), std::nullopt);
    EXPECT_EQ(AddDays(JournalDate{9999, 12, 31}, 1), std::nullopt);
    EXPECT_EQ(Weekday(kMonday), 1);
    // The first date the journal allows was a Monday too, so both ends of the arithmetic agree
    // that 1 is Monday.
    EXPECT_EQ(Weekday(JournalDate{1900, 1, 1}), 1);
}

// The same moment is a different date east and west of Greenwich.
TEST(JournalDate, TheLocalDateIsTheOneOfTheTimeZone)
{
    {
        const CEnvironment tz("TZ", "UTC0");
        EXPECT_EQ(LocalDate(kMondayLateUtc), kMonday);
    }
    {
        // POSIX zone strings count hours west of Greenwich, so JST-9 is nine hours ahead: 23:30
        // UTC is 08:30 on the 5th.
        const CEnvironment tz("TZ", "JST-9");
        EXPECT_EQ(LocalDate(kMondayLateUtc), (JournalDate{2027, 1, 5}));
    }
    {
        const CEnvironment tz("TZ", "PST8");
        // PST8 is eight hours behind, so 05:30 UTC on the 5th is still 21:30 on the 4th.
        EXPECT_EQ(LocalDate(kMondayLateUtc + 6 * 3600), kMonday); // 05:30 UTC on Tuesday
    }
}

TEST(JournalDate, TodayAndYesterdayFollowTheClockEvenWhenItIsSetBack)
{
    const CEnvironment tz("TZ", "UTC0");
    CFixedClock clock(kMondayLateUtc);
    EXPECT_EQ(ParseDateArgument("today", clock), kMonday);
    EXPECT_EQ(ParseDateArgument("yesterday", clock), (JournalDate{2027, 1, 3}));
    // 23:30 plus an hour is 00:30 on the 5th.
    clock.now += 3600; // past midnight
    EXPECT_EQ(clock.Today(), (JournalDate{2027, 1, 5}));
    clock.now -= 400 * 86400; // set back a year and more
    // 400 days before 2027-01-05: 365 lead to 2026-01-05 and 35 more to 2025-12-01.
    EXPECT_EQ(clock.Today(), (JournalDate{2025, 12, 1}));
    // A written date does not depend on the clock, which now stands in 2025.
    EXPECT_EQ(ParseDateArgument("2027-01-04", clock), kMonday);
    // The words are matched by exact case.
    EXPECT_EQ(ParseDateArgument("Today", clock), std::nullopt);
    EXPECT_EQ(ParseDateArgument("tomorrow", clock), std::nullopt);
}

// Gives each test an empty journal folder inside a scratch folder of its own. Day() takes a full
// path, so tests can also put files beside the journal or under names that are no dates.
class JournalFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("mw_journal_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "journal");
        // The temporary folder may itself be reached through a link, and tests compare whole
        // paths. canonical needs an existing path, so this follows the creation.
        m_dir = fs::canonical(m_dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        // One test takes all rights from the journal, and without them remove_all could not empty
        // it. The error code keeps a failure here from throwing.
        fs::permissions(Journal(), fs::perms::owner_all, ec);
        fs::remove_all(m_dir);
    }

    fs::path Journal() const { return m_dir / "journal"; }
    void Day(const fs::path& path, int grams = 100) const
    {
        CDay day;
        day.Meal(MealSlot::Lunch).Append(CFood(1, static_cast<std::uint16_t>(grams)));
        test_support::WriteBytes(path, *EncodeDay(day));
    }
    // Each call makes a new object for the same path, so a setting written through one is read
    // through the next.
    CSettingsFile Settings() const { return CSettingsFile(m_dir / "mealwright.INI"); }

    fs::path m_dir;
};

TEST_F(JournalFolderTest, TheEnvironmentComesBeforeTheSettingsWhichComeBeforeTheDataFolder)
{
    // All three variables are pinned, so that the values of whoever runs the tests cannot leak in.
    const CEnvironment home("HOME", m_dir.c_str());
    const CEnvironment data("XDG_DATA_HOME", nullptr);
    const CEnvironment named("MEALWRIGHT_JOURNAL", nullptr);
    EXPECT_EQ(JournalFolder(Settings()), m_dir / ".local/share/mealwright/journal");
    {
        // A relative XDG_DATA_HOME is ignored, as the XDG rules ask, and the folder under HOME is
        // used.
        const CEnvironment relative("XDG_DATA_HOME", "data");
        EXPECT_EQ(JournalFolder(Settings()), m_dir / ".local/share/mealwright/journal");
    }
    {
        const CEnvironment absolute("XDG_DATA_HOME", "/srv/data");
        EXPECT_EQ(JournalFolder(Settings()), fs::path("/srv/data/mealwright/journal"));
    }
    ASSERT_TRUE(WriteSetting(Settings(), settings::kJournalFolder, "/srv/diary"));
    EXPECT_EQ(JournalFolder(Settings()), fs::path("/srv/diary"));
    {
        const CEnvironment empty("MEALWRIGHT_JOURNAL", "");
        EXPECT_EQ(JournalFolder(Settings()), fs::path("/srv/diary"));
    }
    // The value is taken literally, spaces and ampersand included, and wins over the folder in the
    // settings.
    const CEnvironment chosen("MEALWRIGHT_JOURNAL", "/tmp/other & diary");
    EXPECT_EQ(JournalFolder(Settings()), fs::path("/tmp/other & diary"));
}

// Only regular files (or links to one) named by a real date of 1900 - 9999 with the lower-case
// extension are days; an other-case twin of a day is left alone and named, a lone one only left.
TEST_F(JournalFolderTest, ListsOnlyTheDatedDayFilesOldestFirst)
{
    Day(Journal() / "2027-01-05.mwr");
    Day(Journal() / "2027-01-04.mwr");
    Day(Journal() / "2027-01-04.MWR");
    Day(Journal() / "2027-01-05.Mwr");
    // No lower-case file exists for the 6th, so this one is neither listed nor named as shadowed.
    Day(Journal() / "2027-01-06.MWR");
    Day(Journal() / "1899-12-31.mwr");
    Day(Journal() / "2027-02-30.mwr");
    Day(Journal() / "notes.txt");
    Day(Journal() / "OV1.mwr");
    Day(Journal() / "2027-01-04.mwr~");
    fs::create_directory(Journal() / "2027-01-07.mwr");
    // Opening a FIFO for reading can block until a writer comes, so a listing has to tell by file
    // type, not by trying to read.
    ASSERT_TRUE(test_support::MakeFifo(Journal() / "2027-01-08.mwr"));
    Day(m_dir / "elsewhere.mwr");
    fs::create_symlink(m_dir / "elsewhere.mwr", Journal() / "2027-01-09.mwr");
    fs::create_symlink(m_dir / "missing.mwr", Journal() / "2027-01-10.mwr");
    // Written last but expected first: the order comes from the date, not from creation.
    Day(Journal() / "1999-12-31.mwr");

    const auto listing = ListJournal(Journal());
    ASSERT_TRUE(listing);
    std::vector<std::string> names;
    // Pairing name and date shows that each file got the date of its own name.
    for (const JournalDay& day : listing->days)
        names.push_back(day.file.filename().string() + "=" + FormatJournalDate(day.date));
    EXPECT_EQ(names, (std::vector<std::string>{"1999-12-31.mwr=1999-12-31", "2027-01-04.mwr=2027-01-04",
                                               "2027-01-05.mwr=2027-01-05", "2027-01-09.mwr=2027-01-09"}));
    EXPECT_EQ(listing->shadowed, (std::vector<std::string>{"2027-01-04.MWR", "2027-01-05.Mwr"}));
    EXPECT_EQ(ShadowedDaysText(*listing), "The journal reads the day of the lower-case name and leaves alone "
                                          "2027-01-04.MWR and 2027-01-05.Mwr.");
    EXPECT_TRUE(fs::exists(Journal() / "2027-01-04.MWR")) << "a file the journal ignores is left alone";

    // Both ends of the range are included, and shadowed names are narrowed with it: the twin of
    // the 4th drops out.
    const auto range = ListJournal(Journal(), JournalDate{2027, 1, 5}, JournalDate{2027, 1, 9});
    ASSERT_TRUE(range);
    ASSERT_EQ(range->days.size(), 2u);
    EXPECT_EQ(range->days[0].date, (JournalDate{2027, 1, 5}));
    EXPECT_EQ(range->shadowed, std::vector<std::string>{"2027-01-05.Mwr"});
    // A range whose end lies before its start is an empty result, not an error.
    const auto backwards = ListJournal(Journal(), JournalDate{2027, 1, 9}, JournalDate{2027, 1, 5});
    ASSERT_TRUE(backwards);
    EXPECT_TRUE(backwards->days.empty());
}

TEST_F(JournalFolderTest, AMissingFolderIsAnEmptyJournalAndOneThatCannotBeReadFails)
{
    const auto missing = ListJournal(m_dir / "none");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->days.empty());

    Day(m_dir / "file");
    const auto file = ListJournal(m_dir / "file");
    ASSERT_FALSE(file);
    EXPECT_EQ(file.error().message,
              "Cannot read the folder " + (m_dir / "file").string() + ": Not a directory");

    // Root may read a folder whatever its permissions, so the check would fail for that user.
    if (::geteuid() != 0) {
        fs::permissions(Journal(), fs::perms::none);
        const auto locked = ListJournal(Journal());
        ASSERT_FALSE(locked);
        EXPECT_EQ(locked.error().kind, ErrorKind::AccessDeniedReading);
    }
}

TEST_F(JournalFolderTest, ALinkToAFolderIsTheJournal)
{
    Day(Journal() / "2027-01-04.mwr");
    fs::create_symlink(Journal(), m_dir / "link");
    EXPECT_TRUE(MakeJournalFolder(m_dir / "link"));
    const auto listing = ListJournal(m_dir / "link");
    ASSERT_TRUE(listing);
    ASSERT_EQ(listing->days.size(), 1u);
    // The file is named through the link and the folder directly, then the other way round with a
    // trailing slash; both are the same folder and must give the date.
    EXPECT_EQ(JournalDateOf(m_dir / "link" / "2027-01-04.mwr", Journal()), kMonday);
    EXPECT_EQ(JournalDateOf(Journal() / "2027-01-04.mwr", m_dir / "link/"), kMonday);
    // The right name in another folder gives no date, nor does an undated name in the right one.
    EXPECT_EQ(JournalDateOf(m_dir / "2027-01-04.mwr", Journal()), std::nullopt);
    EXPECT_EQ(JournalDateOf(Journal() / "OV1.mwr", Journal()), std::nullopt);
}

TEST_F(JournalFolderTest, TheFolderIsMadePrivateOnceAndNothingElseIsReplaced)
{
    // Neither data nor mealwright exists yet, so the parents have to be made as well.
    const fs::path folder = m_dir / "data" / "mealwright" / "journal";
    ASSERT_TRUE(MakeJournalFolder(fs::path(folder.string() + "/")));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    // The mask takes in the set-id and sticky bits, so the mode must be exactly read, write and
    // search for the owner.
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    // A folder that already exists counts as success, so the call can be repeated.
    EXPECT_TRUE(MakeJournalFolder(folder));

    Day(m_dir / "plain");
    const Status onFile = MakeJournalFolder(m_dir / "plain");
    ASSERT_FALSE(onFile);
    EXPECT_EQ(onFile.error().message,
              "Cannot make the journal folder " + (m_dir / "plain").string() + ": Not a directory");
    fs::create_symlink(m_dir / "nowhere", m_dir / "dangling");
    EXPECT_FALSE(MakeJournalFolder(m_dir / "dangling"));
    EXPECT_FALSE(fs::exists(m_dir / "nowhere")) << "a dangling link is not followed to make a folder";
}

TEST_F(JournalFolderTest, TotalsOfADayThatIsNoDayCarryTheReadersMessage)
{
    Day(Journal() / "2027-01-04.mwr", 200);
    test_support::WriteBytes(Journal() / "2027-01-05.mwr", {0x01, 0x00, 0xFF, 0xFF});
    const auto listing = ListJournal(Journal());
    ASSERT_TRUE(listing);
    const auto totals = JournalTotals(*listing);
    // The unreadable day keeps its place in the result, with an error text where its totals would
    // be.
    ASSERT_EQ(totals.size(), 2u);
    ASSERT_TRUE(totals[0].totals);
    EXPECT_EQ(totals[0].totals->Weight(), 200);
    EXPECT_FALSE(totals[1].totals);
    EXPECT_EQ(totals[1].error, "Unexpected file format.");
}

} // namespace
} // namespace mw
