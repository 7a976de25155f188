#include "core/fooddb/personal_food_text.h"

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/fooddb/list_item.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"
#include "user_food_fixture.h"

namespace mw {
namespace {

// The records of raw as the character-at-a-time reader takes them, at most kMaxPersonalRecords.
std::vector<std::string> RecordsReadOneByOne(std::string_view raw)
{
    std::vector<std::string> records;
    std::string record;
    for (std::size_t pos = TakePersonalRecord(raw, 0, record);
         !record.empty() && records.size() < kMaxPersonalRecords; pos = TakePersonalRecord(raw, pos, record))
        records.push_back(record);
    return records;
}

std::vector<std::string> RecordsOfText(const CPersonalFoodText& text)
{
    std::vector<std::string> records;
    for (std::size_t r = 0; r < text.RecordCount(); ++r)
        records.emplace_back(text.Record(r));
    return records;
}

// Every awkward spot of the record rule in one file: line ends of every kind, lines around the
// record length with and without a carriage return at the edge, empty lines, a missing closing
// quote, NUL characters, and a last line without its line feed.
std::string VariedFile()
{
    std::string file = "\"Oat bread\",25,65,2,12,1,6\r\n"
                       "\"Unix line\",10,20,1,2,3,1\n"
                       "\"Lone CR\"\r,5,5\n"
                       "\r\n\n"
                       "\"Open name,50,10\r\n"
                       "\"Double CR\",1\r\r\n";
    file += '"' + std::string(116, 'a') + "\r\n";   // 117 characters and CR LF: one record of 118
    file += '"' + std::string(117, 'b') + "\n";     // 118 characters and LF: the LF is a record
    file += '"' + std::string(116, 'c') + "\r\r\n"; // the first CR is character 118
    file += '"' + std::string(199, 'd') + "\r\n";   // 200 characters: two records
    file += std::string("\"With\0NUL\",7,8\n", 15);
    file += "\"Last\",5,5,0,1,0,2\r";
    return file;
}

// Files of characters the record rule treats specially, in lines of every length up to more
// than two records; a Ctrl+Z now and then.
std::string RandomFile(std::mt19937& random)
{
    static constexpr std::string_view kAlphabet = "aZ \t\",,,0123456789-+\r\r\n\n\n";
    std::string file;
    const int lines = static_cast<int>(random() % 40);
    for (int l = 0; l < lines; ++l) {
        const std::size_t length = random() % 260;
        for (std::size_t i = 0; i < length; ++i)
            file += kAlphabet[random() % kAlphabet.size()];
        file += random() % 3 == 0 ? "\r\n" : "\n";
        if (random() % 60 == 0)
            file += '\x1A';
    }
    return file;
}

TEST(PersonalFoodText, SplitsEveryFileAsTheCharacterReaderDoes)
{
    std::mt19937 random(20240611);
    std::vector<std::string> files = {VariedFile(), "", "\r", "\x1A\"gone\"\n", "no line feed", "\n\n\r\n"};
    for (int i = 0; i < 500; ++i)
        files.push_back(RandomFile(random));
    for (const std::string& file : files) {
        SCOPED_TRACE(::testing::PrintToString(file));
        EXPECT_EQ(RecordsOfText(CPersonalFoodText(file)), RecordsReadOneByOne(file));
    }
}

TEST(PersonalRecordCounter, CountsAsTheTextSplitsHoweverThePiecesFall)
{
    std::mt19937 random(20270104);
    std::vector<std::string> files = {VariedFile(),     "",        "\r", "\r\n", "a\r\x1A\n",
                                      "\x1A\"gone\"\n", "\n\n\r\n"};
    for (int i = 0; i < 300; ++i)
        files.push_back(RandomFile(random));
    for (const std::string& file : files) {
        SCOPED_TRACE(::testing::PrintToString(file));
        const std::size_t records = CPersonalFoodText(file).RecordCount();
        CPersonalRecordCounter whole;
        whole.Feed(file);
        EXPECT_EQ(whole.Finish(), records);
        // Cut anywhere, a carriage return and its line feed included.
        CPersonalRecordCounter pieces;
        for (std::size_t pos = 0; pos < file.size();) {
            const std::size_t length = std::min<std::size_t>(1 + random() % 5, file.size() - pos);
            pieces.Feed(std::string_view(file).substr(pos, length));
            pos += length;
        }
        EXPECT_EQ(pieces.Finish(), records);
    }
}

TEST(PersonalFoodText, IndexesNoRecordPastTheLastNameableIndex)
{
    // Lines of one character; the text past the last indexed record is never split.
    const std::string file(2u * kMaxPersonalRecords + 9, '\n');
    const CPersonalFoodText text(file);
    ASSERT_EQ(text.RecordCount(), kMaxPersonalRecords);
    EXPECT_EQ(text.Record(kMaxPersonalRecords - 1), "\n");
}

TEST(PersonalFoodName, IsTheNameAParseGives)
{
    for (const std::string_view record :
         {"\"Oat bread\",25,65\n", "\"Open,50\n", "\n", "", "X", "XTea\",240\n", "\"\",1,2\n"}) {
        SCOPED_TRACE(::testing::PrintToString(record));
        EXPECT_EQ(PersonalFoodName(record), ParsePersonalFoodRecord(record).name);
    }
}

using UserFoodText = testing::UserFoodFolder;

TEST_F(UserFoodText, RecordsServedFromMemoryAreThoseReadFromTheFileOneByOne)
{
    std::mt19937 random(5);
    for (const std::string& bytes : {VariedFile(), RandomFile(random), RandomFile(random)}) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const CUserFoodFile file(Write(bytes));
        const std::vector<std::string> expected = RecordsReadOneByOne(bytes);
        ASSERT_EQ(file.RecordCount(), expected.size());
        for (std::size_t r = 0; r < expected.size(); ++r)
            EXPECT_EQ(file.ReadRecord(static_cast<std::uint16_t>(r)), ParsePersonalFoodRecord(expected[r]))
                << r;
        std::size_t walked = 0;
        file.ForEachRecordToEnd([&](std::uint16_t r, const PersonalFood& food) {
            EXPECT_EQ(food, ParsePersonalFoodRecord(expected[r])) << r;
            return ++walked, true;
        });
        EXPECT_EQ(walked, expected.size());
    }
}

// The file at path read by blocks of blockSize bytes; nullopt when it cannot be read.
std::optional<PersonalFoodRead> ReadByBlocks(const std::filesystem::path& path, std::size_t blockSize,
                                             bool countPast = false,
                                             std::uint64_t countLimit = CUserFoodFile::kCountLimitBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    auto read = PersonalFoodRead::FromFile(fd, 0, countPast, countLimit, true, blockSize);
    ::close(fd);
    return read;
}

// Block sizes that put the edge of a block everywhere a record can end: inside a carriage
// return and line feed, on either side of the record length, inside a record carried over.
constexpr std::size_t kBlockSizes[] = {1, 2, 3, 7, 117, 118, 119, 120, 4096};

TEST_F(UserFoodText, ReadingByBlocksSplitsAsTheWholeFileIsSplitWhereverTheBlocksEnd)
{
    std::mt19937 random(20270104);
    std::vector<std::string> files = {VariedFile(),
                                      "",
                                      "\r",
                                      "\r\n",
                                      "a\r\x1A\n",
                                      "\x1A\"gone\"\n",
                                      std::string(118, 'x') + "\r\n" + std::string(117, 'y') + "\r"};
    for (int i = 0; i < 60; ++i)
        files.push_back(RandomFile(random));
    for (const std::string& bytes : files) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const auto path = Write(bytes);
        const std::vector<std::string> expected = RecordsOfText(CPersonalFoodText(bytes));
        for (const std::size_t block : kBlockSizes) {
            SCOPED_TRACE(block);
            const auto read = ReadByBlocks(path, block, true);
            ASSERT_TRUE(read);
            EXPECT_EQ(RecordsOfText(read->text), expected);
            EXPECT_EQ(read->recordsPast, 0u);
            EXPECT_FALSE(read->pastAtLeast);
        }
    }
}

