// The main frame's journal commands: File > Today and the Go menu.

#include <QFileInfo>
#include <QTimer>

#include "core/document/day_file.h"
#include "core/document/journal.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"
#include "gui/actions/command_router.h"
#include "gui/actions/commands.h"
#include "gui/app/day_area.h"
#include "gui/app/frame_bars.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_run.h"
#include "gui/document/journal_day.h"
#include "gui/document/kel_doc.h"
#include "gui/dayview/kel_view.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/dialogs/message_box.h"
#include "gui/journal/copy_from_dialog.h"
#include "gui/journal/journal_calendar_dialog.h"
#include "gui/platform/path_text.h"

namespace mw::gui {

void CMainFrame::BindJournalCommands()
{
    m_commands->Bind(CommandHandler::Frame, cmd::kFileToday, [this] { OpenToday(); });
    m_commands->Bind(CommandHandler::Frame, cmd::kGoPreviousDay, [this] { (void)MoveJournalDay(-1); });
    m_commands->Bind(CommandHandler::Frame, cmd::kGoNextDay, [this] { (void)MoveJournalDay(1); });
    m_commands->Bind(CommandHandler::Frame, cmd::kGoDate, [this] {
        const CKelDoc* doc = ActiveDocument();
        // The calendar starts on the active journal day, or on today when no day is open or the
        // active one lies outside the journal.
        const auto shown = doc != nullptr ? JournalDayOfPath(doc->PathName()) : std::nullopt;
        CJournalCalendarDlg dialog(m_run.state, shown.value_or(JournalClock().Today()), this);
        if (dialog.exec() == QDialog::Accepted)
            OpenJournalDay(dialog.SelectedDate());
    });
    // One loop binds both copy commands. wholeDay is captured by value because the loop variable
    // is gone by the time a command runs.
    for (const bool wholeDay : {false, true})
        m_commands->Bind(CommandHandler::Frame, wholeDay ? cmd::kFileCopyDayFrom : cmd::kEditCopyMealFrom,
                         [this, wholeDay] { CopyFromDate(wholeDay); });
    m_commands->Bind(CommandHandler::Frame, cmd::kOptionsJournalFolder, [this] {
        const QString chosen =
            FileDialog::ChooseFolder(this, QStringLiteral("Journal Folder"), JournalFolderPath());
        // An empty path means no folder was chosen, and the setting stays as it was.
        if (chosen.isEmpty())
            return;
        if (const Status written =
                WriteSetting(m_run.settings, settings::kJournalFolder, QStringToBytes(chosen));
            !written.ok())
            MessageBox::Warning(this, QString::fromStdString(written.error().message));
        // The journal days open now keep their files; their titles follow the journal.
        UpdateCommandStates();
    });
    // Looks up the active document at each call, so one condition serves both Go commands and
    // follows window changes. It uses the same path test as MoveJournalDay.
    const auto onJournalDay = [this] {
        const CKelDoc* doc = ActiveDocument();
        return doc != nullptr && JournalDayOfPath(doc->PathName()).has_value();
    };
    m_commands->SetCondition(cmd::kGoPreviousDay, onJournalDay);
    m_commands->SetCondition(cmd::kGoNextDay, onJournalDay);
}

CDayWindow* CMainFrame::JournalDayWindow(const JournalDate& date) const
{
    for (const QPointer<CDayWindow>& window : m_dayWindows) {
        // The list holds guarded pointers, which turn null when a window is destroyed, hence the
        // test before use. A day outside the journal gives no date and so never equals the one
        // sought.
        if (window && JournalDayOfPath(window->Document()->PathName()) == date)
            return window.data();
    }
    return nullptr;
}

void CMainFrame::SayShadowedDays(const JournalDate& date)
{
    // Passing date as both ends limits the listing to that single day.
    const auto listing = ListJournal(QStringToPath(JournalFolderPath()), date, date);
    if (!listing.ok() || listing->shadowed.empty())
        return;
    const QString said = QString::fromStdString(listing->shadowed.front());
    if (m_shadowedSaid.contains(said))
        return;
    // Recorded before the prompt is shown, so a second call made before the timer fires does not
    // queue the same prompt again.
    m_shadowedSaid.append(said);
    // A prompt, not the idle text, which the day's equivalence line replaces; shown once the
    // window that opens the day has set its own.
    QTimer::singleShot(0, this, [this, text = QString::fromStdString(ShadowedDaysText(*listing))] {
        m_statusBar->ShowPrompt(text);
    });
}

CKelDoc* CMainFrame::OpenJournalDay(const JournalDate& date)
{
    // A date already on screen is activated rather than opened twice, since two windows on one
    // file could save over each other.
    if (CDayWindow* open = JournalDayWindow(date)) {
        m_area->setActiveSubWindow(open);
        return open->Document();
    }
    SayShadowedDays(date);
    const QString path = JournalDayPath(date);
    // exists() follows links and is false for one whose target is missing. The link test sends
    // that case to OpenDay, instead of starting a new day on a path that is already taken.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return OpenDay(path);
    auto doc = std::make_unique<CKelDoc>();
    doc->OnNewJournalDay(path);
    return AddDayWindow(std::move(doc))->Document();
}

void CMainFrame::CopyFromDate(bool wholeDay)
{
    CDayWindow* window = ActiveDayWindow();
    if (window == nullptr)
        return;
    // The day before the active journal day, or yesterday; the active meal.
    const auto shown = JournalDayOfPath(window->Document()->PathName());
    // With the 10th active the dialog offers the 9th. AddDays can yield no date, and then a
    // default JournalDate stands in.
    const JournalDate before = AddDays(shown.value_or(JournalClock().Today()), -1).value_or(JournalDate{});
    // No meal stands for the whole day.
    const std::optional<MealSlot> meal =
        wholeDay ? std::nullopt : std::optional<MealSlot>(window->View()->CurrentMeal());
    CCopyFromDlg dialog(before, meal, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The source is read from its file, so unsaved changes in a window showing that date are not
    // copied.
    const Result<CDay> source = ReadDayFile(QStringToPath(JournalDayPath(dialog.Date())));
    if (!source.ok()) {
        MessageBox::Warning(this, QString::fromStdString(source.error().message));
        return;
    }
    // The step names the date as its day's title does.
    const QString what = (wholeDay ? QStringLiteral("Copy Day From %1") : QStringLiteral("Copy Meal From %1"))
                             .arg(JournalDayTitle(dialog.Date()));
    (void)window->View()->CopyMealsFrom(what, *source, dialog.Meal());
}

CKelDoc* CMainFrame::OpenToday()
{
    return OpenJournalDay(JournalClock().Today());
}

// Loads the target into the active window's own document, so stepping through days opens no
// further windows.
bool CMainFrame::MoveJournalDay(int days)
{
    CDayWindow* window = ActiveDayWindow();
    CKelDoc* doc = window != nullptr ? window->Document() : nullptr;
    const auto date = doc != nullptr ? JournalDayOfPath(doc->PathName()) : std::nullopt;
    // No target when there is no active journal day or when AddDays has no date to give.
    const auto target = date ? AddDays(*date, days) : std::nullopt;
    if (!target)
        return false;
    // This comes before the save question because switching windows leaves the current day open
    // with its changes.
    if (CDayWindow* open = JournalDayWindow(*target)) {
        m_area->setActiveSubWindow(open);
        return true;
    }
    // Must precede the loading below, which replaces the document's contents.
    if (!doc->SaveModified(this))
        return false;
    SayShadowedDays(*target);
    const QString path = JournalDayPath(*target);
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        if (!doc->OnOpenDocument(path, this))
            return false;
        AddRecentFile(doc->PathName());
    } else {
        // Only the branch that opened a file adds to the recent files; here nothing has been
        // written yet.
        doc->OnNewJournalDay(path);
    }
    return true;
}

} // namespace mw::gui
