/*
 * Exercises both halves of crash recovery: the writing of changed days to recovery files while
 * they are open, and the offer of files that an ended program left behind. Each test gets a fresh
 * state folder and a main frame in init, and looks at the result on disk through RecoveryFiles and
 * ReadRecoveryFile. The tests of the offer build their leftovers with Left and Put under the
 * identity of an ended process, then call OfferRecoveredDays while a CModalAnswer, made
 * beforehand, presses the key in the modal dialog. The autosave interval is shortened once for the
 * whole run, and the waits are multiples of it.
 */
#include <filesystem>
#include <functional>
#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../dayview/day_view_frame.h"
#include "../support/gui_fixture.h"
#include "../../support/ended_process.h"
#include "core/document/day_archive.h"
#include "core/document/day_file.h"
#include "core/document/recovery_file.h"
#include "gui/actions/commands.h"
#include "gui/app/day_window.h"
#include "gui/app/main_frame.h"
#include "gui/dayview/food_list_box.h"
#include "gui/dayview/kel_view.h"
#include "gui/dialogs/message_box.h"
#include "gui/document/autosave.h"
#include "gui/document/kel_doc.h"
#include "gui/document/recovery_dialog.h"
#include "gui/document/recovery_offer.h"
#include "gui/platform/path_text.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;
namespace fs = std::filesystem;
using mw::test_support::EndedProcess;

namespace {

constexpr FoodIndex kBlueCheese = 73;
// Short enough to keep the run quick. Waits of three intervals allow 900 ms for a write that is
// due after 300.
constexpr int kIntervalMs = 300;

// A file that cannot be opened gives the same empty vector as an empty file; the comparison with
// an encoded day then fails, with no error of its own.
std::vector<std::uint8_t> FileBytes(const fs::path& path)
{
    QFile in(PathToQString(path));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = in.readAll();
    return {bytes.begin(), bytes.end()};
}

// Days are compared in encoded form, which is also what a day file and a recovery record hold, so
// one helper serves all three comparisons.
std::vector<std::uint8_t> DayBytes(const CDay& day)
{
    return EncodeDay(day).value();
}

// Only the amount varies, so in these tests 28 stands for the saved day and other amounts for
// changes to it.
CDay Breakfast(std::int16_t amount)
{
    CDay day;
    day.Meal(MealSlot::Breakfast).Append(CFood(kBlueCheese, amount));
    return day;
}

// The first modal dialog that opens from now on gets these keys, once it is shown; its object
// name is kept.
class CModalAnswer final : public QObject
{
public:
    // Has to be made before the call that opens the dialog, because that call does not return
    // until the dialog is closed. The timer keeps firing in the dialog's own event loop. It is a
    // child of this object, so leaving the scope ends the watch and no key reaches a later dialog.
    CModalAnswer(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this, timer, key, modifiers] {
            QWidget* modal = QApplication::activeModalWidget();
            // The timer is left running here, so the next tick, 20 ms later, looks again.
            if (modal == nullptr || !modal->isVisible())
                return;
            // Stopped before the key is sent, so that one object answers one dialog and no further
            // tick presses the key again.
            timer->stop();
            m_seen = modal->objectName();
            m_title = modal->windowTitle();
            // The contents are copied now because the key may close the dialog, and the test reads
            // them only after the offer has returned.
            if (auto* list = modal->findChild<QTreeWidget*>(QStringLiteral("recoveryList")))
                for (int i = 0; i < list->topLevelItemCount(); ++i) {
                    QStringList row;
                    for (int c = 0; c < list->columnCount(); ++c)
                        row.append(list->topLevelItem(i)->text(c));
                    m_rows.append(row);
                }
            // False means either that the note is hidden or that the dialog has none.
            if (auto* note = modal->findChild<QWidget*>(QStringLiteral("recoveryNote")))
                m_noteShown = note->isVisible();
            // Keys normally go to the widget with the focus; the dialog itself takes them when no
            // widget has it.
            QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : modal, key,
                            modifiers);
        });
        timer->start(20);
    }
    [[nodiscard]] QString Seen() const { return m_seen; }
    [[nodiscard]] QString Title() const { return m_title; }
    [[nodiscard]] const QList<QStringList>& Rows() const { return m_rows; }
    [[nodiscard]] bool NoteShown() const { return m_noteShown; }

