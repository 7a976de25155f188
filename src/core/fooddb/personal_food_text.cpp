#include "core/fooddb/personal_food_text.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The processor is asked at run time whether it has 32-byte vectors.
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define MW_WIDE_SCAN 1
#endif

#include "core/files/file_calls.h"
#include "core/fooddb/list_item.h"
#include "core/fooddb/personal_food.h"

namespace mw {
namespace {

constexpr char kEndOfFileMark = '\x1A';

// The bits set in bits, without the library call that a build for the oldest processors makes
// of std::popcount.
constexpr int CountBits(std::uint64_t bits)
{
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return static_cast<int>((bits * 0x0101010101010101u) >> 56);
}

#if defined(__SSE2__)
// The line feeds among the 64 bytes at data, one bit each.
std::uint64_t LineFeedMask(const char* data)
{
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    std::uint64_t mask = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * i));
        const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeeds)));
        mask |= std::uint64_t{bits} << (16 * i);
    }
    return mask;
}
#endif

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
    // Room for a block after the start of a record that the last block did not finish.
    // Left unfilled: the reads fill it.
    const std::unique_ptr<char[]> buffer(new char[blockSize + kMaxRawRecord]);
    std::size_t held = 0;      // bytes at the start of buffer not yet split
    std::uint64_t dataEnd = 0; // where in the file the bytes in buffer end
    // Past the last record taken the bytes are only counted, a block at a time.
    std::optional<CPersonalRecordCounter> counter;
    bool atEnd = false;
    while (!atEnd) {
        // While counting, one byte past the limit tells whether the file goes on.
        const std::size_t wanted =
            counter
                ? static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, countLimitBytes + 1 - dataEnd))
                : blockSize;
        char* const fresh = buffer.get() + held;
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
        if (!counter) {
            bool taken = true;
            used = SplitRecords(buffer.get(), size, atEnd,
                                [&](std::string_view record) { return taken = take(record); });
            if (!taken) {
                if (!countPast)
                    break;
                counter.emplace();
            }
        }
        if (counter) {
            // The limit counts from the start of the file, the bytes indexed included.
            if (dataEnd > countLimitBytes) {
                const std::uint64_t over = dataEnd - countLimitBytes;
                atLeast = atEnd = true;
                dataEnd = countLimitBytes;
                size = over >= size - used ? used : size - static_cast<std::size_t>(over);
            }
            counter->Feed(std::string_view(buffer.get() + used, size - used));
            used = size;
            if (atEnd)
                past = counter->Finish();
        }
        held = size - used;
        std::memmove(buffer.get(), buffer.get() + used, held);
    }
    return true;
}

} // namespace

void CPersonalFoodPicks::FreePlaces::operator()(std::uint32_t* places) const
{
    std::free(places);
}

void CPersonalFoodPicks::ClearPlaces(std::size_t size)
{
    m_at.reset(
        static_cast<std::uint32_t*>(std::calloc(std::max<std::size_t>(size, 1), sizeof(std::uint32_t))));
    if (m_at == nullptr)
        throw std::bad_alloc();
    m_atSize = size;
}

CPersonalFoodPicks::Pick CPersonalFoodPicks::PickAt(std::size_t r) const
{
    Pick pick;
    std::memcpy(&pick, m_store.data() + (m_at[r] - 1), sizeof pick);
    return pick;
}

std::string_view CPersonalFoodPicks::Name(std::size_t r) const
{
    const Pick pick = PickAt(r);
    // The name ends the item text.
    return std::string_view(m_store).substr(m_at[r] - 1 + sizeof pick + pick.itemLength - pick.nameLength,
                                            pick.nameLength);
}

std::string_view CPersonalFoodPicks::ItemText(std::size_t r) const
{
    return std::string_view(m_store).substr(m_at[r] - 1 + sizeof(Pick), PickAt(r).itemLength);
}

PersonalFoodFigures CPersonalFoodPicks::Figures(std::size_t r) const
{
    const Pick pick = PickAt(r);
    PersonalFoodFigures figures;
    for (int n = 0; n < kNutrientCount; ++n)
        figures.nutrients[n] = pick.nutrients[static_cast<std::size_t>(n)];
    if (pick.pyramidGroup >= 0)
        figures.pyramidGroup = pick.pyramidGroup;
    return figures;
}

