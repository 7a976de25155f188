#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fooddb/personal_food.h"

namespace mw {

// Takes the record that starts at raw[pos] as a text-mode read sees it (carriage return plus line
// feed read as one line feed; Ctrl+Z ends the file): up to and including the next line feed, or
// kPersonalRecordLength characters, or the rest. Returns the position after it; record is empty
// at the end of the file.
[[nodiscard]] std::size_t TakePersonalRecord(std::string_view raw, std::size_t pos, std::string& record);

// The personal food file, read only. It stays open for the whole run and its record count is the
// one taken when it was opened. The records are indexed at open so that a lookup reads one record
// from disk; when the file changes on disk the index is rebuilt first, so every lookup reads the
// file as it is now.
class CUserFoodFile final : public PersonalFoodSource
{
public:
    // A file that cannot be opened leaves the database absent: not available, no records. So
    // does a path that names no regular file (a pipe, a device, a folder), which is never read.
    explicit CUserFoodFile(const std::filesystem::path& path = "userfood.txt");
    ~CUserFoodFile() override;
    CUserFoodFile(const CUserFoodFile&) = delete;
    CUserFoodFile& operator=(const CUserFoodFile&) = delete;

    [[nodiscard]] bool IsAvailable() const override { return m_available; }
    // The path named something other than a regular file when the file was opened.
    [[nodiscard]] bool IsRefused() const { return m_refused; }
    // At most kMaxPersonalRecords: records past the last one a FoodIndex can name are left out.
    [[nodiscard]] std::uint16_t RecordCount() const override { return m_count; }
    [[nodiscard]] std::optional<PersonalFood> ReadRecord(std::uint16_t record) const override;
    void ForEachRecord(const PersonalFoodVisitor& visit) const override;
    void ForEachRecordToEnd(const PersonalFoodVisitor& visit) const override;

private:
    struct FileCloser final
    {
        void operator()(std::FILE* file) const;
    };
    struct Stamp final
    {
        bool exists = false;
        std::uintmax_t size = 0;
        std::filesystem::file_time_type written{};
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    [[nodiscard]] Stamp CurrentStamp() const;
    // Reopens and reindexes when the file on disk is no longer the one indexed.
    void Refresh() const;
    void Reindex(std::size_t maxRecords) const;
    // The start of the file, long enough to hold maxRecords records.
    [[nodiscard]] std::optional<std::string> ReadStart(std::size_t maxRecords) const;
    void Walk(std::size_t maxRecords, const PersonalFoodVisitor& visit) const;

    std::filesystem::path m_path;
    bool m_available = false;
    bool m_refused = false;
    std::uint16_t m_count = 0;
    mutable std::unique_ptr<std::FILE, FileCloser> m_file;
    mutable Stamp m_stamp;
    // Start of each indexed record in the file, and the end of the last one.
    mutable std::vector<std::uint32_t> m_offsets;
};

} // namespace mw
