/*
 * Joins the core's journal functions to Qt strings and the desktop's locale. The journal folder is
 * asked for again at each call and not kept here; the only state is the clock pointer.
 */
#include "gui/document/journal_day.h"

#include <QDate>
#include <QLocale>

#include "core/document/journal.h"
#include "core/settings/settings_store.h"
#include "gui/platform/path_text.h"

namespace mw::gui {
namespace {

const CJournalClock*& ClockInUse()
{
    static const CJournalClock* clock = nullptr;
    return clock;
}

} // namespace

QString JournalFolderPath()
{
    return PathToQString(JournalFolder(ProgramSettingsFile()));
}

QString JournalDayPath(const JournalDate& date)
{
    return PathToQString(JournalFolder(ProgramSettingsFile()) / JournalFileName(date));
}

std::optional<JournalDate> JournalDayOfPath(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    return JournalDateOf(QStringToPath(path), JournalFolder(ProgramSettingsFile()));
}

QString JournalDayTitle(const JournalDate& date)
{
    return QLocale().toString(QDate(date.year, date.month, date.day), QLocale::LongFormat);
}

const CJournalClock& JournalClock()
{
    return ClockInUse() != nullptr ? *ClockInUse() : SystemJournalClock();
}

// Only the pointer is kept, so the clock must live until another one or nullptr is set.
void SetJournalClock(const CJournalClock* clock)
{
    ClockInUse() = clock;
}

} // namespace mw::gui
