/*
 * Checks how the settings file is located from environment variables, how single values are
 * written and read back, and how descriptors supply defaults and ranges. The store tests steer the
 * free functions by pointing MEALWRIGHT_SETTINGS at a scratch file, while the descriptor tests
 * open a CSettingsFile on a path of their own. Apart from the path and key name tests, they need
 * that variable set beforehand, because its folder is where they put their files. The environment
 * is shared by the whole process, so each change to it is held by a scoped guard that undoes it.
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
    // A null value removes the variable for the guard's lifetime, which differs from setting it to
    // empty text.
    ScopedEnv(const char* name, const char* value) : m_name(name)
    {
        // The old text is copied before the change, since setenv and unsetenv may invalidate the
        // pointer getenv returned. An empty m_old records that the variable did not exist, so the
        // destructor removes it again.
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
    // A copy would restore the old value a second time, possibly in the middle of another guard's
    // scope.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; string literals do.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(SettingsFilePath, EnvironmentChoosesTheFile)
{
    {
        ScopedEnv file("MEALWRIGHT_SETTINGS", "/tmp/elsewhere/test.INI");
        EXPECT_EQ(SettingsFilePath(), fs::path("/tmp/elsewhere/test.INI"));
    }
    // With the direct file name removed, the other two variables decide. Both outer guards last to
    // the end of the test, while XDG_CONFIG_HOME changes inside them.
    ScopedEnv noFile("MEALWRIGHT_SETTINGS", nullptr);
    ScopedEnv home("HOME", "/home/someone");
    {
        ScopedEnv xdg("XDG_CONFIG_HOME", "/xdg");
        EXPECT_EQ(SettingsFilePath(), fs::path("/xdg/mealwright/mealwright.INI"));
    }
    // Unset, empty and relative values must all fall back to .config under HOME. The cast gives
    // the list a single element type; a bare nullptr beside string literals would not compile.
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
    const fs::path file = fs::path(configured).parent_path() / "store_test.INI";
    // A file left by an earlier run would make the first read return a stored number instead of
    // the default -1.
    fs::remove(file);
    ScopedEnv env("MEALWRIGHT_SETTINGS", file.c_str());

    EXPECT_EQ(ReadSettingInt(settings::kCalExp, settings::kFavoriteActivity, -1), -1);
    ASSERT_TRUE(WriteSettingInt(settings::kCalExp, settings::kFavoriteActivity, 12).ok());
    ASSERT_TRUE(WriteSettingText(settings::kNip, settings::kIntakeFrom[0], "1800").ok());
    // Literal names are used here instead of the constants, so a constant that came to name
    // another entry would fail.
    EXPECT_EQ(ReadSettingInt("calexp", "favorite activity", -1), 12);
    EXPECT_EQ(ReadSettingText(settings::kNip, "f1", ""), "1800");
    EXPECT_TRUE(fs::exists(file));
    fs::remove(file);

    // A write that cannot be done changes nothing and says so.
    ScopedEnv blocked("MEALWRIGHT_SETTINGS", "/proc/mealwright-cannot-be-here/mealwright.INI");
    const auto status = WriteSettingInt(settings::kOptions, settings::kShowCsi, 0);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().kind, ErrorKind::WriteError);
    // The refused write tried to store 0, so getting the default 1 shows that nothing was kept.
    EXPECT_EQ(ReadSettingInt(settings::kOptions, settings::kShowCsi, 1), 1);
}

TEST(SettingsStore, RefusedWriteReturnsTheErrorToShow)
{
    const char* configured = std::getenv("MEALWRIGHT_SETTINGS");
    ASSERT_NE(configured, nullptr);
    // A "%2" in the name must come through as it is, not as the reason.
    const fs::path dir = fs::path(configured).parent_path() / "store 100%2 test";
    // An existing folder is accepted, and opening the stream below truncates any old file in it.
    fs::create_directories(dir);
    const fs::path file = dir / "mealwright.INI";
    using namespace std::string_literals;
    // The s suffix keeps the embedded zero bytes, where a plain literal would end at the first
    // one. The digit 1 is written as \x31 because \01 would be read as one octal escape.
    const std::string utf16 = "\xFF\xFE[\0A\0]\0\n\0k\0=\0\x31\0\n\0"s;
    {
        // The inner block closes the stream, so the bytes are in the file before the store opens
        // it.
        std::ofstream out(file, std::ios::binary);
        out << utf16;
    }
    ScopedEnv env("MEALWRIGHT_SETTINGS", file.c_str());

    // Both writes run while the list is built. Section A exists in the file and B does not, so
    // changing and adding are both refused.
    for (const auto& status : {WriteSettingInt("A", "k", 2), WriteSettingText("B", "k", "x")}) {
        ASSERT_FALSE(status.ok());
        EXPECT_EQ(status.error().kind, ErrorKind::WriteError);
        EXPECT_EQ(status.error().message, "Cannot write the settings file " + file.string() +
                                              ": the file is UTF-16 text, and only 8-bit text is written.");
    }
    std::ifstream in(file, std::ios::binary);
    // Comparing in binary shows the refused writes left every byte alone. Reading still works: k
    // gives the stored 1, not the default 0.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), utf16);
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
    for (const auto& [name, number] : named)
        EXPECT_EQ(LoadString(number), name) << number;
}

// A settings file of its own for each test, in the throwaway folder the tests are given.
class SettingDescriptors : public ::testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body.
    void SetUp() override
    {
        const char* configured = std::getenv("MEALWRIGHT_SETTINGS");
        ASSERT_NE(configured, nullptr);
        // ctest runs the tests side by side, so each takes a file of its own name.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        m_path = fs::path(configured).parent_path() / ("descriptor_" + name + ".INI");
        fs::remove(m_path);
    }
    void TearDown() override { fs::remove(m_path); }

    // Each call builds a new object, so no state held in an earlier one carries over to the next
    // read.
    [[nodiscard]] CSettingsFile File() const { return CSettingsFile(m_path); }
    // Stores raw text, which lets tests plant values such as "x" or "401" that are malformed or
    // out of range. A failed assertion leaves only this helper, not the calling test.
    void Put(const settings::IntSetting& setting, std::string_view value) const
    {
        ASSERT_TRUE(File().WriteText(setting.section, setting.key, value).ok());
    }

private:
    fs::path m_path;
};

TEST_F(SettingDescriptors, ClampedReaderHoldsTheValueUnsignedToTheKeysRange)
{
    struct Case
    {
        const settings::IntSetting* setting;
        std::optional<std::string_view> stored; // nullopt: the key is missing
        std::uint16_t read;
    };
    // A missing key gives the default, and other values move to the nearest limit: for kNeedAge 5
    // becomes 20, and for kBmiWeight 401 becomes 400.
    const Case cases[] = {
        {&settings::kNeedAge, std::nullopt, 40},
        {&settings::kNeedAge, "30", 30},
        {&settings::kNeedAge, "5", 20},
        {&settings::kNeedAge, "-1", 65}, // a negative value is a large one
        {&settings::kNeedAge, "x", 20},  // no leading number reads 0
        {&settings::kExpenditureWeight, std::nullopt, 200},
        {&settings::kExpenditureActivity, "130", 129},
        {&settings::kBmiWeight, "401", 400},
        {&settings::kDesirableHeight, "56", 57},
        {&settings::kPlanDays, std::nullopt, 60},
        {&settings::kFatWarningLevel, "150", 99},
        {&settings::kCholesterolAgeGroup, "-3", 4},
    };
    for (const Case& c : cases) {
        // Starting without a file keeps an earlier case's value from standing in for a missing
        // key.
        fs::remove(File().path());
        if (c.stored)
            Put(*c.setting, *c.stored);
        EXPECT_EQ(ReadClamped(File(), *c.setting), c.read)
            << c.setting->section << "/" << c.setting->key << " = " << c.stored.value_or("(missing)");
    }
    // A default that depends on other values is the caller's; the range still holds.
    EXPECT_EQ(ReadClamped(File(), settings::kCholesterolTc, 700), 500);
}

TEST_F(SettingDescriptors, UnsetValueTellsAKeyNeverGiven)
{
    EXPECT_FALSE(IsSettingGiven(File(), settings::kExpenditureWeight));
    EXPECT_EQ(ReadSettingOrUnset(File(), settings::kExpenditureWeight), -1);
    EXPECT_EQ(ReadSetting(File(), settings::kExpenditureWeight), 200);
    // A stored -1 equals the unset marker, so it counts as not given even though the key is
    // present.
    Put(settings::kExpenditureWeight, "-1");
    EXPECT_FALSE(IsSettingGiven(File(), settings::kExpenditureWeight));
    Put(settings::kExpenditureWeight, "150");
    EXPECT_TRUE(IsSettingGiven(File(), settings::kExpenditureWeight));

    // A missing activity level reads as unset, and so as the lowest level once clamped.
    EXPECT_EQ(ClampSetting(settings::kNeedActivity, ReadSettingOrUnset(File(), settings::kNeedActivity)), 1);

    EXPECT_EQ(ReadSetting(File(), settings::kIntakeHigh[2]), "9999");
    EXPECT_EQ(ReadSettingOrUnset(File(), settings::kIntakeHigh[2]), "");
    // The surrounding spaces must survive the round trip, so text is not trimmed.
    ASSERT_TRUE(WriteSetting(File(), settings::kIntakeHigh[2], " 12 ").ok());
    EXPECT_EQ(ReadSettingOrUnset(File(), settings::kIntakeHigh[2]), " 12 ");
}

TEST_F(SettingDescriptors, RangeReaderFallsBackOnTheDefaultOutsideTheRange)
{
    // Unlike clamping, 5 gives the default 1 and not the upper limit 4. "abc" reads as 0, which
    // lies inside the range and is therefore kept.
    for (const auto& [stored, read] :
         {std::pair{"0", 0}, std::pair{"4", 4}, std::pair{"5", 1}, std::pair{"-1", 1}, std::pair{"abc", 0}}) {
        Put(settings::kGraphNutrient, stored);
        EXPECT_EQ(ReadInRange(File(), settings::kGraphNutrient), read) << stored;
    }
}

} // namespace
} // namespace mw