void CPersonalFoodPicks::Add(std::size_t r, std::string_view record)
{
    const std::string_view name = PersonalFoodName(record);
    const PersonalFoodFigures figures = ParsePersonalFoodFigures(record, name);
    Pick pick{};
    for (int n = 0; n < kNutrientCount; ++n)
        pick.nutrients[static_cast<std::size_t>(n)] = static_cast<std::uint16_t>(figures.nutrients[n]);
    pick.pyramidGroup = static_cast<std::int8_t>(figures.pyramidGroup.value_or(-1));
    pick.nameLength = static_cast<std::uint8_t>(name.size());
    const std::size_t at = m_store.size();
    m_store.append(reinterpret_cast<const char*>(&pick), sizeof pick);
    if (m_named) {
        AppendPersonalItemText(m_store, static_cast<std::uint16_t>(r), name);
        const std::size_t item = m_store.size() - at - sizeof pick;
        m_store[at + offsetof(Pick, itemLength)] = static_cast<char>(item);
    }
    m_at[r] = static_cast<std::uint32_t>(at + 1);
}

namespace {

// Raw bytes before a line feed that cannot make more than the one record it ends.
constexpr std::int64_t kMaxShortRun = kPersonalRecordLength - 1;

#if defined(MW_WIDE_SCAN)
bool HasWideScan()
{
    static const bool wide = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
    return wide;
}
#endif

// What one thread found in its stretch of the file: where its line feeds are, as far as telling
// whether every line is shorter than a record goes, and how many there are in each block.
struct LineFeedScan final
{
    std::uint64_t lineFeeds = 0;
    std::int64_t first = -1; // the first and last line feed, as offsets in the file
    std::int64_t last = -1;
    // A line too long, a Ctrl+Z, or a read that failed or fell short: the stretch cannot be
    // counted by its line feeds alone.
    bool irregular = false;
    std::vector<std::uint32_t> blockLineFeeds;

    // The line feeds of the 64 bytes at offset base of the file, bit i of mask for byte i; at
    // least one.
    void Chunk(std::uint64_t mask, std::int64_t base)
    {
        // The line feeds after the first of the 64 bytes are closer than a record to it.
        const std::int64_t firstHere = base + std::countr_zero(mask);
        if (last >= 0 && firstHere - last - 1 > kMaxShortRun)
            irregular = true;
        if (first < 0)
            first = firstHere;
        last = base + 63 - std::countl_zero(mask);
    }

#if defined(MW_WIDE_SCAN)
    // Scan's 64 byte pieces of data[0, size) with 32-byte vectors and a population count, for
    // about half the instructions of sixteen-byte vectors. Adds their line feeds to found and
    // returns the bytes it took.
    __attribute__((target("avx2,popcnt"))) std::size_t ScanWide(const char* data, std::size_t size,
                                                                std::int64_t at, std::uint64_t& found)
    {
        const __m256i newline = _mm256_set1_epi8('\n');
        std::size_t pos = 0;
        for (; size - pos >= 64; pos += 64) {
            const auto* const at32 = reinterpret_cast<const __m256i*>(data + pos);
            const auto low = static_cast<std::uint32_t>(
                _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(at32), newline)));
            const auto high = static_cast<std::uint32_t>(
                _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_loadu_si256(at32 + 1), newline)));
            const std::uint64_t mask = low | (std::uint64_t{high} << 32);
            if (mask == 0)
                continue;
            found += static_cast<std::uint64_t>(__builtin_popcountll(mask));
            Chunk(mask, at + static_cast<std::int64_t>(pos));
        }
        return pos;
    }