TEST_F(UserFoodText, ReadingByBlocksCountsTheRecordsPastTheLastIndexedOneAsTheRuleSplitsThem)
{
    // A full file whose last indexed record and the ones after it fall across block edges in
    // every way the block sizes give.
    std::mt19937 random(77);
    std::string full;
    for (int r = 0; r < kMaxPersonalRecords; ++r)
        full += r % 1000 == 0 ? std::string(130, 'l') + "\r\n" : "\"R\"\r\n";
    for (const std::string& rest : {RandomFile(random), VariedFile(), std::string("\r")}) {
        const std::string bytes = full + rest;
        CPersonalRecordCounter counter;
        counter.Feed(bytes);
        const std::uint64_t past = counter.Finish() - CPersonalFoodText(bytes).RecordCount();
        const auto path = Write(bytes);
        for (const std::size_t block :
             {std::size_t{7}, std::size_t{118}, std::size_t{119}, kPersonalReadBlock}) {
            SCOPED_TRACE(block);
            const auto read = ReadByBlocks(path, block, true);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->text.RecordCount(), kMaxPersonalRecords);
            EXPECT_EQ(read->text.Record(kMaxPersonalRecords - 1), "\"R\"\n");
            EXPECT_EQ(read->recordsPast, past);
            // Without the count, nothing past the last indexed record is looked at.
            EXPECT_EQ(ReadByBlocks(path, block)->recordsPast, 0u);
        }
    }
}

