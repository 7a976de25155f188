#pragma once

#include <QDialog>
#include <QHash>
#include <QDate>

#include "core/document/journal_date.h"
#include "core/state/app_state.h"

class QCalendarWidget;
class QFileSystemWatcher;

namespace mw::gui {

// Go > Date...: the journal's calendar. Every date with a day file is bold and coloured by its
// energy against the preferred intake range, as the % RDA bars are (below it, within it, above
// it); it follows files that appear, change or go in the folder while it is open. OK, Enter or
// a double-click on a date chooses it.
class CJournalCalendarDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CJournalCalendarDlg)

public:
    CJournalCalendarDlg(const AppState& state, const JournalDate& selected, QWidget* parent = nullptr);

    [[nodiscard]] JournalDate SelectedDate() const;
    // The marked dates and their colours, as the calendar shows them now.
    [[nodiscard]] QHash<QDate, QColor> Marks() const { return m_marks; }
    // Reads the folder again and marks its days.
    void Refresh();

Q_SIGNALS:
    void refreshed();

private:
    const AppState& m_state;
    QCalendarWidget* m_calendar;
    QFileSystemWatcher* m_watcher;
    QHash<QDate, QColor> m_marks;
};

} // namespace mw::gui
