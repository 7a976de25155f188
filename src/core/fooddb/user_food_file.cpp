#include "core/fooddb/user_food_file.h"

#include <algorithm>
#include <system_error>

#include <unistd.h>

#include "core/document/file_calls.h"

namespace mw {
namespace {

constexpr char kEndOfFileMark = '\x1A';
// A record takes at most this many bytes on disk: its characters, plus the carriage return of a
// final carriage return and line feed.
constexpr std::size_t kMaxRecordBytes = kPersonalRecordLength + 1;

// Never blocks: a pipe or a device in the file's place is refused, not read.
std::FILE* OpenRecords(const std::filesystem::path& path, bool& refused)
{
    int fd = -1;
    const int err = SystemFileCalls().OpenForReading(path.string(), fd);
    refused = err == kNotRegularFile;
    if (err != 0)
        return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr)
        ::close(fd);
    return file;
}

} // namespace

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

void CUserFoodFile::FileCloser::operator()(std::FILE* file) const
{
    std::fclose(file);
}

CUserFoodFile::CUserFoodFile(const std::filesystem::path& path)
{
    std::error_code ec;
    m_path = std::filesystem::absolute(path, ec);
    if (ec)
        m_path = path;
    m_stamp = CurrentStamp();
    m_file.reset(OpenRecords(m_path, m_refused));
    if (!m_file)
        return;
    m_available = true;
    Reindex(kMaxPersonalRecords);
    m_count = static_cast<std::uint16_t>(m_offsets.empty() ? 0 : m_offsets.size() - 1);
}

CUserFoodFile::~CUserFoodFile() = default;

CUserFoodFile::Stamp CUserFoodFile::CurrentStamp() const
{
    Stamp stamp;
    std::error_code ec;
    stamp.size = std::filesystem::file_size(m_path, ec);
    if (ec)
        return {};
    stamp.written = std::filesystem::last_write_time(m_path, ec);
    if (ec)
        return {};
    stamp.exists = true;
    return stamp;
}

void CUserFoodFile::Refresh() const
{
    if (!m_available)
        return;
    const Stamp now = CurrentStamp();
    if (now == m_stamp)
        return;
    m_stamp = now;
    // The file may have been replaced rather than rewritten, so the old handle could still show
    // the old contents.
    bool refused = false;
    m_file.reset(now.exists ? OpenRecords(m_path, refused) : nullptr);
    Reindex(m_count);
}

std::optional<std::string> CUserFoodFile::ReadStart(std::size_t maxRecords) const
{
    if (!m_file || std::fseek(m_file.get(), 0, SEEK_SET) != 0)
        return std::nullopt;
    // One byte more than the records can take, so a carriage return that ends the buffer is
    // never mistaken for one without its line feed.
    const std::size_t limit = maxRecords * kMaxRecordBytes + 1;
    std::string raw;
    constexpr std::size_t kChunk = 1 << 16;
    while (raw.size() < limit) {
        const std::size_t old = raw.size();
        const std::size_t want = std::min(kChunk, limit - old);
        raw.resize(old + want);
        const std::size_t got = std::fread(raw.data() + old, 1, want, m_file.get());
        raw.resize(old + got);
        if (got < want) {
            if (std::ferror(m_file.get()))
                return std::nullopt;
            break;
        }
    }
    return raw;
}

void CUserFoodFile::Reindex(std::size_t maxRecords) const
{
    m_offsets.clear();
    const auto raw = ReadStart(maxRecords);
    if (!raw)
        return;
    std::string record;
    std::size_t pos = 0;
    m_offsets.push_back(0);
    while (m_offsets.size() <= maxRecords) {
        pos = TakePersonalRecord(*raw, pos, record);
        if (record.empty())
            break;
        m_offsets.push_back(static_cast<std::uint32_t>(pos));
    }
}

std::optional<PersonalFood> CUserFoodFile::ReadRecord(std::uint16_t record) const
{
    Refresh();
    if (!m_file || static_cast<std::size_t>(record) + 1 >= m_offsets.size())
        return std::nullopt;
    const std::uint32_t start = m_offsets[record];
    std::string raw(m_offsets[record + 1u] - start, '\0');
    if (std::fseek(m_file.get(), static_cast<long>(start), SEEK_SET) != 0 ||
        std::fread(raw.data(), 1, raw.size(), m_file.get()) != raw.size())
        return std::nullopt;
    std::string text;
    (void)TakePersonalRecord(raw, 0, text);
    return ParsePersonalFoodRecord(text);
}

void CUserFoodFile::Walk(std::size_t maxRecords, const PersonalFoodVisitor& visit) const
{
    Refresh();
    const auto raw = ReadStart(maxRecords);
    if (!raw)
        return;
    std::string record;
    std::size_t pos = 0;
    for (std::size_t r = 0; r < maxRecords; ++r) {
        pos = TakePersonalRecord(*raw, pos, record);
        if (record.empty() || !visit(static_cast<std::uint16_t>(r), ParsePersonalFoodRecord(record)))
            return;
    }
}

void CUserFoodFile::ForEachRecord(const PersonalFoodVisitor& visit) const
{
    Walk(m_count, visit);
}

void CUserFoodFile::ForEachRecordToEnd(const PersonalFoodVisitor& visit) const
{
    if (m_available)
        Walk(kMaxPersonalRecords, visit);
}

} // namespace mw
