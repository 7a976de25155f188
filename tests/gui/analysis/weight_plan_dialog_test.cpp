// The weight control plan dialog: the day files it offers, the plan's figures as days come and
// go, its arrows, charting a day of the plan, printing and what Done and Esc store.
#include <memory>

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../support/gui_fixture.h"
#include "../controls/screenshot.h"
#include "core/document/day.h"
#include "core/document/day_archive.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"
#include "core/settings/settings_file.h"
#include "gui/analysis/caloric_graph_dialog.h"
#include "gui/analysis/weight_plan_dialog.h"
#include "gui/controls/command_button_3d.h"
#include "gui/controls/graph_control.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/message_box.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

// Rows are read from top to bottom, so a comparison with an expected list also checks the order
// and any duplicates, not just which names are present.
QStringList Lines(const QListWidget* list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row)
        lines << list->item(row)->text();
    return lines;
}

// The projection as the dialog shows it: days in the plan, average intake, fat share, the
// label, the change per week, month and quarter, and the weight after the forecast's days.
QString Projection(const QWidget& dialog)
{
    // The eight texts are joined by seven bars, so a blank label still holds its place. An empty
    // plan reads "0|||LOSE||||": count 0, no average or fat share, the label, then four blanks.
    QStringList shown;
    for (const char* name : {"countText", "averageText", "fatText", "verbText", "weekText", "monthText",
                             "quarterText", "projectedText"})
        shown << Text(dialog, name);
    return shown.join(QLatin1Char('|'));
}

// Clicks once, three pixels inside the left or right edge at half height, so the arrow hit depends
// on the control being laid out horizontally. The opening test checks IsHorizontal for the three
// arrows.
void Press(CSpinButton* spin, bool up)
{
    // The plan's arrows lie side by side: the right one raises.
    const QPoint at = up ? QPoint(spin->width() - 3, spin->height() / 2) : QPoint(3, spin->height() / 2);
    QTest::mouseClick(spin, Qt::LeftButton, {}, at);
}

// Making a row current is expected to select it too, and the check guards that. A failing QVERIFY
// leaves only this helper: the test is marked as failed, but the caller runs on.
void Select(QListWidget* list, int row)
{
    list->setCurrentRow(row);
    QVERIFY(list->item(row)->isSelected());
}

// The label keeps its last text when the plan empties; a new plan opens on "LOSE".
const QString kEmptyPlan = QStringLiteral("0|||LOSE||||");

} // namespace

