#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QTextCharFormat>
#include <QTimer>

#include "../support/gui_fixture.h"
#include "core/document/day_archive.h"
#include "core/document/day_edit.h"
#include "core/document/day_file.h"
#include "core/document/journal_date.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"
#include "gui/actions/commands.h"
#include "gui/app/main_frame.h"
#include "gui/dayview/food_list_box.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/dialogs/message_box.h"
#include "gui/document/journal_day.h"
#include "gui/document/kel_doc.h"
#include "gui/journal/journal_calendar_dialog.h"
#include "gui/platform/path_text.h"

using namespace mw;
using namespace mw::gui;

namespace {

// 2027-01-04 12:00 UTC, a Monday.
constexpr std::time_t kMondayNoon = 1799064000;

class CTestClock final : public CJournalClock
{
public:
    std::time_t Now() const override { return now; }
    std::time_t now = kMondayNoon;
};

void AddLunch(CKelDoc& doc, std::uint16_t grams)
{
    CDayEditor editor(doc.Day());
    QVERIFY(editor.AddEntry(MealSlot::Lunch, CFood(1, grams)).ok());
    doc.ContentChanged();
}

} // namespace

class JournalGuiTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        MessageBox::SetShowBoxes(false);
        FileDialog::SetShowDialogs(false);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        qputenv("TZ", "UTC0");
        SetJournalClock(&m_clock);
    }
    void cleanupTestCase() { SetJournalClock(nullptr); }

    void init()
    {
        m_folder = std::make_unique<test::CTestFolder>();
        m_folder->UseAsProgramSettings();
        m_clock.now = kMondayNoon;
        qputenv("MEALWRIGHT_JOURNAL", Journal().toLocal8Bit());
        MessageBox::ClearLastText();
    }
    void cleanup() { qunsetenv("MEALWRIGHT_JOURNAL"); }

    // Ctrl+T, an entry, Ctrl+S: today's file, in a journal folder made for it, with no dialog;
    // the next day the same way.
    void todayAndTheNextDaySaveWithoutADialog()
    {
        CMainFrame frame;
        QVERIFY(test::TriggerCommand(frame, cmd::kFileToday));
        CKelDoc* doc = frame.ActiveDocument();
        QVERIFY(doc != nullptr);
        QCOMPARE(doc->Title(), QStringLiteral("Monday, 4 January 2027"));
        QVERIFY(!QFileInfo::exists(Journal()));
        AddLunch(*doc, 100);
        // The file dialog's seam answers nothing: a save that asked for a name would fail.
        QVERIFY(test::TriggerCommand(frame, cmd::kFileSave));
        QVERIFY(!doc->IsModified());
        QVERIFY(QFileInfo(Day("2027-01-04")).isFile());
        QCOMPARE(QFileInfo(Journal()).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        QVERIFY(test::TriggerCommand(frame, cmd::kGoNextDay));
        QCOMPARE(frame.ActiveDocument(), doc); // the same window moved
        QCOMPARE(doc->Title(), QStringLiteral("Tuesday, 5 January 2027"));
        QCOMPARE(doc->Day().Meal(MealSlot::Lunch).size(), 0u);
        AddLunch(*doc, 50);
        QVERIFY(test::TriggerCommand(frame, cmd::kFileSave));
        QVERIFY(QFileInfo(Day("2027-01-05")).isFile());
        QCOMPARE(frame.MdiArea()->subWindowList().size(), 1);

        // Back to Monday: its file is read.
        QVERIFY(test::TriggerCommand(frame, cmd::kGoPreviousDay));
        QCOMPARE(doc->Title(), QStringLiteral("Monday, 4 January 2027"));
        QCOMPARE(doc->Day().Meal(MealSlot::Lunch).size(), 1u);
        // Today again is this window, not a second one.
        QVERIFY(test::TriggerCommand(frame, cmd::kFileToday));
        QCOMPARE(frame.MdiArea()->subWindowList().size(), 1);
    }

    void theKeysOfTheGoMenu()
    {
        CMainFrame frame;
        QCOMPARE(frame.Action(cmd::kFileToday)->shortcuts(),
                 QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_T)});
        QCOMPARE(frame.Action(cmd::kGoPreviousDay)->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::ALT | Qt::Key_Left),
                                      QKeySequence(Qt::CTRL | Qt::Key_PageUp)}));
        QCOMPARE(frame.Action(cmd::kGoNextDay)->shortcuts(),
                 (QList<QKeySequence>{QKeySequence(Qt::ALT | Qt::Key_Right),
                                      QKeySequence(Qt::CTRL | Qt::Key_PageDown)}));
    }

    // A day of another name is not in the journal: there is no day before or after it.
    void previousAndNextAreOfferedOnlyOnAJournalDay()
    {
        CMainFrame frame;
        frame.NewDay();
        QVERIFY(!frame.Action(cmd::kGoPreviousDay)->isEnabled());
        QVERIFY(!frame.Action(cmd::kGoNextDay)->isEnabled());
        QVERIFY(!frame.MoveJournalDay(1));
        QVERIFY(test::TriggerCommand(frame, cmd::kFileToday));
        QVERIFY(frame.Action(cmd::kGoPreviousDay)->isEnabled());
        QVERIFY(frame.Action(cmd::kGoNextDay)->isEnabled());
        // A journal day saved under another name leaves the journal.
        FileDialog::SetNextFileName(m_folder->Path(QStringLiteral("OV1.mwr")));
        QVERIFY(test::TriggerCommand(frame, cmd::kFileSaveAs));
        QCOMPARE(frame.ActiveDocument()->Title(), QStringLiteral("OV1.mwr"));
        QVERIFY(!frame.Action(cmd::kGoNextDay)->isEnabled());
    }

    void leavingAModifiedDayAsksAsClosingDoes()
    {
        CMainFrame frame;
        CKelDoc* doc = frame.OpenToday();
        AddLunch(*doc, 100);
        MessageBox::SetNextAnswer(QMessageBox::Cancel);
        QVERIFY(test::TriggerCommand(frame, cmd::kGoNextDay));
        QCOMPARE(MessageBox::LastText(), QStringLiteral("Save Changes to Monday, 4 January 2027?"));
        QCOMPARE(doc->Title(), QStringLiteral("Monday, 4 January 2027"));
        QVERIFY(doc->IsModified());

        MessageBox::SetNextAnswer(QMessageBox::Yes);
        QVERIFY(test::TriggerCommand(frame, cmd::kGoNextDay));
        QCOMPARE(doc->Title(), QStringLiteral("Tuesday, 5 January 2027"));
        QVERIFY(QFileInfo(Day("2027-01-04")).isFile());

        AddLunch(*doc, 100);
        MessageBox::SetNextAnswer(QMessageBox::No);
        QVERIFY(test::TriggerCommand(frame, cmd::kGoPreviousDay));
        QVERIFY(!QFileInfo::exists(Day("2027-01-05")));
        QCOMPARE(doc->Day().Meal(MealSlot::Lunch).size(), 1u);
    }

    // The date changes while the program runs, forwards past midnight or back as the clock is
    // set: Today is the day of the date now.
    void todayFollowsTheDateWhileTheProgramRuns()
    {
        CMainFrame frame;
        QCOMPARE(frame.OpenToday()->Title(), QStringLiteral("Monday, 4 January 2027"));
        m_clock.now += 13 * 3600;
        QCOMPARE(frame.OpenToday()->Title(), QStringLiteral("Tuesday, 5 January 2027"));
        m_clock.now -= 3 * 86400;
        QCOMPARE(frame.OpenToday()->Title(), QStringLiteral("Saturday, 2 January 2027"));
        QCOMPARE(frame.MdiArea()->subWindowList().size(), 3);
        QCOMPARE(frame.OpenToday(), frame.ActiveDocument());
        QCOMPARE(frame.MdiArea()->subWindowList().size(), 3);
    }

    // A day file of the journal opened by name is a journal day too; one elsewhere is not.
    void journalDaysAreTitledByTheirDateHoweverTheyAreOpened()
    {
        QDir().mkpath(Journal());
        WriteDay(Day("2027-01-04"));
        WriteDay(m_folder->Path(QStringLiteral("2027-01-04.mwr")));
        CMainFrame frame;
        QCOMPARE(frame.OpenDay(Day("2027-01-04"))->Title(), QStringLiteral("Monday, 4 January 2027"));
        QCOMPARE(frame.OpenDay(m_folder->Path(QStringLiteral("2027-01-04.mwr")))->Title(),
                 QStringLiteral("2027-01-04.mwr"));
    }

    // Two files of one date: the lower-case one is the day, and the status bar says so once.
    void theOtherCaseOfADaysNameIsNamedOnce()
    {
        QDir().mkpath(Journal());
        WriteDay(Day("2027-01-04"), 100);
        WriteDay(Journal() + QStringLiteral("/2027-01-04.MWR"), 300);
        CMainFrame frame;
        CKelDoc* doc = frame.OpenToday();
        QCOMPARE(doc->Day().Meal(MealSlot::Lunch)[0].amount, 100);
        const QString said = QStringLiteral(
            "The journal reads the day of the lower-case name and leaves alone 2027-01-04.MWR.");
        QTRY_COMPARE(frame.MessagePane()->text(), said);
        frame.SetMessageText(QStringLiteral("idle"));
        QVERIFY(test::TriggerCommand(frame, cmd::kGoNextDay));
        QVERIFY(test::TriggerCommand(frame, cmd::kGoPreviousDay));
        QTest::qWait(20);
        QVERIFY(frame.MessagePane()->text() != said);
    }

    // A journal folder that cannot be made: the save says why and the day stays modified.
    void aFileInPlaceOfTheFolderFailsTheSave()
    {
        m_folder->Put(QStringLiteral("journal"), "x");
        CMainFrame frame;
        CKelDoc* doc = frame.OpenToday();
        AddLunch(*doc, 100);
        QVERIFY(test::TriggerCommand(frame, cmd::kFileSave));
        QVERIFY(doc->IsModified());
        QVERIFY(MessageBox::LastText().contains(QStringLiteral("Not a directory")));
    }

    // Days with files are marked and coloured by their energy against the intake range; a file
    // another program writes while the calendar is open is marked too.
    void theCalendarMarksTheDaysAndFollowsTheFolder()
    {
        QDir().mkpath(Journal());
        WriteDay(Day("2027-01-04"), 100); // 357 kcal, below the range
        WriteDay(Day("2027-01-05"), 600); // 2142 kcal, less than half the range above it
        AppState state;
        state.intakeLow[kEnergy] = 1000;
        state.intakeHigh[kEnergy] = 2000;
        CJournalCalendarDlg dialog(state, JournalDate{2027, 1, 4});
        const QHash<QDate, QColor> marks = dialog.Marks();
        QCOMPARE(marks.size(), 2);
        QCOMPARE(marks.value(QDate(2027, 1, 4)), QColor(255, 255, 0));
        QCOMPARE(marks.value(QDate(2027, 1, 5)), QColor(255, 0, 255));
        QVERIFY(test::Child<QCalendarWidget>(dialog, "journalCalendar")
                    ->dateTextFormat(QDate(2027, 1, 4))
                    .fontWeight() == QFont::Bold);

        dialog.show();
        WriteDay(Day("2027-01-06"), 400);
        QTRY_VERIFY(dialog.Marks().contains(QDate(2027, 1, 6)));
        QCOMPARE(dialog.Marks().value(QDate(2027, 1, 6)), QColor(0, 255, 0));
        QFile::remove(Day("2027-01-04"));
        QTRY_VERIFY(!dialog.Marks().contains(QDate(2027, 1, 4)));
    }

    // Enter on a date in Go > Date... opens that day.
    void enterInTheCalendarOpensTheDate()
    {
        CMainFrame frame;
        QTimer::singleShot(0, &frame, [] {
            auto* dialog = qobject_cast<CJournalCalendarDlg*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            auto* calendar = test::Child<QCalendarWidget>(dialog, "journalCalendar");
            calendar->setSelectedDate(QDate(2027, 2, 14));
            QTest::keyClick(calendar->focusProxy() != nullptr ? calendar->focusProxy() : calendar,
                            Qt::Key_Return);
        });
        QVERIFY(test::TriggerCommand(frame, cmd::kGoDate));
        QVERIFY(frame.ActiveDocument() != nullptr);
        QCOMPARE(frame.ActiveDocument()->Title(), QStringLiteral("Sunday, 14 February 2027"));
    }

    // Copy Day From puts each meal of the date after the entries of its own meal; Copy Meal From
    // offers the active meal first and copies only that one.
    void copyingADayOrAMealFromAnotherDate()
    {
        QDir().mkpath(Journal());
        CDay sunday;
        sunday.Meal(MealSlot::Breakfast).Append(CFood(1, 20));
        sunday.Meal(MealSlot::Lunch).Append(CFood(1, 30));
        QVERIFY(SaveDayFile(sunday, QStringToPath(Day("2027-01-03"))).ok());
        CMainFrame frame;
        CKelDoc* doc = frame.OpenToday();
        AddLunch(*doc, 10);
        doc->SetModifiedFlag(false);

        QString offered;
        AnswerCopyDialog(QDate(2027, 1, 3), &offered);
        QVERIFY(test::TriggerCommand(frame, cmd::kFileCopyDayFrom));
        QCOMPARE(offered, QStringLiteral("2027-01-03")); // the day before
        QCOMPARE(doc->Day().Meal(MealSlot::Lunch).size(), 2u);
        QCOMPARE(doc->Day().Meal(MealSlot::Lunch)[1].amount, 30);
        QCOMPARE(doc->Day().Meal(MealSlot::Breakfast).size(), 1u);
        QVERIFY(doc->IsModified());

        // The view shows Breakfast, which Copy Meal From offers; Lunch chosen is copied alone.
        AnswerCopyDialog(QDate(2027, 1, 3), &offered, static_cast<int>(MealSlot::Lunch));
        QVERIFY(test::TriggerCommand(frame, cmd::kEditCopyMealFrom));
        QCOMPARE(offered, QStringLiteral("2027-01-03 BREAKFAST"));
        QCOMPARE(doc->Day().Meal(MealSlot::Lunch).size(), 3u);
        QCOMPARE(doc->Day().Meal(MealSlot::Breakfast).size(), 1u);

        // A date without a day says why and adds nothing.
        AnswerCopyDialog(QDate(2026, 12, 25), &offered);
        QVERIFY(test::TriggerCommand(frame, cmd::kFileCopyDayFrom));
        QVERIFY(!MessageBox::LastText().isEmpty());
        QCOMPARE(doc->Day().EntryCount(), 4u);
    }

    // Without MEALWRIGHT_JOURNAL the folder chosen in Options is the journal's.
    void theChosenFolderIsTheJournal()
    {
        qunsetenv("MEALWRIGHT_JOURNAL");
        const QString chosen = m_folder->Path(QStringLiteral("diary & days"));
        CMainFrame frame;
        frame.NewDay();
        FileDialog::SetNextFileName(chosen);
        QVERIFY(test::TriggerCommand(frame, cmd::kOptionsJournalFolder));
        QCOMPARE(ReadSetting(m_folder->Settings(), settings::kJournalFolder), QStringToBytes(chosen));
        CKelDoc* doc = frame.OpenToday();
        QCOMPARE(doc->PathName(), chosen + QStringLiteral("/2027-01-04.mwr"));
        QVERIFY(test::TriggerCommand(frame, cmd::kFileSave));
        QVERIFY(QFileInfo(chosen + QStringLiteral("/2027-01-04.mwr")).isFile());
    }

    // Ctrl+R lists the foods last eaten in the journal, newest first, and I Eat adds one in the
    // amount last used; Ctrl+D marks the selected food a favourite, Ctrl+B lists the favourites.
    void recentAndFavouriteFoods()
    {
        QDir().mkpath(Journal());
        CDay sunday;
        sunday.Meal(MealSlot::Lunch).Append(CFood(5, 30));
        sunday.Meal(MealSlot::Dinner).Append(CFood(7, 70));
        QVERIFY(SaveDayFile(sunday, QStringToPath(Day("2027-01-03"))).ok());
        CMainFrame frame;
        CKelDoc* doc = frame.OpenToday();
        auto* foods = test::Child<CFoodListBox>(frame.MdiArea()->activeSubWindow(), "foodList");
        QVERIFY(foods != nullptr);

        QVERIFY(test::TriggerCommand(frame, cmd::kOptionsRecentFoods));
        QCOMPARE(foods->Count(), 2);
        QCOMPARE(foods->Item(0).food, 7);
        QCOMPARE(foods->Item(1).food, 5);
        QCOMPARE(foods->CurrentRow(), 0);
        QTest::mouseClick(test::Child<QPushButton>(frame.MdiArea()->activeSubWindow(), "iEatButton"),
                          Qt::LeftButton);
        QCOMPARE(doc->Day().Meal(MealSlot::Breakfast).size(), 1u);
        QCOMPARE(doc->Day().Meal(MealSlot::Breakfast)[0].food, 7);
        QCOMPARE(doc->Day().Meal(MealSlot::Breakfast)[0].amount, 70);

        MessageBox::ClearLastText();
        QVERIFY(test::TriggerCommand(frame, cmd::kOptionsFavouriteFoods));
        QCOMPARE(MessageBox::LastText(), QStringLiteral("You have no favourite foods yet."));
        QCOMPARE(foods->Count(), 2); // the list stays as it was
        foods->SetCurrentRow(1);
        QVERIFY(test::TriggerCommand(frame, cmd::kOptionsMarkFavourite));
        QCOMPARE(ReadSetting(m_folder->Settings(), settings::kFavouriteFoods), std::string("5"));
        QVERIFY(test::TriggerCommand(frame, cmd::kOptionsFavouriteFoods));
        QCOMPARE(foods->Count(), 1);
        QCOMPARE(foods->Item(0).food, 5);
        // From the Favourites view I Eat adds one serving, as from any list but Recent.
        QTest::mouseClick(test::Child<QPushButton>(frame.MdiArea()->activeSubWindow(), "iEatButton"),
                          Qt::LeftButton);
        QVERIFY(doc->Day().Meal(MealSlot::Breakfast)[1].amount != 30);
        // Marked again, it is a favourite no longer.
        QVERIFY(test::TriggerCommand(frame, cmd::kOptionsMarkFavourite));
        QCOMPARE(ReadSetting(m_folder->Settings(), settings::kFavouriteFoods), std::string());
    }

