#include "cli/nutrient_output.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "cli/csv_writer.h"
#include "cli/json_writer.h"

namespace mw::cli {

namespace {

// The characters of valid UTF-8 text: its bytes less its continuation bytes (10xxxxxx), counted
// eight at a time.
std::size_t CharacterCount(std::string_view text)
{
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    std::size_t continuations = 0;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, sizeof word);
        // Bit 7 of each byte set, and bit 6, shifted onto it, clear; the eight flags, moved to the
        // bytes' low bits, summed into the top byte.
        continuations += static_cast<std::size_t>((((word & ~(word << 1) & kHighs) >> 7) * kOnes) >> 56);
    }
    for (; at < text.size(); ++at)
        continuations += (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80 ? 1 : 0;
    return text.size() - continuations;
}

} // namespace

void AppendLabel(std::string& out, std::string_view label)
{
    const std::size_t start = out.size();
    out += label;
    PadLabel(out, start);
}

void PadLabel(std::string& out, std::size_t labelStart)
{
    const std::size_t columns = CharacterCount(std::string_view(out).substr(labelStart));
    out.append(columns < kLabelWidth ? kLabelWidth - columns : 1, ' ');
}

// Measures bytes, not characters, so only ASCII text lines up.
void AppendRight(std::string& out, std::string_view text, std::size_t width)
{
    if (text.size() < width)
        out.append(width - text.size(), ' ');
    out += text;
}

void AppendRight(std::string& out, std::int64_t value, std::size_t width)
{
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    AppendRight(out, std::string_view(digits, static_cast<std::size_t>(end - digits)), width);
}

namespace {

// The amounts every column holds: from 0 up to its width of digits.
constexpr std::int32_t kColumnLimit = 9'999'999;
static_assert(kAmountWidth == 7, "kColumnLimit fills a column");

// The decimal pairs 00 to 99, so that digits are written two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the digits of value backward so that they end at end.
void WriteDigitsBefore(char* end, std::uint32_t value)
{
    while (value >= 100) {
        const std::size_t pair = 2 * (value % 100);
        value /= 100;
        *--end = kDigitPairs[pair + 1];
        *--end = kDigitPairs[pair];
    }
    if (value >= 10) {
        *--end = kDigitPairs[2 * value + 1];
        *--end = kDigitPairs[2 * value];
    } else {
        *--end = static_cast<char>('0' + value);
    }
}

} // namespace

bool FitAmountColumns(const CNutrients& n)
{
    bool narrow = true;
    for (int i = 0; i < kNutrientCount; ++i)
        narrow = narrow && n[i] >= 0 && n[i] <= kColumnLimit;
    return narrow;
}

char* WriteAmountColumns(char* row, const CNutrients& n)
{
    std::memset(row, ' ', kAmountColumnsSize);
    for (int i = 0; i < kNutrientCount; ++i)
        WriteDigitsBefore(row + static_cast<std::size_t>(i) * (kAmountWidth + 1) + kAmountWidth,
                          static_cast<std::uint32_t>(n[i]));
    return row + kAmountColumnsSize;
}

char* WriteRightAligned(char* at, std::uint16_t value, std::size_t width)
{
    std::memset(at, ' ', width);
    WriteDigitsBefore(at + width, value);
    return at + width;
}

void AppendAmounts(std::string& out, const CNutrients& n)
{
    // The usual row, every amount from 0 up to what its column holds, is written from each
    // column's end backward.
    if (FitAmountColumns(n)) {
        std::array<char, kAmountColumnsSize> row;
        out.append(row.data(), WriteAmountColumns(row.data(), n));
        return;
    }
    // Made in place and appended in one piece, which the longest day does tens of thousands of
    // times. An amount wider than its column pushes the rest of the row to the right.
    constexpr std::size_t kDigits = 11; // the longest 32-bit amount, "-2147483648"
    std::array<char, kNutrientCount*(kAmountWidth + kDigits + 1)> row;
    std::memset(row.data(), ' ', row.size());
    char* at = row.data();
    for (int i = 0; i < kNutrientCount; ++i) {
        if (i > 0)
            ++at;
        char digits[kDigits + 1];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n[i]);
        const auto length = static_cast<std::size_t>(end - digits);
        if (length < kAmountWidth)
            at += kAmountWidth - length;
        std::memcpy(at, digits, length);
        at += length;
    }
    out.append(row.data(), static_cast<std::size_t>(at - row.data()));
}

