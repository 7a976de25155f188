/*
 * Checks how CSettingsFile reads and writes an INI-style file, using real files in a fresh folder
 * for each test. A test typically puts exact bytes on disk, reads or writes through the class, and
 * then compares the value, the whole file and the entries left in the folder, since much of what
 * is promised concerns bytes that must stay as they were. The table suites run one body over many
 * contents, and FailingCalls makes chosen system calls fail. Some tests fork, change the umask or
 * depend on the user being root, so they act on the process as well as on the folder.
 */
#include "core/settings/settings_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../../support/failing_file_calls.h"

namespace mw {
namespace {

namespace fs = std::filesystem;
using test_support::Call;
using test_support::FailingCalls;

class SettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the name it chose over the six X characters, so it needs a buffer of its
        // own that can be changed; afterwards pattern holds the real path.
        std::string pattern = (fs::temp_directory_path() / "mw-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        std::error_code ec;
        // A folder that lacks owner rights could not be emptied, so they are added first. Errors
        // go to ec, because a throw here would hide the result of the test.
        fs::permissions(m_dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(m_dir, ec);
    }

    [[nodiscard]] fs::path File() const { return m_dir / "mealwright.INI"; }
    // Makes a new object at every call. Tests about what an object remembers between reads keep
    // one object instead.
    [[nodiscard]] CSettingsFile Store() const { return CSettingsFile(File()); }

    void Put(std::string_view bytes) const { Put(File(), bytes); }
    static void Put(const fs::path& path, std::string_view bytes)
    {
        // Opening truncates an existing file in place, so its hard links, owner and mode survive.
        // The hard link test relies on this when it puts new content into a file with two names.
        std::ofstream out(path, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    [[nodiscard]] std::string Get() const { return Get(File()); }
    static std::string Get(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Counts hidden names too, so a leftover temporary file, whose name starts with a dot, shows
    // up as one entry too many.
    [[nodiscard]] int EntriesInDir() const
    {
        return static_cast<int>(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
    }

    fs::path m_dir;
};

// One file with the odd lines a reader may meet: a key before any section, duplicate keys in
// different case, a line without "=", one without a name, a second section of the same name, and
// CR LF ends in the last section only. The read test and the write test share it, so a line added
// here changes what both expect.
constexpr std::string_view kAwkward = "; comment=1\n"
                                      "Loose=5\n"
                                      "[Options]\n"
                                      "Fat Warning Percent=45\n"
                                      "  left button qinput  =  0  \n"
                                      "Right Button=2abc\n"
                                      "Show CSI=abc\n"
                                      "Neg=-17\n"
                                      "Minus=-\n"
                                      "Plus=+5\n"
                                      "Empty=\n"
                                      "Big=99999\n"
                                      "Small=-99999\n"
                                      "Long=123456789012345678901234567890\n"
                                      "Dup=1\n"
                                      "DUP=2\n"
                                      "NoEquals\n"
                                      "=8\n"
                                      "[ options ]\n"
                                      "Dup=3\n"
                                      "Second=4\n"
                                      "[Color]\r\n"
                                      "View LW=-1\r\n";

TEST_F(SettingsFileTest, ReadsIntegersAsTheProfileDoes)
{
    // The default is 7, which no key here stores, so a result of 7 means the key was not found,
    // while 0 can mean that it was found but holds no number.
    Put(kAwkward);
    struct Case
    {
        std::string_view section;
        std::string_view key;
        std::int16_t expected;
    };
    // The 30-digit number does not fit even 64 bits, so the reader has to stop at the limit while
    // it gathers digits rather than convert first and clamp afterwards.
    const Case cases[] = {
        {"Options", "Fat Warning Percent", 45},
        {"OPTIONS", "LEFT BUTTON QINPUT", 0}, // names match in any case, blanks around them trimmed
        {"Options", "Right Button", 2},       // the leading number only
        {"Options", "Show CSI", 0},           // no leading number
        {"Options", "Neg", -17},
        {"Options", "Minus", 0},
        {"Options", "Plus", 0}, // only a minus sign may lead
        {"Options", "Empty", 0},
        {"Options", "Big", 32767}, // held to 16 bits, never wrapped
        {"Options", "Small", -32768},
        {"Options", "Long", 32767},
        {"Options", "Dup", 1},      // the first of two keys wins
        {"Options", "NoEquals", 7}, // a line without "=" holds no key
        {"Options", "", 7},
        {"Options", "Second", 7},  // only the first section of a name counts
        {"Options", "Loose", 7},   // keys before any section belong to none
        {"Options", "comment", 7}, // comments hold nothing
        {"Options", "Missing", 7},
        {"Missing", "Neg", 7},
        {"Color", "View LW", -1}, // carriage returns are not part of the value
    };
    const auto store = Store();
    for (const auto& c : cases)
        EXPECT_EQ(store.ReadInt(c.section, c.key, 7), c.expected) << c.section << "/" << c.key;
}

TEST_F(SettingsFileTest, ReadsTexts)
{
    const std::string longValue(300, 'x');
    Put("[NIP]\nF1=\nT1=  9999 ; not a comment  \nLong=" + longValue + "\n");
    const auto store = Store();
    EXPECT_EQ(store.ReadText("nip", "F1", "1"), ""); // present but empty is not missing
    EXPECT_EQ(store.ReadText("NIP", "T1", ""), "9999 ; not a comment");
    // Texts are cut to 259 characters, and the default is cut in the same way, so a caller cannot
    // get a longer text by either path.
    EXPECT_EQ(store.ReadText("NIP", "Long", ""), longValue.substr(0, 259));
    EXPECT_EQ(store.ReadText("NIP", "F2", "1"), "1");
    EXPECT_EQ(store.ReadText("NIP", "F2", longValue), longValue.substr(0, 259));
}

TEST_F(SettingsFileTest, MissingFileOrDirectoryReadsDefaults)
{
    EXPECT_EQ(Store().ReadInt("Options", "Fat Warning Percent", 30), 30);
    EXPECT_EQ(Store().ReadText("NIP", "T1", "9999"), "9999");
    const CSettingsFile nowhere(m_dir / "no" / "such" / "mealwright.INI");
    EXPECT_EQ(nowhere.ReadInt("CalExp", "Favorite Activity", -1), -1);
    EXPECT_FALSE(fs::exists(m_dir / "no")); // reading creates nothing
}

TEST_F(SettingsFileTest, WriteCreatesDirectoryFileSectionAndKey)
{
    const CSettingsFile nested(m_dir / "a" / "b" / "mealwright.INI");
    ASSERT_TRUE(nested.WriteInt("CalExp", "Current Weight", 200).ok());
    ASSERT_TRUE(nested.WriteText("NIP", "F1", "1200").ok());
    // The second section is set off by one empty line, while the first starts the file without
    // one.
    EXPECT_EQ(Get(nested.path()), "[CalExp]\nCurrent Weight=200\n\n[NIP]\nF1=1200\n");
    EXPECT_EQ(nested.ReadInt("calexp", "current weight", 0), 200);
}

TEST_F(SettingsFileTest, IntegersRoundTrip)
{
    const auto store = Store();
    // Both ends of the 16-bit range and the values around zero. The default of 5 is not among
    // them, so a lost key cannot pass for a good read.
    for (const std::int16_t v :
         {std::int16_t{-32768}, std::int16_t{-1}, std::int16_t{0}, std::int16_t{32767}}) {
        ASSERT_TRUE(store.WriteInt("Color", "View LW", v).ok());
        EXPECT_EQ(store.ReadInt("Color", "View LW", 5), v);
        EXPECT_EQ(store.ReadText("Color", "View LW", ""), std::to_string(v));
    }
}

TEST_F(SettingsFileTest, WriteKeepsEveryOtherLine)
{
    Put(kAwkward);
    const auto store = Store();
    // An existing key keeps its spelling and spacing up to "="; the value after it changes.
    ASSERT_TRUE(store.WriteInt("options", "Left Button QInput", 1).ok());
    // A new key goes after the last key of the first section of that name, before the lines
    // that hold none.
    ASSERT_TRUE(store.WriteText("Options", "New", "n").ok());
    // The first of two duplicate keys is the one written.
    ASSERT_TRUE(store.WriteInt("Options", "dup", 9).ok());
    // Builds the wanted file from the old bytes by three small edits, so that any other changed
    // byte shows. The text "=  0  " with its line feed is 7 characters, and the blanks before "="
    // remain. "New" lands after DUP=2, because NoEquals and =8 hold no key, and the second options
    // section gets nothing.
    std::string expected(kAwkward);
    expected.replace(expected.find("=  0  \n"), 7, "=1\n");
    expected.replace(expected.find("Dup=1"), 5, "Dup=9");
    expected.insert(expected.find("NoEquals"), "New=n\n");
    EXPECT_EQ(Get(), expected);
    EXPECT_EQ(store.ReadInt("Options", "Dup", 0), 9);
}

TEST_F(SettingsFileTest, WriteFollowsTheFilesLineEnds)
{
    // The last line has no end. A key added after it first needs one, or the two would run
    // together as Height=66Weight=225.
    Put("[Color]\r\nView LW=-1\r\n; keep\r\n\r\n[BMI]\r\nHeight=66");
    const auto store = Store();
    ASSERT_TRUE(store.WriteInt("Color", "View HW", 0).ok());
    ASSERT_TRUE(store.WriteInt("Color", "View LW", 255).ok());
    ASSERT_TRUE(store.WriteInt("BMI", "Weight", 225).ok()); // after an unterminated last line
    ASSERT_TRUE(store.WriteInt("Options", "Show CSI", 1).ok());
    EXPECT_EQ(Get(),
              "[Color]\r\nView LW=255\r\nView HW=0\r\n; keep\r\n\r\n[BMI]\r\nHeight=66\r\nWeight=225\r\n"
              "\r\n[Options]\r\nShow CSI=1\r\n");
}

TEST_F(SettingsFileTest, UnterminatedHeaderIsNotASection)
{
    Put("[A]\nK=1\n[B\nK=2\nL=3\n");
    const auto store = Store();
    EXPECT_EQ(store.ReadInt("A", "K", 0), 1);
    EXPECT_EQ(store.ReadInt("A", "L", 0), 3); // the keys after it stay in the section before
    EXPECT_EQ(store.ReadInt("B", "K", 0), 0);
    // The broken header is not found under its literal text either.
    EXPECT_EQ(store.ReadInt("[B", "K", 0), 0);
    // As there is no section B yet, the write adds a proper one at the end and leaves the broken
    // line where it was.
    ASSERT_TRUE(store.WriteInt("B", "K", 5).ok());
    EXPECT_EQ(Get(), "[A]\nK=1\n[B\nK=2\nL=3\n\n[B]\nK=5\n");
    EXPECT_EQ(store.ReadInt("B", "K", 0), 5);
}

TEST_F(SettingsFileTest, LineBreakEndsAWrittenValue)
{
    const auto store = Store();
    // The value is cut at its first line feed. Written whole, its remainder would become a section
    // and a key of its own and change an unrelated setting.
    ASSERT_TRUE(store.WriteText("NIP", "F1", "12\n[Options]\nFat Warning Percent=1").ok());
    EXPECT_EQ(store.ReadText("NIP", "F1", ""), "12");
    EXPECT_EQ(store.ReadInt("Options", "Fat Warning Percent", 30), 30);
    EXPECT_EQ(Get(), "[NIP]\nF1=12\n");
}

TEST_F(SettingsFileTest, ByteOrderMarkBeforeTheFirstHeader)
{
    // The three bytes of the UTF-8 mark come before the bracket. Unless they are skipped, the line
    // is no header and the key under it belongs to no section.
    Put("\xEF\xBB\xBF[Options]\nShow CSI=0\n");
    EXPECT_EQ(Store().ReadInt("Options", "Show CSI", 1), 0);
}

TEST_F(SettingsFileTest, BinaryFileReadsDefaultsAndKeepsItsBytes)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(12345);
    std::string junk(64 * 1024, '\0');
    for (auto& c : junk)
        c = static_cast<char>(random() & 0xFF);
    junk += "\n[S]\nk=3\n";
    // The length is given because the text starts with a zero byte, at which a plain C string
    // would end.
    junk += std::string("\0\xFF\xFE\n", 4);
    Put(junk);
    const auto store = Store();
    EXPECT_EQ(store.ReadInt("S", "k", 0), 3);
    EXPECT_EQ(store.ReadInt("Options", "Show CSI", 1), 1);
    ASSERT_TRUE(store.WriteInt("S", "k", 4).ok());
    auto expected = junk;
    // The old piece is 9 bytes long, counting its three line feeds, and the new one is just as
    // long. All the bytes around it must come through unchanged.
    expected.replace(expected.find("\n[S]\nk=3\n"), 9, "\n[S]\nk=4\n");
    EXPECT_EQ(Get(), expected);
}

TEST_F(SettingsFileTest, HugeFileIsReadInPartAndNeverRewritten)
{
    std::string huge = "[A]\nfirst=1\n";
    const std::string filler = "; " + std::string(98, '.') + "\n";
    // The loop stops once the size has reached the limit, so the key added after it starts at or
    // past the end of what is read and counts as missing.
    while (huge.size() < CSettingsFile::kMaxFileBytes)
        huge += filler;
    huge += "late=2\n"; // straddles or lies beyond the limit
    Put(huge);
    const auto store = Store();
    EXPECT_EQ(store.ReadInt("A", "first", 0), 1);
    EXPECT_EQ(store.ReadInt("A", "late", 0), 0);
    // The file is only known in part, so writing it back would lose the rest. The write has to
    // fail even though the key itself lies within the part that was read.
    const auto written = store.WriteInt("A", "first", 5);
    EXPECT_FALSE(written.ok());
    EXPECT_EQ(written.error().kind, ErrorKind::WriteError);
    EXPECT_NE(written.error().message.find(File().string()), std::string::npos);
    EXPECT_EQ(Get(), huge);
}

TEST_F(SettingsFileTest, WritingTheStoredValueLeavesTheFileAlone)
{
    Put("[A]\nk=1\n");
    // A new file renamed over this one would have a single name, which would leave the count at 1.
    // A count of 2 therefore shows that the file was not swapped.
    fs::create_hard_link(File(), m_dir / "same.INI");
    ASSERT_TRUE(Store().WriteInt("a", "K", 1).ok());
    // Still one file under two names: nothing was written or renamed over it.
    EXPECT_EQ(fs::hard_link_count(File()), 2U);
    // Nor for padding or quotes, which reading takes off.
    Put("[A]\nk= \"1\"\t\n");
    ASSERT_TRUE(Store().WriteInt("A", "k", 1).ok());
    EXPECT_EQ(fs::hard_link_count(File()), 2U);
    EXPECT_EQ(Get(), "[A]\nk= \"1\"\t\n");
    // The padding and quotes belong to the old value and go with it, so nothing but the 3 follows
    // "=".
    ASSERT_TRUE(Store().WriteInt("A", "k", 3).ok());
    // A real change is written in place, so that both names see it.
    EXPECT_EQ(fs::hard_link_count(File()), 2U);
    EXPECT_EQ(Get(), "[A]\nk=3\n");
    EXPECT_EQ(Get(m_dir / "same.INI"), "[A]\nk=3\n");
}

// A file last changed an hour ago, so that its time of change tells writes since apart.
void Settle(const fs::path& path, std::chrono::minutes ago = std::chrono::minutes(60))
{
    fs::last_write_time(path, fs::file_time_type::clock::now() - ago);
}

// Reads after the first take what it found while the file stays the same; the calls fail every
// open after the first, so a read that opened the file again would find nothing.
TEST_F(SettingsFileTest, ReadsOfAnUnchangedFileOpenItOnce)
{
    Put("[A]\nk=1\nt=x\n");
    // Without this the file would count as just changed and be read again at every read, and the
    // second read would meet the failing open.
    Settle(File());
    FailingCalls calls(Call::OpenForReading, EIO, 1);
    const CSettingsFile settings(File(), calls);
    EXPECT_EQ(settings.ReadInt("A", "k", 0), 1);
    EXPECT_EQ(settings.ReadText("A", "t", ""), "x");
    EXPECT_EQ(settings.ReadInt("a", "K", 0), 1);
    // Writing what the file holds already needs no open either.
    EXPECT_TRUE(settings.WriteInt("A", "k", 1).ok());
}

// Another program's write is seen at the next read however it was made: the same file written
// in place with a later time, or a new file renamed over it with the old one's size and time. A
// file changed within the time its file system keeps apart is read again at every read.
TEST_F(SettingsFileTest, ReadsSeeAnotherProgramsWrites)
{
    const CSettingsFile settings = Store();
    Put("[A]\nk=1\n");
    Settle(File());
    ASSERT_EQ(settings.ReadInt("A", "k", 0), 1);
    // Same file and same size as before. Only the time, now 30 minutes back instead of 60, tells
    // the two states apart.
    Put("[A]\nk=2\n");
    Settle(File(), std::chrono::minutes(30));
    EXPECT_EQ(settings.ReadInt("A", "k", 0), 2);

    // The new file takes over the time and has the same size, so what tells it apart is that it is
    // a different file under the old name.
    const auto time = fs::last_write_time(File());
    Put(m_dir / "new.INI", "[A]\nk=3\n");
    fs::last_write_time(m_dir / "new.INI", time);
    fs::rename(m_dir / "new.INI", File());
    EXPECT_EQ(settings.ReadInt("A", "k", 0), 3);

    Put("[A]\nk=4\n");
    EXPECT_EQ(settings.ReadInt("A", "k", 0), 4);
    // File, size and time of last change all match the previous read here. The new value is seen
    // because so recent a file is not taken from memory.
    const auto now = fs::last_write_time(File());
    Put("[A]\nk=5\n");
    fs::last_write_time(File(), now);
    EXPECT_EQ(settings.ReadInt("A", "k", 0), 5);
}

TEST_F(SettingsFileTest, WriteKeepsTheOwnerOfAnotherUsersFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    Put("[A]\nk=1\n");
    // The ids differ from those of root, who runs this, so a replacement file that was not given
    // the old owner would show at once.
    ASSERT_EQ(::chown(File().c_str(), 12345, 12346), 0);
    ASSERT_EQ(::chmod(File().c_str(), 0640), 0);
    ASSERT_TRUE(Store().WriteInt("A", "k", 2).ok());
    struct stat info
    {
    };
    ASSERT_EQ(::stat(File().c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 12345U);
    EXPECT_EQ(info.st_gid, 12346U);
    // The mask drops the file type bits and leaves the permission, set-id and sticky bits.
    EXPECT_EQ(info.st_mode & 07777, 0640U);
    EXPECT_EQ(Get(), "[A]\nk=2\n");
}

TEST_F(SettingsFileTest, WriteThroughASymbolicLinkKeepsTheLink)
{
    fs::create_directory(m_dir / "real");
    Put(m_dir / "real" / "settings.INI", "[A]\nk=1\n");
    // The settings path is only a link. Renaming a new file over it would turn it into a regular
    // file and leave the target with the old value.
    fs::create_symlink(m_dir / "real" / "settings.INI", File());
    ASSERT_TRUE(Store().WriteInt("A", "k", 2).ok());
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_EQ(Get(m_dir / "real" / "settings.INI"), "[A]\nk=2\n");
}

TEST_F(SettingsFileTest, FailedWriteLeavesNothingBehind)
{
    // A file where the directory should be.
    Put(m_dir / "plain", "x");
    // The parent of this path is a regular file, so the folder can neither be found nor created.
    const CSettingsFile blocked(m_dir / "plain" / "mealwright.INI");
    const auto status = blocked.WriteInt("A", "k", 1);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(status.error().kind, ErrorKind::WriteError);
    // A directory where the file should be: the rename fails and the temporary file goes.
    fs::create_directory(File());
    EXPECT_FALSE(Store().WriteInt("A", "k", 1).ok());
    EXPECT_EQ(Store().ReadInt("A", "k", 7), 7);
    // The two entries are the plain file and the folder at the settings path, so neither failed
    // write left a temporary file.
    EXPECT_EQ(EntriesInDir(), 2);
}

TEST_F(SettingsFileTest, UnreadableFileIsNeverRewritten)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser reads every file";
    Put("[A]\nk=1\nother=2\n");
    ::chmod(File().c_str(), 0200);
    EXPECT_EQ(Store().ReadInt("A", "k", 7), 7);
    // The bits allow writing but not reading. Treating an unreadable file as an empty one would
    // replace its content with the single new key.
    EXPECT_FALSE(Store().WriteInt("A", "k", 3).ok()); // rewriting would drop "other"
    ::chmod(File().c_str(), 0600);
    EXPECT_EQ(Get(), "[A]\nk=1\nother=2\n");
}

// Each table case is named by its own name field.
template <typename Case> std::string CaseName(const ::testing::TestParamInfo<Case>& info)
{
    // GoogleTest accepts only letters, digits and underscores here, and each name must be unique
    // within its suite, so the name fields hold no blanks. The conversion serves both string_view
    // and C string names.
    return std::string(info.param.name);
}

// The UTF-16 form of ASCII or UTF-8 text, after its byte-order mark.
std::string Utf16(std::u16string_view text, bool bigEndian)
{
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t u : text) {
        // Works on single code units and does not check them, so a surrogate pair comes out as two
        // units and a lone surrogate can be made on purpose. The unit 0x20AC gives the bytes 20 AC
        // in big-endian order and AC 20 in little-endian order.
        const char high = static_cast<char>(u >> 8U);
        const char low = static_cast<char>(u & 0xFFU);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

struct ReadCase
{
    std::string_view name;
    std::string content;
    std::string_view section;
    std::string_view key;
    std::string_view text; // as ReadText gives it; "<default>" when missing
    std::int16_t number;   // as ReadInt gives it; 7 when missing
};

// GoogleTest calls this to show the parameter in its messages. Without it, it would fall back on a
// dump of the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsRead : public SettingsFileTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(SettingsRead, ValueAsOtherWritersMeantIt)
{
    const auto& c = GetParam();
    Put(c.content);
    // The default is a text that no case stores, which keeps a missing key apart from one that is
    // present but empty.
    EXPECT_EQ(Store().ReadText(c.section, c.key, "<default>"), c.text);
    EXPECT_EQ(Store().ReadInt(c.section, c.key, 7), c.number);
}

// One pair of quotes around a value is taken off, and a quote without its partner stays as text.
// That is why "12 with only an opening quote gives the number 0, while 12" with only a closing one
// still gives 12. UTF-16 is recognised by its byte-order mark alone. Without the mark the zero
// bytes between the letters keep the header from matching, and the default comes back.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRead,
    ::testing::Values(ReadCase{"CarriageReturnsEndLines", "[A]\rk=5\rl=6\r", "A", "l", "6", 6},
                      ReadCase{"CarriageReturnAfterLineFeeds", "[A]\nk=5\r[B]\rk=6", "B", "k", "6", 6},
                      ReadCase{"CrLfIsOneLineEnd", "[A]\r\n\r\nk=5\r\n", "A", "k", "5", 5},
                      ReadCase{"QuotedValue", "[A]\nk=\"a b\"\n", "A", "k", "a b", 0},
                      ReadCase{"QuotesKeepBlanks", "[A]\nk= \" a \" \n", "A", "k", " a ", 0},
                      ReadCase{"QuotedNumber", "[A]\nk=\"-12\"\n", "A", "k", "-12", -12},
                      ReadCase{"EmptyQuotes", "[A]\nk=\"\"\n", "A", "k", "", 0},
                      ReadCase{"QuotesInsideStay", "[A]\nk=\"a\"b\"\n", "A", "k", "a\"b", 0},
                      ReadCase{"LoneQuoteStays", "[A]\nk=\"\n", "A", "k", "\"", 0},
                      ReadCase{"OpeningQuoteOnlyStays", "[A]\nk=\"12\n", "A", "k", "\"12", 0},
                      ReadCase{"ClosingQuoteOnlyStays", "[A]\nk=12\"\n", "A", "k", "12\"", 12},
                      ReadCase{"ControlBlanksAroundValue", "[A]\nk=\v\f 12\t\f\v\n", "A", "k", "12", 12},
                      ReadCase{"EndOfFileMarkAfterValue", "[A]\nk=12\x1A", "A", "k", "12", 12},
                      ReadCase{"EndOfFileMarkOnItsOwnLine", "[A]\r\nk=12\r\n\x1A", "A", "k", "12", 12},
                      ReadCase{"ControlBlanksAroundNames", "\f[\v A\x1A]\n\vk\x1A = 3\n", "a", "K", "3", 3},
                      ReadCase{"Utf16LittleEndian", Utf16(u"[A]\r\nk=12\r\n", false), "A", "k", "12", 12},
                      ReadCase{"Utf16BigEndian", Utf16(u"[A]\r\nk=-3\r\n", true), "a", "K", "-3", -3},
                      ReadCase{"Utf16NonAsciiReadsAsUtf8", Utf16(u"[A]\nk=\u00e9\u20ac\U0001F600\n", false),
                               "A", "k", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 0},
                      ReadCase{"Utf16LoneSurrogateReadsAsReplacement", Utf16(u"[A]\nk=\xD800x\n", true), "A",
                               "k", "\xEF\xBF\xBDx", 0},
                      ReadCase{"Utf16WithoutByteOrderMarkIsNotText", Utf16(u"[A]\nk=1\n", false).substr(2),
                               "A", "k", "<default>", 7}),
    CaseName<ReadCase>);

struct WriteCase
{
    // An empty before means that no file exists yet, so such cases also check that the file is
    // created.
    std::string_view name;
    std::string_view before;
    std::string_view section;
    std::string_view key;
    std::string_view value;
    std::string_view after;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsWrite : public SettingsFileTest, public ::testing::WithParamInterface<WriteCase>
{
};

TEST_P(SettingsWrite, ChangesOnlyWhatItMust)
{
    const auto& c = GetParam();
    if (!c.before.empty())
        Put(c.before);
    const auto status = Store().WriteText(c.section, c.key, c.value);
    ASSERT_TRUE(status.ok()) << status.error().message;
    EXPECT_EQ(Get(), c.after);
    // Reading back must give the value as it was passed in, even where the file holds it in added
    // quotes.
    EXPECT_EQ(Store().ReadText(c.section, c.key, "<default>"), c.value);
}

// In the first case the first line end is CR LF, so the added n=2 gets that, while k=1 keeps its
// bare CR. A new section usually gets an empty line before it, but after F4=1 with a bare CR that
// LF would join it into one CR LF, so it is left out. For the same reason n=2 with its CR goes
// after the empty lines, not before them. Reading takes off one pair of quotes, so a value that
// has its own pair is written with two, while a lone quote needs none.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsWrite,
    ::testing::Values(
        // Each line keeps its own end; added lines take the file's first one.
        WriteCase{"KeyAfterBareCarriageReturn", "[A]\r\nk=1\r", "A", "n", "2", "[A]\r\nk=1\rn=2\r\n"},
        WriteCase{"ValueOnCarriageReturnLine", "[A]\rk=1\rl=2\r", "A", "k", "5", "[A]\rk=5\rl=2\r"},
        WriteCase{"SectionInCarriageReturnFile", "[A]\rk=1\r", "B", "x", "1", "[A]\rk=1\r\r[B]\rx=1\r"},
        WriteCase{"MixedLineEndsStay", "[A]\nk=1\r\nm=2\r[B]\n", "A", "n", "4",
                  "[A]\nk=1\r\nm=2\rn=4\n[B]\n"},
        WriteCase{"FirstLineEndCounts", "; c\r[A]\r\n", "A", "k", "1", "; c\r[A]\r\nk=1\r"},
        WriteCase{"NoLineEndYetMeansLineFeed", "[A]", "A", "k", "1", "[A]\nk=1\n"},
        // An added LF never turns a bare CR before it, or one the write adds, into a CR LF.
        WriteCase{"SectionAfterBareCarriageReturnInLineFeedFile", "[NIP]\nF3=2\nF4=1\r", "Options",
                  "Fat Warning Percent", "31", "[NIP]\nF3=2\nF4=1\r[Options]\nFat Warning Percent=31\n"},
        WriteCase{"KeyBeforeEmptyLineFeedLineInCarriageReturnFile", "; c\r[A]\nk=1\n\n\n; x\n[B]\n", "A", "n",
                  "2", "; c\r[A]\nk=1\n\n\nn=2\r; x\n[B]\n"},
        // The new value replaces everything after "=", whatever padded the old one.
        WriteCase{"PaddedValueIsReplacedWhole", "[Options]\nFat Warning Percent=\t\v\f 40 \t\x1A\nk=\t1 \n",
                  "Options", "Fat Warning Percent", "41", "[Options]\nFat Warning Percent=41\nk=\t1 \n"},
        WriteCase{"PaddedLastValueKeepsTheEndOfFileMark", "[Options]\r\nFat Warning Percent=\t\v\f 40 \t\x1A",
                  "Options", "Fat Warning Percent", "41", "[Options]\r\nFat Warning Percent=41\x1A"},
        WriteCase{"QuotedValueIsReplacedWhole", "[A]\nk = \"a b\" \n", "A", "k", "c", "[A]\nk =c\n"},
        // The end-of-file mark stays the end of the file.
        WriteCase{"SectionBeforeEndOfFileMark", "[A]\nk=1\n\x1A", "B", "x", "2",
                  "[A]\nk=1\n\n[B]\nx=2\n\x1A"},
        WriteCase{"ValueBeforeEndOfFileMark", "[A]\nk=1\x1A", "A", "k", "2", "[A]\nk=2\x1A"},
        WriteCase{"KeyBeforeEndOfFileMark", "[A]\r\nk=1\x1A\r\n", "A", "n", "3",
                  "[A]\r\nk=1\r\nn=3\r\n\x1A\r\n"},
        // Quotes keep what reading would otherwise trim or unquote.
        WriteCase{"BlanksAroundValueAreQuoted", "", "A", "k", " a\t", "[A]\nk=\" a\t\"\n"},
        WriteCase{"QuotedValueIsQuotedAgain", "", "A", "k", "\"q\"", "[A]\nk=\"\"q\"\"\n"},
        WriteCase{"LoneQuoteIsNotQuoted", "", "A", "k", "\"", "[A]\nk=\"\n"},
        WriteCase{"EndOfFileMarkInValueIsQuoted", "", "A", "k", "x\x1A", "[A]\nk=\"x\x1A\"\n"}),
    CaseName<WriteCase>);

struct RefusedCase
{
    std::string_view name;
    std::string before; // empty: no file
    std::string_view section;
    std::string_view key;
    std::string_view value;
    std::string_view why; // part of the message
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsRefusedWrite : public SettingsFileTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(SettingsRefusedWrite, LeavesTheFileAndSaysWhy)
{
    const auto& c = GetParam();
    if (!c.before.empty())
        Put(c.before);
    // The same refusal must come back as a full message, compared word for word, and not just as a
    // failed status.
    const auto status = Store().WriteText(c.section, c.key, c.value);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().kind, ErrorKind::WriteError);
    EXPECT_EQ(status.error().message,
              "Cannot write the settings file " + File().string() + ": " + std::string(c.why) + ".");
    if (c.before.empty())
        EXPECT_FALSE(fs::exists(File()));
    else
        EXPECT_EQ(Get(), c.before);
    // With no file before there must be none after, not even a temporary one; otherwise the
    // settings file stays alone in the folder.
    EXPECT_EQ(EntriesInDir(), c.before.empty() ? 0 : 1);
}

// A file of exactly size bytes in which key "k" of section "A" holds "1".
std::string FileOfSize(std::size_t size)
{
    // These 8 bytes come first, so the key is well inside the part that is read whatever the size.
    // The size has to be at least 11, to leave room for the shortest closing comment line.
    std::string bytes = "[A]\nk=1\n";
    // Each filler line is 100 bytes. It is added only while 103 or more are left, so that at least
    // 3 remain for the "; " and line feed of the last line.
    while (bytes.size() + 103 <= size)
        bytes += "; " + std::string(97, '.') + "\n";
    // Between 3 and 102 bytes are left at this point. For 1048576 it is 68, which makes 65 dots
    // and the 3 other characters.
    bytes += "; " + std::string(size - bytes.size() - 3, '.') + "\n";
    return bytes;
}

constexpr std::string_view kUnstorable = "the section or key name cannot be stored";

// Each refused name would read back as something else. The key a=b would become the key a, [k
// would start a header, ;k would be a comment, the blank before k would be trimmed, a line feed
// would start a new line, and a bracket in a section name would end it early. The first message
// spells out the size limit, so it has to change along with kMaxFileBytes.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRefusedWrite,
    ::testing::Values(RefusedCase{"GrowsPastTheReadWindow", FileOfSize(CSettingsFile::kMaxFileBytes), "A",
                                  "k", "12", "the file would grow past 1048576 bytes, more than is read"},
                      RefusedCase{"Utf16LittleEndian", Utf16(u"[A]\r\nk=1\r\n", false), "A", "k", "2",
                                  "the file is UTF-16 text, and only 8-bit text is written"},
                      RefusedCase{"Utf16BigEndianNewSection", Utf16(u"[A]\r\nk=1\r\n", true), "B", "k", "1",
                                  "the file is UTF-16 text, and only 8-bit text is written"},
                      RefusedCase{"EmptyKey", "", "A", "", "1", kUnstorable},
                      RefusedCase{"EqualsInKey", "", "A", "a=b", "1", kUnstorable},
                      RefusedCase{"KeyLikeAHeader", "", "A", "[k", "1", kUnstorable},
                      RefusedCase{"KeyLikeAComment", "", "A", ";k", "1", kUnstorable},
                      RefusedCase{"BlanksAroundKey", "[A]\nk=1\n", "A", " k", "1", kUnstorable},
                      RefusedCase{"LineFeedInKey", "[A]\nk=1\n", "A", "k\n[Options]\nFat Warning Percent",
                                  "1", kUnstorable},
                      RefusedCase{"BracketInSection", "", "A]B", "k", "1", kUnstorable}),
    CaseName<RefusedCase>);

TEST_F(SettingsFileTest, WriteFillsTheReadWindowButNeverPassesIt)
{
    // One byte below the limit, so that changing 1 to 12 fills it exactly and is allowed, while
    // 123 would need one byte more and is refused.
    Put(FileOfSize(CSettingsFile::kMaxFileBytes - 1));
    ASSERT_TRUE(Store().WriteText("A", "k", "12").ok());
    EXPECT_EQ(fs::file_size(File()), CSettingsFile::kMaxFileBytes);
    EXPECT_EQ(Store().ReadInt("A", "k", 0), 12);
    EXPECT_FALSE(Store().WriteText("A", "k", "123").ok());
    EXPECT_TRUE(Store().WriteText("A", "k", "3").ok()); // shrinking is always fine
    EXPECT_EQ(Store().ReadInt("A", "k", 0), 3);
}

TEST_F(SettingsFileTest, Utf16FileTakesTheValueItHoldsAlready)
{
    const auto utf16 = Utf16(u"[A]\r\nk=1\r\n", false);
    Put(utf16);
    // Writing UTF-16 is refused, but this value is there already under a name that differs only in
    // case, so there is nothing to write and the call succeeds.
    EXPECT_TRUE(Store().WriteText("a", "K", "1").ok());
    EXPECT_EQ(Get(), utf16);
}

TEST_F(SettingsFileTest, ValuesRoundTripExactly)
{
    // One object does all the writes and reads, so each read must also see the write just before
    // it and not a value remembered from the previous round.
    const auto store = Store();
    for (const std::string_view value :
         {" a ", "\"q\"", "\"", "\"x", "x\"", "", "\t", "\"\"", "a=b;c", "[x]"}) {
        ASSERT_TRUE(store.WriteText("A", "k", value).ok()) << value;
        EXPECT_EQ(store.ReadText("A", "k", "<default>"), value);
    }
}

// Runs action in a child process; false when it has not ended after five seconds.
bool EndsWithoutBlocking(const std::function<void()>& action)
{
    // A read of a pipe can block for good, and a blocked call in this process would hang the whole
    // run. A child can be killed instead.
    const pid_t child = ::fork();
    if (child == 0) {
        // The child has a copy of the test's memory, so check results made in there would not
        // reach the parent. The action only has to come to an end.
        action();
        ::_exit(0);
    }
    // 500 polls with 10 ms between them make the five seconds. WNOHANG lets waitpid return at once
    // while the child is still running.
    for (int waited = 0; waited < 500; ++waited) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child)
            return true;
        ::usleep(10'000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // By now the child has been killed and waited for, so it does not linger as a zombie.
    return false;
}

struct SpecialCase
{
    std::string_view name;
    // Puts something that is not a regular file at the path; returns what must stay open meanwhile.
    std::function<int(const fs::path& dir, const fs::path& file)> make;
};

void PrintTo(const SpecialCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsSpecialFile : public SettingsFileTest, public ::testing::WithParamInterface<SpecialCase>
{
};

// Runs the calls in a child first and repeats them here only once that child has ended, because a
// call that blocks would stop this process too.
TEST_P(SettingsSpecialFile, IsNeverReadNorReplaced)
{
    const int held = GetParam().make(m_dir, File());
    // Looks at the path itself and does not follow a link, so a link that was replaced by a
    // regular file would show in the comparison at the end.
    const auto type = fs::symlink_status(File()).type();
    const auto store = Store();
    ASSERT_TRUE(EndsWithoutBlocking([&] {
        static_cast<void>(store.ReadInt("A", "k", 0));
        static_cast<void>(store.WriteInt("A", "k", 2));
    }));
    EXPECT_EQ(store.ReadInt("A", "k", 7), 7);
    EXPECT_EQ(store.ReadText("A", "k", "none"), "none");
    const auto status = store.WriteInt("A", "k", 2);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().kind, ErrorKind::WriteError);
    EXPECT_NE(status.error().message.find(": it is not a regular file."), std::string::npos)
        << status.error().message;
    EXPECT_EQ(fs::symlink_status(File()).type(), type);
    // Kept open until the last check, since closing it earlier would change what the calls meet. A
    // value of -1 means there is nothing to close.
    if (held >= 0)
        ::close(held);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsSpecialFile,
    ::testing::Values(SpecialCase{"NamedPipe",
                                  [](const fs::path&, const fs::path& file) {
                                      EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0);
                                      return -1;
                                  }},
                      SpecialCase{"NamedPipeWithAWriter",
                                  [](const fs::path&, const fs::path& file) {
                                      EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0);
                                      // Opened for both reading and writing, the pipe has a
                                      // writer, and this open does not wait for a partner. The 8
                                      // bytes sent next look like a valid settings file with k=1,
                                      // so a reader that took them would give 1 and not the
                                      // default 7.
                                      const int fd = ::open(file.c_str(), O_RDWR | O_NONBLOCK);
                                      EXPECT_EQ(::write(fd, "[A]\nk=1\n", 8), 8);
                                      return fd;
                                  }},
                      SpecialCase{"LinkToANamedPipe",
                                  [](const fs::path& dir, const fs::path& file) {
                                      EXPECT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
                                      // The link itself is no pipe, so the check for a regular
                                      // file has to look at what it points to.
                                      fs::create_symlink(dir / "pipe", file);
                                      return -1;
                                  }},
                      SpecialCase{"Socket",
                                  [](const fs::path&, const fs::path& file) {
                                      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
                                      sockaddr_un address{};
                                      address.sun_family = AF_UNIX;
                                      // The address starts out all zero and the copy stops one
                                      // byte short of the array, so the path is always terminated.
                                      std::strncpy(address.sun_path, file.c_str(),
                                                   sizeof(address.sun_path) - 1);
                                      // Binding is what creates the socket's entry in the folder.
                                      EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address),
                                                       sizeof(address)),
                                                0);
                                      return fd;
                                  }},
                      SpecialCase{"Directory",
                                  [](const fs::path&, const fs::path& file) {
                                      fs::create_directory(file);
                                      return -1;
                                  }}),
    CaseName<SpecialCase>);

