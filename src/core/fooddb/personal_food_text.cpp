#include "core/fooddb/personal_food_text.h"

#include <algorithm>
#include <cstring>
#include <utility>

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

} // namespace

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
