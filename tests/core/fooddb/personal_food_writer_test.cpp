/*
 * Checks edits to the personal food file, first on strings and then on real files. The string
 * tests pass file contents to ApplyPersonalFoodEdits and compare the resulting bytes and record
 * indices; the file tests go through WritePersonalFoodEdits in a test folder. Both guard one rule:
 * a food is known by the position of its record (record 0 is food 961), so an edit must not shift
 * the records around it. The last two tests install a CUserFoodFile as the food source before
 * writing, then ask the lookup, search and list functions what they see.
 */
#include "core/fooddb/personal_food_writer.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/fooddb/food_lookup.h"
#include "core/fooddb/food_search.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/personal_food_text.h"
#include "core/fooddb/user_food_file.h"
#include "user_food_fixture.h"

namespace mw {
namespace {

using Kind = PersonalFoodEdit::Kind;

// With the default group, the two quotes and the text ,200,130,7,9,7,4 add 18 bytes to the name,
// which the length tests below rely on. The first figure is the weight and the second the energy.
PersonalFoodFields Food(std::string name, std::optional<int> group = 4)
{
    return {std::move(name), 200, 130, 7, 9, 7, group};
}

// Splits by the record rule, not by lines, so a long line gives several entries. Each entry keeps
// its line feed, and a CR LF ending reads as a line feed alone.
std::vector<std::string> Records(std::string_view raw)
{
    const CPersonalFoodText text{std::string(raw)};
    std::vector<std::string> records;
    for (std::size_t r = 0; r < text.RecordCount(); ++r)
        records.emplace_back(text.Record(r));
    return records;
}

struct EditCase
{
    const char* what;
    std::string before;
    // The index in an edit selects the record for Rewrite and Retire. For Add it does not choose
    // the place: the Add cases all pass 0, yet the food lands after the last record.
    PersonalFoodEdit edit;
    std::string after;
    // The index the change must report. For an Add this equals the number of records before it.
    std::uint16_t record;
};

TEST(PersonalFoodEditsTest, ChangeOnlyTheEditedLineAndKeepEveryNumber)
{
    // The line is 165 characters with its line feed, so it splits into records of 118 and 47. An
    // append after it therefore gets index 2, and a rewrite of record 0 must leave everything from
    // byte 118 on as record 1.
    const std::string longLine = "\"" + std::string(150, 'L') + "\",1,2,3,4,5,6\n";
    const EditCase cases[] = {
        {"append to no file", "", {Kind::Add, 0, Food("Kefir")}, "\"Kefir\",200,130,7,9,7,4\n", 0},
        {"append without group",
         "\"A\",1\n",
         {Kind::Add, 0, Food("Kefir", std::nullopt)},
         "\"A\",1\n\"Kefir\",200,130,7,9,7\n",
         1},
        {"the missing last line feed comes first",
         "\"A\",1\n\"B\",2",
         {Kind::Add, 0, Food("K")},
         "\"A\",1\n\"B\",2\n\"K\",200,130,7,9,7,4\n",
         2},
        {"carriage returns are the file's line ending",
         "\"A\",1\r\n\"B\",2\r\n",
         {Kind::Add, 0, Food("K")},
         "\"A\",1\r\n\"B\",2\r\n\"K\",200,130,7,9,7,4\r\n",
         2},
        {"before the end mark",
         "\"A\",1\n\x1Agarbage\n",
         {Kind::Add, 0, Food("K")},
         "\"A\",1\n\"K\",200,130,7,9,7,4\n\x1Agarbage\n",
         1},
        {"after a long line's pieces",
         longLine,
         {Kind::Add, 0, Food("K")},
         longLine + "\"K\",200,130,7,9,7,4\n",
         2},
        {"rewrite keeps the line ending",
         "\"A\",1\r\n\"B\",2\n\"C\",3",
         {Kind::Rewrite, 1, Food("K")},
         "\"A\",1\r\n\"K\",200,130,7,9,7,4\n\"C\",3",
         1},
        {"rewrite of the last line without a line feed",
         "\"A\",1\n\"B\",2",
         {Kind::Rewrite, 1, Food("K")},
         "\"A\",1\n\"K\",200,130,7,9,7,4",
         1},
        {"rewrite of a long line's first piece keeps its piece after it",
         longLine,
         {Kind::Rewrite, 0, Food("K")},
         "\"K\",200,130,7,9,7,4\n" + longLine.substr(118),
         0},
        {"retire keeps the figures as written",
         "\"A\",1\n\"Ham\", 50 ,80,x\r\n",
         {Kind::Retire, 1, {}},
         "\"A\",1\n\"(retired) Ham\", 50 ,80,x\r\n",
         1},
        {"retire of a retired food changes nothing",
         "\"(retired) Ham\",1\n",
         {Kind::Retire, 0, {}},
         "\"(retired) Ham\",1\n",
         0},
        {"retire of a name without its closing quote",
         "\"Ham\n",
         {Kind::Retire, 0, {}},
         "\"(retired) Ham\"\n",
         0},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The function takes a batch of edits and reports one index per edit; each case passes a
        // batch of one.
        const auto change = ApplyPersonalFoodEdits(c.before, std::span(&c.edit, 1));
        ASSERT_TRUE(change) << change.error().message;
        EXPECT_EQ(change->bytes, c.after);
        EXPECT_EQ(change->records, std::vector<std::uint16_t>{c.record});
        // Every record the edit did not write reads as it did.
        const auto before = Records(c.before);
        const auto after = Records(change->bytes);
        // Only an Add may change the number of records. One more or fewer after a Rewrite or
        // Retire would renumber the foods that follow.
        ASSERT_EQ(after.size(), before.size() + (c.edit.kind == Kind::Add ? 1 : 0));
        for (std::size_t r = 0; r < before.size(); ++r) {
            // An Add touches no existing record, so every old name is compared; otherwise the
            // edited record is left out.
            if (r != c.record || c.edit.kind == Kind::Add) {
                EXPECT_EQ(PersonalFoodName(after[r]), PersonalFoodName(before[r])) << r;
            }
        }
    }
}

TEST(PersonalFoodEditsTest, RetireShortensTheNameSoTheLineStaysOneRecord)
{
    // The line is exactly full: 113 name bytes, two quotes, a comma, a digit and the line feed
    // make 118. The ten bytes of "(retired) " fit only if ten bytes of the name go, here the final
    // é and eight x.
    const std::string name = "Caf\xC3\xA9" + std::string(106, 'x') + "\xC3\xA9"; // 113 bytes
    const std::string line = "\"" + name + "\",1\n";
    ASSERT_EQ(line.size(), kPersonalLineBytes + 1);
    const std::string file = line + "\"Next\",2\n";
    const PersonalFoodEdit retire{Kind::Retire, 0, {}};
    const auto change = ApplyPersonalFoodEdits(file, std::span(&retire, 1));
    ASSERT_TRUE(change) << change.error().message;
    const auto records = Records(change->bytes);
    ASSERT_EQ(records.size(), 2u);
    // Still exactly full. One byte more would push the line feed into a record of its own, and
    // "Next" would move from index 1 to 2.
    EXPECT_EQ(records[0].size(), kPersonalLineBytes + 1);
    EXPECT_TRUE(PersonalFoodName(records[0]).starts_with("(retired) Caf\xC3\xA9xx"));
    // The name gives way, not the figures: the weight after it must still parse.
    EXPECT_EQ(ParsePersonalFoodRecord(records[0]).nutrients.Weight(), 1);
    EXPECT_EQ(records[1], "\"Next\",2\n");
    // The cut falls between characters: the last é does not fit whole and is left out whole.
    EXPECT_NE(records[0][records[0].size() - 5], '\xC3');
}

TEST(PersonalFoodEditsTest, RefusesWhatWouldMoveRecordsOrCannotBeWritten)
{
    // Record 1 of this file is the tail of the long line, not a line of its own, so neither a
    // Rewrite nor a Retire may address it.
    const std::string longLine = "\"" + std::string(150, 'L') + "\",1\n";
    // Each bare line feed counts as one record, which makes this the smallest full file. With
    // 64,575 records starting at food 961, the last one is food 65,535, the largest 16-bit number.
    const std::string full(kMaxPersonalRecords, '\n');
    const std::string tooLong(kPersonalLineBytes - 17, 'n'); // the line is one byte too long
    const struct
    {
        const char* what;
        std::string file;
        PersonalFoodEdit edit;
    } cases[] = {
        {"a continuation piece", longLine, {Kind::Rewrite, 1, Food("K")}},
        {"retiring a continuation piece", longLine, {Kind::Retire, 1, {}}},
        {"a record past the end", "\"A\",1\n", {Kind::Rewrite, 1, Food("K")}},
        {"a full file", full, {Kind::Add, 0, Food("K")}},
        {"a quote in the name", "", {Kind::Add, 0, Food("Say \"cheese\"")}},
        {"a line feed in the name", "", {Kind::Add, 0, Food("Two\nlines")}},
        {"an end mark in the name", "", {Kind::Add, 0, Food("End\x1A")}},
        {"a name that is no UTF-8", "", {Kind::Add, 0, Food("Caf\xE9")}},
        {"an empty name", "", {Kind::Add, 0, Food("")}},
        {"a line of 118 bytes", "", {Kind::Add, 0, Food(tooLong)}},
        {"a number past 32,767", "", {Kind::Add, 0, {"K", 32768, 0, 0, 0, 0, {}}}},
        {"a negative number", "", {Kind::Rewrite, 0, {"K", 1, -1, 0, 0, 0, {}}}},
        {"group 7", "", {Kind::Add, 0, {"K", 1, 0, 0, 0, 0, 7}}},
    };
    // Pins the arithmetic behind the case above: 100 name bytes and 18 others give 118, one over
    // the limit, and a name of 99 gives 117. The line is measured without its line feed.
    ASSERT_EQ(PersonalRecordLine(Food(tooLong)).size(), kPersonalLineBytes + 1);
    ASSERT_EQ(PersonalRecordLine(Food(tooLong.substr(1))).size(), kPersonalLineBytes);
    // The longest name that fits is accepted, so the refusal of the one a byte longer comes from
    // its length alone.
    EXPECT_TRUE(
        ApplyPersonalFoodEdits("", std::vector{PersonalFoodEdit{Kind::Add, 0, Food(tooLong.substr(1))}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto change = ApplyPersonalFoodEdits(c.file, std::span(&c.edit, 1));
        ASSERT_FALSE(change);
        EXPECT_EQ(change.error().kind, ErrorKind::InvalidArgument);
    }
    const PersonalFoodEdit add{Kind::Add, 0, Food("K")};
    EXPECT_EQ(ApplyPersonalFoodEdits(full, std::span(&add, 1)).error().message,
              "The personal food file holds 64,575 foods, as many as it can: no food can be added.");
}

TEST(PersonalFoodChecksTest, NameTheFieldAndTheReason)
{
    std::optional<int> value;
    // Spaces around a number are tolerated, and an empty string as the result means there is no
    // problem.
    EXPECT_EQ(PersonalNumberProblem(PersonalField::Kcal, " 32767 ", value), "");
    EXPECT_EQ(value, 32767);
    for (const char* bad : {"32768", "-1", "1.5", "", "12a"})
        EXPECT_EQ(PersonalNumberProblem(PersonalField::Fat, bad, value),
                  "a whole number from 0 to 32,767 is needed")
            << bad;
    // An empty group is valid and clears value, whereas an empty fat figure was refused in the
    // loop above.
    EXPECT_EQ(PersonalNumberProblem(PersonalField::Group, "", value), "");
    EXPECT_FALSE(value);
    for (const char* bad : {"0", "7", "x"})
        EXPECT_EQ(PersonalNumberProblem(PersonalField::Group, bad, value),
                  "the group is 1 - 6, or empty for none");

    // Every bad field is reported, in field order, rather than only the first: the quote in the
    // name, 40000 for the energy and 9 for the group.
    const auto problems = CheckPersonalFood({"A\"B", 1, 40000, 0, 0, 0, 9});
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].field, PersonalField::Name);
    EXPECT_EQ(problems[0].reason, "a name cannot hold a double quote");
    EXPECT_EQ(problems[1].field, PersonalField::Kcal);
    EXPECT_EQ(problems[2].field, PersonalField::Group);
    // 102 name bytes and 18 others make 120, three more than the 117 a record holds.
    EXPECT_EQ(PersonalNameProblem(Food(std::string(102, 'n'))),
              "the name is 3 bytes too long (a record holds 117 bytes)");
}

class PersonalFoodWriteTest : public testing::UserFoodFolder
{
protected:
    // Reads in binary so that carriage returns and end marks are compared as they stand. A file
    // that cannot be opened gives an empty string, so existence has to be checked separately.
    [[nodiscard]] std::string Contents(const std::filesystem::path& path) const
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(PersonalFoodWriteTest, ReplacesTheFileKeepingItsMode)
{
    const auto path = Write("\"Ham\",100,145,21,0,6,3\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // Both edits go into one write. The Add comes first but must not disturb the index that the
    // Retire after it uses.
    const std::vector<PersonalFoodEdit> edits{{Kind::Add, 0, Food("Kefir")}, {Kind::Retire, 0, {}}};
    const auto change = WritePersonalFoodEdits(path, edits);
    ASSERT_TRUE(change) << change.error().message;
    // Indices come back in the order of the edits, not in file order.
    EXPECT_EQ(change->records, (std::vector<std::uint16_t>{1, 0}));
    EXPECT_EQ(Contents(path), "\"(retired) Ham\",100,145,21,0,6,3\r\n\"Kefir\",200,130,7,9,7,4\r\n");
    struct stat info
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions to compare.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(PersonalFoodWriteTest, AsksBeforeWritingAFileChangedOnDisk)
{
    const auto path = Write("\"Ham\",100\n");
    const auto seen = ReadPersonalFoodFile(path);
    ASSERT_TRUE(seen);
    // Puts another food in front, so record 0 is now Kefir. Retiring record 0 on the strength of
    // the earlier read would hit the wrong food.
    Write("\"Kefir\",100\n\"Ham\",100\n");
    const std::vector<PersonalFoodEdit> edits{{Kind::Retire, 0, {}}};
    const auto change = WritePersonalFoodEdits(path, edits, &*seen);
    ASSERT_FALSE(change);
    EXPECT_EQ(change.error().kind, ErrorKind::EditOutOfTurn);
    EXPECT_EQ(Contents(path), "\"Kefir\",100\n\"Ham\",100\n");
}

TEST_F(PersonalFoodWriteTest, MakesAMissingFileOnlyWhenAskedTo)
{
    const auto path = Dir() / "userfood.txt";
    const std::vector<PersonalFoodEdit> edits{{Kind::Add, 0, Food("Kefir")}};
    // Without the last argument a missing file is an error, so a mistyped path does not quietly
    // start a new food file.
    EXPECT_EQ(WritePersonalFoodEdits(path, edits).error().kind, ErrorKind::FileNotFound);
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_TRUE(WritePersonalFoodEdits(path, edits, nullptr, true));
    EXPECT_EQ(Contents(path), "\"Kefir\",200,130,7,9,7,4\n");
    // A pipe in the file's place is never read or replaced.
    const auto pipe = Dir() / "pipe.txt";
    // Opening a pipe for reading normally blocks until a writer appears, so a writer that did not
    // look at the file type first could hang here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(WritePersonalFoodEdits(pipe, edits, nullptr, true));
}

TEST_F(PersonalFoodWriteTest, TwoWritersAtOnceKeepEveryFood)
{
    const auto path = Write("");
    // Separate processes are used, so nothing in memory can coordinate the writers. An update lost
    // between one writer's read and another's replacement would leave fewer than 4 x 15 = 60
    // records.
    constexpr int kWriters = 4;
    constexpr int kFoods = 15;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int f = 0; f < kFoods; ++f) {
                const std::vector<PersonalFoodEdit> edits{
                    {Kind::Add, 0, Food("W" + std::to_string(w) + " " + std::to_string(f))}};
                // The child reports through its exit status and leaves with _exit, which skips the
                // exit handlers and stream flushing inherited from the test process.
                if (!WritePersonalFoodEdits(path, edits))
                    ::_exit(1);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    EXPECT_EQ(Records(Contents(path)).size(), std::size_t{kWriters * kFoods});
}

TEST_F(PersonalFoodWriteTest, TheProgramSeesItsOwnNewFoodsAtOnce)
{
    const auto path = Write("\"Ham\",100,145,21,0,6,3\n");
    CUserFoodFile file(path);
    const PersonalFoodSourceScope scope(&file);
    // Records added by others stay out of reach; the program's own are taken in.
    Write("\"Ham\",100,145,21,0,6,3\n\"Other\",1\n");
    EXPECT_FALSE(ReadPersonalFood(kFirstPersonalFood + 1));
    // Puts the file back to one record, so the program's own food takes index 1, the one that was
    // just out of reach.
    Write("\"Ham\",100,145,21,0,6,3\n");
    const std::vector<PersonalFoodEdit> edits{{Kind::Add, 0, Food("Zebrakefir")}};
    ASSERT_TRUE(WritePersonalFoodEdits(path, edits));
    // The object opened before the write now counts the new food, without being opened again.
    EXPECT_EQ(file.RecordCount(), 2);
    EXPECT_EQ(GetFoodText(kFirstPersonalFood + 1), "962;Zebrakefir");
    const auto found = GlobalSearch(*PrepareSearchText("zebrakef"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].food, kFirstPersonalFood + 1);
    // And after a restart.
    const CUserFoodFile again(path);
    EXPECT_EQ(again.RecordCount(), 2);
}

TEST_F(PersonalFoodWriteTest, RetiringAndEditingLeaveEveryDayShowingTheSameFoods)
{
    const auto path =
        Write("\"Protein shake\",300,200,30,10,3,5\n\"Kefir\",200,130,7,9,7,4\n\"Oats\",40,150,5,27,3,6\n");
    CUserFoodFile file(path);
    const PersonalFoodSourceScope scope(&file);
    // Retires record 0 and lowers the energy of record 1 from 130 to 120; record 2 is the
    // untouched control.
    const std::vector<PersonalFoodEdit> edits{{Kind::Retire, 0, {}},
                                              {Kind::Rewrite, 1, {"Kefir", 200, 120, 7, 9, 6, 4}}};
    ASSERT_TRUE(WritePersonalFoodEdits(path, edits));
    // A day holding 961, 962 and 963 still finds the same foods under them.
    EXPECT_EQ(GetFoodText(kFirstPersonalFood), "961;(retired) Protein shake");
    // The weight asked for equals the record's own, 300, so the energy comes back as written,
    // without scaling.
    EXPECT_EQ(GetFoodNutrients(kFirstPersonalFood, 300).Energy(), 200);
    EXPECT_EQ(GetFoodText(kFirstPersonalFood + 1), "962;Kefir");
    EXPECT_EQ(GetFoodNutrients(kFirstPersonalFood + 1, 200).Energy(), 120);
    EXPECT_EQ(GetFoodText(kFirstPersonalFood + 2), "963;Oats");
    // The retired food is offered no more: not in the list, not found.
    std::vector<FoodIndex> listed;
    for (const ListItem& item : PersonalListItems())
        listed.push_back(item.food);
    // Retired food 961 keeps its index but is left out of the list, and the others do not move up
    // to fill the gap.
    EXPECT_EQ(listed, (std::vector<FoodIndex>{kFirstPersonalFood + 1, kFirstPersonalFood + 2}));
    EXPECT_TRUE(GlobalSearch(*PrepareSearchText("protein shake")).empty());
}

} // namespace
} // namespace mw