// The id of a process that has ended.
pid_t EndedProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    // The wait before this removes the last trace of the child. A process that has ended but was
    // not waited for would still count as existing.
    return child;
}

TEST_F(SettingsFileTest, WriteRemovesTemporariesOfEndedWritersOnly)
{
    const auto dead = std::to_string(EndedProcess());
    // The name is built from a dot, the name of the settings file, the id of the writing process,
    // a number and ".tmp". The id is how a later writer can tell whether the owner is still
    // running.
    const std::string stale = ".mealwright.INI." + dead + "-1.tmp";
    // The parent of the test process serves as a writer that is still running, and the second name
    // differs from the stale one only in the file it belongs to.
    const std::vector<std::string> kept = {
        ".mealwright.INI." + std::to_string(::getppid()) + "-1.tmp", // its writer may still be at work
        ".other.INI." + dead + "-1.tmp",                             // another file's
    };
    Put(m_dir / stale, "[A]\nk=half");
    for (const auto& name : kept)
        Put(m_dir / name, "x");
    ASSERT_TRUE(Store().WriteInt("A", "k", 1).ok());
    EXPECT_FALSE(fs::exists(m_dir / stale));
    for (const auto& name : kept)
        EXPECT_TRUE(fs::exists(m_dir / name)) << name;
    // The kept files and the settings file itself, 2 + 1 = 3.
    EXPECT_EQ(EntriesInDir(), static_cast<int>(kept.size()) + 1);
}