// Each test builds the dialog on a temporary folder that holds both the settings and the day
// files, works it through real clicks and keys, and reads the result back from its labels, lists
// and the stored settings bytes. Qt Test runs init and cleanup around every test function and
// every data row, so no row sees the files, settings or message text of another. The personal
// foods written in init give the day files their calories, which is why changing them shifts the
// expected projections.
class WeightPlanDialogTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // With boxes switched off, a test that provokes a message reads it through
    // MessageBox::LastText and has no window to close.
    void initTestCase() { MessageBox::SetShowBoxes(false); }

    // The order matters: the food file is written before CUserFoodFile is given its path, and the
    // scope is created last because it takes a pointer to that object.
    void init()
    {
        m_folder = std::make_unique<test::CTestFolder>();
        // Text left from an earlier test could otherwise satisfy the graph test, which compares
        // LastText after its first click.
        MessageBox::ClearLastText();
        // 100 g of the first personal food are 2020 kcal, of the second 3020.
        m_folder->Put(QStringLiteral("userfood.txt"),
                      "\"Light day\",100,2020,100,250,50,6\r\n\"Heavy day\",100,3020,100,400,100,6\r\n");
        // In the expected figures the fifth number after the name acts as the fat: 50 g at 9 kcal
        // are 450 of 2020 kcal, or 22%, and 100 g are 900 of 3020, or 29.8%, shown as 29. The
        // shares are cut, not rounded.
        m_foods =
            std::make_unique<CUserFoodFile>(m_folder->Path(QStringLiteral("userfood.txt")).toStdString());
        m_scope = std::make_unique<PersonalFoodSourceScope>(m_foods.get());
        // Indexes 961 and 962 are the first and second personal food. The mixed case of the two
        // names lets the opening test check both the sorting and the match on the extension.
        PutDay(QStringLiteral("light.mwr"), 961);
        PutDay(QStringLiteral("Heavy.MWR"), 962);
        // Cut off inside its first entry.
        m_folder->Put(QStringLiteral("bad.mwr"), QByteArray("\x01\x00\x01\x80", 4));
        // A name without the day file extension must stay out of the list. The next file has an
        // ampersand and a line break in its name and no content, so it tests how odd names are
        // shown and how an empty file is charted.
        m_folder->Put(QStringLiteral("notes.txt"), "not a day");
        m_folder->Put(QStringLiteral("Fish & Chips\nFriday.mwr"), "");
    }

    void cleanup()
    {
        // The scope goes first because it was built on the raw pointer held by m_foods; the other
        // order would leave it pointing at a destroyed object.
        m_scope.reset();
        m_foods.reset();
    }

    // No settings file has been written here, so the inputs are the defaults: weight 180, activity
    // 5 and 60 days. Maintenance at activity 5 is 14 times the weight: 180 * 14 = 2520.
    void opensOnTheStoredInputsWithAnEmptyPlan()
    {
        CWeightPlanDlg dialog(m_folder->Settings(), Folder());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Weight Control Plan"));
        // Plain labels may go without an object name, but every other direct child needs one,
        // since the tests look controls up by name.
        for (const QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (qobject_cast<const QLabel*>(control) == nullptr)
                QVERIFY2(!control->objectName().isEmpty(), control->metaObject()->className());
        // The order ignores case, with "Heavy.MWR" before "light.mwr"; notes.txt is left out, and
        // the line break in a file name appears as the replacement character. Other tests pick
        // files by these row numbers, so a further day file in init would shift them.
        QCOMPARE(Lines(Child<QListWidget>(dialog, "fileList")),
                 (QStringList{QStringLiteral("bad.mwr"), QStringLiteral("Fish & Chips\uFFFDFriday.mwr"),
                              QStringLiteral("Heavy.MWR"), QStringLiteral("light.mwr")}));
        QVERIFY(Child<QListWidget>(dialog, "planList")->count() == 0);
        QCOMPARE(Text(dialog, "weightText"), QStringLiteral("180"));
        QCOMPARE(Text(dialog, "activityText"), QStringLiteral("5"));
        QCOMPARE(Text(dialog, "maintenanceText"), QStringLiteral("2520"));
        QCOMPARE(Text(dialog, "daysText"), QStringLiteral("60"));
        QCOMPARE(Projection(dialog), kEmptyPlan);
        QVERIFY(!Child<QPushButton>(dialog, "printButton")->isEnabled());
        // Only the first element spells out std::pair, which fixes the element type of the list;
        // the braces after it convert to that type.
        for (const auto& [name, delay] :
             {std::pair{"weightSpin", 100}, {"activitySpin", 150}, {"daysSpin", 100}}) {
            QCOMPARE(Child<CSpinButton>(dialog, name)->Delay(), delay);
            QVERIFY(Child<CSpinButton>(dialog, name)->IsHorizontal());
        }
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), Child<CSpinButton>(dialog, "weightSpin"));
    }

    void theFiguresFollowTheDaysOfThePlan_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<QString>("shown");
        // Rows of the file list: 0 bad.mwr, 2 Heavy.MWR, 3 light.mwr.
        QTest::newRow("a day of 2020 kcal loses 500 a day")
            << QList<int>{3} << QStringLiteral("1|2020|22|LOSE|1.1|4.7|14|171");
        // The intake is 3020 - 2520 = 500 above maintenance, so the rates match those of the light
        // day and only the label and the direction of the projected weight change: 189 against
        // 171.
        QTest::newRow("a day of 3020 kcal gains 500 a day")
            << QList<int>{2} << QStringLiteral("1|3020|29|GAIN|1.1|4.7|14|189");
        // The average is (2020 + 3020 + 2020) / 3 = 2353, which is below 2520 and so loses. The
        // fat share is taken over the whole plan: 200 g * 9 = 1800 of 7060 kcal, or 25%.
        QTest::newRow("a file added twice counts twice")
            << QList<int>{3, 2, 3} << QStringLiteral("3|2353|25|LOSE|0.4|1.6|4.7|177");
        // The file adds nothing to the totals but one to the count, so the average halves to 1010
        // while the fat share stays at 22, being a share of the calories eaten.
        QTest::newRow("an unreadable file counts as a day without intake")
            << QList<int>{3, 0} << QStringLiteral("2|1010|22|LOSE|3.3|14|42|152");
        // The heavy day comes first, so the label passes through GAIN before the average reaches
        // exactly 2520. This shows that a change of zero sets LOSE and does not keep the previous
        // label.
        QTest::newRow("an intake that keeps the weight")
            << QList<int>{2, 3} << QStringLiteral("2|2520|26|LOSE|0.0|0.0|0.0|180");
    }

    void theFiguresFollowTheDaysOfThePlan()
    {
        QFETCH(QList<int>, rows);
        QFETCH(QString, shown);
        CWeightPlanDlg dialog(m_folder->Settings(), Folder());
        dialog.show();
        auto* files = Child<QListWidget>(dialog, "fileList");
        // Each file is selected anew and added through the button. Nothing stops the same row from
        // being added again, which the three-day case relies on.
        for (int row : rows) {
            Select(files, row);
            QTest::mouseClick(Child<QPushButton>(dialog, "addButton"), Qt::LeftButton);
        }
        QCOMPARE(Projection(dialog), shown);
        QCOMPARE(Lines(Child<QListWidget>(dialog, "planList")).size(), rows.size());
        if (rows.size() == 3)
            test::SaveScreenshot(dialog, QStringLiteral("plan-dialog"));
    }

    void removingADayTakesItsTotalsOutAndKeepsTheLabelOnEmpty()
    {
        CWeightPlanDlg dialog(m_folder->Settings(), Folder());
        QStringList printed;
        // The signal hands over the plan itself, so the recorded count shows which plan would be
        // printed, not merely that the button was pressed.
        connect(&dialog, &CWeightPlanDlg::printPlanRequested, this,
                [&printed](const CWeightControlPlan& plan) { printed << QString::number(plan.Count()); });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* files = Child<QListWidget>(dialog, "fileList");
        auto* plan = Child<QListWidget>(dialog, "planList");
        auto* remove = Child<QPushButton>(dialog, "removeButton");
        auto* print = Child<QPushButton>(dialog, "printButton");
        // Double clicks add as the button does.
        for (int row : {3, 2, 3}) {
            const QPoint at = files->visualItemRect(files->item(row)).center();
            QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, at);
        }
        // Three double clicks give exactly three entries, so the single click before each one
        // selects without adding.
        QCOMPARE(Lines(plan), (QStringList{QStringLiteral("light.mwr"), QStringLiteral("Heavy.MWR"),
                                           QStringLiteral("light.mwr")}));
        QVERIFY(print->isEnabled());
        QTest::mouseClick(print, Qt::LeftButton);
        QCOMPARE(printed, QStringList{QStringLiteral("3")});
        QVERIFY(dialog.isVisible());

        // Nothing selected in the plan: nothing to remove.
        plan->clearSelection();
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(plan->count(), 3);
        Select(plan, 2);
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(Lines(plan), (QStringList{QStringLiteral("light.mwr"), QStringLiteral("Heavy.MWR")}));
        // A removal leaves nothing selected, so a second press cannot take out the neighbouring
        // day by accident, and each removal below has to select its row again.
        QVERIFY(plan->selectedItems().isEmpty());
        QCOMPARE(Projection(dialog), QStringLiteral("2|2520|26|LOSE|0.0|0.0|0.0|180"));
        Select(plan, 0);
        QTest::mouseClick(remove, Qt::LeftButton);
        // Removing the light day leaves only the heavy one: 150 - 50 = 100 g of fat and 5040 -
        // 2020 = 3020 kcal, which turns the label to GAIN.
        QCOMPARE(Projection(dialog), QStringLiteral("1|3020|29|GAIN|1.1|4.7|14|189"));
        QVERIFY(print->isEnabled());
        Select(plan, 0);
        // A push button reached by its Alt shortcut is pressed through a short animated click, so
        // the removal comes a little later and the checks have to wait for it.
        QTest::keyClick(&dialog, Qt::Key_R, Qt::AltModifier);
        QTRY_COMPARE(plan->count(), 0);
        // The last day was a gain, so the emptied plan keeps GAIN, unlike a new plan, which starts
        // on LOSE.
        QTRY_COMPARE(Projection(dialog), QStringLiteral("0|||GAIN||||"));
        QVERIFY(!print->isEnabled());
        // Adding, removing and printing write nothing to the settings; only Done does.
        QVERIFY(m_folder->SettingsBytes().isEmpty());
    }

    // The inputs column lists weight, activity, maintenance and days after a single press. The
    // rows that begin at a limit show the ranges: weight 100 to 400, activity 1 to 10, days 7 to
    // 365.
    void arrowsStepAndStopAtTheEnds_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("spin");
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("withDay");
        QTest::addColumn<QString>("inputs");
        QTest::addColumn<QString>("shown");
        const QByteArray none;
        // One more unit of weight raises maintenance by 14 to 2534, so the same 2020 kcal now fall
        // 514 short: the monthly figure goes from 4.7 to 4.8 and the projection starts from 181.
        QTest::newRow("weight up recomputes the projection")
            << none << "weightSpin" << true << true << "181 5 2534 60"
            << "1|2020|22|LOSE|1.1|4.8|14|172";
        QTest::newRow("weight at 400 stays")
            << QByteArray("[Weight Control Plan]\nCurrent Weight=400\n") << "weightSpin" << true << false
            << "400 5 5600 60" << kEmptyPlan;
        QTest::newRow("weight at 100 stays")
            << QByteArray("[Weight Control Plan]\nCurrent Weight=100\nActivity Level=1\n") << "weightSpin"
            << false << false << "100 1 1080 60" << kEmptyPlan;
        // Maintenance drops to 1944, which puts the unchanged 2020 kcal 76 above it, so lowering
        // the activity alone turns a loss into a gain.
        QTest::newRow("activity down to sedentary") << QByteArray("[Weight Control Plan]\nActivity Level=2\n")
                                                    << "activitySpin" << false << true << "180 1 1944 60"
                                                    << "1|2020|22|GAIN|0.2|0.7|2.1|181";
        QTest::newRow("activity at 10 stays")
            << QByteArray("[Weight Control Plan]\nActivity Level=10\n") << "activitySpin" << true << false
            << "180 10 3240 60" << kEmptyPlan;
        // The rates per week, month and quarter do not depend on the forecast length. The
        // projected weight does: it reads 171 at 63 days and 123 at 365.
        QTest::newRow("days move the projected weight only") << QByteArray("[Weight Control Plan]\nDays=64\n")
                                                             << "daysSpin" << false << true << "180 5 2520 63"
                                                             << "1|2020|22|LOSE|1.1|4.7|14|171";
        QTest::newRow("days of an empty plan move only themselves")
            << none << "daysSpin" << true << false << "180 5 2520 61" << kEmptyPlan;
        QTest::newRow("days at 365 stay") << QByteArray("[Weight Control Plan]\nDays=365\n") << "daysSpin"
                                          << true << true << "180 5 2520 365"
                                          << "1|2020|22|LOSE|1.1|4.7|14|123";
        QTest::newRow("days at 7 stay") << QByteArray("[Weight Control Plan]\nDays=7\n") << "daysSpin"
                                        << false << false << "180 5 2520 7" << kEmptyPlan;
    }

    void arrowsStepAndStopAtTheEnds()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, spin);
        QFETCH(bool, up);
        QFETCH(bool, withDay);
        QFETCH(QString, inputs);
        QFETCH(QString, shown);
        if (!stored.isEmpty())
            m_folder->PutSettings(stored);
        // The stored inputs have to be in place before the dialog is built, because it opens on
        // them.
        CWeightPlanDlg dialog(m_folder->Settings(), Folder());
        dialog.show();
        if (withDay) {
            // The day is added before the arrow is pressed, so the figures compared afterwards
            // must have been recomputed by the press and not by the add.
            Select(Child<QListWidget>(dialog, "fileList"), 3);
            QTest::mouseClick(Child<QPushButton>(dialog, "addButton"), Qt::LeftButton);
        }
        Press(Child<CSpinButton>(dialog, spin.toLatin1().constData()), up);
        QCOMPARE(QStringList({Text(dialog, "weightText"), Text(dialog, "activityText"),
                              Text(dialog, "maintenanceText"), Text(dialog, "daysText")})
                     .join(QLatin1Char(' ')),
                 inputs);
        QCOMPARE(Projection(dialog), shown);
    }

    void doneStoresTheThreeInputsAndEscapeNothing()
    {
        // Stored values out of range open at the nearest end of their range.
        const QByteArray stored(
            "[Weight Control Plan]\r\nDays=400\r\nCurrent Weight=50\r\nActivity Level=0\r\n");
        m_folder->PutSettings(stored);
        {
            CWeightPlanDlg dialog(m_folder->Settings(), Folder());
            dialog.show();
            // The three texts run together as "100", "1" and "365": the stored 50 and 0 are raised
            // to the lowest values and 400 is lowered to the highest.
            QCOMPARE(Text(dialog, "weightText") + Text(dialog, "activityText") + Text(dialog, "daysText"),
                     QStringLiteral("1001365"));
            Press(Child<CSpinButton>(dialog, "weightSpin"), true);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QCOMPARE(dialog.result(), int{QDialog::Rejected});
            // The bytes must match exactly, so Esc drops the step to 101 and also leaves the
            // stored values that are out of range as they were.
            QCOMPARE(m_folder->SettingsBytes(), stored);
        }
        CWeightPlanDlg dialog(m_folder->Settings(), Folder());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        Press(Child<CSpinButton>(dialog, "weightSpin"), true);
        Press(Child<CSpinButton>(dialog, "activitySpin"), true);
        Press(Child<CSpinButton>(dialog, "daysSpin"), false);
        // Enter in a list presses Done, as it does everywhere but on a push button.
        Child<QListWidget>(dialog, "fileList")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int{QDialog::Accepted});
        // Return in the file list must not add the current file on its way to Done.
        QVERIFY(Child<QListWidget>(dialog, "planList")->count() == 0);
        // Each input moved one step from its corrected value: 365 to 364, 100 to 101 and 1 to 2.
        // The keys keep the order they had in the stored file.
        QCOMPARE(m_folder->SettingsBytes(),
                 QByteArray("[Weight Control Plan]\r\nDays=364\r\nCurrent Weight=101\r\n"
                            "Activity Level=2\r\n"));
    }

    void keysReachEveryControlInTemplateOrder()
    {
        CWeightPlanDlg dialog(m_folder->Settings(), Folder());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QStringList order;
        // Nine controls take the focus while Print Plan is disabled. Starting from weightSpin, the
        // ninth Tab returns there and the tenth shows that the round begins again.
        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        // Print Plan is skipped while the plan is empty.
        QCOMPARE(order.join(QLatin1Char(' ')),
                 QStringLiteral("activitySpin planList graphButton removeButton fileList addButton daysSpin "
                                "doneButton weightSpin activitySpin"));
        Select(Child<QListWidget>(dialog, "fileList"), 3);
        QTest::keyClick(&dialog, Qt::Key_A, Qt::AltModifier);
        // Print Plan is enabled only once the plan holds a day, so the test waits for the count
        // before it sends Alt+P.
        QTRY_COMPARE(Text(dialog, "countText"), QStringLiteral("1"));
        int printed = 0;
        connect(&dialog, &CWeightPlanDlg::printPlanRequested, this, [&printed] { ++printed; });
        QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(printed, 1);
        QTest::keyClick(&dialog, Qt::Key_D, Qt::AltModifier);
        QTRY_COMPARE(dialog.result(), int{QDialog::Accepted});
    }

    void theGraphButtonChartsTheSelectedDayOfThePlan()
    {
        CWeightPlanDlg dialog(m_folder->Settings(), Folder());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* graph = Child<C3dCommandButton>(dialog, "graphButton");
        // The plan is still empty, so the click yields the message and opens no chart.
        QTest::mouseClick(graph, Qt::LeftButton);
        QCOMPARE(MessageBox::LastText(), QStringLiteral("Please select an item in your plan first."));

        // The plan then holds light.mwr in row 0 and the empty Fish & Chips file in row 1, the
        // rows the loop below charts.
        for (int row : {3, 1}) {
            Select(Child<QListWidget>(dialog, "fileList"), row);
            QTest::mouseClick(Child<QPushButton>(dialog, "addButton"), Qt::LeftButton);
        }
        // A day removed from the folder after it was added charts zeros under its name.
        QVERIFY(QFile::remove(m_folder->Path(QStringLiteral("light.mwr"))));
        auto* plan = Child<QListWidget>(dialog, "planList");
        QStringList charted;
        for (int row : {0, 1}) {
            Select(plan, row);
            // The timer is set before the click because the chart is modal and the click does not
            // return until it closes. The callback runs inside the chart's own event loop, reads
            // the titles and closes it with a click on a graph.
            QTimer::singleShot(0, &dialog, [&] {
                auto* chart = qobject_cast<CCaloricGraphDlg*>(QApplication::activeModalWidget());
                // Without a chart nothing is recorded, and the comparison after the loop fails on
                // the shorter list.
                if (chart == nullptr)
                    return;
                charted << chart->GramsGraph()->Title() + QLatin1Char(' ') + chart->SharesGraph()->Title();
                QTest::mouseClick(chart->SharesGraph(), Qt::LeftButton);
            });
            QTest::mouseClick(graph, Qt::LeftButton);
        }
        // Both days chart zeros, one because its file is gone and the other because its file is
        // empty. The ampersand in the name is kept in the title.
        QCOMPARE(charted,
                 (QStringList{QStringLiteral("Nutrients from light.mwr 0 calories"),
                              QStringLiteral("Nutrients from Fish & Chips\uFFFDFriday.mwr 0 calories")}));
        QVERIFY(dialog.isVisible());
    }

    void theDayFilesOfThePlanChartAtTheirTotals()
    {
        CWeightPlanDlg dialog(m_folder->Settings(), Folder());
        dialog.show();
        Select(Child<QListWidget>(dialog, "fileList"), 2);
        QTest::mouseClick(Child<QPushButton>(dialog, "addButton"), Qt::LeftButton);
        Select(Child<QListWidget>(dialog, "planList"), 0);
        QString grams;
        QTimer::singleShot(0, &dialog, [&] {
            auto* chart = qobject_cast<CCaloricGraphDlg*>(QApplication::activeModalWidget());
            if (chart == nullptr)
                return;
            // Points count from 1. For the heavy day they give 100, 400 and 100, the three figures
            // that follow its calories in userfood.txt.
            for (int point = 1; point <= 3; ++point)
                grams += QString::number(chart->GramsGraph()->Value(point)) + QLatin1Char(' ');
            grams += chart->SharesGraph()->Title();
            // A key closes the chart here, where the test above used the mouse; if it stayed open,
            // the Space press below would never return.
            QTest::keyClick(chart, Qt::Key_Q);
        });
        QTest::keyClick(Child<C3dCommandButton>(dialog, "graphButton"), Qt::Key_Space);
        QCOMPARE(grams, QStringLiteral("100 400 100 3020 calories"));
    }