TEST_F(UserFoodText, ReadingByBlocksCountsOnlyAsFarAsTheLimit)
{
    const std::string full(std::size_t{kMaxPersonalRecords}, '\n');
    const auto path = Write(full + std::string(1000, '\n'));
    for (const std::size_t block : {std::size_t{1}, std::size_t{119}, kPersonalReadBlock}) {
        SCOPED_TRACE(block);
        const auto cut = ReadByBlocks(path, block, true, kMaxPersonalRecords + 10);
        EXPECT_EQ(cut->recordsPast, 10u);
        EXPECT_TRUE(cut->pastAtLeast);
        const auto exact = ReadByBlocks(path, block, true, kMaxPersonalRecords + 1000);
        EXPECT_EQ(exact->recordsPast, 1000u);
        EXPECT_FALSE(exact->pastAtLeast);
        // A limit inside the indexed records leaves nothing to count, and says the file goes on.
        const auto inside = ReadByBlocks(path, block, true, 5);
        EXPECT_EQ(inside->text.RecordCount(), kMaxPersonalRecords);
        EXPECT_EQ(inside->recordsPast, 0u);
        EXPECT_TRUE(inside->pastAtLeast);
    }
}

TEST_F(UserFoodText, AFileOpenedForWalksServesWhatAFileReadWholeDoesWithoutACopy)
{
    std::mt19937 random(11);
    for (const std::string& bytes : {VariedFile(), RandomFile(random)}) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const auto path = Write(bytes);
        const CUserFoodFile whole(path);
        const CUserFoodFile walks(path, CUserFoodFile::kCountLimitBytes, true);
        ASSERT_EQ(walks.RecordCount(), whole.RecordCount());
        const auto names = [](const CUserFoodFile& file, bool toEnd) {
            std::vector<std::string> seen;
            file.ForEachName(toEnd, [&](std::uint16_t record, std::string_view name) {
                EXPECT_EQ(record, seen.size());
                seen.emplace_back(name);
                return true;
            });
            return seen;
        };
        EXPECT_EQ(names(walks, true), names(whole, true));
        std::vector<PersonalFood> walked;
        walks.ForEachRecord(
            [&](std::uint16_t, const PersonalFood& food) { return walked.push_back(food), true; });
        ASSERT_EQ(walked.size(), whole.RecordCount());
        EXPECT_EQ(walks.ParsedRecords(), 0u);
        // A lookup reads the file whole from then on.
        for (std::uint16_t r = 0; r < whole.RecordCount(); ++r)
            EXPECT_EQ(walks.ReadRecord(r), whole.ReadRecord(r)) << r;
        EXPECT_EQ(names(walks, false), names(whole, false));
    }
    // Each walk reads the file as it is now.
    const auto path = Write("\"Old\"\n\"Two\"\n");
    const CUserFoodFile walks(path, CUserFoodFile::kCountLimitBytes, true);
    Write("\"New\"\n");
    std::vector<std::string> seen;
    walks.ForEachName(true,
                      [&](std::uint16_t, std::string_view name) { return seen.emplace_back(name), true; });
    EXPECT_EQ(seen, std::vector<std::string>{"New"});
}

