// The journal's changes to a day as the history and the recovery files see them: Copy Meal From
// and Copy Day From are one step each, and a window moved to another date leaves the old day's
// history and recovery file behind.
#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include "../dayview/day_view_frame.h"
#include "../support/gui_fixture.h"
#include "../../support/ended_process.h"
#include "core/document/day_archive.h"
#include "core/document/day_file.h"
#include "core/document/journal_date.h"
#include "core/document/recovery_file.h"
#include "gui/actions/commands.h"
#include "gui/app/main_frame.h"
#include "gui/dayview/food_list_box.h"
#include "gui/dayview/kel_view.h"
#include "gui/dialogs/message_box.h"
#include "gui/document/autosave.h"
#include "gui/document/journal_day.h"
#include "gui/document/kel_doc.h"
#include "gui/document/recovery_offer.h"
#include "gui/platform/path_text.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;
namespace fs = std::filesystem;

namespace {

// 2027-01-04 12:00 UTC, a Monday.
constexpr std::time_t kMondayNoon = 1799064000;
constexpr int kIntervalMs = 200;

class CTestClock final : public CJournalClock
{
public:
    std::time_t Now() const override { return kMondayNoon; }
};

QByteArray Bytes(const CDay& day)
{
    const Result<std::vector<std::uint8_t>> bytes = EncodeDay(day);
    if (!bytes)
        return QByteArrayLiteral("<not encoded>");
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
}

// Keys go to I Eat, where the focus rests, as a user presses them.
void Press(const CKelView* view, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(Child<QWidget>(view, "iEatButton"), key, modifiers);
}

void ChooseMeal(const CKelView* view, MealSlot slot)
{
    auto* selector = Child<QComboBox>(view, "mealSelector");
    selector->setFocus();
    while (selector->currentIndex() != static_cast<int>(slot))
        QTest::keyClick(selector,
                        selector->currentIndex() < static_cast<int>(slot) ? Qt::Key_Down : Qt::Key_Up);
}

int MealShown(const CKelView* view)
{
    return Child<QComboBox>(view, "mealSelector")->currentIndex();
}

// What the panel shows of the meal and day totals and the % RDA bars.
QList<QImage> Totals(CKelView* view)
{
    const QImage shot = view->grab().toImage();
    const DayViewLayout& l = Layout();
    return {shot.copy(ToQRect(l.ValueColumn(1))), shot.copy(ToQRect(l.ValueColumn(2))),
            shot.copy(ToQRect(l.IntakeBars()))};
}

// Sets the date (and the meal) of the copy dialog that opens next and presses Enter.
void AnswerCopyDialog(QObject* context, const QDate& date, int meal = -1)
{
    QTimer::singleShot(0, context, [date, meal] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog != nullptr);
        if (auto* meals = dialog->findChild<QComboBox*>(QStringLiteral("mealBox")); meals && meal >= 0)
            meals->setCurrentIndex(meal);
        auto* edit = Child<QDateEdit>(dialog, "dateEdit");
        edit->setDate(date);
        QTest::keyClick(edit, Qt::Key_Return);
    });
}

} // namespace

class JournalUndoTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        MessageBox::SetShowBoxes(false);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        qputenv("TZ", "UTC0");
        SetJournalClock(&m_clock);
        CAutosave::SetInterval(std::chrono::milliseconds(kIntervalMs));
    }
    void cleanupTestCase() { SetJournalClock(nullptr); }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("MEALWRIGHT_JOURNAL", Journal().toLocal8Bit());
        qputenv("XDG_STATE_HOME", m_dir->filePath(QStringLiteral("state")).toLocal8Bit());
        QVERIFY(QDir().mkpath(Journal()));
        CDay sunday;
        sunday.Meal(MealSlot::Breakfast).Append(CFood(164, 46));
        sunday.Meal(MealSlot::Breakfast).Append(CFood(42, 355));
        sunday.Meal(MealSlot::Lunch).Append(CFood(5, 28));
        sunday.Meal(MealSlot::Dinner).Append(CFood(75, 60));
        QVERIFY(SaveDayFile(sunday, QStringToPath(Day("2027-01-03"))).ok());
        m_days = std::make_unique<CDayFrame>();
        MessageBox::ClearLastText();
    }
    void cleanup()
    {
        m_days.reset();
        qunsetenv("MEALWRIGHT_JOURNAL");
        m_dir.reset();
    }

    // Each copy is one step named by its date; undoing it gives back the file's bytes, the
    // totals, the bars and the meal shown before it, and clears the mark; redoing it brings the
    // copy back byte for byte.
    void copyDayAndCopyMealFromAreOneStepEach()
    {
        CDay monday;
        monday.Meal(MealSlot::Lunch).Append(CFood(1, 10));
        QVERIFY(SaveDayFile(monday, QStringToPath(Day("2027-01-04"))).ok());
        CMainFrame& frame = m_days->Frame();
        QVERIFY(TriggerCommand(frame, cmd::kFileToday));
        CKelDoc* doc = frame.ActiveDocument();
        CKelView* view = ActiveView();
        QVERIFY(doc != nullptr && view != nullptr);
        ChooseMeal(view, MealSlot::Dinner);
        const QByteArray original = Bytes(doc->Day());
        const QList<QImage> totalsBefore = Totals(view);
        QAction* undo = frame.Action(cmd::kEditUndo);
        QAction* redo = frame.Action(cmd::kEditRedo);

        CopyFrom(cmd::kFileCopyDayFrom, QDate(2027, 1, 3));
        QCOMPARE(doc->Day().EntryCount(), 5u);
        QCOMPARE(doc->History()->count(), 1);
        QCOMPARE(undo->text(), QStringLiteral("&Undo Copy Day From Sunday, 3 January 2027"));
        QVERIFY(doc->IsModified());
        const QByteArray copied = Bytes(doc->Day());
        const QList<QImage> totalsCopied = Totals(view);
        QVERIFY(totalsCopied != totalsBefore);

        Press(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Bytes(doc->Day()), original);
        QCOMPARE(MealShown(view), static_cast<int>(MealSlot::Dinner));
        QCOMPARE(Totals(view), totalsBefore);
        QVERIFY(!doc->IsModified());
        QVERIFY(!undo->isEnabled());
        QCOMPARE(redo->text(), QStringLiteral("&Redo Copy Day From Sunday, 3 January 2027"));
        Press(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Bytes(doc->Day()), copied);
        QCOMPARE(MealShown(view), static_cast<int>(MealSlot::Dinner));
        QCOMPARE(Totals(view), totalsCopied);
        QVERIFY(doc->IsModified());

        // Lunch copied while dinner shows: lunch shows after the copy, dinner again after its undo.
        CopyFrom(cmd::kEditCopyMealFrom, QDate(2027, 1, 3), static_cast<int>(MealSlot::Lunch));
        QCOMPARE(doc->Day().Meal(MealSlot::Lunch).size(), 3u);
        QCOMPARE(MealShown(view), static_cast<int>(MealSlot::Lunch));
        QCOMPARE(undo->text(), QStringLiteral("&Undo Copy Meal From Sunday, 3 January 2027"));
        const QByteArray lunchCopied = Bytes(doc->Day());
        Press(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Bytes(doc->Day()), copied);
        QCOMPARE(MealShown(view), static_cast<int>(MealSlot::Dinner));
        QCOMPARE(Totals(view), totalsCopied);
        Press(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Bytes(doc->Day()), lunchCopied);
        QCOMPARE(MealShown(view), static_cast<int>(MealSlot::Lunch));

        // A refused copy (a date without a day) is no step.
        CopyFrom(cmd::kFileCopyDayFrom, QDate(2026, 12, 25));
        QCOMPARE(doc->History()->count(), 2);
        QCOMPARE(Bytes(doc->Day()), lunchCopied);
    }

    // A day that has unsaved changes and a recovery file already: the copy is written too.
    void theRecoveryFileFollowsACopy()
    {
        CMainFrame& frame = m_days->Frame();
        QVERIFY(TriggerCommand(frame, cmd::kFileToday));
        CKelDoc* doc = frame.ActiveDocument();
        QTest::mouseClick(Child<QPushButton>(ActiveView(), "iEatButton"), Qt::LeftButton);
        QCOMPARE(doc->Day().EntryCount(), 1u);
        QTRY_VERIFY_WITH_TIMEOUT(!CAutosave::Of(*doc).File().empty(), 5 * kIntervalMs);
        const fs::path file = CAutosave::Of(*doc).File();
        QTRY_COMPARE_WITH_TIMEOUT(RecoveredBytes(file), Bytes(doc->Day()), 5 * kIntervalMs);

        CopyFrom(cmd::kFileCopyDayFrom, QDate(2027, 1, 3));
        QCOMPARE(doc->Day().EntryCount(), 5u);
        QTRY_COMPARE_WITH_TIMEOUT(RecoveredBytes(file), Bytes(doc->Day()), 5 * kIntervalMs);
        QCOMPARE(ReadRecoveryFile(file)->title, "Monday, 4 January 2027");
    }

    // Alt+Right leaves a day unsaved ("No") for a day without a file: the window shows the day it
    // moved to with an empty history, no mark and that day's totals, and the recovery file of
    // the day it left is gone.
    void movingToAnotherDateLeavesTheHistoryAndRecoveryBehind()
    {
        CDay monday;
        monday.Meal(MealSlot::Breakfast).Append(CFood(1, 10));
        QVERIFY(SaveDayFile(monday, QStringToPath(Day("2027-01-04"))).ok());
        CMainFrame& frame = m_days->Frame();
        QVERIFY(TriggerCommand(frame, cmd::kFileToday));
        CKelDoc* doc = frame.ActiveDocument();
        CKelView* view = ActiveView();
        const QList<QImage> mondayTotals = Totals(view);
        QAction* undo = frame.Action(cmd::kEditUndo);

        // Clear Meal on the only meal with entries leaves a day whose undo would fit an empty one.
        QVERIFY(TriggerCommand(frame, cmd::kEditClear));
        QCOMPARE(doc->Day().EntryCount(), 0u);
        QVERIFY(undo->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(
            !CAutosave::Of(*doc).File().empty() && fs::exists(CAutosave::Of(*doc).File()), 5 * kIntervalMs);
        const fs::path left = CAutosave::Of(*doc).File();

        MessageBox::SetNextAnswer(QMessageBox::No);
        Press(view, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(doc->Title(), QStringLiteral("Tuesday, 5 January 2027"));
        QVERIFY(!doc->IsModified());
        QVERIFY(!undo->isEnabled());
        QCOMPARE(doc->History()->count(), 0);
        QVERIFY(!fs::exists(left));
        Press(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(doc->Day().EntryCount(), 0u);
        QCOMPARE(view->DayTotal(), CNutrients{});

        // I Eat on Tuesday, left unsaved for Wednesday: its totals are those of an empty day.
        const QList<QImage> emptyTotals = Totals(view);
        QTest::mouseClick(Child<QPushButton>(view, "iEatButton"), Qt::LeftButton);
        QVERIFY(undo->isEnabled());
        QVERIFY(Totals(view) != emptyTotals);
        QTRY_VERIFY_WITH_TIMEOUT(
            !CAutosave::Of(*doc).File().empty() && fs::exists(CAutosave::Of(*doc).File()), 5 * kIntervalMs);
        QCOMPARE(QString::fromStdString(ReadRecoveryFile(CAutosave::Of(*doc).File())->title),
                 QStringLiteral("Tuesday, 5 January 2027"));
        const fs::path tuesday = CAutosave::Of(*doc).File();
        MessageBox::SetNextAnswer(QMessageBox::No);
        Press(view, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(doc->Title(), QStringLiteral("Wednesday, 6 January 2027"));
        QCOMPARE(view->DayTotal(), CNutrients{});
        QCOMPARE(Totals(view), emptyTotals);
        QVERIFY(!undo->isEnabled());
        QVERIFY(!fs::exists(tuesday));

        // Back to Monday's file, as it is on disk; nothing was saved on the way.
        Press(view, Qt::Key_Left, Qt::AltModifier);
        Press(view, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(doc->Title(), QStringLiteral("Monday, 4 January 2027"));
        QCOMPARE(Bytes(doc->Day()), Bytes(monday));
        QCOMPARE(Totals(view), mondayTotals);
        QVERIFY(!undo->isEnabled());
        QVERIFY(!doc->IsModified());
        QVERIFY(!QFileInfo::exists(Day("2027-01-05")));
        QVERIFY(!QFileInfo::exists(Day("2027-01-06")));
    }

    // Monday, never saved, left by a program that was killed while another locale was the
    // desktop's: recovered, it is a day of the journal again, titled by the date as the locale
    // now writes it, and Ctrl+S puts it in the journal without a dialog and removes the file.
    void aRecoveredJournalDayIsTitledAndSavedAsOne()
    {
        CDay monday;
        monday.Meal(MealSlot::Lunch).Append(CFood(5, 28));
        RecoveryRecord left;
        left.originalPath = QStringToBytes(Day("2027-01-04"));
        left.title = "Montag, 4. Januar 2027";
        left.lastChange = QDateTime::currentMSecsSinceEpoch();
        left.owner = test_support::EndedProcess();
        left.dayBytes = EncodeDay(monday).value();
        const fs::path folder = RecoveryFolder();
        QCOMPARE(PrepareRecoveryFolder(folder), 0);
        QVERIFY(WriteRecoveryFile(folder / RecoveryFileName(left.owner, 1), left).ok());

        CMainFrame& frame = m_days->Frame();
        QTimer enter;
        connect(&enter, &QTimer::timeout, this, [&enter] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible())
                return;
            enter.stop();
            QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : modal,
                            Qt::Key_Return);
        });
        enter.start(20);
        std::vector<std::unique_ptr<CKelDoc>> days = OfferRecoveredDays(&frame);
        QCOMPARE(days.size(), std::size_t{1});
        CKelDoc* doc = frame.AddDay(std::move(days.front()));
        QCOMPARE(doc->Title(), QStringLiteral("Monday, 4 January 2027"));
        QVERIFY(doc->IsModified());
        QVERIFY(frame.Action(cmd::kGoNextDay)->isEnabled());
        QVERIFY(!frame.Action(cmd::kEditUndo)->isEnabled());
        const fs::path file = CAutosave::Of(*doc).File();
        QVERIFY(fs::exists(file));

        QVERIFY(TriggerCommand(frame, cmd::kFileSave));
        QVERIFY(!doc->IsModified());
        QCOMPARE(Bytes(ReadDayFile(QStringToPath(Day("2027-01-04"))).value()), Bytes(monday));
        QVERIFY(!fs::exists(file));
    }

private:
    // Runs Copy Day From or Copy Meal From with the date (and the meal) chosen and Enter, and
    // gives the frame back the activation the dialog took, for the keys that follow.
    void CopyFrom(int command, const QDate& date, int meal = -1)
    {
        AnswerCopyDialog(this, date, meal);
        QVERIFY(TriggerCommand(m_days->Frame(), command));
        m_days->Frame().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&m_days->Frame()));
    }
    [[nodiscard]] CKelView* ActiveView() const
    {
        QMdiSubWindow* window = m_days->Frame().MdiArea()->activeSubWindow();
        return window != nullptr ? window->findChild<CKelView*>() : nullptr;
    }
    [[nodiscard]] QString Journal() const { return m_dir->filePath(QStringLiteral("journal")); }
    [[nodiscard]] QString Day(const char* date) const
    {
        return Journal() + QLatin1Char('/') + QLatin1String(date) + QStringLiteral(".mwr");
    }
    static QByteArray RecoveredBytes(const fs::path& file)
    {
        const Result<RecoveryRecord> record = ReadRecoveryFile(file);
        if (!record)
            return QByteArrayLiteral("<unreadable>");
        return QByteArray(reinterpret_cast<const char*>(record->dayBytes.data()),
                          static_cast<qsizetype>(record->dayBytes.size()));
    }

    CTestClock m_clock;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CDayFrame> m_days;
};

QTEST_MAIN(JournalUndoTest)
#include "journal_undo_test.moc"
