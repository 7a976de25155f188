#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/fooddb/personal_food.h"
#include "core/fooddb/personal_food_text.h"

struct stat;

namespace mw {

// The personal food file, read only. Its record count is the one taken when it was opened.
//
// The file is read into memory in blocks, its records indexed as they come and only counted past
// the last one a food index can name, and every record is served from that copy; each record is
// parsed the first time it is looked up and served parsed after that, for as long as the copy is. The copy is
// renewed only when the file on disk is no longer the one read: a different size, modification or change
// time, or a different file at the path (one saved by rename). Whether it is looked at is decided by
// PersonalFoodOperation: once when an operation begins, or at every lookup, list and walk made outside any
// operation. A file changed on disk is therefore seen by the next operation, never halfway through one. A
// file rewritten at the same size within one tick of the file system's clock is not seen until it changes
// again; no stamp short of reading the file could tell.
class CUserFoodFile final : public PersonalFoodSource
{
public:
    // A file that cannot be opened leaves the database absent: not available, no records. So
    // does a path that names no regular file (a pipe, a device, a folder), which is never read.
    // A file that becomes one of these later reads as no records until it is a file again.
    // Counting the records past the last one a food index can name reads at most countLimitBytes
    // of the file, about a second's reading: a huge file does not hold up the start.
    static constexpr std::uint64_t kCountLimitBytes = std::uint64_t{1} << 30;
    //
    // A file opened forWalks (for lists and searches alone) keeps no copy: each walk reads the
    // file again in blocks, so that a search over a large file holds no more than a block of it,
    // and its first lookup, if one comes, reads it whole as any other file is.
    //
    // pick, when given, is asked once the file is open which records will be looked up (for a
    // command that knows, such as one that lists a day): those records are parsed in the one
    // read that opens the file, and lookups, lists and walks of them alone are served from there
    // for as long as the file is the one read, even by a file opened forWalks. Without
    // pickNames only their figures are kept, for a command that needs no names (lookups of
    // whole records then read the file).
    using RecordsToPick = std::function<std::vector<bool>()>;
    explicit CUserFoodFile(const std::filesystem::path& path = "userfood.txt",
                           std::uint64_t countLimitBytes = kCountLimitBytes, bool forWalks = false,
                           const RecordsToPick& pick = {}, bool pickNames = true);
    ~CUserFoodFile() override;
    CUserFoodFile(const CUserFoodFile&) = delete;
    CUserFoodFile& operator=(const CUserFoodFile&) = delete;

    [[nodiscard]] bool IsAvailable() const override { return m_available; }
    // The path named something other than a regular file when the file was opened.
    [[nodiscard]] bool IsRefused() const { return m_refused; }
    // Why the file could not be read when it was opened: the errno value (ENOENT for a missing
    // file), kNotRegularFile, or 0 when it was read.
    [[nodiscard]] int OpenError() const { return m_openError; }
    // The records the file held past kMaxPersonalRecords when it was opened; they are never
    // served. Counted in the same pass that reads the records, only when it holds that many.
    [[nodiscard]] std::uint64_t IgnoredRecords() const { return m_ignored; }
    // The file went on past what was counted: IgnoredRecords() is the least there are.
    [[nodiscard]] bool IgnoredAtLeast() const { return m_ignoredAtLeast; }
    // At most kMaxPersonalRecords: records past the last one a FoodIndex can name are left out.
    [[nodiscard]] std::uint16_t RecordCount() const override { return m_count; }
    [[nodiscard]] std::optional<PersonalFood> ReadRecord(std::uint16_t record) const override;
    [[nodiscard]] std::optional<PersonalFoodFigures> ReadFigures(std::uint16_t record) const override;
    void ForEachRecord(const PersonalFoodVisitor& visit) const override;
    void ForEachRecordToEnd(const PersonalFoodVisitor& visit) const override;
    void ForEachName(bool toEnd, const PersonalNameVisitor& visit) const override;
    void ForEachRecordOf(const std::vector<bool>& wanted, const PersonalFoodVisitor& visit) const override;
    void ForEachFiguresOf(
        const std::vector<bool>& wanted,
        const std::function<void(std::uint16_t record, const PersonalFoodFigures&)>& visit) const override;
    void ForEachNamedFiguresOf(const std::vector<bool>& wanted,
                               const PersonalNamedFiguresVisitor& visit) const override;
    [[nodiscard]] std::shared_ptr<const CPersonalFoodPicks> Picks() const override;
    // Never nullptr; empty when the database is absent or the file cannot be read now.
    [[nodiscard]] std::shared_ptr<const CPersonalFoodText> Text() const override;
    // The records parsed since the file was last read: each at most once.
    [[nodiscard]] std::size_t ParsedRecords() const { return m_text ? m_text->ParsedCount() : 0; }

