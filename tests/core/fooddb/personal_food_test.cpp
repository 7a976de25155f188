/*
 * Checks how the personal food file is split into records, parsed and served to the food lookups.
 * The text is cut into records of limited length, each parsed into a name, five amounts and an
 * optional pyramid group. The file object fixes its record count when it is made but rereads the
 * file when it has changed. An operation holds one version of the text for all lookups made during
 * it, and parsed records are reused while the file stays the same. Further tests cover missing
 * files, pipes and folders, and records beyond the last food number.
 */
#include "core/fooddb/personal_food.h"

#include <cctype>
#include <cerrno>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/fooddb/food_lookup.h"
#include "core/fooddb/user_food_file.h"
#include "../../support/special_files.h"
#include "user_food_fixture.h"

namespace mw {
namespace {

struct RecordCase
{
    const char* label;
    std::string record;
    std::string name;
    CNutrients nutrients;
    // Counted from 0, one less than the number in the file; empty for a food that counts in no
    // group.
    std::optional<int> group;
};

// The test library finds this function by its name and argument type, and prints the label in
// place of the raw struct.
void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.label;
}

class ParseRecord : public ::testing::TestWithParam<RecordCase>
{
};

// Parsing reports no errors: odd or missing fields turn into defaults, so each case compares the
// whole result.
TEST_P(ParseRecord, ReadsNameNumbersAndGroup)
{
    const RecordCase& c = GetParam();
    const PersonalFood food = ParsePersonalFoodRecord(c.record);
    EXPECT_EQ(food.name, c.name);
    EXPECT_EQ(food.nutrients, c.nutrients);
    EXPECT_EQ(food.pyramidGroup, c.group);
}

// The numbers follow the name as weight, energy, protein, carbohydrate, fat and group. A number
// ends at its first other character, so "1x" is 1 and "junk" is 0. A missing or non-positive
// weight becomes 100 g, other negative amounts become 0, and large ones hold at 32767. Holding
// matters for the group too: 65537 wrapped to 16 bits would be 1, a valid group.
INSTANTIATE_TEST_SUITE_P(
    Rules, ParseRecord,
    ::testing::Values(
        RecordCase{"typical", "\"Oat bread\",25,65,2,12,1,6\n", "Oat bread", {25, 65, 2, 12, 1}, 5},
        RecordCase{"name only", "\"Plain\"\n", "Plain", {100, 0, 0, 0, 0}, std::nullopt},
        RecordCase{"no closing quote keeps the line feed",
                   "\"Open,50,10\n",
                   "Open,50,10\n",
                   {100, 0, 0, 0, 0},
                   std::nullopt},
        RecordCase{"empty line", "\n", "", {100, 0, 0, 0, 0}, std::nullopt},
        RecordCase{"first character is skipped whatever it is",
                   "XTea\",240,2,0,0,0,1\n",
                   "Tea",
                   {240, 2, 0, 0, 0},
                   0},
        RecordCase{"zero weight is 100 g", "\"A\",0,50,1,2,3,2\n", "A", {100, 50, 1, 2, 3}, 1},
        RecordCase{"negative weight is 100 g", "\"A\",-30,50,1,2,3,3\n", "A", {100, 50, 1, 2, 3}, 2},
        RecordCase{"negative energy is 0", "\"A\",30,-5,1,2,3,4\n", "A", {30, 0, 1, 2, 3}, 3},
        RecordCase{"comma runs count as one", "\"A\",,,30,,40,,,1,2,3,5\n", "A", {30, 40, 1, 2, 3}, 4},
        RecordCase{"blanks, tabs and signs", "\"A\", 30,\t+40, 1x,junk,3 g,6\n", "A", {30, 40, 1, 0, 3}, 5},
        RecordCase{"group 0 counts nowhere", "\"A\",30,40,1,2,3,0\n", "A", {30, 40, 1, 2, 3}, std::nullopt},
        RecordCase{"group 7 counts nowhere", "\"A\",30,40,1,2,3,7\n", "A", {30, 40, 1, 2, 3}, std::nullopt},
        RecordCase{
            "fields after the sixth are ignored", "\"A\",30,40,1,2,3,1,99,99\n", "A", {30, 40, 1, 2, 3}, 0},
        RecordCase{"digits of every length end at the first other character",
                   "\"A\",1234,56789,0007,12345678,9:1,4/\n",
                   "A",
                   {1234, 32767, 7, 32767, 9},
                   3},
        RecordCase{"bytes that look like digits in their low half are not digits",
                   "\"A\",5\xB9\xC0,7:7,1/1,2,3,2\n",
                   "A",
                   {5, 7, 1, 2, 3},
                   1},
        RecordCase{"numbers beyond 16 bits hold at the limit",
                   "\"A\",70000,99999,-70000,2,3,65537\n",
                   "A",
                   {32767, 32767, 0, 2, 3},
                   std::nullopt}),
    [](const auto& param) {
        // Test names take letters and digits only: "name only" runs as NameOnly.
        std::string name;
        // True at the start and after each dropped character, so that the next letter becomes a
        // capital.
        bool wordStart = true;
        for (const char ch : std::string_view(param.param.label)) {
            // The cast is needed because isalnum is undefined for negative values, which a plain
            // char can hold.
            const bool alnum = std::isalnum(static_cast<unsigned char>(ch)) != 0;
            if (alnum)
                name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
            wordStart = !alnum;
        }
        return name;
    });

// Feeds one text through the splitter, where each call returns the position for the next one.
TEST(TakePersonalRecord, SplitsAsATextModeReadDoes)
{
    const std::string raw = "\"a\"\r\n\"b\"\rx\n" + std::string(200, 'c') + "\n\x1A\"ignored\"\n";
    std::string record;
    std::vector<std::string> records;
    // An empty record marks the end. An empty line cannot be mistaken for it, because its record
    // still holds the line feed.
    for (std::size_t pos = TakePersonalRecord(raw, 0, record); !record.empty();
         pos = TakePersonalRecord(raw, pos, record))
        records.push_back(record);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0], "\"a\"\n");    // carriage return and line feed read as one line feed
    EXPECT_EQ(records[1], "\"b\"\rx\n"); // a carriage return alone stays
    // The run of 200 characters is cut at 118; the other 82 and their line feed form the next
    // record.
    EXPECT_EQ(records[2], std::string(118, 'c'));
    EXPECT_EQ(records[3], std::string(82, 'c') + "\n"); // Ctrl+Z ends the file
}