private:
    // Differs from an empty object name, so a test can tell that no dialog came from a dialog that
    // has no name.
    QString m_seen = QStringLiteral("<none>");
    QString m_title;
    QList<QStringList> m_rows;
    bool m_noteShown = false;
};

} // namespace

class RecoveryTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        MessageBox::SetShowBoxes(false);
        // Set before init makes the first frame, so the days opened in each test use the short
        // interval.
        CAutosave::SetInterval(std::chrono::milliseconds(kIntervalMs));
    }

    void init()
    {
        // The order matters: the variable has to point to the new folder before RecoveryFolder is
        // asked and before the frame exists. Otherwise the test would work on the user's own
        // recovery files or on those of the test before.
        m_state = std::make_unique<QTemporaryDir>();
        qputenv("XDG_STATE_HOME", m_state->path().toLocal8Bit());
        m_folder = RecoveryFolder();
        m_days = std::make_unique<CDayFrame>();
    }

    void cleanup()
    {
        // The frame and its days go first, while the folder they may still write to exists. A test
        // that has already reset the frame loses nothing by the second reset.
        m_days.reset();
        m_state.reset();
    }

    void aTypedAmountIsWrittenWithinTheIntervalAndSavingRemovesIt()
    {
        CKelView* view = m_days->Open(Breakfast(28));
        CKelDoc* doc = view->Document();
        const QString path = doc->PathName();
        TypeAmount(view, QStringLiteral("150"));
        QVERIFY(doc->IsModified());
        // Not at once: the interval is the longest a change waits, and one write takes all
        // changes made meanwhile.
        QVERIFY(RecoveryFiles().empty());
        QTRY_COMPARE_WITH_TIMEOUT(RecoveryFiles().size(), std::size_t{1}, 3 * kIntervalMs);
        const fs::path file = RecoveryFiles()[0];
        struct stat info
        {
        };
        // lstat looks at the entry itself, so a symbolic link would show its own mode and not that
        // of its target.
        QCOMPARE(::lstat(file.c_str(), &info), 0);
        // The mask strips the file type bits and leaves the permissions: read and write for the
        // owner, nothing for others, since the file holds the user's data. The folder is checked
        // for the same reason.
        QCOMPARE(info.st_mode & 0777, 0600u);
        QCOMPARE(fs::status(m_folder).permissions(), fs::perms::owner_all);
        const Result<RecoveryRecord> record = ReadRecoveryFile(file);
        QVERIFY(record.ok());
        QCOMPARE(record->dayBytes, DayBytes(Breakfast(150)));
        QCOMPARE(BytesToQString(record->originalPath), path);
        QCOMPARE(QString::fromStdString(record->title), doc->Title());
        QCOMPARE(record->owner, *CurrentProcess());
        // The record keeps the stamp of the file that the day was read from; a later start needs
        // it to tell whether the original has changed since.
        QCOMPARE(record->base, doc->FileStamp());
        // The time is in milliseconds since the epoch, so this allows one minute either way.
        QVERIFY(std::abs(record->lastChange - QDateTime::currentMSecsSinceEpoch()) < 60000);
        // The owner is in the file name as well as in the record, so it can be told without
        // reading the file.
        QCOMPARE(RecoveryFileOwner(file.filename().string()), *CurrentProcess());

        QVERIFY(TriggerCommand(m_days->Frame(), cmd::kFileSave));
        QVERIFY(!doc->IsModified());
        // Checked without waiting: the file has to be gone by the time the save command returns.
        QVERIFY(!fs::exists(file));
        QCOMPARE(FileBytes(QStringToPath(path)), DayBytes(Breakfast(150)));
    }

    void changesThatGoOnAreWrittenAtLeastOnceAnInterval()
    {
        CKelDoc* doc = m_days->Frame().NewDay();
        QElapsedTimer clock;
        clock.start();
        std::vector<std::uint8_t> lastSeen;
        int versions = 0;
        // Runs for 1800 ms with a change about every 50 ms, so the day is never quiet for a whole
        // interval. Each pass appends a new amount, which makes the bytes of any two written
        // versions differ.
        for (std::int16_t amount = 1; clock.elapsed() < 6 * kIntervalMs; ++amount) {
            doc->Day().Meal(MealSlot::Lunch).Append(CFood(kBlueCheese, amount));
            doc->ContentChanged();
            QTest::qWait(kIntervalMs / 6);
            const std::vector<fs::path> files = RecoveryFiles();
            // Nothing is on disk until the first interval has passed.
            if (files.empty())
                continue;
            const Result<RecoveryRecord> record = ReadRecoveryFile(files[0]);
            QVERIFY(record.ok());
            // Counts distinct contents, not reads: the same version is usually seen in several
            // passes. Six intervals leave room for about six versions, and three are enough on a
            // slow machine.
            if (record->dayBytes != lastSeen) {
                lastSeen = record->dayBytes;
                ++versions;
            }
        }
        // A timer that started again at each change would never have written.
        QVERIFY2(versions >= 3, qPrintable(QString::number(versions)));
        // A never-saved day has no path and keeps its window title.
        const Result<RecoveryRecord> record = ReadRecoveryFile(RecoveryFiles()[0]);
        QVERIFY(record->originalPath.empty());
        QCOMPARE(QString::fromStdString(record->title), doc->Title());
        // The loop may end with changes not yet written, so this waits until the file has caught
        // up with the day.
        QTRY_COMPARE_WITH_TIMEOUT(ReadRecoveryFile(RecoveryFiles()[0])->dayBytes, DayBytes(doc->Day()),
                                  3 * kIntervalMs);
    }

    void closingWithoutSavingAndExitRemoveTheFiles_data()
    {
        QTest::addColumn<bool>("exit");
        QTest::newRow("Close, No") << false;
        QTest::newRow("Exit, No") << true;
    }

    void closingWithoutSavingAndExitRemoveTheFiles()
    {
        QFETCH(bool, exit);
        CKelView* view = m_days->Open(Breakfast(28));
        const QString path = view->Document()->PathName();
        TypeAmount(view, QStringLiteral("99"));
        QTRY_COMPARE_WITH_TIMEOUT(RecoveryFiles().size(), std::size_t{1}, 3 * kIntervalMs);
        // The question is asked while the command below runs, so the answer has to be set
        // beforehand.
        MessageBox::SetNextAnswer(QMessageBox::No);
        QVERIFY(TriggerCommand(m_days->Frame(), exit ? cmd::kAppExit : cmd::kFileClose));
        // Polls with the event loop running, since a closed window may be removed only later.
        QTRY_VERIFY(m_days->Frame().Documents().isEmpty());
        QVERIFY(RecoveryFiles().empty());
        // Answering No must leave the stored day as it was, with 28 and not the typed 99.
        QCOMPARE(FileBytes(QStringToPath(path)), DayBytes(Breakfast(28)));
    }

    void undoingBackToTheFileOrEndingTheRunLeavesWhatIsRight()
    {
        CKelDoc* doc = m_days->Frame().NewDay();
        doc->Day().Meal(MealSlot::Lunch).Append(CFood(kBlueCheese, 5));
        doc->ContentChanged();
        QTRY_COMPARE_WITH_TIMEOUT(RecoveryFiles().size(), std::size_t{1}, 3 * kIntervalMs);
        // A day that is unmodified again (as undo makes it) has nothing to recover.
        doc->SetModifiedFlag(false);
        // No wait here either: clearing the flag has to remove the file at once, not at the next
        // interval.
        QVERIFY(RecoveryFiles().empty());
        // The day's content is the same as before; reporting a change is enough to bring the file
        // back.
        doc->ContentChanged();
        QTRY_COMPARE_WITH_TIMEOUT(RecoveryFiles().size(), std::size_t{1}, 3 * kIntervalMs);
        // A run that ends without closing its days (killed) leaves the file.
        m_days.reset();
        QCOMPARE(RecoveryFiles().size(), std::size_t{1});
    }

    void enterRecoversTheDaysAsTheyWereAndSavingRemovesTheFile()
    {
        // The ampersand and the line break are deliberate: Qt can take the first for a shortcut
        // mark and the second would split a row. The list must show the path through ShownPath
        // while the record keeps it unaltered.
        const QString path = m_state->filePath(QStringLiteral("lunch & dinner\n.mwr"));
        QVERIFY(SaveDayFile(Breakfast(28), QStringToPath(path)).ok());
        // Both files belong to one ended process, so the numbers 1 and 2 are what keep their names
        // apart.
        const ProcessIdentity ended = EndedProcess();
        const RecoveryRecord edited = Left(path, Breakfast(150), ended, 1);
        (void)Put(edited, 1);
        RecoveryRecord neverSaved = Left(QString(), Breakfast(7), ended, 2);
        // Replaces the title that Left gives, so the two rows can be told apart.
        neverSaved.title = "OV4";
        (void)Put(neverSaved, 2);

        std::vector<std::unique_ptr<CKelDoc>> days;
        {
            CModalAnswer enter(Qt::Key_Return);
            days = OfferRecoveredDays(&m_days->Frame());
            QCOMPARE(enter.Seen(), QStringLiteral("recoveryDialog"));
            QCOMPARE(enter.Title(), QStringLiteral("Recover Unsaved Days"));
            QCOMPARE(enter.Rows().size(), 2);
            // Title and place only; the third column, the time of the last change, is compared
            // separately in the system's short format.
            QCOMPARE(enter.Rows()[0].mid(0, 2), (QStringList{QStringLiteral("day.mwr"), ShownPath(path)}));
            QCOMPARE(enter.Rows()[1].mid(0, 2),
                     (QStringList{QStringLiteral("OV4"), QStringLiteral("(never saved)")}));
            QCOMPARE(enter.Rows()[0][2],
                     QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(edited.lastChange),
                                                QLocale::ShortFormat));
            QVERIFY(!enter.NoteShown());
        }
        QCOMPARE(days.size(), std::size_t{2});
        CKelDoc* doc = days[0].get();
        QCOMPARE(doc->PathName(), path);
        // The title comes from the record: the name in the path is a different one.
        QCOMPARE(doc->Title(), QStringLiteral("day.mwr"));
        QVERIFY(doc->IsModified());
        QCOMPARE(DayBytes(doc->Day()), DayBytes(Breakfast(150)));
        QVERIFY(days[1]->PathName().isEmpty());
        QCOMPARE(days[1]->Title(), QStringLiteral("OV4"));
        // Nothing replaced the original; the files are this program's now, by name.
        QCOMPARE(FileBytes(QStringToPath(path)), DayBytes(Breakfast(28)));
        // Recovering does not delete the files. They pass to this process and stay until the day
        // is saved, so the changes still have a copy if this run ends early too.
        const std::vector<fs::path> taken = RecoveryFiles();
        QCOMPARE(taken.size(), std::size_t{2});
        for (const fs::path& file : taken)
            QCOMPARE(RecoveryFileOwner(file.filename().string()), *CurrentProcess());

        // The frame takes over each document and leaves the pointers in the list null, so the days
        // are reached through the frame from here on.
        for (auto& day : days)
            (void)m_days->Frame().AddDay(std::move(day));
        // The save command works on the active document, so the window of the day with a path has
        // to be brought forward first.
        for (QMdiSubWindow* window : m_days->Frame().MdiArea()->subWindowList())
            if (static_cast<CDayWindow*>(window)->Document()->PathName() == path)
                m_days->Frame().MdiArea()->setActiveSubWindow(window);
        QCOMPARE(m_days->Frame().ActiveDocument()->PathName(), path);
        QVERIFY(TriggerCommand(m_days->Frame(), cmd::kFileSave));
        QCOMPARE(FileBytes(QStringToPath(path)), DayBytes(Breakfast(150)));
        // Saving one day removes its own file only; the never-saved day keeps its protection.
        QCOMPARE(RecoveryFiles().size(), std::size_t{1});
        QCOMPARE(ReadRecoveryFile(RecoveryFiles()[0])->title, "OV4");
    }

    void anOriginalChangedSinceIsNamedAndAsksBeforeItIsReplaced()
    {
        const QString path = m_state->filePath(QStringLiteral("day.mwr"));
        QVERIFY(SaveDayFile(Breakfast(28), QStringToPath(path)).ok());
        (void)Put(Left(path, Breakfast(150), EndedProcess(), 1), 1);
        // Another program saves the day after the recovery file was written.
        QTest::qWait(10);
        // Has to come after Left, which stamps the original as it is at that moment. The disk now
        // holds 40 while the record holds 150 and the stamp of the 28 version.
        QVERIFY(SaveDayFile(Breakfast(40), QStringToPath(path)).ok());

        std::vector<std::unique_ptr<CKelDoc>> days;
        {
            CModalAnswer enter(Qt::Key_Return);
            days = OfferRecoveredDays(&m_days->Frame());
            QCOMPARE(enter.Rows().size(), 1);
            QCOMPARE(enter.Rows()[0][1], ShownPath(path) + QStringLiteral(" (the file has changed since)"));
            QVERIFY(enter.NoteShown());
        }
        QCOMPARE(days.size(), std::size_t{1});
        CKelDoc* doc = m_days->Frame().AddDay(std::move(days[0]));
        // Answers the question whether to replace the changed file. With No, DoSave returns false
        // and the other program's 40 stays on disk.
        MessageBox::SetNextAnswer(QMessageBox::No);
        QVERIFY(!doc->DoSave(false, &m_days->Frame()));
        QVERIFY(MessageBox::LastText().contains(QStringLiteral("changed")));
        QCOMPARE(FileBytes(QStringToPath(path)), DayBytes(Breakfast(40)));
    }

    void escKeepsTheFilesForLaterAndAltDDiscardsThem()
    {
        const QString path = m_state->filePath(QStringLiteral("day.mwr"));
        QVERIFY(SaveDayFile(Breakfast(28), QStringToPath(path)).ok());
        (void)Put(Left(path, Breakfast(150), EndedProcess(), 1), 1);
        {
            CModalAnswer esc(Qt::Key_Escape);
            // An empty result does not tell Esc from discarding; the folder does, with one file
            // left after Esc and none after Alt+D.
            QVERIFY(OfferRecoveredDays(&m_days->Frame()).empty());
            QCOMPARE(esc.Seen(), QStringLiteral("recoveryDialog"));
        }
        QCOMPARE(RecoveryFiles().size(), std::size_t{1});
        // Offered again by the next start, once this program has ended; here it still runs.
        {
            CModalAnswer none(Qt::Key_Escape);
            QVERIFY(OfferRecoveredDays(&m_days->Frame()).empty());
            // Gives the timer about five ticks, so a dialog that opened without holding up the
            // call would be noticed as well.
            QTest::qWait(100);
            QCOMPARE(none.Seen(), QStringLiteral("<none>"));
        }
        const fs::path kept = RecoveryFiles()[0];
        // Acts out the next start: under a name with an ended owner the file is up for recovery
        // again.
        const fs::path leftAgain = m_folder / RecoveryFileName(EndedProcess(), 9);
        fs::rename(kept, leftAgain);
        {
            CModalAnswer discard(Qt::Key_D, Qt::AltModifier);
            QVERIFY(OfferRecoveredDays(&m_days->Frame()).empty());
            QCOMPARE(discard.Seen(), QStringLiteral("recoveryDialog"));
        }
        QVERIFY(RecoveryFiles().empty());
        QCOMPARE(FileBytes(QStringToPath(path)), DayBytes(Breakfast(28)));
    }

    void filesOfRunningProgramsAndDaysTheFileHoldsAreNotOffered()
    {
        const QString path = m_state->filePath(QStringLiteral("day.mwr"));
        QVERIFY(SaveDayFile(Breakfast(28), QStringToPath(path)).ok());
        // Differs from the day on disk, so only its running owner keeps it from being offered. It
        // must also stay in place, as that program still needs it.
        const fs::path running = Put(Left(path, Breakfast(150), *CurrentProcess(), 1), 1);
        // The opposite case: the owner has ended, but the record holds the same 28 as the saved
        // day. There is nothing to recover, and the offer removes the file.
        const fs::path saved = Put(Left(path, Breakfast(28), EndedProcess(), 2), 2);
        CModalAnswer none(Qt::Key_Escape);
        QVERIFY(OfferRecoveredDays(&m_days->Frame()).empty());
        QTest::qWait(100);
        QCOMPARE(none.Seen(), QStringLiteral("<none>"));
        QVERIFY(fs::exists(running));
        QVERIFY(!fs::exists(saved));
    }

