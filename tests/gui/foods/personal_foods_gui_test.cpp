/*
 * Drives the personal food dialogs, the meal-to-food and import commands and the moved-food
 * warning through real key presses and clicks, then checks the bytes of the food file, the lookups
 * and the last message text. Start writes a food file into the test's own folder, reads it and
 * puts it in force for lookups; calling it a second time stands for the next start of the program.
 * Modal dialogs block their caller, so the code that answers them is queued on a timer before the
 * action that opens them. Personal foods are numbered from 961 in file order, which is why a line
 * added or hidden matters to the expected indexes.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QDir>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "../support/gui_fixture.h"
#include "core/document/day_file.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_food_names.h"
#include "core/fooddb/food_search.h"
#include "core/fooddb/food_table.h"
#include "core/fooddb/user_food_file.h"
#include "gui/actions/commands.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_run.h"
#include "gui/dayview/kel_view.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/dialogs/message_box.h"
#include "gui/document/kel_doc.h"
#include "gui/foods/personal_food_edit_dialog.h"
#include "gui/foods/personal_foods_dialog.h"
#include "gui/foods/recipe_dialog.h"

using namespace mw;
using namespace mw::gui;

namespace {

using test::Child;

// Types into the field of the edit dialog that is open now.
void Fill(QWidget* dialog, const char* field, const QString& text)
{
    auto* edit = Child<QLineEdit>(dialog, field);
    QVERIFY(edit != nullptr);
    // With the old text selected, the typed text replaces it instead of being added to it.
    edit->selectAll();
    // Typing an empty string sends no key and would leave the old text, so the selection is
    // deleted with Backspace.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        QTest::keyClicks(edit, text);
}

} // namespace

class PersonalFoodsGuiTest final : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order: the scope goes before the file it points to, and the
    // folder goes last.
    std::unique_ptr<test::CTestFolder> m_folder;
    std::unique_ptr<CUserFoodFile> m_file;
    std::unique_ptr<PersonalFoodSourceScope> m_scope;

    [[nodiscard]] std::string FoodPath() const
    {
        return m_folder->Path(QStringLiteral("userfood.txt")).toStdString();
    }
    // A file that cannot be opened reads the same as an empty one, so a comparison with expected
    // text fails in both cases.
    [[nodiscard]] QByteArray FoodBytes() const
    {
        QFile in(QString::fromStdString(FoodPath()));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // The program's personal food file, read at its start.
    void Start(const QByteArray& bytes)
    {
        // The scope holds a plain pointer to the old file object, so it has to go before m_file is
        // replaced below.
        m_scope.reset();
        m_folder->Put(QStringLiteral("userfood.txt"), bytes);
        m_file = std::make_unique<CUserFoodFile>(FoodPath());
        m_scope = std::make_unique<PersonalFoodSourceScope>(m_file.get());
    }

private Q_SLOTS:
    // Qt Test runs this before each test function, so files, settings and the last message do not
    // carry over from one test to the next.
    void init()
    {
        m_folder = std::make_unique<test::CTestFolder>();
        m_folder->UseAsProgramSettings();
        qputenv("XDG_STATE_HOME", m_folder->Path(QStringLiteral("state")).toLocal8Bit());
        MessageBox::SetShowBoxes(false);
        FileDialog::SetShowDialogs(false);
        // The last text is shared by the whole process. Tests that expect no message compare it
        // with an empty string, which works only from a cleared start.
        MessageBox::ClearLastText();
    }
    void cleanup()
    {
        // Same order as in Start: first the scope, then the file it was given.
        m_scope.reset();
        m_file.reset();
    }

    void aFoodMadeInTheEditorIsFoundAtOnceAndAfterARestart()
    {
        Start("\"Ham\",100,145,21,0,6,3\n");
        CPersonalFoodsDlg dialog(FoodPath());
        dialog.show();
        // Queued before the click, because the click does not return until the modal editor
        // closes. The timer fires inside the editor's own event loop, when it is the active modal
        // widget.
        QTimer::singleShot(0, this, [] {
            QWidget* edit = QApplication::activeModalWidget();
            QVERIFY(qobject_cast<CPersonalFoodEditDlg*>(edit) != nullptr);
            Fill(edit, "nameEdit", QStringLiteral("Zebra kefir"));
            Fill(edit, "gramsEdit", QStringLiteral("200"));
            Fill(edit, "kcalEdit", QStringLiteral("130"));
            Fill(edit, "groupEdit", QStringLiteral("4"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        QTest::mouseClick(Child<QPushButton>(dialog, "addButton"), Qt::LeftButton);
        // Protein, carbohydrate and fat were not typed and are written as 0; the group 4 comes
        // last.
        QCOMPARE(FoodBytes(), QByteArray("\"Ham\",100,145,21,0,6,3\n\"Zebra kefir\",200,130,0,0,0,4\n"));
        QCOMPARE(dialog.ShownIndexes(), (std::vector<int>{961, 962}));
        const auto found = GlobalSearch(*PrepareSearchText("zebra"));
        QCOMPARE(found.size(), std::size_t{1});
        QCOMPARE(found[0].food, FoodIndex{962});
        // 200 grams is the amount the record itself is given for, so its 130 kcal come back
        // unscaled.
        QCOMPARE(GetFoodNutrients(962, 200).Energy(), 130);
        // A second object reads the file afresh from disk, as a restarted program would.
        QCOMPARE(CUserFoodFile(FoodPath()).RecordCount(), std::uint16_t{2});
    }

    void theEditorShowsWhyAFieldCannotBeWritten()
    {
        // The values are name, grams, kcal, protein, carbohydrate, fat and group, the same order
        // as in a line of the file.
        CPersonalFoodEditDlg dialog({"Kefir", 200, 130, 7, 9, 7, 4}, QStringLiteral("Edit"));
        auto* ok = Child<QPushButton>(dialog, "okButton");
        QVERIFY(ok->isEnabled());
        Fill(&dialog, "nameEdit", QStringLiteral("Say \"cheese\""));
        QCOMPARE(test::Text(dialog, "nameProblem"), QStringLiteral("a name cannot hold a double quote"));
        QVERIFY(!ok->isEnabled());
        // The name takes 102 bytes with its quotes and ",200,130,7,9,7,4" takes 16. That makes
        // 118, one more than the 117 a record holds; the line end is not counted.
        Fill(&dialog, "nameEdit", QString(100, QLatin1Char('n')));
        QCOMPARE(test::Text(dialog, "nameProblem"),
                 QStringLiteral("the name is 1 byte too long (a record holds 117 bytes)"));
        Fill(&dialog, "nameEdit", QStringLiteral("Kefir"));
        Fill(&dialog, "kcalEdit", QStringLiteral("40000"));
        QCOMPARE(test::Text(dialog, "kcalProblem"),
                 QStringLiteral("a whole number from 0 to 32,767 is needed"));
        Fill(&dialog, "groupEdit", QStringLiteral("7"));
        QCOMPARE(test::Text(dialog, "groupProblem"), QStringLiteral("the group is 1 - 6, or empty for none"));
        // Enter must not get past the disabled OK button: kcal and group are both still wrong
        // here, so the dialog is not accepted.
        QTest::keyClick(&dialog, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        Fill(&dialog, "kcalEdit", QStringLiteral("120"));
        // An emptied group is valid and comes back as nullopt, not as 0.
        Fill(&dialog, "groupEdit", QString());
        QCOMPARE(test::Text(dialog, "kcalProblem"), QString());
        QVERIFY(ok->isEnabled());
        QCOMPARE(dialog.Food(), (PersonalFoodFields{"Kefir", 200, 120, 7, 9, 7, std::nullopt}));
        for (const char* name : {"nameEdit", "gramsEdit", "kcalEdit", "proteinEdit", "carbohydrateEdit",
                                 "fatEdit", "groupEdit", "okButton", "cancelButton"})
            QVERIFY2(!Child<QWidget>(dialog, name)->accessibleName().isEmpty(), name);
    }

    void retiredFoodsAreHiddenAndPiecesOfLongLinesCannotBeChanged()
    {
        // Without its line end this line has 154 bytes: 150 letters, two quotes and ",1". That is
        // more than one record of 117 and less than two, so it takes the indexes 962 and 963 and
        // pushes Kefir to 964.
        const QByteArray longLine = "\"" + QByteArray(150, 'L') + "\",1\r\n";
        Start("\"(retired) Old\",1\r\n" + longLine + "\"Kefir\",200,130,7,9,7,4\r\n");
        CPersonalFoodsDlg dialog(FoodPath());
        dialog.show();
        // The retired food is hidden but keeps 961; the foods after it do not move up.
        QCOMPARE(dialog.ShownIndexes(), (std::vector<int>{962, 963, 964}));
        Child<QCheckBox>(dialog, "showRetiredBox")->setChecked(true);
        QCOMPARE(dialog.ShownIndexes(), (std::vector<int>{961, 962, 963, 964}));
        QVERIFY(dialog.SelectIndex(963));
        QVERIFY(!Child<QPushButton>(dialog, "editButton")->isEnabled());
        QVERIFY(!Child<QPushButton>(dialog, "retireButton")->isEnabled());
        QVERIFY(dialog.SelectIndex(964));
        QTest::mouseClick(Child<QPushButton>(dialog, "retireButton"), Qt::LeftButton);
        // Retiring only puts the mark inside the quotes of that one line. The long line and the
        // CRLF line ends stay byte for byte, and so does every index.
        QCOMPARE(FoodBytes(),
                 "\"(retired) Old\",1\r\n" + longLine + "\"(retired) Kefir\",200,130,7,9,7,4\r\n");
        Child<QCheckBox>(dialog, "showRetiredBox")->setChecked(false);
        QCOMPARE(dialog.ShownIndexes(), (std::vector<int>{962, 963}));
        // A day that eats food 964 still shows it.
        QCOMPARE(QString::fromStdString(GetFoodText(964)), QStringLiteral("964;(retired) Kefir"));
    }

    void aFileChangedOnDiskIsWrittenOnlyWhenTheUserSaysSo()
    {
        Start("\"Ham\",100\n\"Kefir\",200\n");
        CPersonalFoodsDlg dialog(FoodPath());
        dialog.show();
        QVERIFY(dialog.SelectIndex(962));
        // The dialog has already read two lines, so this third one stands for a change by another
        // program.
        m_folder->Put(QStringLiteral("userfood.txt"), "\"Ham\",100\n\"Kefir\",200\n\"Other\",1\n");
        // The answer is set before the click, since the question is asked and answered while the
        // click is handled.
        MessageBox::SetNextAnswer(QMessageBox::No);
        QTest::mouseClick(Child<QPushButton>(dialog, "retireButton"), Qt::LeftButton);
        QVERIFY(MessageBox::LastText().contains(QStringLiteral("changed on disk")));
        QCOMPARE(FoodBytes(), QByteArray("\"Ham\",100\n\"Kefir\",200\n\"Other\",1\n"));
        // The list now shows the file as it is.
        QCOMPARE(dialog.ShownIndexes(), (std::vector<int>{961, 962, 963}));
        // The list now holds three foods, so going back to two lines makes the file differ from it
        // once more.
        m_folder->Put(QStringLiteral("userfood.txt"), "\"Ham\",100\n\"Kefir\",200\n");
        QVERIFY(dialog.SelectIndex(962));
        MessageBox::SetNextAnswer(QMessageBox::Yes);
        QTest::mouseClick(Child<QPushButton>(dialog, "retireButton"), Qt::LeftButton);
        // No "Other" line comes back: after Yes the change is made to the file as it is on disk,
        // not to the list the dialog had read.
        QCOMPARE(FoodBytes(), QByteArray("\"Ham\",100\n\"(retired) Kefir\",200\n"));
    }

    void aMealSavedAsAFoodHasItsSums()
    {
        // With an empty file the first food saved gets index 961, which the message below names.
        Start("");
        CMainFrame frame;
        CKelDoc* doc = frame.NewDay();
        QVERIFY(doc != nullptr);
        CKelView* view = frame.findChild<CKelView*>();
        QVERIFY(view != nullptr);
        CMeal& meal = doc->Day().Meal(view->CurrentMeal());
        // The amounts 70, 30 and 10 add up to the 110 that the recipe dialog offers as the cooked
        // weight.
        for (const CFood& entry : {CFood(626, 70), CFood(75, 30), CFood(174, 10)})
            meal.Append(entry);
        CNutrients sum;
        for (const CFood& entry : meal)
            sum += GetFoodNutrients(entry.food, entry.amount);
        // Queued first, because the command below returns only after the recipe dialog has closed.
        QTimer::singleShot(0, this, [] {
            auto* dialog = qobject_cast<CRecipeDlg*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            QCOMPARE(Child<QSpinBox>(dialog, "servingsBox")->value(), 1);
            QCOMPARE(Child<QSpinBox>(dialog, "cookedBox")->value(), 110);
            QTest::keyClicks(Child<QLineEdit>(dialog, "nameEdit"), QStringLiteral("Ham and cheese"));
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        QVERIFY(test::TriggerCommand(frame, cmd::kEditSaveMealAsFood));
        QCOMPARE(MessageBox::LastText(), QStringLiteral("\"Ham and cheese\" is personal food 961."));
        // 110 grams is the whole recipe, so its nutrients must equal the sum of the three entries
        // exactly.
        QCOMPARE(GetFoodNutrients(961, 110), sum);
    }

    void anImportListsTheBadRowsAndAddsTheGoodOnesWhenAccepted()
    {
        Start("\"Ham\",100\n");
        CMainFrame frame;
        const QString csv = m_folder->Path(QStringLiteral("foods.csv"));
        m_folder->Put(QStringLiteral("foods.csv"),
                      "name,grams,kcal,protein,carbohydrate,fat\nKefir,200,130,7,9,7\nBad,x,1,1,1,1\n");
        FileDialog::SetNextFileName(csv);
        MessageBox::SetNextAnswer(QMessageBox::No);
        QVERIFY(test::TriggerCommand(frame, cmd::kFileImportFoods));
        QVERIFY2(MessageBox::LastText().contains(
                     QStringLiteral("line 3: grams: a whole number from 0 to 32,767 is needed")),
                 qPrintable(MessageBox::LastText()));
        // After No not even the good row is written.
        QCOMPARE(FoodBytes(), QByteArray("\"Ham\",100\n"));
        FileDialog::SetNextFileName(csv);
        MessageBox::SetNextAnswer(QMessageBox::Yes);
        QVERIFY(test::TriggerCommand(frame, cmd::kFileImportFoods));
        // The CSV has no group column, so the new line ends after fat with no empty field for the
        // group.
        QCOMPARE(FoodBytes(), QByteArray("\"Ham\",100\n\"Kefir\",200,130,7,9,7\n"));
        QCOMPARE(QString::fromStdString(GetFoodText(962)), QStringLiteral("962;Kefir"));
    }

    void theEditorAnswersTheKeyboard()
    {
        Start("\"Ham\",100,145,21,0,6,3\n\"Kefir\",200,130,7,9,7,4\n");
        CPersonalFoodsDlg dialog(FoodPath());
        dialog.show();
        // Key focus and the Alt shortcut further down work only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // It opens on its first food, so that Enter and Edit have one to work on.
        QCOMPARE(Child<QTableWidget>(dialog, "personalFoodTable")->currentRow(), 0);
        QVERIFY(Child<QPushButton>(dialog, "editButton")->isEnabled());
        QVERIFY(dialog.SelectIndex(962));
        // Every edit dialog that opens is counted and answered with Esc.
        int opened = 0;
        QString shown;
        // A repeating timer, unlike a single shot, can answer both dialogs this test opens. It
        // also fires inside their modal event loops.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto* edit = qobject_cast<CPersonalFoodEditDlg*>(QApplication::activeModalWidget())) {
                ++opened;
                // The name is read before Esc closes the dialog; it tells which food the editor
                // was opened on.
                shown = Child<QLineEdit>(edit, "nameEdit")->text();
                QTest::keyClick(edit, Qt::Key_Escape);
            }
        });
        closer.start(0);
        auto* table = Child<QTableWidget>(dialog, "personalFoodTable");
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(opened, 1);
        QCOMPARE(shown, QStringLiteral("Kefir"));
        // The editor took the activation, so the dialog needs it back before Alt+A is sent.
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(opened, 2);
        // Add opens the editor with an empty name, although Kefir is selected in the table.
        QCOMPARE(shown, QString());
        closer.stop();
        // Esc wrote nothing.
        QCOMPARE(FoodBytes(), QByteArray("\"Ham\",100,145,21,0,6,3\n\"Kefir\",200,130,7,9,7,4\n"));
        for (const char* name : {"personalFoodTable", "addButton", "editButton", "retireButton",
                                 "closeButton", "showRetiredBox"})
            QVERIFY2(!Child<QWidget>(dialog, name)->accessibleName().isEmpty(), name);
    }

    void aLineAddedAtTheTopByHandWarnsAboutTheDaysThatNowReadDifferently()
    {
        Start("\"Protein shake\",300,200,30,10,3,5\n\"Oats\",40,150,5,27,3,6\n");
        // Made and dropped at once, this stands for an earlier run that leaves the names of 961
        // and 962 for the later watch to compare with.
        static_cast<void>(CPersonalNameWatch(*m_file, FoodPath()));
        const QString dayPath = m_folder->Path(QStringLiteral("monday.mwr"));
        CDay day;
        day.Meal(MealSlot::Breakfast).Append(CFood(961, 300));
        QVERIFY(SaveDayFile(day, dayPath.toStdString()).ok());
        const QString otherPath = m_folder->Path(QStringLiteral("tuesday.mwr"));
        CDay other;
        // Food 12 lies below the personal foods, so this day must open without a warning.
        other.Meal(MealSlot::Lunch).Append(CFood(12, 100));
        QVERIFY(SaveDayFile(other, otherPath.toStdString()).ok());

        // The next start, after a line was added at the top.
        Start("\"Kefir\",200,130,7,9,7,4\n\"Protein shake\",300,200,30,10,3,5\n\"Oats\",40,150,5,27,3,6\n");
        // Made after Start, which replaces the object m_file points to. It is declared before the
        // frame, which gets a plain pointer to it, and so outlives the frame.
        CPersonalNameWatch watch(*m_file, FoodPath());
        CMainFrame frame;
        frame.Run().personalNames = &watch;
        QVERIFY(frame.OpenDay(otherPath) != nullptr);
        QCOMPARE(MessageBox::LastText(), QString());
        QVERIFY(frame.OpenDay(dayPath) != nullptr);
        QVERIFY2(MessageBox::LastText().contains(QStringLiteral("961: \"Protein shake\" is now \"Kefir\"")),
                 qPrintable(MessageBox::LastText()));
        // Index 962 changed too, from Oats to Protein shake, but the opened days do not eat it, so
        // it is not named.
        QVERIFY(!MessageBox::LastText().contains(QStringLiteral("962:")));
        // Said once.
        MessageBox::ClearLastText();
        frame.WarnAboutMovedFoods();
        QCOMPARE(MessageBox::LastText(), QString());
    }

    void theRecentFoodsOfTheJournalAreWarnedAboutAtStart()
    {
        Start("\"Protein shake\",300,200,30,10,3,5\n\"Oats\",40,150,5,27,3,6\n");
        static_cast<void>(CPersonalNameWatch(*m_file, FoodPath()));
        const QString journal = m_folder->Path(QStringLiteral("journal"));
        QVERIFY(QDir().mkpath(journal));
        qputenv("MEALWRIGHT_JOURNAL", journal.toLocal8Bit());
        CDay day;
        day.Meal(MealSlot::Breakfast).Append(CFood(961, 300));
        QVERIFY(SaveDayFile(day, (journal + QStringLiteral("/2027-01-03.mwr")).toStdString()).ok());

        Start("\"Kefir\",200,130,7,9,7,4\n\"Protein shake\",300,200,30,10,3,5\n\"Oats\",40,150,5,27,3,6\n");
        CPersonalNameWatch watch(*m_file, FoodPath());
        CMainFrame frame;
        frame.Run().personalNames = &watch;
        // No day is opened here; food 961 can be known only from the day file in the journal
        // folder.
        frame.WarnAboutMovedFoods();
        // Unset before the check below, since a failed check returns from the test at once and
        // would leave the variable to later tests.
        qunsetenv("MEALWRIGHT_JOURNAL");
        QVERIFY2(MessageBox::LastText().contains(QStringLiteral("961: \"Protein shake\" is now \"Kefir\"")),
                 qPrintable(MessageBox::LastText()));
    }
};

// Supplies main with a QApplication and runs the private slots as tests. The class has Q_OBJECT in
// a source file, so the moc output has to be included after it.
QTEST_MAIN(PersonalFoodsGuiTest)
#include "personal_foods_gui_test.moc"
