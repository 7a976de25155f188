/*
 * Tests the intake range from its defaults to its use: computing bounds from the recommended row,
 * reading and checking the dialog's eight texts, storing them, and loading them into AppState. The
 * range is stored under [NIP] as F1 to F4 for the low bounds and T1 to T4 for the high ones. Two
 * loaders read these keys and differ on a missing one: the dialog takes the computed default, the
 * shared range takes 1 or 9999. In both, a key that is present but holds no number counts as 0.
 */
#include "core/state/intake_preference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "core/settings/settings_keys.h"
#include "core/state/requirements.h"
#include "state_fixture.h"

namespace mw {
namespace {

using IntakePreference = StateTest;

// Returns the whole file, so that a comparison catches a wrong order or an extra key as well as a
// wrong value.
std::string FileText(const CSettingsFile& settings)
{
    std::ifstream file(settings.path());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The four low bounds come first, then the four high ones, unlike the file, where F and T
// alternate. The copy checks no length, so the list must not be longer than IntakeFields.
IntakeFields Fields(std::initializer_list<const char*> texts)
{
    IntakeFields fields;
    std::copy(texts.begin(), texts.end(), fields.begin());
    return fields;
}

// The columns have their own factors. Energy runs from 9/10 to 11/10, the second column from 9/10
// to 12/10, the third from the value itself to 15/10, and the last from half to the value itself.
// For 2000, 50, 250 and 66 that gives 1800 to 2200, 45 to 60, 250 to 375 and 33 to 66. In the
// wrapping case the low energy is 36000, which becomes 36000 - 65536 = -29536.
TEST(IntakeDefaults, MultiplyFirstAndTruncate)
{
    struct Case
    {
        CNutrients recommended;
        IntakeRange range;
    };
    for (const Case& c : {
             Case{{1, 2000, 50, 250, 66}, {{1800, 45, 250, 33}, {2200, 60, 375, 66}}},
             // 65 x 9 / 10 is 58, where dividing first would give 54; 331 x 15 / 10 = 496.5.
             Case{{1, 2649, 65, 331, 88}, {{2384, 58, 331, 44}, {2913, 78, 496, 88}}},
             Case{{1, 7, 1, 1, 1}, {{6, 0, 1, 0}, {7, 1, 1, 1}}},
             // 40000 x 11 / 10 = 44000 does not fit the 16-bit row and wraps.
             Case{{1, 40000, 0, 0, 0}, {{-29536, 0, 0, 0}, {-21536, 0, 0, 0}}},
         }) {
        EXPECT_EQ(IntakeDefaults(c.recommended), c.range) << c.recommended.Energy();
    }
}

// Reading stops at the first character that is not a digit, so "42kcal" gives 42, and a sign must
// be followed directly by a digit. Values too large for 32 bits stop at the limits instead of
// wrapping. The lowest one is written as a subtraction because 2147483648 does not fit an int.
TEST(LeadingInteger, ReadsBlanksSignAndDigits)
{
    struct Case
    {
        const char* text;
        std::int32_t value;
    };
    for (const Case& c : {Case{"1800", 1800}, Case{"  42kcal", 42}, Case{"-7", -7}, Case{"+9", 9},
                          Case{"", 0}, Case{"abc", 0}, Case{"- 5", 0}, Case{"99999999999", 2147483647},
                          Case{"-99999999999", -2147483647 - 1}}) {
        EXPECT_EQ(LeadingInteger(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST_F(IntakePreference, DialogOpensWithStoredBoundsElseTheDefaults)
{
    const IntakeRange defaults{{1800, 45, 250, 33}, {2200, 60, 375, 66}};
    EXPECT_EQ(LoadIntakePreference(Settings(), defaults), defaults);

    Store(settings::kNip, "F1", "1500");
    Store(settings::kNip, "T3", "x300");  // no digits: 0
    Store(settings::kNip, "F4", "70000"); // cut to 16 bits
    // 70000 - 65536 = 4464. The unreadable T3 gives 0 and not its default of 375, because defaults
    // stand in only for missing keys.
    EXPECT_EQ(LoadIntakePreference(Settings(), defaults),
              (IntakeRange{{1500, 45, 250, 4464}, {2200, 60, 0, 66}}));
}

// Fields are judged from left to right: in the third case field 4 is out of range and field 5 is
// no number, and field 4 is reported. A number too long for 32 bits counts as out of range, not as
// text. Unlike LeadingInteger, the check refuses trailing letters such as those in "12a".
TEST(IntakeFieldCheck, RefusesTheFirstBadFieldWithItsMessage)
{
    struct Case
    {
        IntakeFields fields;
        int badField;
        const char* message;
    };
    const char* notNumber = "Please enter an integer.";
    const char* outOfRange = "Please enter an integer between 0 and 9999.";
    for (const Case& c : {
             Case{Fields({"1", "2", "3", "4", "5", "6", "7", "10000"}), 7, outOfRange},
             Case{Fields({"1", "", "3", "4", "5", "6", "7", "8"}), 1, notNumber},
             Case{Fields({"1", "2", "3", "4", "-1", "x", "7", "8"}), 4, outOfRange},
             Case{Fields({"1", "2", "3", "4", "5", "12a", "7", "8"}), 5, notNumber},
             Case{Fields({"1", "2", "3", "4", "5", "6", "7", "99999999999"}), 7, outOfRange},
             Case{Fields({"-", "2", "3", "4", "5", "6", "7", "8"}), 0, notNumber},
         }) {
        const IntakeFieldsCheck check = CheckIntakeFields(c.fields);
        EXPECT_EQ(check.badField, c.badField) << c.message;
        EXPECT_EQ(check.message, c.message) << c.badField;
    }
}

TEST(IntakeFieldCheck, TakesIntegersWithBlanksAroundThemFromZeroToTheTop)
{
    const IntakeFieldsCheck check =
        CheckIntakeFields(Fields({"0", " 45", "250 ", "\t33", "9999", "+60", "375", "66"}));
    // -1 means that no field was refused; only then is `range` compared.
    EXPECT_EQ(check.badField, -1);
    EXPECT_EQ(check.message, "");
    EXPECT_EQ(check.range, (IntakeRange{{0, 45, 250, 33}, {9999, 60, 375, 66}}));
}

TEST_F(IntakePreference, ConfirmingOrdersWritesInRowOrderAndSetsTheSharedRange)
{
    // Reversed energy bounds are exchanged; equal ones stay.
    ASSERT_TRUE(StoreIntakePreference(Settings(), State(), {{2500, 45, 300, 33}, {1800, 60, 300, 66}}).ok());
    EXPECT_EQ(FileText(Settings()), "[NIP]\nF1=1800\nT1=2500\nF2=45\nT2=60\nF3=300\nT3=300\nF4=33\nT4=66\n");
    EXPECT_EQ(State().intakeLow, CNutrients(0, 1800, 45, 300, 33));
    EXPECT_EQ(State().intakeHigh, CNutrients(0, 2500, 60, 300, 66));
}

TEST_F(IntakePreference, RefusedWriteKeepsTheSharedRangeAndSaysWhy)
{
    // A value found neither in a new AppState nor in the refused range, so any overwriting would
    // show.
    State().intakeLow[kEnergy] = 1200;
    std::filesystem::create_directory(Settings().path());
    const Status stored =
        StoreIntakePreference(Settings(), State(), {{1800, 45, 250, 33}, {2200, 60, 375, 66}});
    std::filesystem::remove(Settings().path());
    ASSERT_FALSE(stored.ok());
    EXPECT_EQ(stored.error().kind, ErrorKind::WriteError);
    EXPECT_NE(stored.error().message.find("it is not a regular file"), std::string::npos)
        << stored.error().message;
    EXPECT_EQ(State().intakeLow[kEnergy], 1200);
}

TEST_F(IntakePreference, SharedRangeFillsMissingKeysWithOneAndTheTop)
{
    Store(settings::kNip, "F1", "1800");
    Store(settings::kNip, "T1", "2200");
    Store(settings::kNip, "T3", "abc");
    LoadIntakeRange(Settings(), State());
    EXPECT_EQ(State().intakeLow, CNutrients(0, 1800, 1, 1, 1));
    EXPECT_EQ(State().intakeHigh, CNutrients(0, 2200, 9999, 0, 9999));
}

// `shown` collects the letters of both dialogs, so comparing it with "CC" or "CCII" also fixes the
// order: the store happens only on the second opening of each. The earlier openings return true
// without storing, as a cancel does, and are repeated.
TEST_F(IntakePreference, FirstStartAsksForTheAgeThenThePreferenceUntilStored)
{
    std::string shown;
    LoadIntakeRangeAtStart(
        Settings(), State(),
        [&] {
            shown += 'C';
            return shown != "CC" || StoreCaloricNeedInputs(Settings(), State(), {}).ok();
        },
        [&] {
            shown += 'I';
            return shown != "CCII" ||
                   StoreIntakePreference(Settings(), State(), {{1800, 45, 250, 33}, {2200, 60, 375, 66}})
                       .ok();
        });
    EXPECT_EQ(shown, "CCII");
    EXPECT_EQ(State().intakeLow, CNutrients(0, 1800, 45, 250, 33));

    // Once stored, a start asks nothing, even with the age gone.
    std::string again;
    // An empty age no longer counts as stored. With all bounds present, the start must not even
    // look for it.
    ASSERT_TRUE(Settings().WriteText(settings::kCaloricNeed, settings::kAge, "").ok());
    LoadIntakeRangeAtStart(
        Settings(), State(),
        [&] {
            again += 'C';
            return true;
        },
        [&] {
            again += 'I';
            return true;
        });
    EXPECT_EQ(again, "");
}

} // namespace
} // namespace mw
