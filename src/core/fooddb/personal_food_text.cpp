#include "core/fooddb/personal_food_text.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <span>
#include <utility>

#include "core/files/file_calls.h"
#include "core/fooddb/personal_food.h"

namespace mw {
namespace {

constexpr char kEndOfFileMark = '\x1A';

// Text mode reads a carriage return followed by a line feed as one line feed; a carriage return
// alone stays. Whole runs between carriage returns are moved at once, so a file with none is not
// touched and one with them is copied once.
void JoinLineEnds(std::string& text)
{
    char* const data = text.data();
    const std::size_t size = text.size();
    const void* first = std::memchr(data, '\r', size);
    if (first == nullptr)
        return;
    std::size_t to = static_cast<std::size_t>(static_cast<const char*>(first) - data);
    std::size_t from = to;
    while (from < size) {
        // data[from] is a carriage return.
        if (from + 1 >= size || data[from + 1] != '\n')
            data[to++] = '\r';
        ++from;
        const void* next = std::memchr(data + from, '\r', size - from);
        const std::size_t end =
            next != nullptr ? static_cast<std::size_t>(static_cast<const char*>(next) - data) : size;
        std::memmove(data + to, data + from, end - from);
        to += end - from;
        from = end;
    }
    text.resize(to);
}

// The bytes of a record on disk at most: its characters, and the carriage return of a carriage
// return and line feed at its end.
constexpr std::size_t kMaxRawRecord = kPersonalRecordLength + 1;
// The text the records can take at most, however the file is written.
constexpr std::size_t kMaxTextBytes = std::size_t{kMaxPersonalRecords} * kPersonalRecordLength;

// Splits the raw bytes data[0, size) into records by the record rule, in file order, handing
// each to take as text mode reads it, until take returns false. A record that ends in a carriage
// return and line feed is handed over in place, its carriage return overwritten by the line
// feed. A record is taken only once the bytes tell where it ends: before the end of the file
// (atEnd false) the bytes after the last such record are left for the next call, together with
// the bytes that follow them. Returns how many bytes were used.
template <typename Take> std::size_t SplitRecords(char* data, std::size_t size, bool atEnd, Take&& take)
{
    std::size_t pos = 0;
    while (pos < size) {
        const std::size_t left = size - pos;
        const void* lineFeed = std::memchr(data + pos, '\n', std::min(left, kMaxRawRecord));
        std::size_t raw = kPersonalRecordLength; // bytes on disk
        std::size_t length = raw;                // characters read
        if (lineFeed != nullptr) {
            const auto at = static_cast<std::size_t>(static_cast<const char*>(lineFeed) - (data + pos));
            const bool carriageReturn = at > 0 && data[pos + at - 1] == '\r';
            // A line feed one past the record length ends the record only when the carriage
            // return before it is not a character of its own.
            if (at < kPersonalRecordLength || carriageReturn) {
                raw = at + 1;
                length = raw;
                if (carriageReturn) {
                    data[pos + at - 1] = '\n';
                    length = at;
                }
            }
        } else if (left < kPersonalRecordLength || (left == kPersonalRecordLength && !atEnd)) {
            // The record may end in bytes yet to come, or (at the end) is the rest of the file.
            if (!atEnd)
                return pos;
            raw = length = left;
        }
        if (!take(std::string_view(data + pos, length)))
            return pos + raw;
        pos += raw;
    }
    return pos;
}

} // namespace

void CPersonalFoodText::Free::operator()(FigureSlot* slots) const
{
    std::free(slots);
}

PersonalFoodFigures CPersonalFoodText::Figures(std::size_t r) const
{
    if (m_figures == nullptr) {
        m_figures.reset(static_cast<FigureSlot*>(std::calloc(RecordCount(), sizeof(FigureSlot))));
        if (m_figures == nullptr)
            throw std::bad_alloc();
    }
    FigureSlot& slot = m_figures[r];
    if (!slot.parsed) {
        const PersonalFoodFigures figures = ParsePersonalFoodFigures(Record(r));
        for (int n = 0; n < kNutrientCount; ++n)
            slot.nutrients[static_cast<std::size_t>(n)] = static_cast<std::uint16_t>(figures.nutrients[n]);
        slot.pyramidGroup = static_cast<std::int8_t>(figures.pyramidGroup.value_or(-1));
        slot.parsed = true;
        ++m_parsedCount;
    }
    PersonalFoodFigures figures;
    for (int n = 0; n < kNutrientCount; ++n)
        figures.nutrients[n] = slot.nutrients[static_cast<std::size_t>(n)];
    if (slot.pyramidGroup >= 0)
        figures.pyramidGroup = slot.pyramidGroup;
    return figures;
}

namespace {

// Reads the open file fd in blocks and hands its records to take, each as a view valid for the
// call, until take returns false; then counts the rest into past when countPast, as far as
// countLimitBytes reach. False when a read fails.
template <typename Take>
bool ReadRecords(int fd, Take&& take, bool countPast, std::uint64_t countLimitBytes, std::size_t blockSize,
                 std::uint64_t& past, bool& atLeast)
{
    const auto count = [&](std::string_view) {
        return ++past, true;
    };
    // Room for a block after the start of a record that the last block did not finish.
    std::string buffer(blockSize + kMaxRawRecord, '\0');
    std::size_t held = 0;      // bytes at the start of buffer not yet split
    std::uint64_t dataEnd = 0; // where in the file the bytes in buffer end
    bool counting = false;
    bool atEnd = false;
    while (!atEnd) {
        // While counting, one byte past the limit tells whether the file goes on.
        const std::size_t wanted =
            counting
                ? static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, countLimitBytes + 1 - dataEnd))
                : blockSize;
        char* const fresh = buffer.data() + held;
        std::size_t got = 0;
        if (SystemFileCalls().Read(fd, std::span(reinterpret_cast<std::uint8_t*>(fresh), wanted), got) != 0)
            return false;
        atEnd = got == 0;
        if (const void* mark = std::memchr(fresh, kEndOfFileMark, got)) {
            got = static_cast<std::size_t>(static_cast<const char*>(mark) - fresh);
            atEnd = true;
        }
        dataEnd += got;
        std::size_t size = held + got;
        std::size_t used = 0;
        if (!counting) {
            bool taken = true;
            used = SplitRecords(buffer.data(), size, atEnd,
                                [&](std::string_view record) { return taken = take(record); });
            if (!taken) {
                if (!countPast)
                    break;
                counting = true;
            }
        }
        if (counting) {
            // The limit counts from the start of the file, the bytes indexed included.
            if (dataEnd > countLimitBytes) {
                const std::uint64_t over = dataEnd - countLimitBytes;
                atLeast = atEnd = true;
                dataEnd = countLimitBytes;
                size = over >= size - used ? used : size - static_cast<std::size_t>(over);
            }
            used += SplitRecords(buffer.data() + used, size - used, atEnd, count);
        }
        held = size - used;
        std::memmove(buffer.data(), buffer.data() + used, held);
    }
    return true;
}

} // namespace

