// The nutrient analysis: the pie of the active day's meals, changing the nutrient, what OK and
// Esc store, its printing and its keys.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../support/gui_fixture.h"
#include "../controls/screenshot.h"
#include "analysis_day.h"
#include "core/analysis/nutrient_graph.h"
#include "core/document/day_file.h"
#include "gui/analysis/nutrient_graph_dialog.h"
#include "gui/printing/print_service.h"
#include "gui/actions/commands.h"
#include "gui/app/main_frame.h"
#include "gui/controls/graph_control.h"
#include "gui/dialogs/message_box.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

// The balanced day's meals: energy and fat of each.
const QString kEnergyOfMeals = QStringLiteral("726 77 467 137 457 0");
// Breakfast has 210 g of bagel at 1 g of fat in 69 g, so 3. Lunch adds 2 g from the tuna to 1.5 g
// from 105 g of bagel and shows 3 without the fraction. Dinner is 20 g of oil and 1 g from the
// cod.
const QString kFatOfMeals = QStringLiteral("3 0 3 0 21 0");

// Null if the dialog has no such child; callers use the result unchecked, as they do with List.
CGraphControl* Graph(const QWidget& dialog)
{
    return dialog.findChild<CGraphControl*>(QStringLiteral("nutrientGraph"));
}

QComboBox* List(const QWidget& dialog)
{
    return dialog.findChild<QComboBox*>(QStringLiteral("nutrientList"));
}

QString Values(const CGraphControl& graph)
{
    QStringList values;
    // Points are numbered from 1, so the last one is NumPoints itself.
    for (int point = 1; point <= graph.NumPoints(); ++point)
        values << QString::number(graph.Value(point));
    return values.join(QLatin1Char(' '));
}

// What the pie shows: the nutrient picked, the chart's title and its six values.
QString Shown(const QWidget& dialog)
{
    // Joining the three parts lets one comparison prove that list, title and slices changed
    // together.
    return List(dialog)->currentText() + QLatin1Char('|') + Graph(dialog)->Title() + QLatin1Char('|') +
           Values(*Graph(dialog));
}

} // namespace

