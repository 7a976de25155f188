/*
 * Holds WriteMicronutrientAmount to the text that std::to_chars gives in its general format with
 * six significant digits. Mismatches compares the two writers over a list of amounts, and three
 * tests fill such lists with edge values, random values and the figures of the food table. The
 * last test compares two ways of writing micronutrient members, one through CMicronutrientSums and
 * a JsonWriter, the other straight into a string.
 */
#include "cli/micronutrient_output.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cli/json_writer.h"
#include "core/fooddb/food_table.h"

namespace mw::cli {
namespace {

// Six significant digits, trailing zeros dropped, with an exponent where the rounded value is
// below 0.0001 or reaches a million. The pointer returned by to_chars is the end of the text,
// which has no terminating zero.
std::string Reference(double amount)
{
    char text[64];
    return {text, std::to_chars(text, text + sizeof text, amount, std::chars_format::general, 6).ptr};
}

// WriteMicronutrientAmount returns the end of what it wrote, so the string is built from that
// range. The buffer has exactly the promised room, kMicronutrientAmountRoom.
std::string Written(double amount)
{
    char text[kMicronutrientAmountRoom];
    return {text, WriteMicronutrientAmount(text, amount)};
}

// Counts the amounts whose text differs from the reference and shows the first few of them.
int Mismatches(const std::vector<double>& amounts)
{
    int wrong = 0;
    for (const double amount : amounts) {
        // Both signs are tried here, so the callers list amounts without a sign; 0.0 also covers
        // -0.0 this way.
        for (const double signed_ : {amount, -amount}) {
            if (Written(signed_) == Reference(signed_))
                continue;
            // ADD_FAILURE lets the loop go on, so the full count is still reached when the texts
            // stop after five. The hexadecimal form shows the exact double, which the rounded
            // texts cannot.
            if (++wrong <= 5)
                ADD_FAILURE() << std::hexfloat << signed_ << std::defaultfloat << ": " << Written(signed_)
                              << " where the reference writes " << Reference(signed_);
        }
    }
    return wrong;
}

TEST(MicronutrientAmount, WritesWhatTheGeneralFormatWritesAtItsEdges)
{
    // Rounding can carry into the next power of ten and change the form: 999999.5 becomes 1e+06
    // while 999999.4 stays 999999. The doubles 123455.5 and 123456.5 are exact ties and both round
    // to the even 123456. A figure such as 0.1234565 has no exact double, so the side on which its
    // double lies decides.
    std::vector<double> amounts = {0.0,
                                   std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::min(),
                                   std::nextafter(std::numeric_limits<double>::min(), 0.0),
                                   std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN(),
                                   1e-5,
                                   0.00009999995,
                                   0.0000999995,
                                   0.000099999949,
                                   999999.5,
                                   999999.49999999,
                                   999999.4,
                                   99999.95,
                                   99999.949999,
                                   1e6,
                                   1.5e6,
                                   2.5,
                                   1.000005,
                                   1.0000050000001,
                                   0.1234565,
                                   123456.5,
                                   123455.5,
                                   0.000123456,
                                   98765.4321};
    // Every power of ten, the doubles either side of it, and the six-digit ties either side.
    for (int exponent = -12; exponent <= 12; ++exponent) {
        const double power = std::pow(10.0, exponent);
        // The factors 9.999995 and 1.000005 have seven digits ending in 5, so they lie at the
        // ties, the first where rounding up reaches the next power of ten.
        for (const double near : {power, 9.999995 * power, 9.999994999 * power, 1.000005 * power,
                                  1.0000049999 * power, 9.99999 * power, 5.000005 * power}) {
            amounts.push_back(near);
            // As near is positive, a step towards 0.0 gives the next smaller double and a step
            // towards 2 * near the next larger.
            amounts.push_back(std::nextafter(near, 0.0));
            amounts.push_back(std::nextafter(near, 2 * near));
        }
    }
    EXPECT_EQ(Mismatches(amounts), 0);
    // These texts are written out, so they hold without the reference.
    EXPECT_EQ(Written(-0.0), "-0");
    EXPECT_EQ(Written(0.0), "0");
    EXPECT_EQ(Written(999999.5), "1e+06");
    EXPECT_EQ(Written(0.0001), "0.0001");
    EXPECT_EQ(Written(1e-5), "1e-05");
    EXPECT_EQ(Written(1234.5678), "1234.57");
    EXPECT_EQ(Written(120.0), "120");
}

TEST(MicronutrientAmount, WritesWhatTheGeneralFormatWritesForRandomAmounts)
{
    // The fixed seed gives the same amounts on each run of a build, so a mismatch can be met
    // again.
    std::mt19937_64 random(20270104);
    std::vector<double> amounts;
    // Spread evenly over the magnitudes a day's amounts take and beyond them on either side.
    std::uniform_real_distribution<double> magnitude(-12.0, 8.0);
    for (int i = 0; i < 1500000; ++i)
        amounts.push_back(std::pow(10.0, magnitude(random)));
    // Numbers of seven significant digits ending in 5 and their neighbours: the ties of rounding
    // to six, as a serving figure scaled by whole grams often meets.
    std::uniform_int_distribution<std::int64_t> digits(1000000, 9999999);
    std::uniform_int_distribution<int> exponent(-17, 0);
    for (int i = 0; i < 500000; ++i) {
        // The last digit is replaced by 5: 1234567 becomes 1234565, and with an exponent of -7 it
        // is 0.1234565, halfway between 0.123456 and 0.123457 but for the error of the double.
        const double tie =
            static_cast<double>(digits(random) / 10 * 10 + 5) * std::pow(10.0, exponent(random));
        amounts.push_back(tie);
        amounts.push_back(std::nextafter(tie, 0.0));
        // The ties stay below ten million, so 1e300 just gives the direction upwards.
        amounts.push_back(std::nextafter(tie, 1e300));
    }
    // Any bit pattern at all, denormals, infinities and NaNs among them.
    for (int i = 0; i < 500000; ++i) {
        const std::uint64_t bits = random();
        double any = 0;
        // Copying the bytes turns the bits into a double without the undefined behaviour of a
        // pointer cast.
        std::memcpy(&any, &bits, sizeof any);
        // The sign is dropped because Mismatches tries both.
        amounts.push_back(std::fabs(any));
    }
    EXPECT_EQ(Mismatches(amounts), 0);
}

TEST(MicronutrientAmount, WritesWhatTheGeneralFormatWritesForEveryBuiltInFigure)
{
    std::vector<double> amounts;
    for (FoodIndex index = 0; index < kBuiltinFoodCount; ++index) {
        // The serving as the table holds it and scaled to gram amounts entries often have.
        for (const std::uint16_t amount :
             {0, 1, 3, 7, 10, 15, 25, 30, 50, 75, 100, 113, 150, 200, 250, 333, 500, 1000, 65535}) {
            // A figure the table does not know is empty and is left out, so the list holds numbers
            // alone.
            for (const auto& value : GetFoodMicronutrients(index, amount)) {
                if (value)
                    amounts.push_back(*value);
            }
        }
        for (const auto& value : MicronutrientRowAt(index).values) {
            if (value)
                amounts.push_back(*value);
        }
    }
    // With few or no figures the comparison would pass without having tested much, so the size is
    // checked first.
    ASSERT_GT(amounts.size(), 100000U);
    EXPECT_EQ(Mismatches(amounts), 0);
}

TEST(MicronutrientMembers, AnEntryWritesWhatSumsOfItAloneWrite)
{
    MicronutrientValues none;
    // The three values differ in how they are written: 2.5 is short, 1840.123456 has more than six
    // digits, and 0.00004 lies where the general format uses an exponent. The other places stay
    // unset, as all of them do in none.
    MicronutrientValues some;
    some[0] = 2.5;
    some[6] = 1840.123456;
    some[23] = 0.00004;
    MicronutrientValues all;
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = 0.1 * static_cast<double>(i);
    for (const MicronutrientValues& values : {none, some, all}) {
        for (const double grams : {0.0, 1.0, 150.5, 65535.0}) {
            CMicronutrientSums sums;
            // One Add makes these the sums of a single entry, which is what the entry's own writer
            // must match byte for byte.
            sums.Add(values, grams);
            JsonWriter json;
            json.BeginObject().Key("x").Int(1);
            MicronutrientMembers(json, sums);
            json.EndObject();
            // The object already has a member on both sides, so the members added next must bring
            // their own comma in front.
            std::string entry = "{\"x\":1";
            AppendEntryMicronutrientMembers(entry, values, grams);
            entry += '}';
            EXPECT_EQ(entry, json.Text()) << grams;
        }
    }
}

} // namespace
} // namespace mw::cli