std::optional<PersonalFoodRead> PersonalFoodRead::FromFile(int fd, std::uint64_t sizeHint, bool countPast,
                                                           std::uint64_t countLimitBytes, bool keepText,
                                                           std::size_t blockSize)
{
    PersonalFoodRead read;
    std::string& text = read.text.m_text;
    std::vector<std::uint32_t>& starts = read.text.m_starts;
    if (keepText) {
        text.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(sizeHint, kMaxTextBytes)));
        starts.push_back(0);
    }
    const auto take = [&](std::string_view record) {
        if (keepText) {
            text.append(record);
            starts.push_back(static_cast<std::uint32_t>(text.size()));
        }
        return ++read.records < kMaxPersonalRecords;
    };
    if (!ReadRecords(fd, take, countPast, countLimitBytes, blockSize, read.recordsPast, read.pastAtLeast))
        return std::nullopt;
    return read;
}

bool WalkPersonalFoodFile(int fd, const std::function<bool(std::uint16_t, std::string_view)>& visit,
                          std::size_t blockSize)
{
    std::size_t records = 0;
    std::uint64_t past = 0;
    bool atLeast = false;
    const auto take = [&](std::string_view record) {
        return visit(static_cast<std::uint16_t>(records), record) && ++records < kMaxPersonalRecords;
    };
    return ReadRecords(fd, take, false, 0, blockSize, past, atLeast);
}

CPersonalFoodText::CPersonalFoodText(std::string bytes) : m_text(std::move(bytes))
{
    if (const void* mark = std::memchr(m_text.data(), kEndOfFileMark, m_text.size()))
        m_text.resize(static_cast<std::size_t>(static_cast<const char*>(mark) - m_text.data()));
    JoinLineEnds(m_text);

    const char* const data = m_text.data();
    const std::size_t size = m_text.size();
    std::size_t pos = 0;
    m_starts.push_back(0);
    while (pos < size && m_starts.size() <= kMaxPersonalRecords) {
        const std::size_t window = std::min(size - pos, kPersonalRecordLength);
        const void* lineFeed = std::memchr(data + pos, '\n', window);
        pos = lineFeed != nullptr ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - data) + 1
                                  : pos + window;
        m_starts.push_back(static_cast<std::uint32_t>(pos));
    }
}

std::string_view CPersonalFoodText::Record(std::size_t r) const
{
    return std::string_view(m_text).substr(m_starts[r], m_starts[r + 1] - m_starts[r]);
}

void CPersonalRecordCounter::Add(char c)
{
    if (c == '\n' || ++m_length == kPersonalRecordLength) {
        ++m_records;
        m_length = 0;
    }
}

void CPersonalRecordCounter::Feed(std::string_view bytes)
{
    for (const char c : bytes) {
        if (m_ended)
            return;
        if (std::exchange(m_carriageReturn, false) && c != '\n')
            Add('\r');
        if (c == kEndOfFileMark)
            m_ended = true;
        else if (c == '\r')
            m_carriageReturn = true;
        else
            Add(c);
    }
}

std::uint64_t CPersonalRecordCounter::Finish()
{
    if (std::exchange(m_carriageReturn, false))
        Add('\r');
    if (std::exchange(m_length, 0) > 0)
        ++m_records;
    return m_records;
}

std::size_t TakePersonalRecord(std::string_view raw, std::size_t pos, std::string& record)
{
    record.clear();
    while (pos < raw.size() && record.size() < kPersonalRecordLength) {
        const char c = raw[pos];
        if (c == kEndOfFileMark)
            break;
        if (c == '\r' && pos + 1 < raw.size() && raw[pos + 1] == '\n') {
            record += '\n';
            pos += 2;
            break;
        }
        record += c;
        ++pos;
        if (c == '\n')
            break;
    }
    return pos;
}

} // namespace mw
