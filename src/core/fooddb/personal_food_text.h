#pragma once

#include <cstddef>
#include <cstdint>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fooddb/personal_food.h"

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

    // The figures of record r < RecordCount(): parsed the first time they are asked for, from
    // memory after that, so that a day eating one food thousands of times parses its record once.
    [[nodiscard]] PersonalFoodFigures Figures(std::size_t r) const;
    // How many records have been parsed so far.
    [[nodiscard]] std::size_t ParsedCount() const { return m_parsedCount; }

private:
    friend struct PersonalFoodRead;

    std::string m_text;
    // Where each record starts, then where the last one ends.
    std::vector<std::uint32_t> m_starts;
    // A record's figures as the file's fields hold them (0 - 32767), in the record's own slot:
    // a lookup costs one visit to memory, which is what a day of thousands of foods waits on.
    struct FigureSlot final
    {
        std::array<std::uint16_t, kNutrientCount> nutrients;
        std::int8_t pyramidGroup; // -1 for none
        bool parsed;
    };
    struct Free final
    {
        void operator()(FigureSlot* slots) const;
    };
    // One slot per record from the first lookup on, taken zeroed from the system, so that only
    // the slots used cost memory: a single lookup in a large file touches one page.
    mutable std::unique_ptr<FigureSlot[], Free> m_figures;
    mutable std::size_t m_parsedCount = 0;
};

// Some records of the file parsed as one read of it went by, for a command that knows before
// the read which records it will look up: their figures and names, and nothing else of the file.
class CPersonalFoodPicks final
{
public:
    // Whether record r was picked.
    [[nodiscard]] bool Has(std::size_t r) const { return r < m_atSize && m_at[r] != 0; }
    // Whether it was picked with its name: a read that needs the figures alone keeps no names.
    [[nodiscard]] bool HasNamed(std::size_t r) const { return m_named && Has(r); }
    // Of a record r that Has(r); the name is valid while the picks are.
    [[nodiscard]] std::string_view Name(std::size_t r) const;
    // Its item text as PersonalListItem makes it ("963;Trail mix"), of a record that HasNamed(r),
    // valid while the picks are: a listing of thousands of entries shows it without a copy.
    [[nodiscard]] std::string_view ItemText(std::size_t r) const;
    [[nodiscard]] PersonalFoodFigures Figures(std::size_t r) const;
    // Asks the processor to fetch the pick of record r, if there is one, into its cache: for a
    // listing that knows the records it will look up next, which lie anywhere in the picks.
    void Prefetch(std::size_t r) const
    {
        if (r < m_atSize && m_at[r] != 0)
            __builtin_prefetch(m_store.data() + (m_at[r] - 1));
    }
    // Picks record r, its text as the file holds it, for a read that makes these.
    void Add(std::size_t r, std::string_view record);

private:
    friend struct PersonalFoodRead;
    // The figures as the file's fields hold them (0 - 32767) and the lengths of the texts that
    // follow the pick: a day of tens of thousands of foods keeps one of these per food.
    struct Pick final
    {
        std::array<std::uint16_t, kNutrientCount> nutrients;
        std::int8_t pyramidGroup; // -1 for none
        std::uint8_t itemLength;  // 0 without names; an item is the index, ";" and a name
        std::uint8_t nameLength;  // a name is shorter than a record
    };
    [[nodiscard]] Pick PickAt(std::size_t r) const;

    // Gives m_atSize places, all 0.
    void ClearPlaces(std::size_t size);

    struct FreePlaces final
    {
        void operator()(std::uint32_t* places) const;
    };
    // For each record that may be picked, 1 + where its pick starts in m_store, or 0. Taken zeroed
    // from the system, so that a command that picks a few records touches a page for each.
    std::unique_ptr<std::uint32_t[], FreePlaces> m_at;
    std::size_t m_atSize = 0;
    bool m_named = true;
    // The picks one after another, each followed by its item text: a lookup, which lands
    // anywhere in them, finds all it needs in one place.
    std::string m_store;
};

// The bytes one read of the file takes at a time: small enough to stay in the processor's cache
// and to add nothing worth counting to the program's size, large enough that the calls cost
// little against the copying.
inline constexpr std::size_t kPersonalReadBlock = std::size_t{64} << 10;

// One pass over an open personal food file, from where it stands to its end, in blocks: the
// records are split and indexed as the blocks come (the same records CPersonalFoodText makes of
// the whole file), and the file is never held whole, zero-filled or mapped. Past the last
// record a food index can name the records are only counted, and only when countPast: reading
// then stops at countLimitBytes of the file, and stops at the last indexed record otherwise.
struct PersonalFoodRead final
{
    // Empty unless keepText.
    CPersonalFoodText text;
    // The records found, at most kMaxPersonalRecords.
    std::size_t records = 0;
    // The records past the last indexed one, as far as the count reached.
    std::uint64_t recordsPast = 0;
    // The file went on past countLimitBytes: recordsPast is the least there are.
    bool pastAtLeast = false;
    // The records r with pick[r] set, parsed as they were read, with their names if pickNames.
    CPersonalFoodPicks picks;

    // nullopt when a read fails. sizeHint (the file's size, if known) sizes the text at once;
    // it is never trusted beyond what the records can take. Without keepText the records are
    // only counted, and nothing grows with the file.
    [[nodiscard]] static std::optional<PersonalFoodRead>
    FromFile(int fd, std::uint64_t sizeHint, bool countPast, std::uint64_t countLimitBytes,
             bool keepText = true, std::size_t blockSize = kPersonalReadBlock,
             const std::vector<bool>& pick = {}, bool pickNames = true);
};

// The same pass for a walk: hands visit the records of the open file fd in file order, each with
// its record number and as a view valid for the call, until visit returns false or the last
// record a food index can name. False when a read fails.
[[nodiscard]] bool WalkPersonalFoodFile(int fd,
                                        const std::function<bool(std::uint16_t, std::string_view)>& visit,
                                        std::size_t blockSize = kPersonalReadBlock);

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
    // A line feed at lineFeed ends the run of characters from runStart.
    void EndLine(const char* lineFeed, const char* runStart);
    // Counts data up to end, which holds no Ctrl+Z and does not end in a carriage return.
    void Count(const char* data, const char* end);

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
