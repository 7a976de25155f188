#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// The personal food file as one read took it, held in memory with an index of its records.
// The text is what a text-mode read of the file sees: each carriage return and line feed pair is
// one line feed, and a Ctrl+Z character (hexadecimal 1A) ends the file. A record is the text up to
// and including the next line feed, or the next kPersonalRecordLength characters if no line feed
// comes sooner, or the rest of the text; at most kMaxPersonalRecords records are indexed, the rest
// of the text is never looked at. Records are views into the text: they stay valid for as long as
// the object does, and it never changes once made.
class CPersonalFoodText final
{
public:
    // No records.
    CPersonalFoodText() = default;
    // bytes are the file as it is on disk, or its start when the file is longer than the records
    // can take (kMaxPersonalRecords * (kPersonalRecordLength + 1) + 1 bytes are enough).
    explicit CPersonalFoodText(std::string bytes);

    [[nodiscard]] std::size_t RecordCount() const { return m_starts.empty() ? 0 : m_starts.size() - 1; }
    // Record r < RecordCount(), its line feed (if any) included.
    [[nodiscard]] std::string_view Record(std::size_t r) const;
    [[nodiscard]] std::string_view Text() const { return m_text; }

private:
    std::string m_text;
    // Where each record starts, then where the last one ends.
    std::vector<std::uint32_t> m_starts;
};

// Counts the records of a file by the same rule, fed its bytes a piece at a time, however the
// pieces fall: for files too long to hold in memory.
class CPersonalRecordCounter final
{
public:
    void Feed(std::string_view bytes);
    // The count, the last record included; only after the last byte.
    [[nodiscard]] std::uint64_t Finish();
    // A Ctrl+Z has ended the text: what follows it is never looked at.
    [[nodiscard]] bool Ended() const { return m_ended; }

private:
    void Add(char c);

    std::uint64_t m_records = 0;
    std::size_t m_length = 0;      // characters of the record being counted
    bool m_carriageReturn = false; // a carriage return waits for the byte after it
    bool m_ended = false;
};

// The same record rule, one character at a time: takes the record that starts at raw[pos] as a
// text-mode read sees it, of the file's bytes raw. Returns the position after it; record is empty
// at the end of the file. CPersonalFoodText splits every file exactly as this does.
[[nodiscard]] std::size_t TakePersonalRecord(std::string_view raw, std::size_t pos, std::string& record);

} // namespace mw