TEST(TakePersonalRecord, CountsTheTranslatedLineFeedTowardTheLength)
{
    // 117 characters plus CR LF are one record of 118 characters.
    const std::string raw = std::string(117, 'x') + "\r\nnext";
    std::string record;
    const std::size_t pos = TakePersonalRecord(raw, 0, record);
    EXPECT_EQ(record, std::string(117, 'x') + "\n");
    // The position counts raw bytes, 117 plus two for CR LF, although the record has one character
    // fewer. Advancing by the record's length would stop in the middle of the pair.
    EXPECT_EQ(pos, 119u);
}

using UserFoodFile = testing::UserFoodFolder;

TEST_F(UserFoodFile, MissingFileIsAbsentWithNoRecords)
{
    const CUserFoodFile file(Dir() / "none.txt");
    // A missing file is not refused: that state is kept for things that exist but are not regular
    // files.
    EXPECT_FALSE(file.IsRefused());
    EXPECT_FALSE(file.IsAvailable());
    EXPECT_EQ(file.RecordCount(), 0);
    EXPECT_EQ(file.ReadRecord(0), std::nullopt);
    // The system's error code is kept so that the message can give the reason.
    EXPECT_EQ(file.OpenError(), ENOENT);
    EXPECT_EQ(UserFoodFileProblem(file), "cannot read the personal food file: No such file or directory");
}