// A read that counts past the last indexed record and keeps only the records of pick, as a
// command that shows a few foods makes it.
std::optional<PersonalFoodRead> ReadPicking(const std::filesystem::path& path, const std::vector<bool>& pick)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    auto read = PersonalFoodRead::FromFile(fd, 0, true, CUserFoodFile::kCountLimitBytes, false,
                                           kPersonalReadBlock, pick);
    ::close(fd);
    return read;
}

// Megabytes of lines of every length up to longLines, CR LF or LF, with the given last bytes.
std::string LongFile(std::mt19937& random, std::size_t longLines, std::string_view end)
{
    std::string file;
    while (file.size() < (std::size_t{3} << 20)) {
        const std::size_t length = random() % (longLines + 1);
        file += '"' + std::string(length, "abc,12"[random() % 6]) + "\",4,5\r\n";
        if (random() % 3 == 0)
            file.erase(file.size() - 2, 1);
    }
    return file + std::string(end);
}

TEST_F(UserFoodText, APickingReadOfALongFileCountsAndPicksAsTheWholeTextGives)
{
    std::mt19937 random(19);
    const std::string shortLines = LongFile(random, 60, "");
    std::vector<std::string> files = {
        shortLines,
        // Lines one short of a record, and up to a record and more: counted in order.
        LongFile(random, 110, ""),
        LongFile(random, 240, ""),
        // Whatever ends the file: a record without its line feed, a carriage return alone.
        LongFile(random, 60, "\"Last\",1,2"),
        LongFile(random, 60, "\r"),
        LongFile(random, 60, std::string(300, 'z')),
        // A Ctrl+Z ends the text halfway.
        shortLines.substr(0, 1 << 20) + '\x1A' + shortLines,
        // A line of a record and more among short ones, before and after the last usable record.
        shortLines.substr(0, 1 << 20) + std::string(130, 'l') + "\n" + shortLines,
        shortLines.substr(0, 2 << 20) + std::string(118, 'l') + "\r\n" + shortLines,
        // Fewer records than a food index can name.
        LongFile(random, 60, "").substr(0, (1 << 20) + 5000),
    };
    for (const std::string& bytes : files) {
        SCOPED_TRACE(bytes.size());
        const auto path = Write(bytes);
        const CPersonalFoodText text(bytes);
        CPersonalRecordCounter counter;
        counter.Feed(bytes);
        const std::uint64_t all = counter.Finish();
        std::vector<bool> pick(kMaxPersonalRecords);
        for (const std::size_t r :
             {std::size_t{0}, std::size_t{1}, std::size_t{4999}, text.RecordCount() - 1})
            pick[r] = true;
        const auto read = ReadPicking(path, pick);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->records, text.RecordCount());
        EXPECT_EQ(read->recordsPast, all - text.RecordCount());
        EXPECT_FALSE(read->pastAtLeast);
        for (std::size_t r = 0; r < text.RecordCount(); ++r) {
            if (!pick[r])
                continue;
            SCOPED_TRACE(r);
            ASSERT_TRUE(read->picks.Has(r));
            EXPECT_EQ(read->picks.Name(r), PersonalFoodName(text.Record(r)));
            EXPECT_EQ(read->picks.ItemText(r),
                      PersonalListItem(static_cast<std::uint16_t>(r), PersonalFoodName(text.Record(r))).text);
            EXPECT_EQ(read->picks.Figures(r), ParsePersonalFoodFigures(text.Record(r)));
        }
        EXPECT_FALSE(read->picks.Has(2));
    }
}

