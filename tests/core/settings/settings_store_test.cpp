/*
 * Checks how the settings file is located from the environment, how the free read and write
 * functions work on it, and that the key names agree with the string table. The path and store
 * tests steer that code through environment variables, which ScopedEnv sets for a block and puts
 * back, so an expectation holds just while its ScopedEnv is alive. The store tests build their own
 * paths from the directory of MEALWRIGHT_SETTINGS, so it must be set before the run. A read that
 * finds nothing returns the caller's default, while a write returns a status with an error kind
 * and message.
 */
#include "core/settings/settings_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/settings/settings_keys.h"
#include "core/strings/string_table.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv final
{
public:
    // A null value unsets the variable for the scope. The name is kept as a bare pointer, so it
    // must outlive the object, as string literals do.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        // The old text is copied because setenv may invalidate the pointer from getenv. An empty
        // m_old means the variable was unset, which is not the same as set to empty text.
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    // A copy would put the old value back a second time, at the wrong moment.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(SettingsFilePath, EnvironmentChoosesTheFile)
{
    {
        ScopedEnv file("MEALWRIGHT_SETTINGS", "/tmp/elsewhere/test.INI");
        EXPECT_EQ(SettingsFilePath(), fs::path("/tmp/elsewhere/test.INI"));
    }
    // The run itself sets this variable, so it must be unset before the two directory variables
    // can decide the path.
    ScopedEnv noFile("MEALWRIGHT_SETTINGS", nullptr);
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/xdg");
        EXPECT_EQ(SettingsFilePath(), fs::path("/xdg/mealwright/mealwright.INI"));
    }
    // Unset, empty and relative values fall back to .config under HOME. The cast gives the list
    // one element type, which nullptr beside string literals would not.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/config"}) {
        ScopedEnv config("XDG_CONFIG_HOME", xdg);
        EXPECT_EQ(SettingsFilePath(), fs::path("/home/someone/.config/mealwright/mealwright.INI"));
    }
}

TEST(SettingsStore, OperationsUseTheProgramsFile)
{
    // Every test runs with MEALWRIGHT_SETTINGS naming a throwaway file in the build tree.
    const char* configured = std::getenv("MEALWRIGHT_SETTINGS");
    ASSERT_NE(configured, nullptr);
    // A sibling name keeps this test off the run's own file, and the removal clears leftovers, so
    // the first read finds nothing.
    const fs::path file = fs::path(configured).parent_path() / "store_test.INI";
    fs::remove(file);
    ScopedEnv env("MEALWRIGHT_SETTINGS", file.c_str());

    EXPECT_EQ(ReadSettingInt(settings::kCalExp, settings::kFavoriteActivity, -1), -1);
    ASSERT_TRUE(WriteSettingInt(settings::kCalExp, settings::kFavoriteActivity, 12).ok());
    ASSERT_TRUE(WriteSettingText(settings::kNip, settings::kIntakeFrom[0], "1800").ok());
    // Lower-case names find what was written as "CalExp" and "Favorite Activity", so lookups
    // ignore case.
    EXPECT_EQ(ReadSettingInt("calexp", "favorite activity", -1), 12);
    EXPECT_EQ(ReadSettingText(settings::kNip, "f1", ""), "1800");
    EXPECT_TRUE(fs::exists(file));
    fs::remove(file);

    // A write that cannot be done changes nothing and says so.
    ScopedEnv blocked("MEALWRIGHT_SETTINGS", "/proc/mealwright-cannot-be-here/mealwright.INI");
    const auto status = WriteSettingInt(settings::kOptions, settings::kShowCsi, 0);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().kind, ErrorKind::WriteError);
    // The default 1 differs from the refused 0, so a value that had slipped through would show.
    EXPECT_EQ(ReadSettingInt(settings::kOptions, settings::kShowCsi, 1), 1);
}

TEST(SettingsStore, RefusedWriteReturnsTheErrorToShow)
{
    const char* configured = std::getenv("MEALWRIGHT_SETTINGS");
    ASSERT_NE(configured, nullptr);
    // A "%2" in the name must come through as it is, not as the reason.
    const fs::path dir = fs::path(configured).parent_path() / "store 100%2 test";
    fs::create_directories(dir);
    const fs::path file = dir / "mealwright.INI";
    using namespace std::string_literals;
    // The s suffix keeps the zero bytes, where a plain C string would end. The digit 1 is written
    // \x31 because \0 followed by 1 would be read as one octal escape.
    const std::string utf16 = "\xFF\xFE[\0A\0]\0\n\0k\0=\0\x31\0\n\0"s;
    {
        std::ofstream out(file, std::ios::binary);
        out << utf16;
    }
    ScopedEnv env("MEALWRIGHT_SETTINGS", file.c_str());

    // The first write would change an existing key and the second would add a section; both are
    // refused.
    for (const auto& status : {WriteSettingInt("A", "k", 2), WriteSettingText("B", "k", "x")}) {
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().kind, ErrorKind::WriteError);
        EXPECT_EQ(status.error().message, "Cannot write the settings file " + file.string() +
                                              ": the file is UTF-16 text, and only 8-bit text is written.");
    }
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), utf16);
    // Section A still reads as k=1, so UTF-16 stops writing, not reading.
    EXPECT_EQ(ReadSettingInt("A", "k", 0), 1);
    fs::remove_all(dir);
}

TEST(SettingsKeys, NamesMatchTheirStringTableTexts)
{
    using namespace settings;
    const std::pair<std::string_view, int> named[] = {
        {kOptions, 20088},
        {kFatWarningPercent, 20091},
        {kLeftButtonQInput, 20089},
        {kRightButton, 20090},
        {kShowCsi, 20087},
        {kColor, 20060},
        {kHeight, 20035},
        {kAge, 20033},
        {kSex, 20037},
        {kWeight, 20048},
        {kActivity, 20049},
        {kCurrentWeight, 20041},
        {kRecommendedWeight, 20065},
        {kCaloricNeed, 20032},
        {kIdealWeight, 20067},
        {kWeightControlPlan, 20064},
        {kActivityLevel, 20042},
        {kDays, 20043},
        {kCalExp, 20063},
        {kDuration, 20061},
        {kFavoriteActivity, 20062},
        {kBmi, 20066},
        {kAgeGroup, 20073},
        {kTc, 20069},
        {kLdl, 20070},
        {kHdl, 20071},
        {kTri, 20072},
        {kNip, 20031},
        {kDietGraph, 20020},
        {kNutrient, 20019},
    };
    // The comparison is exact, case included, although lookups in the file ignore case.
    for (const auto& [name, number] : named)
        EXPECT_EQ(LoadString(number), name) << number;
}

} // namespace
} // namespace mw
