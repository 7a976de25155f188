/*
 * Checks the warnings given when a personal food's number comes to mean another food. Foods are
 * numbered by their line in the file, so an inserted or removed line shifts the ones after it.
 * Each start compares the names in the file with a snapshot from the last start, and the watch
 * then reports the changes that touch the foods in use. The program's own edits update the
 * snapshot together with the file and so cause no warning.
 */
#include "core/fooddb/personal_food_names.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include "core/fooddb/personal_food_writer.h"
#include "core/fooddb/user_food_file.h"
#include "user_food_fixture.h"

namespace mw {
namespace {

// Each test keeps its snapshots in a state folder of its own.
class PersonalNamesTest : public testing::UserFoodFolder
{
protected:
    PersonalNamesTest()
    {
        const char* old = std::getenv("XDG_STATE_HOME");
        // The value is copied, because the setenv below may invalidate the pointer from getenv.
        m_oldState = old != nullptr ? std::optional<std::string>(old) : std::nullopt;
        ::setenv("XDG_STATE_HOME", (Dir() / "state").c_str(), 1);
    }
    // A variable that was not set before is removed again rather than set to an empty value, which
    // is a different state.
    ~PersonalNamesTest() override
    {
        if (m_oldState)
            ::setenv("XDG_STATE_HOME", m_oldState->c_str(), 1);
        else
            ::unsetenv("XDG_STATE_HOME");
    }
    // One start of the program with the file.
    CPersonalNameWatch Start(const std::filesystem::path& path) const
    {
        const CUserFoodFile file(path);
        return CPersonalNameWatch(file, path);
    }

    // Empty if the variable was not set before the test.
    std::optional<std::string> m_oldState;
};

// Marks which records the days use, by record number and not food number: record 2 is food 963.
// There are ten flags, so the numbers must stay below 10.
std::vector<bool> Used(std::initializer_list<std::size_t> records)
{
    std::vector<bool> used(10, false);
    for (const std::size_t r : records)
        used[r] = true;
    return used;
}

TEST_F(PersonalNamesTest, ALineAddedAtTheTopWarnsAboutTheDaysThatReadDifferently)
{
    const auto path = Write("\"Protein shake\",300\n\"Oats\",40\n\"Tea\",200\n");
    EXPECT_TRUE(Start(path).Moved().empty()); // seen for the first time
    ASSERT_TRUE(std::filesystem::exists(PersonalNamesPath(path)));
    EXPECT_EQ(PersonalNamesPath(path).parent_path(), Dir() / "state" / "mealwright");

    Write("\"Kefir\",200\n\"Protein shake\",300\n\"Oats\",40\n\"Tea\",200\n");
    CPersonalNameWatch watch = Start(path);
    // Kefir moves the three old records down by one, so each of their numbers now reads
    // differently. The fourth record had no name before and does not count as moved.
    EXPECT_EQ(watch.Moved().size(), 3u);
    // A day that eats only the third food hears about it alone, once.
    const std::string warning = watch.Warning(Used({2}));
    EXPECT_NE(warning.find("963: \"Tea\" is now \"Oats\"\n"), std::string::npos) << warning;
    EXPECT_EQ(warning.find("961:"), std::string::npos);
    EXPECT_EQ(watch.Warning(Used({2})), "");
    // These records did not exist at the last start, so there is no old name to warn about.
    EXPECT_EQ(watch.Warning(Used({4, 5})), "");
    // Favourite foods are covered too.
    EXPECT_NE(watch.WarningForFoods({12, 961}).find("961: \"Protein shake\" is now \"Kefir\""),
              std::string::npos);
    // The next start has nothing to say.
    EXPECT_TRUE(Start(path).Moved().empty());
}

TEST_F(PersonalNamesTest, AShrunkFileIsToldOnceEvenWithoutADayUsingIt)
{
    const auto path = Write("\"A\",1\n\"B\",1\n\"C\",1\n");
    // Making the watch is enough to leave a snapshot; nothing has to be asked of it.
    static_cast<void>(Start(path));
    Write("\"A\",1\n");
    CPersonalNameWatch watch = Start(path);
    EXPECT_TRUE(watch.Shrank());
    // No record is marked as used, yet the lost records are reported.
    const std::string warning = watch.Warning({});
    EXPECT_NE(warning.find("holds 1 records, 3 when it was last read"), std::string::npos) << warning;
    EXPECT_EQ(watch.Warning(Used({0})), "");
    EXPECT_EQ(Start(path).Warning({}), ""); // nothing left to say
}

TEST_F(PersonalNamesTest, TheEditorsOwnChangesWarnNoOne)
{
    const auto path = Write("\"Protein shake\",300\n\"Kefir\",200\n");
    static_cast<void>(Start(path));
    // Retiring keeps the line and marks its name, so the records after it keep their numbers. The
    // new food goes to the end for the same reason.
    const std::vector<PersonalFoodEdit> edits{
        {PersonalFoodEdit::Kind::Retire, 0, {}},
        {PersonalFoodEdit::Kind::Rewrite, 1, {"Skyr", 150, 90, 16, 6, 0, {}}},
        {PersonalFoodEdit::Kind::Add, 0, {"Tea", 200, 2, 0, 0, 0, {}}}};
    ASSERT_TRUE(WritePersonalFoodEdits(path, edits));
    EXPECT_EQ(ReadPersonalNames(PersonalNamesPath(path)),
              (std::vector<std::string>{"(retired) Protein shake", "Skyr", "Tea"}));
    EXPECT_TRUE(Start(path).Moved().empty());
}

TEST_F(PersonalNamesTest, NamesWithLineBreaksAndBackslashesComeBackAsTheyWere)
{
    const auto snapshot = PersonalNamesPath(Dir() / "userfood.txt");
    // The first name holds a backslash and the letter n, the second a real line feed. The stored
    // form must keep the two apart, and must keep the empty name as an entry of its own.
    const std::vector<std::string> names{"A\\nB", "no quote\n", "", "tab\there"};
    ASSERT_TRUE(WritePersonalNames(snapshot, names));
    EXPECT_EQ(ReadPersonalNames(snapshot), names);
    // Another file's snapshot is another file.
    EXPECT_NE(PersonalNamesPath(Dir() / "other.txt"), snapshot);
    // Only records present in both lists are compared: record 1 changed from B to C, while D is
    // new and not moved.
    EXPECT_EQ(MovedRecords({"A", "B"}, {"A", "C", "D"}), (std::vector<MovedRecord>{{1, "B", "C"}}));
}

} // namespace
} // namespace mw