struct KindCase
{
    std::string_view name;
    bool unnamedFiles; // whether the file system makes files without a name
};

void PrintTo(const KindCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsReplace : public SettingsFileTest, public ::testing::WithParamInterface<KindCase>
{
};

TEST_P(SettingsReplace, LeavesOnlyTheNewFileWithTheOldFilesBits)
{
    // Gives the answer of a file system that cannot make a file without a name, so the write has
    // to fall back on a named temporary file. Both ways must end in the same result.
    FailingCalls withoutUnnamed(Call::CreateUnnamed, EOPNOTSUPP);
    CFileCalls& calls = GetParam().unnamedFiles ? SystemFileCalls() : withoutUnnamed;
    Put("[A]\nk=1\n");
    // Bits the umask takes off a new file: the new content keeps them all the same.
    ::chmod(File().c_str(), 0666);
    // A second name for the file sees the new bytes too: the file is written in place.
    fs::create_hard_link(File(), m_dir / "old.INI");
    // The umask belongs to the whole process, so it is put back before the first check that could
    // leave the test early. With 022 a file made with 0666 would come out as 0644, which the check
    // of the bits below would notice.
    const mode_t umask = ::umask(022);
    const Status replaced = CSettingsFile(File(), calls).WriteInt("A", "k", 2);
    const Status made = CSettingsFile(m_dir / "fresh.INI", calls).WriteInt("A", "k", 2);
    ::umask(umask);
    ASSERT_TRUE(replaced.ok()) << replaced.error().message;
    ASSERT_TRUE(made.ok()) << made.error().message;
    EXPECT_EQ(Get(), "[A]\nk=2\n");
    EXPECT_EQ(Get(m_dir / "old.INI"), "[A]\nk=2\n");
    EXPECT_EQ(fs::status(File()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
    // A file that did not exist before is readable and writable for its owner alone, whatever the
    // umask would still allow.
    EXPECT_EQ(fs::status(m_dir / "fresh.INI").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // The three entries are the settings file, its second name and the fresh file.
    EXPECT_EQ(EntriesInDir(), 3); // no temporary file is left behind
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsReplace,
                         ::testing::Values(KindCase{"UnnamedTemporaryFile", true},
                                           KindCase{"NamedTemporaryFile", false}),
                         CaseName<KindCase>);

TEST_F(SettingsFileTest, BitsTheFileSystemRefusesDoNotStopTheWrite)
{
    Put("[A]\nk=1\n");
    // The value matters more than the bits, so a refusal to set them is passed over and the write
    // still counts as done.
    FailingCalls calls(Call::SetPermissions, EPERM);
    ASSERT_TRUE(CSettingsFile(File(), calls).WriteInt("A", "k", 2).ok());
    EXPECT_EQ(Get(), "[A]\nk=2\n");
}

// One system call of a write fails as the system may make it fail (a full disk, a read-only
// folder when run as root); why is what the message gives as the cause.
struct WriteFailureCase
{
    const char* name;
    Call call;
    // The errno value that the failing call reports. It is 0 in the one case where the write
    // stores no bytes yet gives no error, which has a message text of its own.
    int err;
    const char* why;
};

void PrintTo(const WriteFailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsWriteFailure : public SettingsFileTest, public ::testing::WithParamInterface<WriteFailureCase>
{
};

TEST_P(SettingsWriteFailure, LeavesTheFileAndSaysWhy)
{
    Put("[A]\nk=1\n");
    // Without a third argument the call fails from its first use on; the test of repeated reads
    // passes 1 to let one through.
    FailingCalls calls(GetParam().call, GetParam().err);
    const Status status = CSettingsFile(File(), calls).WriteInt("A", "k", 2);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().kind, ErrorKind::WriteError);
    EXPECT_EQ(status.error().message,
              "Cannot write the settings file " + File().string() + ": " + GetParam().why + ".");
    // Whichever step failed, the old content must still be whole and no temporary file may remain
    // beside it.
    EXPECT_EQ(Get(), "[A]\nk=1\n");
    EXPECT_EQ(EntriesInDir(), 1);
}

// The cases follow a write from reading the old file to the last rename. Where the new content
// cannot be stored, the cause is the system's text for the errno value, as with ENOSPC and "No
// space left on device". Where the old file cannot be read, both EACCES and EIO give the same
// fixed text, because the write is refused before anything new is made.
INSTANTIATE_TEST_SUITE_P(
    InjectedFailures, SettingsWriteFailure,
    ::testing::Values(
        WriteFailureCase{"ReadOnlyFile", Call::CheckWritable, EACCES, "Permission denied"},
        WriteFailureCase{"ReadOnlyFolder", Call::CreateUnnamed, EACCES, "Permission denied"},
        WriteFailureCase{"ReadOnlyFileSystemWithoutUnnamedFiles", Call::CreateNew, EROFS,
                         "Read-only file system"},
        WriteFailureCase{"DiskFullWhileWriting", Call::Write, ENOSPC, "No space left on device"},
        WriteFailureCase{"WriteStoresNothing", Call::Write, 0, "nothing could be written"},
        WriteFailureCase{"FlushFails", Call::Sync, EIO, "Input/output error"},
        WriteFailureCase{"NamingTheFileFails", Call::LinkUnnamed, EIO, "Input/output error"},
        WriteFailureCase{"DiskFullOnClose", Call::Close, ENOSPC, "No space left on device"},
        WriteFailureCase{"RenameFails", Call::Rename, EXDEV, "Invalid cross-device link"},
        WriteFailureCase{"OpeningTheOldFileFails", Call::OpenForReading, EACCES, "the file cannot be read"},
        WriteFailureCase{"ReadingTheOldFileFails", Call::Read, EIO, "the file cannot be read"}),
    CaseName<WriteFailureCase>);

} // namespace
} // namespace mw