// One case goes through the frame's command and a saved day file; the others build the dialog
// directly from the meal totals, which lets them set the stored nutrient and intercept printing.
class NutrientGraphDialogTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { MessageBox::SetShowBoxes(false); }

    // Every test starts without a settings file, which is what makes the later checks for its
    // absence meaningful.
    void init()
    {
        m_folder = std::make_unique<test::CTestFolder>();
        m_folder->UseAsProgramSettings();
        MessageBox::ClearLastText();
    }

    // The handler is shared by all graph controls, and the printing test's lambda refers to that
    // test's local variables. Qt Test calls cleanup after a failed test too, so the lambda never
    // outlives them into another test.
    void cleanup() { CGraphControl::SetPrintHandler({}); }

    // Offered with a day open, it charts the energy of the active day's meals until a choice is stored.
    void theViewCommandChartsTheMealsOfTheActiveDay()
    {
        // The day is written to disk first because the frame charts what it opens, not an object
        // handed to it.
        const QString path = m_folder->Path(QStringLiteral("balanced.mwr"));
        QVERIFY(SaveDayFile(BalancedDay(), path.toStdString()).ok());
        CMainFrame frame;
        frame.show();
        QAction* action = frame.Action(cmd::kViewNutrientAnalysis);
        QCOMPARE(action->text(), QStringLiteral("&Nutrient analysis ..."));
        QVERIFY(!action->isEnabled());
        frame.NewDay();
        QVERIFY(action->isEnabled());
        // Opened after the new, empty day, so the expected energies also show that the chart
        // follows the active day and not the first one.
        QVERIFY(frame.OpenDay(path) != nullptr);

        // Read while the dialog runs, checked once it is closed.
        QWidget* owner = nullptr;
        QString title;
        QStringList names;
        QStringList legends;
        QString focus;
        QString shown;
        QString subject;
        // Queued before trigger, which does not return while the dialog is open. The lambda just
        // collects values; a check that failed in here would return early and leave the dialog
        // waiting.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<CNutrientGraphDlg*>(QApplication::activeModalWidget());
            // The variables then keep their initial values, and the owner comparison below fails.
            if (dialog == nullptr)
                return;
            owner = dialog->parentWidget();
            title = dialog->windowTitle();
            for (int i = 0; i < List(*dialog)->count(); ++i)
                names << List(*dialog)->itemText(i);
            const CGraphControl* graph = Graph(*dialog);
            // The chart kind is part of the loop condition: anything but a pie leaves legends
            // empty and fails the comparison with the six meal names.
            for (int point = 1; graph->ChartKind() == CGraphControl::Kind::Pie && point <= graph->NumPoints();
                 ++point)
                legends << graph->Legend(point);
            focus = dialog->focusWidget() != nullptr ? dialog->focusWidget()->objectName() : QString();
            shown = Shown(*dialog);
            subject = Graph(*dialog)->PrintSubject();
            SaveScreenshot(*dialog, QStringLiteral("nutrient-graph"));
            // Comes last, since closing the dialog ends its event loop and lets trigger return.
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        action->trigger();
        QCOMPARE(owner, &frame);
        QCOMPARE(title, QStringLiteral("DietGraph"));
        QCOMPARE(names,
                 (QStringList{QStringLiteral("Weight"), QStringLiteral("Energy"), QStringLiteral("Protein"),
                              QStringLiteral("Carbohydrate"), QStringLiteral("Total Fat")}));
        QCOMPARE(legends, (QStringList{QStringLiteral("BREAKFAST"), QStringLiteral("SNACK - Morning"),
                                       QStringLiteral("LUNCH"), QStringLiteral("SNACK - Afternoon"),
                                       QStringLiteral("DINNER"), QStringLiteral("SNACK - Evening")}));
        QCOMPARE(focus, QStringLiteral("nutrientList"));
        // With no stored choice the list starts at Energy. The six values are in meal order, and
        // the empty evening snack still has its 0.
        QCOMPARE(shown, QStringLiteral("Energy|Energy Percentage from Each Meal|") + kEnergyOfMeals);
        // Its printout names the day.
        QCOMPARE(subject, QStringLiteral("balanced.mwr"));
        // Opening, charting and leaving with Esc must not even create the settings file.
        QVERIFY(!QFile::exists(m_folder->SettingsPath()));
    }

    // Esc forgets the nutrient picked; OK keeps it for the next opening.
    void onlyOkStoresTheNutrient()
    {
        // The stored number is the list index counted from 0: 1 is Energy, 2 Protein, 3
        // Carbohydrate and 4 Total Fat.
        m_folder->PutSettings("[DietGraph]\nNutrient=3\n");
        const MealTotals meals = DayMealTotals(BalancedDay());
        {
            // Each dialog has its own block, so it is destroyed before the file is checked and the
            // next one opens.
            CNutrientGraphDlg dialog(m_folder->Settings(), m_printing, meals, QStringLiteral("OV1"));
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            QVERIFY(Shown(dialog).startsWith(
                QStringLiteral("Carbohydrate|Carbohydrate Percentage from Each Meal|")));
            // Down moves from index 3 to 4, and the chart has to follow at once, without OK.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QCOMPARE(Shown(dialog),
                     QStringLiteral("Total Fat|Total Fat Percentage from Each Meal|") + kFatOfMeals);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QCOMPARE(dialog.result(), int{QDialog::Rejected});
        }
        QCOMPARE(m_folder->SettingsBytes(), QByteArray("[DietGraph]\nNutrient=3\n"));
        {
            CNutrientGraphDlg dialog(m_folder->Settings(), m_printing, meals, QStringLiteral("OV1"));
            dialog.show();
            QVERIFY(QTest::qWaitForWindowActive(&dialog));
            // Still 3, because the move to 4 was dropped with Esc. Up then gives 2, which Enter
            // stores.
            QCOMPARE(List(dialog)->currentIndex(), 3);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            // Enter on the list is OK.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int{QDialog::Accepted});
        }
        QCOMPARE(m_folder->SettingsBytes(), QByteArray("[DietGraph]\nNutrient=2\n"));
        // Never shown: the stored nutrient is already picked and charted when the constructor
        // returns.
        CNutrientGraphDlg dialog(m_folder->Settings(), m_printing, meals, QStringLiteral("OV1"));
        QCOMPARE(Shown(dialog), QStringLiteral("Protein|Protein Percentage from Each Meal|30 0 54 14 28 0"));
    }

    void printPrintsTheChartAndStaysOpen()
    {
        const QString pdf = m_folder->Path(QStringLiteral("graph.pdf"));
        int printStyle = -1;
        QString printed;
        // Stands in for the normal printing of the control. It notes what the graph would print
        // and sends it to a PDF file, so no printer is needed.
        CGraphControl::SetPrintHandler([&](const CGraphControl& graph) {
            printStyle = graph.PrintStyle();
            printed =
                graph.PrintSubject() + QLatin1Char('|') + graph.Title() + QLatin1Char('|') + Values(graph);
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return graph.PrintTo(printer);
        });
        CNutrientGraphDlg dialog(m_folder->Settings(), m_printing, DayMealTotals(BalancedDay()),
                                 QStringLiteral("balanced.mwr"));
        // Set to 0 beforehand so that the 1 seen by the handler must come from the dialog. The
        // initial -1 of printStyle would mean that the handler was never called.
        Graph(dialog)->SetProperty(QStringLiteral("PrintStyle"), 0);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QStringList order;
        // Three stops and a fourth step, which shows that Tab wraps from OK back to the list.
        for (int i = 0; i < 4; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{QStringLiteral("nutrientList"), QStringLiteral("printButton"),
                                     QStringLiteral("okButton"), QStringLiteral("nutrientList")}));
        // A focused push button takes Enter.
        auto* print = dialog.findChild<QPushButton*>(QStringLiteral("printButton"));
        // Tab has moved on during the loop, so the focus is set explicitly before Enter is sent.
        print->setFocus();
        QTest::keyClick(print, Qt::Key_Return);
        QCOMPARE(printStyle, 1);
        QCOMPARE(printed, QStringLiteral("balanced.mwr|Energy Percentage from Each Meal|") + kEnergyOfMeals);
        // A missing file has size 0, so this covers both its existence and its content.
        QVERIFY(QFileInfo(pdf).size() > 0);
        QVERIFY(dialog.isVisible());
        // Printing is not OK: the nutrient on show is not stored.
        QVERIFY(!QFile::exists(m_folder->SettingsPath()));
    }

private:
    std::unique_ptr<test::CTestFolder> m_folder;
    // Handed to each dialog and, unlike the folder, not renewed by init.
    CPrintContext m_printing;
};

QTEST_MAIN(NutrientGraphDialogTest)
#include "nutrient_graph_dialog_test.moc"