private:
    // Sets the date (and the meal) of the copy dialog that opens next, notes what it offered and
    // presses Enter.
    void AnswerCopyDialog(const QDate& date, QString* offered, int meal = -1)
    {
        QTimer::singleShot(0, this, [date, offered, meal] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog != nullptr);
            auto* edit = test::Child<QDateEdit>(dialog, "dateEdit");
            *offered = edit->date().toString(Qt::ISODate);
            if (auto* meals = dialog->findChild<QComboBox*>(QStringLiteral("mealBox"))) {
                *offered += QLatin1Char(' ') + meals->currentText();
                meals->setCurrentIndex(meal);
            }
            edit->setDate(date);
            QTest::keyClick(edit, Qt::Key_Return);
        });
    }

    [[nodiscard]] QString Journal() const { return m_folder->Path(QStringLiteral("journal")); }
    [[nodiscard]] QString Day(const char* date) const
    {
        return Journal() + QLatin1Char('/') + QLatin1String(date) + QStringLiteral(".mwr");
    }
    static void WriteDay(const QString& path, std::uint16_t grams = 100)
    {
        CDay day;
        day.Meal(MealSlot::Lunch).Append(CFood(1, grams));
        QVERIFY(SaveDayFile(day, QStringToPath(path)).ok());
    }

    std::unique_ptr<test::CTestFolder> m_folder;
    CTestClock m_clock;
};

QTEST_MAIN(JournalGuiTest)
#include "journal_gui_test.moc"