TEST_F(UserFoodFile, PipeOrFolderIsRefusedWithoutBlockingAndLeavesNoRecords)
{
    // Opening a pipe for reading normally blocks until something writes to it, which would hang
    // the program at its start.
    const auto pipe = Dir() / "pipe.txt";
    ASSERT_TRUE(test_support::MakeFifo(pipe));
    std::filesystem::create_directory(Dir() / "folder.txt");
    for (const auto& path : {pipe, Dir() / "folder.txt"}) {
        SCOPED_TRACE(path.filename().string());
        // Watches the path while the file object works. Stop tells whether the pipe was touched,
        // and is checked before the results.
        test_support::FifoWatchdog watchdog(path);
        const CUserFoodFile file(path);
        std::uint16_t visited = 0;
        // The comma expression counts the visit and returns true, which asks for the next record.
        file.ForEachRecordToEnd([&](std::uint16_t, const PersonalFood&) { return ++visited, true; });
        ASSERT_FALSE(watchdog.Stop()) << "the file was opened or read";
        EXPECT_TRUE(file.IsRefused());
        EXPECT_FALSE(file.IsAvailable());
        EXPECT_EQ(file.RecordCount(), 0);
        EXPECT_EQ(visited, 0);
        EXPECT_EQ(UserFoodFileProblem(file), "cannot read the personal food file: it is not a regular file");
    }
}

TEST_F(UserFoodFile, EmptyFileIsAvailableWithNoRecords)
{
    const CUserFoodFile file(Write(""));
    // Unlike a missing file, an empty one was read without trouble; it just holds no records.
    EXPECT_TRUE(file.IsAvailable());
    EXPECT_EQ(file.RecordCount(), 0);
}

TEST_F(UserFoodFile, LongAndEmptyLinesAreRecordsOfTheirOwn)
{
    // One quote and 199 letters. The limit of 118 characters splits this line into two records.
    const std::string longLine = "\"" + std::string(199, 'n'); // 200 characters, no closing quote
    const CUserFoodFile file(
        Write("\"First\",10,20,1,2,3,1\r\n" + longLine + "\r\n\r\n\"Last\",5,5,0,1,0,2"));
    // The first line, the long line's two parts, the empty line and the last line, which counts
    // although it has no line feed.
    ASSERT_EQ(file.RecordCount(), 5);
    EXPECT_EQ(file.ReadRecord(0)->name, "First");
    // The first part is the quote and 117 letters; the quote is skipped as the first character.
    EXPECT_EQ(file.ReadRecord(1)->name, std::string(117, 'n'));
    EXPECT_EQ(file.ReadRecord(2)->name, std::string(81, 'n') + "\n"); // its first character is skipped
    EXPECT_EQ(file.ReadRecord(3)->name, "");
    const auto last = file.ReadRecord(4);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->name, "Last");
    EXPECT_EQ(last->nutrients, CNutrients(5, 5, 0, 1, 0));
    EXPECT_EQ(last->pyramidGroup, 1);
    EXPECT_EQ(file.ReadRecord(5), std::nullopt);
}

TEST_F(UserFoodFile, EndOfFileMarkEndsTheRecords)
{
    const CUserFoodFile file(Write("\"A\",1\n\"B\",2\x1A\n\"C\",3\n"));
    // The mark ends B's record in the middle of its line, and the record still counts. C comes
    // after the mark and does not.
    ASSERT_EQ(file.RecordCount(), 2);
    EXPECT_EQ(file.ReadRecord(1)->nutrients.Weight(), 2);
}

TEST_F(UserFoodFile, WalksRecordsInFileOrderAndStopsWhenAsked)
{
    const CUserFoodFile file(Write("\"A\"\n\"B\"\n\"C\"\n"));
    std::vector<std::string> names;
    file.ForEachRecord([&](std::uint16_t record, const PersonalFood& food) {
        // Before each push the number of names equals the record number, so this checks that the
        // numbers start at 0 and rise by one.
        EXPECT_EQ(record, names.size());
        names.push_back(food.name);
        // False after the second name ends the walk, so C is not visited.
        return names.size() < 2;
    });
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B"}));
}

