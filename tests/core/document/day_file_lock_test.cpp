#include "core/document/day_file_lock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../../support/byte_files.h"
#include "core/document/day_archive.h"
#include "core/document/day_file.h"
#include "core/document/day_file_stamp.h"

namespace mw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::ReadBytes;
using test_support::WriteBytes;

class DayFileLock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static int serial = 0;
        // The process id keeps test programs running side by side apart, the serial the tests
        // within one process.
        m_dir = fs::temp_directory_path() /
                ("mw_day_lock_" + std::to_string(::getpid()) + "_" + std::to_string(++serial));
        fs::create_directories(m_dir);
        m_path = m_dir / "day.mwr";
    }
    void TearDown() override
    {
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }

    fs::path m_dir;
    fs::path m_path;
};

// One run's additions to the day: lock, read, add an entry, save, release, over and over.
bool AddEntries(const fs::path& path, FoodIndex food, int count)
{
    for (int i = 0; i < count; ++i) {
        // The lock has to cover the read as well as the save. If two runs read the same day and
        // then both saved, the later save would drop the entry of the earlier one. It is released
        // at the end of each pass, which gives the other runs their turn.
        const auto lock = CDayFileLock::Acquire(path);
        if (!lock || !lock->IsHeld())
            return false;
        CDay day;
        if (fs::exists(path)) {
            auto read = ReadDayFile(path);
            if (!read)
                return false;
            day = std::move(read).value();
        }
        // The amount is the number of the pass, so the parent can later check both completeness
        // and order.
        day.Meal(MealSlot::Lunch).Append(CFood(food, static_cast<std::uint16_t>(i)));
        if (!SaveDayFile(day, path))
            return false;
    }
    return true;
}

TEST_F(DayFileLock, RunsAddingAtOnceLoseNoEntry)
{
    // The file does not exist at first, so the first runs also race to create it.
    constexpr int kRuns = 4;
    constexpr int kEntriesEach = 40;
    // The pipe is a starting gate to which nothing is ever written. A child's read returns only at
    // end of file, once every copy of the write end is closed, so each child must close its own
    // copy first and the parent closes the last one after all forks.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> runs;
    for (int run = 0; run < kRuns; ++run) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(start[1]);
            char go = 0;
            static_cast<void>(::read(start[0], &go, 1)); // all start together
            ::_exit(AddEntries(m_path, static_cast<FoodIndex>(run), kEntriesEach) ? 0 : 1);
        }
        runs.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t child : runs) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const auto day = ReadDayFile(m_path);
    ASSERT_TRUE(day);
    const CMeal& lunch = day->Meal(MealSlot::Lunch);
    ASSERT_EQ(lunch.size(), static_cast<std::size_t>(kRuns * kEntriesEach));
    // Each run's entries are all there, in the order it added them.
    for (int run = 0; run < kRuns; ++run) {
        // The runs interleave in no fixed order, so the entries are first sorted out by food,
        // which is the run's number; each run must then show 0, 1, 2 up to 39.
        std::vector<std::uint16_t> amounts;
        for (const CFood& entry : lunch)
            if (entry.food == run)
                amounts.push_back(entry.amount);
        std::vector<std::uint16_t> expected(kEntriesEach);
        for (int i = 0; i < kEntriesEach; ++i)
            expected[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
        EXPECT_EQ(amounts, expected) << "run " << run;
    }
}

TEST_F(DayFileLock, IsExclusiveAndWaitsNoLongerThanItsPatience)
{
    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "existing file" : "missing file");
        std::error_code ec;
        fs::remove(m_path, ec);
        if (exists) {
            ASSERT_TRUE(SaveDayFile(CDay{}, m_path));
        }

        auto held = CDayFileLock::Acquire(m_path);
        ASSERT_TRUE(held);
        ASSERT_TRUE(held->IsHeld());
        const auto begin = std::chrono::steady_clock::now();
        const auto refused = CDayFileLock::Acquire(m_path, 100ms);
        EXPECT_GE(std::chrono::steady_clock::now() - begin, 100ms);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.error().kind, ErrorKind::FileLocked);
        EXPECT_EQ(refused.error().message, "Unable to write to " + m_path.string() +
                                               ", another program is saving it. Please try again later.");

        held = CDayFileLock::Acquire(m_dir / "elsewhere" / "day.mwr"); // releases the lock
        const auto after = CDayFileLock::Acquire(m_path, 100ms);
        ASSERT_TRUE(after);
        EXPECT_TRUE(after->IsHeld());
    }
}

TEST_F(DayFileLock, AWaiterLeftWithAReplacedFileLocksTheNewOne)
{
    ASSERT_TRUE(SaveDayFile(CDay{}, m_path));
    auto held = CDayFileLock::Acquire(m_path);
    ASSERT_TRUE(held && held->IsHeld());

    std::atomic<bool> acquired = false;
    std::optional<Result<CDayFileLock>> waiter;
    // The save puts a new file under the path, so a lock on the old one would guard nothing. The
    // 5000 ms of patience far outlast the 50 ms pause below.
    std::thread waiting([&] {
        waiter.emplace(CDayFileLock::Acquire(m_path, 5000ms));
        acquired = true;
    });
    // The waiter has opened the old file and polls its lock; the holder replaces it and lets go.
    std::this_thread::sleep_for(50ms);
    CDay changed;
    changed.Meal(MealSlot::Dinner).Append(CFood(3, 30));
    ASSERT_TRUE(SaveDayFile(changed, m_path));
    held = CDayFileLock::Acquire(m_dir / "elsewhere" / "day.mwr");
    waiting.join();
    ASSERT_TRUE(acquired);
    ASSERT_TRUE(*waiter);
    ASSERT_TRUE((*waiter)->IsHeld());

    // The file the path names now is the locked one.
    const int probe = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    // A second open of the same file cannot take the lock while the waiter has it. Had the waiter
    // locked the replaced file, this call would succeed.
    EXPECT_NE(::flock(probe, LOCK_EX | LOCK_NB), 0);
    ::close(probe);
}

TEST_F(DayFileLock, PathThatNamesNoRegularFileIsNotLockedAndDoesNotWait)
{
    ASSERT_EQ(::mkfifo(m_path.c_str(), 0600), 0);
    const auto lock = CDayFileLock::Acquire(m_path, 100ms);
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock->IsHeld());
}

using DayFileStampTest = DayFileLock;

TEST_F(DayFileStampTest, ChangesWithTheContentOrTheFileButNotOtherwise)
{
    EXPECT_FALSE(StampDayFile(m_path).exists);
    ASSERT_TRUE(SaveDayFile(CDay{}, m_path));
    const DayFileStamp saved = StampDayFile(m_path);
    EXPECT_TRUE(saved.exists);
    EXPECT_EQ(StampDayFile(m_path), saved);

    // Rewritten in place with bytes of the same length: only the time tells.
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(saved.seconds - 10), 0}};
    WriteBytes(m_path, ReadBytes(m_path));
    // Set after the writing, which would itself renew the time. The access time is left alone and
    // the modification time goes back ten seconds.
    ASSERT_EQ(::utimensat(AT_FDCWD, m_path.c_str(), times, 0), 0);
    EXPECT_NE(StampDayFile(m_path), saved);

    // Replaced by a save of the same content.
    const DayFileStamp rewritten = StampDayFile(m_path);
    ASSERT_TRUE(SaveDayFile(CDay{}, m_path));
    EXPECT_NE(StampDayFile(m_path).inode, rewritten.inode);
}

} // namespace
} // namespace mw
