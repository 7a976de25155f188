#include "cli/micronutrient_output.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "cli/csv_writer.h"
#include "cli/json_writer.h"

namespace mw::cli {
namespace {

// The longest key with its comma and quotes, and the longest amount or whole number of grams.
constexpr std::size_t kKeyRoom = 32;
constexpr std::size_t kGramsRoom = 24;
static_assert(kGramsRoom >= kMicronutrientAmountRoom);
constexpr std::size_t kObjectRoom = 2 + kMicronutrientCount * (kKeyRoom + kGramsRoom);

// A key's text in room of a fixed size, so that it is copied in one move of that size.
struct PaddedKey final
{
    std::array<char, kKeyRoom> text{};
    std::size_t size = 0;
};

// The texts every object repeats, made once: a day lists tens of thousands of entries.
struct Fragments final
{
    // "\"fiber_g\":", and for every later key with the comma before it.
    std::array<PaddedKey, kMicronutrientCount> keys;
    std::string allNull; // the object of a sum that knows nothing
    std::string allZero; // its known grams
};

const Fragments& Parts()
{
    static const Fragments parts = [] {
        Fragments made;
        for (std::size_t i = 0; i < kMicronutrientCount; ++i) {
            // The keys are printable ASCII without quotes, as JSON keys must be.
            const std::string key = (i > 0 ? ",\"" : "\"") + std::string(MicronutrientInfos()[i].key) + "\":";
            if (key.size() > kKeyRoom)
                throw std::logic_error("micronutrient key too long: " + key);
            key.copy(made.keys[i].text.data(), key.size());
            made.keys[i].size = key.size();
            made.allNull += key + "null";
            made.allZero += key + "0";
        }
        made.allNull = "{" + made.allNull + "}";
        made.allZero = "{" + made.allZero + "}";
        return made;
    }();
    return parts;
}

// Writes key at at, which has room for kKeyRoom characters.
char* PutKey(char* at, const PaddedKey& key)
{
    std::memcpy(at, key.text.data(), kKeyRoom);
    return at + key.size;
}

char* PutNull(char* at)
{
    std::memcpy(at, "null", 4);
    return at + 4;
}

void AppendSumsObject(std::string& out, const CMicronutrientSums& sums)
{
    const Fragments& parts = Parts();
    if (!sums.KnowsAny()) {
        out += parts.allNull;
        return;
    }
    std::array<char, kObjectRoom> text;
    char* at = text.data();
    *at++ = '{';
    for (std::size_t i = 0; i < kMicronutrientCount; ++i) {
        at = PutKey(at, parts.keys[i]);
        const auto amount = sums.Amount(static_cast<Micronutrient>(i));
        at = amount ? WriteMicronutrientAmount(at, *amount) : PutNull(at);
    }
    *at++ = '}';
    out.append(text.data(), at);
}

void AppendKnownGramsObject(std::string& out, const CMicronutrientSums& sums)
{
    const Fragments& parts = Parts();
    if (!sums.KnowsAny()) {
        out += parts.allZero;
        return;
    }
    std::array<char, kObjectRoom> text;
    char* at = text.data();
    *at++ = '{';
    // Most nutrients of a sum share their known grams (all of an entry's do): each number is
    // written once and copied while it repeats.
    double last = -1;
    std::array<char, kGramsRoom> number;
    std::size_t numberSize = 0;
    for (std::size_t i = 0; i < kMicronutrientCount; ++i) {
        at = PutKey(at, parts.keys[i]);
        const double grams = sums.KnownGrams(static_cast<Micronutrient>(i));
        if (grams != last) {
            last = grams;
            numberSize = static_cast<std::size_t>(
                std::to_chars(number.data(), number.data() + number.size(), std::llround(grams)).ptr -
                number.data());
        }
        std::memcpy(at, number.data(), kGramsRoom);
        at += numberSize;
    }
    *at++ = '}';
    out.append(text.data(), at);
}

// Exact decimal powers: every one up to 10^22 is a double.
constexpr std::array<double, 16> kPowersOfTen = {1,   1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// "00" … "99".
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

char* PutPair(char* at, std::uint32_t pair)
{
    std::memcpy(at, &kDigitPairs[2 * pair], 2);
    return at + 2;
}

// The six significant digits of value (positive) and the exponent of the first, as the general
// format rounds them, for 1e-9 <= value < 999999.5; false elsewhere and where value lies too near
// halfway between two six-digit numbers to round it by a product of doubles.
bool SixDigits(double value, std::uint32_t& digits, int& exponent)
{
    if (!(value >= 1e-9 && value < 1e6))
        return false;
    // The decimal exponent from the binary one, log10(2) being 78913 / 2^18 near enough: it is the
    // exponent of value or one below.
    const auto binaryExponent = static_cast<int>((std::bit_cast<std::uint64_t>(value) >> 52) & 0x7ff) - 1023;
    int e = std::max(-9, (binaryExponent * 78913) >> 18);
    // value * 10^(5 - e), one rounding away from the exact product since the power is exact;
    // the product's error is below 1e-10 where it is near a million.
    double scaled = value * kPowersOfTen[static_cast<std::size_t>(5 - e)];
    if (scaled < 1e5) {
        if (e == -9)
            return false;
        --e;
        scaled = value * kPowersOfTen[static_cast<std::size_t>(5 - e)];
    } else if (scaled >= 1e6) {
        if (e == 5)
            return false;
        ++e;
        scaled = value * kPowersOfTen[static_cast<std::size_t>(5 - e)];
    }
    const auto whole = static_cast<std::uint32_t>(scaled); // positive: the cut is the floor
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < 1e-6)
        return false;
    auto rounded = whole + (fraction > 0.5 ? 1U : 0U);
    if (rounded < 100000 || rounded > 1000000)
        return false;
    if (rounded == 1000000) {
        // Rounding carried into a seventh digit: the next power of ten.
        if (e == 5)
            return false;
        rounded = 100000;
        ++e;
    }
    digits = rounded;
    exponent = e;
    return true;
}

} // namespace

char* WriteMicronutrientAmount(char* at, double amount)
{
    if (amount == 0 && !std::signbit(amount)) {
        *at = '0';
        return at + 1;
    }
    std::uint32_t digits = 0;
    int exponent = 0;
    if (!SixDigits(std::fabs(amount), digits, exponent))
        return std::to_chars(at, at + kMicronutrientAmountRoom, amount, std::chars_format::general, 6).ptr;
    if (amount < 0)
        *at++ = '-';
    char text[8];
    PutPair(PutPair(PutPair(text, digits / 10000), digits / 100 % 100), digits % 100);
    // The general format drops the trailing zeros and a point with nothing after it.
    int length = 6;
    while (text[length - 1] == '0')
        --length;
    // The room after at holds kMicronutrientAmountRoom characters: every piece below is copied
    // whole and the end put after the characters that count.
    if (exponent >= 0) {
        const int whole = exponent + 1;
        std::memcpy(at, text, 6);
        if (length <= whole)
            return at + whole;
        at[whole] = '.';
        std::memcpy(at + whole + 1, text + whole, 6 - static_cast<std::size_t>(whole));
        return at + length + 1;
    }
    if (exponent >= -4) {
        std::memcpy(at, "0.000", 5);
        at += 1 - exponent;
        std::memcpy(at, text, 6);
        return at + length;
    }
    // d.ddddde-XX for an amount below 0.0001, the exponent of two digits at least.
    *at = text[0];
    at[1] = '.';
    std::memcpy(at + 2, text + 1, 5);
    at += length > 1 ? length + 1 : 1;
    std::memcpy(at, "e-0", 3);
    at[3] = static_cast<char>('0' - exponent);
    return at + 4;
}

void AppendMicronutrientAmount(std::string& out, double amount)
{
    char text[kMicronutrientAmountRoom];
    out.append(text, WriteMicronutrientAmount(text, amount));
}

void AppendMicronutrientObject(std::string& out, const MicronutrientValues& values)
{
    const Fragments& parts = Parts();
    std::array<char, kObjectRoom> text;
    char* at = text.data();
    *at++ = '{';
    for (std::size_t i = 0; i < kMicronutrientCount; ++i) {
        at = PutKey(at, parts.keys[i]);
        at = values[i] ? WriteMicronutrientAmount(at, *values[i]) : PutNull(at);
    }
    *at++ = '}';
    out.append(text.data(), at);
}

void MicronutrientMembers(JsonWriter& json, const CMicronutrientSums& sums)
{
    json.Key("micronutrients").RawWith([&](std::string& out) { AppendSumsObject(out, sums); });
    json.Key("micronutrients_known_g").RawWith([&](std::string& out) { AppendKnownGramsObject(out, sums); });
}

void AppendEntryMicronutrientMembers(std::string& out, const MicronutrientValues& values, double grams)
{
    const Fragments& parts = Parts();
    if (std::none_of(values.begin(), values.end(), [](const auto& value) { return value.has_value(); })) {
        out += ",\"micronutrients\":";
        out += parts.allNull;
        out += ",\"micronutrients_known_g\":";
        out += parts.allZero;
        return;
    }
    constexpr std::string_view kAmounts = ",\"micronutrients\":{";
    constexpr std::string_view kKnownGrams = "},\"micronutrients_known_g\":{";
    std::array<char, kAmounts.size() + kKnownGrams.size() + 2 * kObjectRoom> text;
    char* at = std::copy(kAmounts.begin(), kAmounts.end(), text.data());
    for (std::size_t i = 0; i < kMicronutrientCount; ++i) {
        at = PutKey(at, parts.keys[i]);
        // Plus 0 as a sum starting from 0 has it: no amount of an entry shows as -0.
        at = values[i] ? WriteMicronutrientAmount(at, *values[i] + 0.0) : PutNull(at);
    }
    at = std::copy(kKnownGrams.begin(), kKnownGrams.end(), at);
    std::array<char, kGramsRoom> number;
    const auto numberSize = static_cast<std::size_t>(
        std::to_chars(number.data(), number.data() + number.size(), std::llround(grams)).ptr - number.data());
    for (std::size_t i = 0; i < kMicronutrientCount; ++i) {
        at = PutKey(at, parts.keys[i]);
        if (values[i]) {
            std::memcpy(at, number.data(), kGramsRoom);
            at += numberSize;
        } else {
            *at++ = '0';
        }
    }
    *at++ = '}';
    out.append(text.data(), at);
}

void MicronutrientHeads(CsvWriter& csv)
{
    for (const MicronutrientInfo& info : MicronutrientInfos())
        csv.Field(info.key);
}

void MicronutrientFields(CsvWriter& csv, const CMicronutrientSums& sums)
{
    std::string text;
    for (std::size_t i = 0; i < kMicronutrientCount; ++i) {
        text.clear();
        if (const auto amount = sums.Amount(static_cast<Micronutrient>(i)))
            AppendMicronutrientAmount(text, *amount);
        csv.Field(text);
    }
}

} // namespace mw::cli