std::string AmountsHeader()
{
    std::string header;
    for (const std::string_view head : {"wt g", "kcal", "prot g", "carb g", "fat g"}) {
        // Puts the blank where AppendAmounts does, before each column but the first, so heads
        // stand over their amounts.
        if (!header.empty())
            header += ' ';
        AppendRight(header, head, kAmountWidth);
    }
    return header;
}

namespace {

constexpr std::array<JsonKey, kNutrientCount> kNutrientKeys = {"weight_g", "energy_kcal", "protein_g",
                                                               "carbohydrate_g", "fat_g"};

constexpr bool SameNames()
{
    for (std::size_t i = 0; i < kNutrientKeys.size(); ++i) {
        if (kNutrientKeys[i].Text() != kNutrientFieldNames[i])
            return false;
    }
    return true;
}
static_assert(SameNames(), "a nutrient has one name in every output");

} // namespace

namespace {

// What stands before each amount of the object: "{" or ",", the quoted key and ":", kept with
// room to spare so that each is copied in one fixed-size move.
struct KeyPiece final
{
    std::array<char, kNutrientKeyPieceRoom> text{};
    std::size_t size = 0;
};

constexpr std::array<KeyPiece, kNutrientCount> kKeyPieces = [] {
    std::array<KeyPiece, kNutrientCount> pieces{};
    for (std::size_t i = 0; i < kNutrientKeys.size(); ++i) {
        KeyPiece& piece = pieces[i];
        piece.text[piece.size++] = i == 0 ? '{' : ',';
        piece.text[piece.size++] = '"';
        for (const char c : kNutrientKeys[i].Text())
            piece.text[piece.size++] = c;
        piece.text[piece.size++] = '"';
        piece.text[piece.size++] = ':';
    }
    return pieces;
}();

// The longest object: its keys, braces and commas, and five of the longest 32-bit amounts.
constexpr std::size_t kNutrientObjectSize = [] {
    std::size_t size = 1;
    for (const KeyPiece& piece : kKeyPieces)
        size += piece.size + 11;
    return size;
}();
// The last key is copied whole where the longest object could end.
static_assert(kNutrientObjectSize + kNutrientKeyPieceRoom <= kNutrientObjectRoom, "an object fits its room");

} // namespace

char* WriteNutrientObject(char* text, const CNutrients& n)
{
    for (int i = 0; i < kNutrientCount; ++i) {
        const KeyPiece& piece = kKeyPieces[static_cast<std::size_t>(i)];
        std::memcpy(text, piece.text.data(), piece.text.size());
        text += piece.size;
        text = WriteJsonInt(text, n[i]);
    }
    *text++ = '}';
    return text;
}

void NutrientObject(JsonWriter& json, const CNutrients& n)
{
    std::array<char, kNutrientObjectRoom> text;
    json.Raw(std::string_view(text.data(),
                              static_cast<std::size_t>(WriteNutrientObject(text.data(), n) - text.data())));
}

void AppendNutrientObject(std::string& out, const CNutrients& n)
{
    std::array<char, kNutrientObjectRoom> text;
    out.append(text.data(), WriteNutrientObject(text.data(), n));
}

void EnergyShares(JsonWriter& json, const CNutrients& n)
{
    json.Key("protein_percent").Int(n.ProteinPercent()).Key("carbohydrate_percent").Int(n.CarbPercent());
    json.Key("fat_percent").Int(n.FatPercent());
}

void NutrientHeads(CsvWriter& csv)
{
    for (const std::string_view head : kNutrientFieldNames)
        csv.Field(head);
}

void NutrientFields(CsvWriter& csv, const CNutrients& n)
{
    for (int i = 0; i < kNutrientCount; ++i)
        csv.Int(n[i]);
}

} // namespace mw::cli