private:
    [[nodiscard]] std::filesystem::path Folder() const { return m_folder->Path().toStdString(); }
    // Writes a day with one entry of 100 g, the amount the food file states its figures for, so
    // the day's totals equal the food's own numbers.
    void PutDay(const QString& name, FoodIndex food) const
    {
        CDay day;
        day.Meal(MealSlot::Lunch).Append(CFood(food, 100));
        const auto bytes = EncodeDay(day);
        QVERIFY(bytes);
        // QByteArray copies the bytes with an explicit length, so zero bytes in the encoded day
        // are kept and the local buffer may go out of scope.
        m_folder->Put(name, QByteArray(reinterpret_cast<const char*>(bytes->data()),
                                       static_cast<qsizetype>(bytes->size())));
    }

    // Members are destroyed in reverse order of declaration, so the scope goes before the foods it
    // points to and the folder goes last. Keep this order.
    std::unique_ptr<test::CTestFolder> m_folder;
    std::unique_ptr<CUserFoodFile> m_foods;
    std::unique_ptr<PersonalFoodSourceScope> m_scope;
};

// The test class is declared in a source file, so its generated moc code has to be included after
// it for the slots to be found and run.
QTEST_MAIN(WeightPlanDialogTest)
#include "weight_plan_dialog_test.moc"