#endif

    // The bytes data[0, size), which stand at offset at of the file.
    void Scan(const char* data, std::size_t size, std::int64_t at)
    {
        if (std::memchr(data, kEndOfFileMark, size) != nullptr)
            irregular = true;
        std::uint64_t found = 0;
        const auto lineFeed = [&](std::int64_t where) {
            if (last >= 0 && where - last - 1 > kMaxShortRun)
                irregular = true;
            if (first < 0)
                first = where;
            last = where;
            ++found;
        };
        std::size_t pos = 0;
#if defined(MW_WIDE_SCAN)
        if (HasWideScan())
            pos = ScanWide(data, size, at, found);
#endif
#if defined(__SSE2__)
        const __m128i newline = _mm_set1_epi8('\n');
        while (size - pos >= 64) {
            // The line feeds are counted in the sixteen byte lanes, at most four to a lane for each
            // 64 bytes, so for 63 times 64 bytes before the lanes are summed.
            __m128i lanes = _mm_setzero_si128();
            const std::size_t chunks = std::min<std::size_t>((size - pos) / 64, 63);
            for (std::size_t c = 0; c < chunks; ++c, pos += 64) {
                // Written out rather than looped: the compiler keeps a loop of four as a loop.
                const auto* const at16 = reinterpret_cast<const __m128i*>(data + pos);
                const __m128i e0 = _mm_cmpeq_epi8(_mm_loadu_si128(at16), newline);
                const __m128i e1 = _mm_cmpeq_epi8(_mm_loadu_si128(at16 + 1), newline);
                const __m128i e2 = _mm_cmpeq_epi8(_mm_loadu_si128(at16 + 2), newline);
                const __m128i e3 = _mm_cmpeq_epi8(_mm_loadu_si128(at16 + 3), newline);
                lanes = _mm_sub_epi8(_mm_sub_epi8(lanes, _mm_add_epi8(e0, e1)), _mm_add_epi8(e2, e3));
                const std::uint64_t mask =
                    std::uint64_t{
                        static_cast<std::uint32_t>(_mm_movemask_epi8(e0) | (_mm_movemask_epi8(e1) << 16))} |
                    (std::uint64_t{
                         static_cast<std::uint32_t>(_mm_movemask_epi8(e2) | (_mm_movemask_epi8(e3) << 16))}
                     << 32);
                if (mask != 0)
                    Chunk(mask, at + static_cast<std::int64_t>(pos));
            }
            const __m128i sums = _mm_sad_epu8(lanes, _mm_setzero_si128());
            found += static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums)) +
                     static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
        }
#endif
        for (; pos < size; ++pos) {
            if (data[pos] == '\n')
                lineFeed(at + static_cast<std::int64_t>(pos));
        }
        lineFeeds += found;
        blockLineFeeds.push_back(static_cast<std::uint32_t>(found));
    }
};

