/*
 * Checks how a view's background colour is kept in a settings file as two decimal words and put
 * together again when read. Each fixture test has a settings file of its own with a random name:
 * it writes raw text or stores a colour, then reads the result through one settings object. A
 * missing word falls back to its half of the default yellow.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "core/dayview/view_background.h"
#include "core/settings/settings_store.h"

namespace mw {
namespace {

class ViewBackground : public ::testing::Test
{
protected:
    static std::filesystem::path FreshPath()
    {
        std::random_device random;
        return std::filesystem::temp_directory_path() /
               ("mw-background-" + std::to_string(random()) + ".INI");
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    void Write(const std::string& text) const
    {
        std::ofstream out(m_path, std::ios::binary);
        out << text;
    }
    [[nodiscard]] std::string Contents() const
    {
        std::ifstream in(m_path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Has to be declared before m_settings, which is built from it: members are initialised in
    // order of declaration.
    const std::filesystem::path m_path = FreshPath();
    const CSettingsFile m_settings{m_path};
};

TEST_F(ViewBackground, YellowWithoutSettings)
{
    EXPECT_EQ(ReadViewBackground(m_settings), 0x0000FFFFu);
    EXPECT_EQ(ColorRefRgb(ReadViewBackground(m_settings)), (CRgb{255, 255, 0}));
}

TEST_F(ViewBackground, GreenIsStoredAsItsTwoWords)
{
    // Red is the lowest byte, so green is 0x0000FF00: high word 0, low word 0xFF00 = 65280.
    ASSERT_TRUE(StoreViewBackground(m_settings, MakeColorRef({0, 255, 0})).ok());
    EXPECT_EQ(ReadSettingText(m_settings, "Color", "View HW", ""), "0");
    EXPECT_EQ(ReadSettingText(m_settings, "Color", "View LW", ""), "65280");
    EXPECT_EQ(ColorRefRgb(ReadViewBackground(m_settings)), (CRgb{0, 255, 0}));
}

TEST_F(ViewBackground, WordsReadModuloSixteenBits)
{
    struct Case
    {
        const char* name;
        const char* high;
        const char* low;
        ColorRef expected;
    };
    // The words are decimal and reading stops at the first other character, so 0x10 gives 0. The
    // number is then cut to 16 bits: -256 becomes 0xFF00 and 65537 becomes 1.
    for (const Case c :
         {Case{"Unsigned", "18", "65280", 0x0012FF00u}, Case{"Signed", "0", "-256", 0x0000FF00u},
          Case{"MinusOneIsAllBits", "-1", "-1", 0xFFFFFFFFu},
          Case{"TrailingTextIgnored", "128 blue", "0x10", 0x00800000u},
          Case{"NotANumberIsZero", "blue", "", 0x00000000u},
          Case{"PastSixteenBits", "0", "65537", 0x00000001u}}) {
        SCOPED_TRACE(c.name);
        Write(std::string("[Color]\nView HW=") + c.high + "\nView LW=" + c.low + "\n");
        EXPECT_EQ(ReadViewBackground(m_settings), c.expected);
    }
}

TEST_F(ViewBackground, OnlyTheMissingWordTakesItsDefault)
{
    // Section and key are found in lower case too. The high word 255 is 0x00FF and the absent low
    // word defaults to 0xFFFF.
    Write("[color]\nview hw=255\n");
    EXPECT_EQ(ReadViewBackground(m_settings), 0x00FFFFFFu);
    Write("[Color]\nView LW=0\n");
    EXPECT_EQ(ReadViewBackground(m_settings), 0x00000000u);
}

TEST(ColorRefWords, SplitAndJoin)
{
    EXPECT_EQ(SplitColorRef(0x00123456u), (ColorRefWords{0x0012, 0x3456}));
    EXPECT_EQ(JoinColorRef({0x00FF, 0x00FF}), MakeColorRef({255, 0, 255}));
    EXPECT_EQ(MakeColorRef({1, 2, 3}), 0x00030201u);
}

TEST_F(ViewBackground, RefusedWriteLeavesTheLowWordAlone)
{
    // A folder where the file should be: nothing can be written.
    std::filesystem::create_directory(m_path);
    const Status status = StoreViewBackground(m_settings, MakeColorRef({0, 255, 0}));
    // With the folder gone the last read finds no file, so yellow there shows that the refused
    // green was not kept.
    std::filesystem::remove(m_path);
    ASSERT_FALSE(status.ok());
    EXPECT_NE(status.error().message.find(m_path.string()), std::string::npos);
    EXPECT_EQ(ReadViewBackground(m_settings), 0x0000FFFFu);
}

} // namespace
} // namespace mw