// The count is fixed when the object is made, but the contents are not. Lookups stay within the
// count, and only the walk to the end goes past it.
TEST_F(UserFoodFile, LookupsReadTheFileAsItIsNowWithTheCountOfTheStart)
{
    const auto path = Write("\"Apple\",100,50,0,13,0,5\n\"Bean\",100,120,8,20,1,3\n");
    const CUserFoodFile file(path);
    ASSERT_EQ(file.RecordCount(), 2);

    // Longer lines move every record; a third record is added after the count was taken.
    Write("\"Green apple\",200,100,0,26,0,5\n\"Broad bean\",50,60,4,10,0,3\n\"Cake\",50,200,2,30,9,1\n");
    EXPECT_EQ(file.RecordCount(), 2);
    // The first line is longer now, so a remembered byte offset would land in the wrong place.
    EXPECT_EQ(file.ReadRecord(1)->name, "Broad bean");
    EXPECT_EQ(file.ReadRecord(0)->nutrients, CNutrients(200, 100, 0, 26, 0));
    // The file does have a third record now, but it lies past the count taken at the start.
    EXPECT_EQ(file.ReadRecord(2), std::nullopt);

    std::vector<std::string> counted;
    std::vector<std::string> toEnd;
    file.ForEachRecord([&](std::uint16_t, const PersonalFood& food) {
        counted.push_back(food.name);
        return true;
    });
    file.ForEachRecordToEnd([&](std::uint16_t, const PersonalFood& food) {
        toEnd.push_back(food.name);
        return true;
    });
    EXPECT_EQ(counted, (std::vector<std::string>{"Green apple", "Broad bean"}));
    EXPECT_EQ(toEnd, (std::vector<std::string>{"Green apple", "Broad bean", "Cake"}));

    // A shorter file loses its last record; the file taken away loses them all.
    Write("\"Only\"\n");
    EXPECT_EQ(file.ReadRecord(0)->name, "Only");
    EXPECT_EQ(file.ReadRecord(1), std::nullopt);
    // The object survives the loss of its file: lookups find nothing until a file is back at the
    // path.
    std::filesystem::remove(path);
    EXPECT_EQ(file.ReadRecord(0), std::nullopt);
    Write("\"Back\"\n\"Again\"\n");
    EXPECT_EQ(file.ReadRecord(1)->name, "Again");
}

TEST_F(UserFoodFile, SeesAFileReplacedByRename)
{
    const auto path = Write("\"Old\"\n");
    const CUserFoodFile file(path);
    const auto other = Write("\"Newer name\"\n", "saved.tmp");
    // The rename puts a different file at the path. Reading through a handle kept from before
    // would still give the old contents.
    std::filesystem::rename(other, path);
    EXPECT_EQ(file.ReadRecord(0)->name, "Newer name");
}

// Collects names through the general source interface, walking past the count of the start.
std::vector<std::string> NamesToTheEnd(const PersonalFoodSource& source)
{
    std::vector<std::string> names;
    source.ForEachRecordToEnd([&](std::uint16_t, const PersonalFood& food) {
        names.push_back(food.name);
        return true;
    });
    return names;
}