private:
    // Changes a day the way a user does. The first food is clicked before its amount is typed, and
    // selectAll makes the text replace the old amount: 150 typed over 28 would otherwise not give
    // 150. Return completes the entry.
    void TypeAmount(CKelView* view, const QString& typed)
    {
        ClickItem(Child<CFoodListBox>(view, "mealList"), 0);
        auto* amount = Child<QLineEdit>(view, "amountBox");
        amount->selectAll();
        QTest::keyClicks(amount, typed);
        QTest::keyClick(amount, Qt::Key_Return);
    }

    // Before the first write the folder may not exist; with an error code the iterator is then
    // empty instead of throwing. Entries whose name gives no owner are skipped. Directory order is
    // unspecified, so the result is sorted to make an index such as [0] repeatable.
    std::vector<fs::path> RecoveryFiles() const
    {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(m_folder, ec))
            if (RecoveryFileOwner(entry.path().filename().string()))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    // Builds the record that a program would have left behind. Call it while the original is in
    // the state that the lost day was read from, because the stamp is taken here. An empty path
    // means a never-saved day and leaves both stamps at their defaults.
    RecoveryRecord Left(const QString& path, const CDay& day, const ProcessIdentity& owner,
                        int minutesAgo) const
    {
        RecoveryRecord record;
        record.originalPath = QStringToBytes(path);
        record.title = "day.mwr";
        record.lastChange = QDateTime::currentMSecsSinceEpoch() - minutesAgo * 60000;
        record.owner = owner;
        // Written while the original was as the day had read it.
        if (!path.isEmpty())
            record.base = record.written = StampDayFile(QStringToPath(path));
        record.dayBytes = DayBytes(day);
        return record;
    }

    // Returns an empty path if the folder or the file could not be written; where the result is
    // discarded, later checks on the offer or the folder show it. Files of the same owner need
    // different numbers.
    fs::path Put(const RecoveryRecord& record, unsigned number) const
    {
        if (PrepareRecoveryFolder(m_folder) != 0)
            return {};
        const fs::path file = m_folder / RecoveryFileName(record.owner, number);
        return WriteRecoveryFile(file, record).ok() ? file : fs::path();
    }

    // m_folder lies below this directory and is valid for one test only.
    std::unique_ptr<QTemporaryDir> m_state;
    fs::path m_folder;
    std::unique_ptr<CDayFrame> m_days;
};

QTEST_MAIN(RecoveryTest)
#include "recovery_test.moc"