    void BeginOperation() const override;
    void EndOperation() const override;

    // After this program wrote the file itself: reads it again and takes its new record count,
    // so that the foods it added are in reach at once. The one way the count grows in a run;
    // a file that was absent becomes available when the write made it.
    void AdoptOwnWrite() const;
    // The file, as an absolute path.
    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

private:
    // What tells one version of the file from another without reading it.
    struct Stamp final
    {
        bool regular = false;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedSeconds = 0;
        std::int64_t modifiedNanoseconds = 0;
        std::int64_t changedSeconds = 0;
        std::int64_t changedNanoseconds = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    [[nodiscard]] static Stamp StampOf(const struct stat& info);
    [[nodiscard]] Stamp PathStamp() const;
    // Reads the file again when its stamp is no longer the one read.
    void Refresh() const;
    // Reads the file into a new text; seen is the stamp that made it look, kept when the file
    // cannot be opened. With ignored, the records past the last one served are counted into it
    // as far as countLimitBytes reach. Returns the errno value of the open, or kNotRegularFile.
    // Without keepText no copy is kept (m_text is nullptr). records receives the record count.
    // With pick, the records it names once the file is open are kept parsed (m_picks), with
    // their names if pickNames.
    int Load(const Stamp& seen, bool keepText, std::uint64_t countLimitBytes = 0,
             std::uint64_t* ignored = nullptr, bool* ignoredAtLeast = nullptr, std::size_t* records = nullptr,
             const RecordsToPick* pick = nullptr, bool pickNames = true) const;
    // The picks of the file as it is now (looked at first unless an operation is open); nullptr
    // when there are none. They stay valid while held, whatever the file reads later.
    [[nodiscard]] std::shared_ptr<const CPersonalFoodPicks> CurrentPicks() const;
    // Reads the file at the path in blocks for a walk of its first maxRecords records.
    void Stream(std::size_t maxRecords,
                const std::function<bool(std::uint16_t, std::string_view)>& visit) const;
    // The text to serve now: looked at first unless an operation is open.
    [[nodiscard]] std::shared_ptr<const CPersonalFoodText> Current() const;
    void Walk(std::size_t maxRecords, const PersonalFoodVisitor& visit) const;

    std::filesystem::path m_path;
    // Changed only by AdoptOwnWrite.
    mutable bool m_available = false;
    mutable bool m_refused = false;
    mutable int m_openError = 0;
    mutable std::uint16_t m_count = 0;
    std::uint64_t m_ignored = 0;
    bool m_ignoredAtLeast = false;
    mutable Stamp m_stamp;
    // nullptr while a file opened for walks has not been looked up in.
    mutable std::shared_ptr<const CPersonalFoodText> m_text;
    // The records picked by the read that gave m_stamp; dropped when the file is read again.
    mutable std::shared_ptr<const CPersonalFoodPicks> m_picks;
    // Open PersonalFoodOperations on this file.
    mutable int m_operations = 0;
};

// Why a personal food file the user named cannot be used, as a sentence fragment: "cannot read
// the personal food file: No such file or directory". Empty when it was read.
[[nodiscard]] std::string UserFoodFileProblem(const CUserFoodFile& file);
// The records left out, as a sentence fragment ("3 personal foods past the first 64,575 were
// ignored", "at least 3 ..." when the file was not counted to its end); empty when none were.
[[nodiscard]] std::string IgnoredPersonalFoodsText(const CUserFoodFile& file);

} // namespace mw