TEST_F(UserFoodFile, AChangedFileIsSeenByTheNextOperationNotHalfwayThroughOne)
{
    const auto path = Write("\"Old\",10,1\n\"Other\"\n");
    const CUserFoodFile file(path);
    const PersonalFoodSourceScope scope(&file);
    {
        // While this object lives, lookups stay with the text it began with, so one command cannot
        // mix two versions of the file.
        const PersonalFoodOperation operation;
        EXPECT_EQ(GetFoodText(961), "961;Old");
        // Rewritten in the middle of the operation; the checks that follow must still see the old
        // text.
        Write("\"New name\",20,2\n\"Second\"\n\"Third\"\n");
        EXPECT_EQ(GetFoodText(961), "961;Old");
        EXPECT_EQ(GetFoodNutrients(961, 0), CNutrients(10, 1, 0, 0, 0));
        EXPECT_EQ(NamesToTheEnd(file), (std::vector<std::string>{"Old", "Other"}));
        {
            const PersonalFoodOperation inner; // nested in the one above, it looks at nothing
            EXPECT_EQ(file.ReadRecord(0)->name, "Old");
        }
        EXPECT_EQ(file.Text()->RecordCount(), 2u);
    }
    const PersonalFoodOperation next;
    // A new operation looks at the file again, so name and amounts change together.
    EXPECT_EQ(GetFoodText(961), "961;New name");
    EXPECT_EQ(GetFoodNutrients(961, 0), CNutrients(20, 2, 0, 0, 0));
    EXPECT_EQ(NamesToTheEnd(file), (std::vector<std::string>{"New name", "Second", "Third"}));
    EXPECT_EQ(file.RecordCount(), 2); // the count stays the one of the start
}

TEST_F(UserFoodFile, ARewriteOfTheSameSizeWithANewTimeIsSeen)
{
    const auto path = Write("\"Aaa\",10\n");
    const CUserFoodFile file(path);
    const auto written = std::filesystem::last_write_time(path);
    {
        const PersonalFoodOperation operation(&file);
        EXPECT_EQ(file.ReadRecord(0)->name, "Aaa");
    }
    // Both versions are nine bytes long, so the size cannot reveal the change.
    Write("\"Bbb\",20\n");
    // Two writes in quick succession may get the same time stamp, so the new time is set clearly
    // apart.
    std::filesystem::last_write_time(path, written + std::chrono::seconds(2));
    const PersonalFoodOperation operation(&file);
    EXPECT_EQ(file.ReadRecord(0)->name, "Bbb");
    EXPECT_EQ(file.ReadRecord(0)->nutrients.Weight(), 20);
}

TEST_F(UserFoodFile, ACommandParsesEachRecordItLooksUpOnce)
{
    const CUserFoodFile file(Write("\"Tea\",240,2\n\"Oat bread\",25,65,2,12,1,6\n\"Unused\"\n"));
    const PersonalFoodSourceScope scope(&file);
    const PersonalFoodOperation command;
    CNutrients total;
    // A day that eats two foods a thousand times, looked up as the totals and lists do.
    for (int entry = 0; entry < 2000; ++entry) {
        // Alternates between foods 961 and 962, a thousand times each.
        const auto food = static_cast<FoodIndex>(961 + entry % 2);
        total.Add(GetFoodNutrients(food, 0));
        EXPECT_EQ(GetFoodText(food), entry % 2 == 0 ? "961;Tea" : "962;Oat bread");
        // The result is not needed; the call is there because it looks up the record once more.
        static_cast<void>(GetPyramidServings(food, 10));
    }
    EXPECT_EQ(total.Energy(), 1000 * (2 + 65));
    // Two parses serve all the lookups of the 2000 entries, and the unused third record is not
    // parsed at all.
    EXPECT_EQ(file.ParsedRecords(), 2u);
}

