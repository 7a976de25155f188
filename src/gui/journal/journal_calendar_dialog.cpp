/*
 * Shows the journal as a calendar in which days with a file are marked, and lets the user choose a
 * date. Refresh does the main work: it clears the old marks, renews the watches, lists the folder
 * and marks what it finds. The file system watcher calls it again on changes, so the calendar and
 * m_marks follow the folder while the dialog is open. SelectedDate gives the choice, which may be
 * a day without a file.
 */
#include "gui/dialogs/dialog_buttons.h"
#include "gui/journal/journal_calendar_dialog.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include "core/document/journal.h"
#include "core/dayview/totals_panel.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/document/journal_day.h"
#include "gui/platform/path_text.h"

namespace mw::gui {
namespace {

QDate ToQDate(const JournalDate& date)
{
    return QDate(date.year, date.month, date.day);
}

} // namespace

// The state is held by reference and read at each refresh, so it must outlive the dialog; new
// intake limits show from the next refresh on.
CJournalCalendarDlg::CJournalCalendarDlg(const AppState& state, const JournalDate& selected, QWidget* parent)
    : QDialog(parent), m_state(state), m_calendar(new QCalendarWidget(this)),
      m_watcher(new QFileSystemWatcher(this))
{
    setObjectName(QStringLiteral("journalCalendarDialog"));
    setWindowTitle(QStringLiteral("Journal"));
    m_calendar->setObjectName(QStringLiteral("journalCalendar"));
    m_calendar->setAccessibleName(QStringLiteral("Days of the journal"));
    m_calendar->setDateRange(QDate(kJournalFirstYear, 1, 1), QDate(kJournalLastYear, 12, 31));
    m_calendar->setGridVisible(true);
    m_calendar->setSelectedDate(ToQDate(selected));

    QDialogButtonBox* buttons =
        MakeAcceptCancelButtons(
            this, {QStringLiteral("&Open"), QStringLiteral("openButton"), QStringLiteral("Open")},
            {QStringLiteral("&Cancel"), QStringLiteral("cancelButton"), QStringLiteral("Cancel")})
            .box;
    buttons->setObjectName(QStringLiteral("journalCalendarButtons"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    layout->addWidget(buttons);
    ApplyDialogColours(this);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Enter in the calendar and a double-click on a date.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &CJournalCalendarDlg::Refresh);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &CJournalCalendarDlg::Refresh);
    Refresh();
}

JournalDate CJournalCalendarDlg::SelectedDate() const
{
    const QDate date = m_calendar->selectedDate();
    return JournalDate{date.year(), date.month(), date.day()};
}

void CJournalCalendarDlg::Refresh()
{
    // The old marks are undone one by one from m_marks, so this must come before the clear.
    // Without it a day whose file is gone would stay bold and coloured.
    for (auto it = m_marks.cbegin(); it != m_marks.cend(); ++it)
        m_calendar->setDateTextFormat(it.key(), QTextCharFormat());
    m_marks.clear();

    const QString folder = JournalFolderPath();
    // The file watches are rebuilt each time, because the watcher drops a file that was removed or
    // replaced by renaming. The list is tested first since removePaths warns when given an empty
    // one.
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    // A folder made after the dialog opened is watched from the next refresh on; its parent
    // tells when it appears.
    const QString watched = QFileInfo(folder).isDir() ? folder : QFileInfo(folder).absolutePath();
    // One directory is watched at a time, and the watch is changed only when the target differs,
    // for example from the parent to the folder once that exists.
    if (!m_watcher->directories().contains(watched)) {
        if (!m_watcher->directories().isEmpty())
            m_watcher->removePaths(m_watcher->directories());
        m_watcher->addPath(watched);
    }

    const auto listing = ListJournal(QStringToPath(folder));
    // When the listing fails no day is marked and no file watched, but the directory watch set
    // above remains and can start another refresh.
    if (listing.ok()) {
        QStringList files;
        for (const JournalDayTotals& day : JournalTotals(*listing)) {
            files.append(PathToQString(day.day.file));
            QTextCharFormat format;
            format.setFontWeight(QFont::Bold);
            // This palette colour stays for a day that has a file but no totals, so it is still
            // marked, only without a place in the intake range.
            QColor colour = palette().color(QPalette::Mid);
            if (day.totals) {
                const CRgb rgb = IntakeBarRgb(IntakeBarColourFor(
                    day.totals->Energy(), m_state.intakeLow[kEnergy], m_state.intakeHigh[kEnergy]));
                colour = QColor(rgb.red, rgb.green, rgb.blue);
            }
            format.setBackground(colour);
            m_calendar->setDateTextFormat(ToQDate(day.day.date), format);
            m_marks.insert(ToQDate(day.day.date), colour);
        }
        if (!files.isEmpty())
            m_watcher->addPaths(files);
    }
    // Sent after a failed listing too; by then m_marks and the calendar agree.
    Q_EMIT refreshed();
}

} // namespace mw::gui
