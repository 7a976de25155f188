/*
 * Converts a day to and from a byte stream of 16-bit words, low byte first. Each meal is an entry
 * count followed by its entries, and each entry is a class tag, a food and an amount. The first
 * entry of the day spells out the class name; later ones refer to it by number, so the reader has
 * to number classes and objects exactly as the writer does. EncodeDay and DecodeDay walk the meals
 * in the same order, since no meal is labelled in the stream.
 */
#include "core/document/day_archive.h"

#include <bitset>
#include <string_view>

#include "core/document/day_file_error.h"

namespace mw {
namespace {

constexpr std::uint16_t kNewClassTag = 0xFFFF;
constexpr std::uint16_t kClassTag = 0x8000; // plus the class number
constexpr std::uint16_t kFoodSchema = 0;
constexpr std::string_view kFoodClassName = "CFood";
constexpr std::uint16_t kMaxClassNameLength = 63;
// The class takes number 1 because it comes first in the stream; the first entry is object 2.
// Later entries therefore carry the tag 0x8001.
constexpr std::uint16_t kFoodClassNumber = 1;

Error FormatError()
{
    return DayFileError(ErrorKind::UnexpectedFormat, {});
}

// Appends to a vector it does not own, which must outlive the writer.
class WordWriter final
{
public:
    explicit WordWriter(std::vector<std::uint8_t>& out) : m_out(out) {}

    void Word(std::uint16_t w)
    {
        m_out.push_back(static_cast<std::uint8_t>(w & 0xFF));
        m_out.push_back(static_cast<std::uint8_t>(w >> 8));
    }
    void Text(std::string_view text) { m_out.insert(m_out.end(), text.begin(), text.end()); }

private:
    std::vector<std::uint8_t>& m_out;
};

class WordReader final
{
public:
    explicit WordReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    [[nodiscard]] bool Word(std::uint16_t& w)
    {
        // m_pos never passes the end, so the subtraction cannot wrap, whereas adding a large
        // length to m_pos might. A failed read leaves the position and the output as they were.
        if (m_bytes.size() - m_pos < 2)
            return false;
        w = static_cast<std::uint16_t>(m_bytes[m_pos] | (m_bytes[m_pos + 1] << 8));
        m_pos += 2;
        return true;
    }

    [[nodiscard]] bool Text(std::size_t length, std::string_view& text)
    {
        if (m_bytes.size() - m_pos < length)
            return false;
        // A view into the input, not a copy; it is valid only as long as those bytes are.
        text = std::string_view(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
        m_pos += length;
        return true;
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
};

} // namespace

Result<std::vector<std::uint8_t>> EncodeDay(const CDay& day)
{
    const std::size_t entries = day.EntryCount();
    // Checked before any byte is produced, so a day that is too large yields an error and no
    // partial stream.
    if (entries > kMaxDayEntries)
        return FormatError();

    std::vector<std::uint8_t> bytes;
    // Six meal counts take 12 bytes and each entry 6. The extra 9 are the first entry's schema,
    // name length and five letters.
    bytes.reserve(2 * kMealCount + 9 + 6 * entries);
    WordWriter out(bytes);
    bool classWritten = false;
    for (const CMeal& meal : day.Meals()) {
        out.Word(static_cast<std::uint16_t>(meal.size()));
        for (const CFood& entry : meal) {
            if (classWritten) {
                out.Word(kClassTag + kFoodClassNumber);
            } else {
                out.Word(kNewClassTag);
                out.Word(kFoodSchema);
                out.Word(static_cast<std::uint16_t>(kFoodClassName.size()));
                out.Text(kFoodClassName);
                classWritten = true;
            }
            out.Word(entry.food);
            out.Word(entry.amount);
        }
    }
    return bytes;
}

Result<CDay> DecodeDay(std::span<const std::uint8_t> bytes)
{
    WordReader in(bytes);
    CDay day;
    // One running number for classes and objects, as the writer keeps it. It may pass
    // 0x7FFF in a hostile file, but only numbers below that can be named by a class tag.
    std::uint32_t nextNumber = 1;
    std::bitset<0x8000> classNumbers;

    for (const MealSlot slot : kAllMealSlots) {
        std::uint16_t count = 0;
        if (!in.Word(count))
            return FormatError();
        CMeal& meal = day.Meal(slot);
        // Entries are appended as they are read, never reserved from the count: a count
        // with nothing behind it costs nothing.
        for (std::uint16_t i = 0; i < count; ++i) {
            std::uint16_t tag = 0;
            if (!in.Word(tag))
                return FormatError();
            if (tag == kNewClassTag) {
                std::uint16_t schema = 0;
                std::uint16_t length = 0;
                std::string_view name;
                // The order matters: the length is read and limited before it is used to take the
                // name, and the name is compared only once it has been read.
                if (!in.Word(schema) || !in.Word(length) || length > kMaxClassNameLength ||
                    !in.Text(length, name) || name != kFoodClassName || schema != kFoodSchema)
                    return FormatError();
                // bitset::set throws for a number past its size, so larger numbers are counted but
                // not recorded.
                if (nextNumber < classNumbers.size())
                    classNumbers.set(nextNumber);
                ++nextNumber;
            } else if (tag > kClassTag) {
                // 0xFFFF was handled above, so the difference is 1 to 0x7FFE and stays inside the
                // bitset. A number that belongs to an object was never set and is refused.
                if (!classNumbers.test(tag - kClassTag))
                    return FormatError();
            } else {
                // Null and back-references to objects (tags below 0x8000) and the class
                // tag 0x8000 itself are never written by this program.
                return FormatError();
            }
            CFood entry;
            if (!in.Word(entry.food) || !in.Word(entry.amount))
                return FormatError();
            meal.Append(entry);
            // The entry takes the number after its class: a new class 1 makes this object 2, and
            // the next entry 3 if it reuses the class.
            ++nextNumber;
        }
    }
    // The day is handed out only here, so a stream that fails halfway never yields a partly filled
    // one.
    return day;
}

} // namespace mw