// Reads count bytes at offset of fd into data; false unless all of them came.
bool ReadAt(int fd, char* data, std::size_t count, std::uint64_t offset)
{
    while (count > 0) {
        const ssize_t got = ::pread(fd, data, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        count -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

// Scans the bytes [from, to) of fd in blocks of blockSize, stretch by stretch on threads of
// their own, without moving the file's offset. The scans in file order.
std::vector<LineFeedScan> ScanAside(int fd, std::uint64_t from, std::uint64_t to, unsigned threads,
                                    std::size_t blockSize)
{
    const std::uint64_t blocks = (to - from + blockSize - 1) / blockSize;
    threads = static_cast<unsigned>(std::clamp<std::uint64_t>(threads, 1, blocks));
    std::vector<LineFeedScan> scans(threads);
    // Every thread's memory is taken here: one that allocates for itself sets up an arena of the
    // allocator first, which costs more than its scan.
    const std::unique_ptr<char[]> buffers(new char[threads * blockSize]);
    for (unsigned t = 0; t < threads; ++t)
        scans[t].blockLineFeeds.reserve(blocks * (t + 1) / threads - blocks * t / threads);
    const auto scan = [&](unsigned t) {
        const std::uint64_t firstBlock = blocks * t / threads;
        const std::uint64_t endBlock = blocks * (t + 1) / threads;
        char* const buffer = buffers.get() + std::size_t{t} * blockSize;
        LineFeedScan& out = scans[t];
        for (std::uint64_t b = firstBlock; b < endBlock && !out.irregular; ++b) {
            const std::uint64_t at = from + b * blockSize;
            const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, to - at));
            if (!ReadAt(fd, buffer, size, at))
                out.irregular = true;
            else
                out.Scan(buffer, size, static_cast<std::int64_t>(at));
        }
    };
    std::vector<std::thread> running;
    running.reserve(threads);
    for (unsigned t = 1; t < threads; ++t) {
        try {
            running.emplace_back(scan, t);
        } catch (const std::system_error&) {
            // No thread to be had: this one scans the stretch itself.
            scan(t);
        }
    }
    scan(0);
    for (std::thread& thread : running)
        thread.join();
    return scans;
}

// The records of the bytes [from, to) that scans cover, from a record's start at from, when
// every line there is shorter than a record: one per line feed, and those of the characters
// after the last. nullopt otherwise.
std::optional<std::uint64_t> RecordsOfShortLines(const std::vector<LineFeedScan>& scans, std::int64_t from,
                                                 std::int64_t to)
{
    std::int64_t last = from - 1;
    std::uint64_t records = 0;
    for (const LineFeedScan& scan : scans) {
        if (scan.irregular)
            return std::nullopt;
        if (scan.first < 0)
            continue;
        if (scan.first - last - 1 > kMaxShortRun)
            return std::nullopt;
        last = scan.last;
        records += scan.lineFeeds;
    }
    const auto rest = static_cast<std::uint64_t>(to - last - 1);
    return records + (rest + kPersonalRecordLength - 1) / kPersonalRecordLength;
}

// The offset of line feed n (from 0) among those scans found, which must hold it.
std::optional<std::int64_t> FindLineFeed(int fd, const std::vector<LineFeedScan>& scans, std::uint64_t from,
                                         std::uint64_t to, std::size_t blockSize, std::uint64_t n)
{
    std::uint64_t block = 0;
    for (const LineFeedScan& scan : scans) {
        for (const std::uint32_t found : scan.blockLineFeeds) {
            if (n < found) {
                const std::uint64_t at = from + block * blockSize;
                const auto size = static_cast<std::size_t>(std::min<std::uint64_t>(blockSize, to - at));
                const std::unique_ptr<char[]> buffer(new char[size]);
                if (!ReadAt(fd, buffer.get(), size, at))
                    return std::nullopt;
                const char* const end = buffer.get() + size;
                for (const char* p = buffer.get(); p < end; ++p) {
                    p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
                    if (p == nullptr)
                        break;
                    if (n-- == 0)
                        return static_cast<std::int64_t>(at + static_cast<std::uint64_t>(p - buffer.get()));
                }
                return std::nullopt;
            }
            n -= found;
            ++block;
        }
    }
    return std::nullopt;
}

// Files shorter than this are read in one pass: threads would cost more than they save.
constexpr std::uint64_t kAsideMinimum = std::uint64_t{1} << 20;
// The threads that scan a file, and the least of it that each takes: more than a few add more
// in starting than they save, as the copies out of the system's cache contend.
constexpr unsigned kAsideThreads = 4;
constexpr std::uint64_t kAsideStretch = std::uint64_t{1} << 20;
// The picks that ReadAside reads where they stand, each with a block of the file.
constexpr std::size_t kFewPicks = 16;
// The digits of the largest FoodIndex, which a pick's item text starts with.
constexpr std::size_t kMaxIndexDigits = 5;

// The whole pass of FromFile without the text, for a file of short lines: the records counted
// on several threads, then the few picked ones read where they stand. False when the file is
// not one this can count (then nothing was read and the offset of fd has not moved).
bool ReadAside(int fd, std::uint64_t countLimitBytes, std::size_t blockSize,
               const std::vector<std::size_t>& picked, PersonalFoodRead& read)
{
    struct stat info
    {
    };
    const off_t start = ::lseek(fd, 0, SEEK_CUR);
    if (start < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < start)
        return false;
    const auto from = static_cast<std::uint64_t>(start);
    const auto to = static_cast<std::uint64_t>(info.st_size);
    // A file past the limit is counted only as far as it, in order.
    if (to - from < kAsideMinimum || to > countLimitBytes)
        return false;
    const unsigned threads = static_cast<unsigned>(std::min<std::uint64_t>(
        {kAsideThreads, std::max(1u, std::thread::hardware_concurrency()), (to - from) / kAsideStretch}));
    const std::vector<LineFeedScan> scans = ScanAside(fd, from, to, threads, blockSize);
    // The file must end where it was measured: one that grew meanwhile is read in order.
    char past = 0;
    if (::pread(fd, &past, 1, static_cast<off_t>(to)) != 0)
        return false;
    const auto records =
        RecordsOfShortLines(scans, static_cast<std::int64_t>(from), static_cast<std::int64_t>(to));
    if (!records)
        return false;
    read.records = static_cast<std::size_t>(std::min<std::uint64_t>(*records, kMaxPersonalRecords));
    read.recordsPast = *records - read.records;
    read.pastAtLeast = false;
    // Record r follows line feed r - 1 and is at most a record long, its line feed included.
    for (const std::size_t r : picked) {
        if (r >= read.records)
            break;
        std::int64_t begin = static_cast<std::int64_t>(from);
        if (r > 0) {
            const auto lineFeed = FindLineFeed(fd, scans, from, to, blockSize, r - 1);
            if (!lineFeed)
                return false;
            begin = *lineFeed + 1;
        }
        char bytes[kMaxRawRecord + 1];
        const auto size = static_cast<std::size_t>(std::min<std::int64_t>(
            static_cast<std::int64_t>(sizeof bytes), static_cast<std::int64_t>(to) - begin));
        if (!ReadAt(fd, bytes, size, static_cast<std::uint64_t>(begin)))
            return false;
        static_cast<void>(SplitRecords(bytes, size, static_cast<std::uint64_t>(begin) + size == to,
                                       [&](std::string_view record) {
                                           read.picks.Add(r, record);
                                           return false;
                                       }));
    }
    return true;
}

} // namespace