TEST_F(UserFoodText, PickedRecordsAreServedOnlyWhileTheFileIsTheOneRead)
{
    std::string bytes;
    for (int r = 0; r < 100; ++r)
        bytes += "\"Food " + std::to_string(r) + "\"," + std::to_string(r + 1) + ",2,3,4,5,1\n";
    const auto path = Write(bytes);
    int asked = 0;
    const CUserFoodFile file(path, CUserFoodFile::kCountLimitBytes, true, [&] {
        ++asked;
        std::vector<bool> wanted(50);
        wanted[7] = wanted[49] = true;
        return wanted;
    });
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(file.RecordCount(), 100);
    std::vector<bool> wanted(50);
    wanted[7] = wanted[49] = true;
    std::vector<std::string> names;
    file.ForEachNamedFiguresOf(wanted,
                               [&](std::uint16_t r, std::string_view name, const PersonalFoodFigures& f) {
                                   names.push_back(std::to_string(r) + ' ' + std::string(name) + ' ' +
                                                   std::to_string(f.nutrients[kWeight]));
                               });
    EXPECT_EQ(names, (std::vector<std::string>{"7 Food 7 8", "49 Food 49 50"}));
    EXPECT_EQ(file.ReadRecord(49)->name, "Food 49");
    // The picks themselves, for a listing that serves them in place, with the item texts it shows.
    const auto picks = file.Picks();
    ASSERT_NE(picks, nullptr);
    EXPECT_EQ(picks->ItemText(7), "968;Food 7");
    EXPECT_EQ(picks->ItemText(49), "1010;Food 49");
    EXPECT_FALSE(picks->Has(3));
    // Records not picked are read from the file as ever, in a walk among picked ones too.
    EXPECT_EQ(file.ReadRecord(3)->name, "Food 3");
    std::vector<bool> more = wanted;
    more[3] = true;
    std::vector<int> weights;
    file.ForEachFiguresOf(more, [&](std::uint16_t r, const PersonalFoodFigures& f) {
        weights.push_back(r * 1000 + f.nutrients[kWeight]);
    });
    EXPECT_EQ(weights, (std::vector<int>{3004, 7008, 49050}));
    // Picked without names, the records still have theirs.
    const CUserFoodFile figuresOnly(
        path, CUserFoodFile::kCountLimitBytes, true, [&] { return wanted; }, false);
    EXPECT_EQ(figuresOnly.ReadRecord(7)->name, "Food 7");
    EXPECT_EQ(figuresOnly.ReadFigures(49)->nutrients[kWeight], 50);

    // Rewritten (a different size), the file is read again: nothing picked is served.
    std::string changed = bytes;
    changed.replace(changed.find("Food 7\""), 7, "Bread 7\"");
    Write(changed);
    EXPECT_EQ(file.ReadRecord(7)->name, "Bread 7");
    EXPECT_EQ(file.Picks(), nullptr);
    // Those held before the change stay valid, of the file as it was.
    EXPECT_EQ(picks->ItemText(7), "968;Food 7");
    names.clear();
    file.ForEachNamedFiguresOf(wanted,
                               [&](std::uint16_t r, std::string_view name, const PersonalFoodFigures&) {
                                   names.push_back(std::to_string(r) + ' ' + std::string(name));
                               });
    EXPECT_EQ(names, (std::vector<std::string>{"7 Bread 7", "49 Food 49"}));
}

} // namespace
} // namespace mw
