#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/fooddb/personal_food.h"

namespace mw {

// Days hold personal foods by record number, so a line added to the personal food file by hand
// above others makes every later number name another food. The program keeps the names of the
// file's records by number as it last saw them, one snapshot per personal food file, in
// $XDG_STATE_HOME/mealwright/ (~/.local/state/mealwright/ without it), and compares them with the
// file at start-up to warn about the days that now read differently.

// The snapshot of the personal food file foodFile; empty when no state folder can be named.
[[nodiscard]] std::filesystem::path PersonalNamesPath(const std::filesystem::path& foodFile);
// The names it holds, by record; nullopt when there is none or it cannot be read.
[[nodiscard]] std::optional<std::vector<std::string>>
ReadPersonalNames(const std::filesystem::path& snapshot);
// Replaces the snapshot (making its folder); false when it cannot be written.
bool WritePersonalNames(const std::filesystem::path& snapshot, const std::vector<std::string>& names);
// The names of the records source holds now, by record.
[[nodiscard]] std::vector<std::string> PersonalNamesOf(const PersonalFoodSource& source);

// A record whose name changed since the snapshot: newName is nullopt when the file no longer
// holds it.
struct MovedRecord final
{
    std::uint16_t record = 0;
    std::string oldName;
    std::optional<std::string> newName;

    friend bool operator==(const MovedRecord&, const MovedRecord&) = default;
};

// What changed between two snapshots, in record order.
[[nodiscard]] std::vector<MovedRecord> MovedRecords(const std::vector<std::string>& before,
                                                    const std::vector<std::string>& now);

// The changes of one run: taken at start-up, when the snapshot is brought up to date at once, and
// told about as days use them, each record once.
class CPersonalNameWatch final
{
public:
    CPersonalNameWatch() = default;
    // Compares source with the snapshot of foodFile and writes the snapshot anew. A file seen
    // for the first time has nothing to compare.
    CPersonalNameWatch(const PersonalFoodSource& source, const std::filesystem::path& foodFile);

    [[nodiscard]] const std::vector<MovedRecord>& Moved() const { return m_moved; }
    [[nodiscard]] bool Shrank() const { return m_shrank; }
    // The warning for the personal records used (by record number, as PersonalRecordsOf marks them):
    // the changed ones not told yet; then they count as told. It also says, once, that the file
    // shrank. Empty when there is nothing to tell.
    [[nodiscard]] std::string Warning(const std::vector<bool>& used);
    // The same for food indexes (favourite and recent foods).
    [[nodiscard]] std::string WarningForFoods(const std::vector<FoodIndex>& foods);

private:
    std::vector<MovedRecord> m_moved;
    std::vector<bool> m_told;
    bool m_shrank = false;
    bool m_shrankTold = false;
    std::size_t m_countBefore = 0;
    std::size_t m_countNow = 0;
};

// After the program's own edits of foodFile: takes the names of the records written into its
// snapshot, which therefore never warns about them.
void NotePersonalNames(const std::filesystem::path& foodFile, const std::vector<std::uint16_t>& records,
                       const std::vector<std::string>& names);

} // namespace mw