TEST_F(UserFoodFile, ParsedRecordsServeOnlyWhileTheFileStaysTheSame)
{
    struct Case
    {
        const char* what;
        // Changes the file at the given path between the lookups.
        std::function<void(const std::filesystem::path&)> change;
        // The name the first record must have after the change; "Aaa" also means that the old text
        // is kept.
        std::string name;
    };
    const Case cases[] = {
        {"unchanged", [](const std::filesystem::path&) {}, "Aaa"},
        {"the same size at a new time",
         [&](const std::filesystem::path& path) {
             const auto written = std::filesystem::last_write_time(path);
             Write("\"Bbb\",20\n");
             std::filesystem::last_write_time(path, written + std::chrono::seconds(2));
         },
         "Bbb"},
        {"another size", [&](const std::filesystem::path&) { Write("\"Longer\",20\n"); }, "Longer"},
        {"another file renamed over it",
         [&](const std::filesystem::path& path) {
             const auto written = std::filesystem::last_write_time(path);
             const auto other = Write("\"Ccc\",10\n", "saved.tmp");
             // Size and time now match the old file, so only the file's identity shows that it was
             // replaced.
             std::filesystem::last_write_time(other, written);
             std::filesystem::rename(other, path);
         },
         "Ccc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto path = Write("\"Aaa\",10\n");
        const CUserFoodFile file(path);
        // Outside any operation every lookup looks at the file, as a window's do.
        EXPECT_EQ(file.ReadRecord(0)->name, "Aaa");
        EXPECT_EQ(file.ReadRecord(0)->name, "Aaa");
        // The second lookup finds the file unchanged and reuses the first one's result.
        EXPECT_EQ(file.ParsedRecords(), 1u);
        const auto parsed = file.Text();
        c.change(path);
        EXPECT_EQ(file.ReadRecord(0)->name, c.name);
        // The count belongs to the text in use. An unchanged file adds no parse, and a new text
        // starts over with its own first one.
        EXPECT_EQ(file.ParsedRecords(), 1u);
        // Kept, parses and all, only while the file is the one read.
        EXPECT_EQ(file.Text() == parsed, c.name == "Aaa");
    }
}

TEST_F(UserFoodFile, AFileThatBecomesAPipeReadsAsNoRecordsWithoutBlocking)
{
    const auto path = Write("\"Apple\"\n");
    const CUserFoodFile file(path);
    std::filesystem::remove(path);
    // The path was a regular file when the object was made, so the check for a pipe has to be
    // repeated on later reads.
    ASSERT_TRUE(test_support::MakeFifo(path));
    {
        test_support::FifoWatchdog watchdog(path);
        // Starting the operation inside the watchdog's time covers its look at the path as well.
        const PersonalFoodOperation operation(&file);
        const auto record = file.ReadRecord(0);
        const auto names = NamesToTheEnd(file);
        ASSERT_FALSE(watchdog.Stop()) << "the pipe was opened or read";
        EXPECT_EQ(record, std::nullopt);
        EXPECT_TRUE(names.empty());
    }
    std::filesystem::remove(path);
    Write("\"Apple again\"\n");
    // The object recovers as soon as a regular file is back.
    EXPECT_EQ(file.ReadRecord(0)->name, "Apple again");
}

TEST_F(UserFoodFile, AWalkKeepsTheRecordsItBeganWithWhenALookupInsideItSeesANewFile)
{
    // Outside any operation each lookup looks at the file, so one made while visiting can take
    // in a new version of it; the walk goes on over the version it began with.
    const auto path = Write("\"A1\"\n\"A2\"\n\"A3\"\n");
    const CUserFoodFile file(path);
    std::vector<std::string> walked;
    std::vector<std::string> looked;
    file.ForEachRecordToEnd([&](std::uint16_t record, const PersonalFood& food) {
        walked.push_back(food.name);
        // Replaces the file during the walk, so the walk and the lookup below need different
        // versions at the same time.
        Write("\"Version " + std::to_string(record) + "\"\n\"B2\"\n\"B3\"\n");
        looked.push_back(file.ReadRecord(0)->name);
        return true;
    });
    EXPECT_EQ(walked, (std::vector<std::string>{"A1", "A2", "A3"}));
    EXPECT_EQ(looked, (std::vector<std::string>{"Version 0", "Version 1", "Version 2"}));
}