std::optional<PersonalFoodRead> PersonalFoodRead::FromFile(int fd, std::uint64_t sizeHint, bool countPast,
                                                           std::uint64_t countLimitBytes, bool keepText,
                                                           std::size_t blockSize,
                                                           const std::vector<bool>& pick, bool pickNames)
{
    PersonalFoodRead read;
    // Room for every pick at once; a record's name is shorter than the record.
    const std::size_t picking = std::min<std::size_t>(pick.size(), kMaxPersonalRecords);
    // The picked records in order, in one pass over the flags, as far as a read aside takes them.
    std::vector<std::size_t> picked;
    std::size_t wanted = 0;
    for (std::size_t r = 0; r < picking; ++r) {
        if (pick[r] && wanted++ < kFewPicks)
            picked.push_back(r);
    }
    if (picking > 0) {
        read.picks.ClearPlaces(picking);
        read.picks.m_named = pickNames;
        read.picks.m_store.reserve(wanted * (sizeof(CPersonalFoodPicks::Pick) +
                                             (pickNames ? kMaxIndexDigits + 1 + kPersonalRecordLength : 0)));
    }
    // A command that looks up a few records of a long file needs them and the count alone.
    if (!keepText && countPast && picking > 0 && wanted <= kFewPicks &&
        ReadAside(fd, countLimitBytes, blockSize, picked, read))
        return read;
    // What a read aside picked before it gave up is picked again in order.
    if (picking > 0)
        read.picks.ClearPlaces(picking);
    read.picks.m_store.clear();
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
        if (read.records < picking && pick[read.records])
            read.picks.Add(read.records, record);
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

void CPersonalRecordCounter::EndLine(const char* lineFeed, const char* runStart)
{
    // The characters of the record so far and of the run, less the carriage return that goes
    // with the line feed: every kPersonalRecordLength of them make a record, the line feed one more.
    const bool carriageReturn = lineFeed > runStart && lineFeed[-1] == '\r';
    const std::size_t chars =
        m_length + static_cast<std::size_t>(lineFeed - runStart) - (carriageReturn ? 1 : 0);
    m_records += chars / kPersonalRecordLength + 1;
    m_length = 0;
}

void CPersonalRecordCounter::Count(const char* data, const char* end)
{
    // The run of characters since the last line feed starts here.
    const char* runStart = data;
#if defined(__SSE2__)
    // Sixty-four bytes at a time: the first line feed among them ends whatever came before it;
    // each one after it ends a line shorter than a record, one record apiece.
    for (; end - data >= 64; data += 64) {
        const std::uint64_t mask = LineFeedMask(data);
        if (mask == 0)
            continue;
        EndLine(data + std::countr_zero(mask), runStart);
        m_records += static_cast<std::uint64_t>(CountBits(mask) - 1);
        runStart = data + 64 - std::countl_zero(mask);
    }
#endif
    while (const void* found = std::memchr(data, '\n', static_cast<std::size_t>(end - data))) {
        const char* const lineFeed = static_cast<const char*>(found);
        EndLine(lineFeed, runStart);
        data = runStart = lineFeed + 1;
    }
    const std::size_t chars = m_length + static_cast<std::size_t>(end - runStart);
    m_records += chars / kPersonalRecordLength;
    m_length = chars % kPersonalRecordLength;
}

void CPersonalRecordCounter::Feed(std::string_view bytes)
{
    if (m_ended)
        return;
    if (const void* mark = std::memchr(bytes.data(), kEndOfFileMark, bytes.size())) {
        bytes = bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(mark) - bytes.data()));
        m_ended = true;
    }
    if (bytes.empty())
        return;
    // A carriage return left by the last piece is a character unless a line feed follows it.
    if (std::exchange(m_carriageReturn, false) && bytes.front() != '\n') {
        if (++m_length == kPersonalRecordLength) {
            ++m_records;
            m_length = 0;
        }
    }
    // One at the end waits for the next piece.
    if (bytes.back() == '\r') {
        m_carriageReturn = true;
        bytes.remove_suffix(1);
    }
    Count(bytes.data(), bytes.data() + bytes.size());
}

std::uint64_t CPersonalRecordCounter::Finish()
{
    if (std::exchange(m_carriageReturn, false))
        ++m_length;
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
