#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/document/journal_date.h"
#include "core/fooddb/nutrients.h"
#include "core/result.h"
#include "core/settings/settings_file.h"

namespace mw {

// A journal is a folder of day files named by their dates, "YYYY-MM-DD.mwr". The day files are
// the ordinary ones; the journal adds only their names.

// The journal folder: MEALWRIGHT_JOURNAL when set, else the folder stored under [Journal] Folder
// in settings, else mealwright/journal in $XDG_DATA_HOME (by default ~/.local/share). A relative
// XDG_DATA_HOME is invalid and is ignored.
[[nodiscard]] std::filesystem::path JournalFolder(const CSettingsFile& settings);

// The name of date's day file, and the date a name is the day file of: only the lower-case
// extension, a real date and a year of 1900 - 9999.
[[nodiscard]] std::string JournalFileName(const JournalDate& date);
[[nodiscard]] std::optional<JournalDate> JournalFileDate(std::string_view name);
// The date of a day file's path when it is a day of the journal in folder.
[[nodiscard]] std::optional<JournalDate> JournalDateOf(const std::filesystem::path& file,
                                                       const std::filesystem::path& folder);

struct JournalDay final
{
    JournalDate date;
    std::filesystem::path file;
};

struct JournalListing final
{
    // Oldest first.
    std::vector<JournalDay> days;
    // Names of another case of a day's name ("2027-01-04.MWR" beside "2027-01-04.mwr"), which
    // the journal leaves alone and reads the lower-case day instead; the caller says so.
    std::vector<std::string> shadowed;
};

// The days of the journal in folder from `from` to `to`, both included: the regular files (or
// links to one) named by a date; nothing else there is looked at, and nothing is opened. A folder
// that does not exist is an empty journal; one that cannot be read fails.
[[nodiscard]] Result<JournalListing> ListJournal(const std::filesystem::path& folder,
                                                 std::optional<JournalDate> from = std::nullopt,
                                                 std::optional<JournalDate> to = std::nullopt);

// The text that says once which files of the journal were left alone, or empty.
[[nodiscard]] std::string ShadowedDaysText(const JournalListing& listing);

// A day of a listing with its totals, or the reader's message when it is no day.
struct JournalDayTotals final
{
    JournalDay day;
    std::optional<CNutrients> totals;
    std::string error;
};
[[nodiscard]] std::vector<JournalDayTotals> JournalTotals(const JournalListing& listing);

// Makes the journal folder for a first save: its missing folders, the last of them readable
// and writable by the user only. A link to a folder is a folder; a folder that is there stays as
// it is. Fails when folder names anything but a folder.
[[nodiscard]] Status MakeJournalFolder(const std::filesystem::path& folder);

} // namespace mw