TEST_F(UserFoodFile, RecordsPastTheLastNameableIndexAreLeftOut)
{
    // 64 576 records: one more than FoodIndex 961 - 65535 can name.
    std::string text;
    // The loop includes its upper bound and so writes one record more than can be named.
    for (int r = 0; r <= kMaxPersonalRecords; ++r)
        text += "\"R" + std::to_string(r) + "\",10,1,0,0,0\n";
    const CUserFoodFile file(Write(text));
    ASSERT_EQ(file.RecordCount(), kMaxPersonalRecords);
    // Food numbers 961 to 65535 are 64,575 values, so the last record, 64574, is food 65535.
    ASSERT_EQ(kMaxPersonalRecords, 64575);

    const PersonalFoodSourceScope scope(&file);
    EXPECT_EQ(GetFoodText(65535), "65535;R64574");
    EXPECT_EQ(GetFoodText(961), "961;R0");
    // Wider than the 16-bit record numbers, so that a walk going too far would show up instead of
    // wrapping around.
    std::uint32_t last = 0;
    std::uint32_t visited = 0;
    file.ForEachRecordToEnd([&](std::uint16_t record, const PersonalFood&) {
        last = record;
        ++visited;
        return true;
    });
    EXPECT_EQ(visited, 64575u);
    EXPECT_EQ(last, 64574u);
    EXPECT_EQ(file.IgnoredRecords(), 1u);
    EXPECT_EQ(IgnoredPersonalFoodsText(file), "1 personal food past the first 64,575 was ignored");
}

TEST_F(UserFoodFile, SaysHowManyRecordsPastTheLastNameableIndexWereIgnored)
{
    struct Case
    {
        const char* what;
        std::string file;
        // Records past the last nameable one that must be counted.
        std::uint64_t ignored;
    };
    // Each line feed alone is an empty record, which fills the table with one byte per record.
    const std::string full(std::size_t{kMaxPersonalRecords}, '\n');
    // Records of the longest kind, so that the ones past the last go beyond what is read at once.
    std::string longest;
    // With 117 characters and a CR LF each record takes 119 bytes, about 7.7 million in all.
    for (int r = 0; r < kMaxPersonalRecords + 3; ++r)
        longest += std::string(kPersonalRecordLength - 1, 'x') + "\r\n";
    // In the Ctrl+Z case the two lines before the mark count as ignored and the three after it do
    // not.
    const Case cases[] = {
        {"exactly full", full, 0},
        {"a last line without its line feed", full + "\"Extra\"", 1},
        {"empty lines", full + std::string(1000, '\n'), 1000},
        {"past a Ctrl+Z nothing counts", full + "\n\n\x1A\n\n\n", 2},
        {"longest records", longest, 3},
        {"fewer", std::string(100, '\n'), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CUserFoodFile file(Write(c.file));
        EXPECT_EQ(file.IgnoredRecords(), c.ignored);
        EXPECT_EQ(IgnoredPersonalFoodsText(file).empty(), c.ignored == 0);
        // Ignored records are told separately; the file itself still counts as read without a
        // problem.
        EXPECT_EQ(UserFoodFileProblem(file), "");
    }
    const CUserFoodFile many(Write(full + std::string(1000, '\n')));
    EXPECT_EQ(IgnoredPersonalFoodsText(many), "1000 personal foods past the first 64,575 were ignored");
    EXPECT_FALSE(many.IgnoredAtLeast());

    // A file longer than the count may read says what it found as the least there are.
    const auto path = Write(full + std::string(1000, '\n'));
    // The limit ends ten bytes, here ten records, past the full table. More follows in the file,
    // so the count is a lower bound.
    const CUserFoodFile cut(path, kMaxPersonalRecords + 10);
    EXPECT_EQ(cut.RecordCount(), kMaxPersonalRecords);
    EXPECT_TRUE(cut.IgnoredAtLeast());
    EXPECT_EQ(IgnoredPersonalFoodsText(cut), "at least 10 personal foods past the first 64,575 were ignored");
    // This limit falls exactly at the end of the file. Nothing is left unread, so the count of
    // 1000 is exact.
    const CUserFoodFile exact(path, kMaxPersonalRecords + 1000);
    EXPECT_FALSE(exact.IgnoredAtLeast());
    EXPECT_EQ(exact.IgnoredRecords(), 1000u);
}

} // namespace
} // namespace mw
