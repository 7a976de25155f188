#pragma once

#include <optional>

#include <QString>

#include "core/document/journal_date.h"

namespace mw::gui {

// The journal as the windows see it: the folder of the program's settings, its days' paths and
// their titles, and the clock that says which day is today.

// The journal folder now (MEALWRIGHT_JOURNAL, the chosen folder, or the data folder's).
[[nodiscard]] QString JournalFolderPath();
// The path of date's day file in the journal folder.
[[nodiscard]] QString JournalDayPath(const JournalDate& date);
// The date of a day file when it is a day of the journal.
[[nodiscard]] std::optional<JournalDate> JournalDayOfPath(const QString& path);
// A journal day's title: the date as the desktop's locale writes it in long form
// ("Monday, 4 January 2027").
[[nodiscard]] QString JournalDayTitle(const JournalDate& date);

// The clock of File > Today; the system's unless a test sets another (nullptr puts it back).
[[nodiscard]] const CJournalClock& JournalClock();
void SetJournalClock(const CJournalClock* clock);

} // namespace mw::gui
