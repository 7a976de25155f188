// The body mass index dialog: what it opens on, the bars its graph shows, its arrows, its
// printing and what OK and Esc store.
#include <QApplication>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../support/gui_fixture.h"
#include "../controls/screenshot.h"
#include "core/settings/settings_file.h"
#include "gui/calculators/bmi_dialog.h"
#include "gui/printing/print_service.h"
#include "gui/controls/graph_control.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/message_box.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

// Clicks in the middle of the width and three pixels inside the top or bottom edge, so one call
// asks for one step. Callers show the dialog first, because a button has its final size only once
// the layout has run.
void Press(CSpinButton* spin, bool up)
{
    // A vertical spin button raises on its upper half.
    const QPoint at = up ? QPoint(spin->width() / 2, 3) : QPoint(spin->width() / 2, spin->height() - 3);
    QTest::mouseClick(spin, Qt::LeftButton, {}, at);
}

// The bars to four significant digits, as the index is shown.
QString Bars(const CGraphControl& graph)
{
    QStringList bars;
    // Points count from 1 up to and including NumPoints(). The 'g' format drops trailing zeros, so
    // an index of 20.60 becomes "20.6", and the expected strings have to be written the same way.
    for (int point = 1; point <= graph.NumPoints(); ++point)
        bars << QString::number(graph.Value(point), 'g', 4);
    return bars.join(QLatin1Char(' '));
}

} // namespace

// Each test builds its own dialog on the settings file of a fresh folder, drives it with real
// mouse and key events, then compares the labels, the graph and the raw bytes of that file.
// Comparing bytes rather than parsed values also pins down the key order, the line ends and the
// absence of extra keys.
class BmiDialogTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // No one is there to close a message box, so boxes are switched off for the whole run.
    void initTestCase() { MessageBox::SetShowBoxes(false); }

    void init()
    {
        // A new folder for each test and each data row means that no stored weight, height or sex
        // leaks into the next one.
        m_folder = std::make_unique<test::CTestFolder>();
        MessageBox::ClearLastText();
    }

    // The print handler is static and may hold references to a test's local variables, so it must
    // not outlive that test. QtTest runs cleanup after a failed test too, which a reset at the end
    // of the test body would not guarantee.
    void cleanup() { CGraphControl::SetPrintHandler({}); }

    void opensWithoutSettingsOnAMan225LbsAnd66Inches()
    {
        CBmiDlg dialog(m_folder->Settings(), m_printing);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Body Mass Index"));
        // A control added without an object name fails here. The lookups in these tests and the
        // tab order check go by that name, and the class name in the message tells which control
        // lacks it.
        for (const QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(!control->objectName().isEmpty(), control->metaObject()->className());
        QCOMPARE(Text(dialog, "weightText"), QStringLiteral("225"));
        // The file holds the height in inches and the label shows feet and inches: 66 = 5 x 12 +
        // 6, so 5'6".
        QCOMPARE(Text(dialog, "heightText"), QStringLiteral("5'6\""));
        QCOMPARE(Text(dialog, "indexText"), QStringLiteral("36.32"));
        QVERIFY(Child<QRadioButton>(dialog, "maleRadio")->isChecked());
        const auto* graph = Child<CGraphControl>(dialog, "bmiGraph");
        QCOMPARE(graph->ChartKind(), CGraphControl::Kind::Bar);
        QCOMPARE(graph->NumPoints(), 3);
        QCOMPARE(Bars(*graph), QStringLiteral("22.7 26.1 36.32"));
        // Graph points start at 1 while the lists start at 0, hence point - 1.
        for (int point = 1; point <= 3; ++point) {
            const QString name = QStringList{QStringLiteral("Avg."), QStringLiteral("Obese"),
                                             QStringLiteral("You")}[point - 1];
            QCOMPARE(graph->Label(point), name);
            QCOMPARE(graph->Legend(point), name);
            QCOMPARE(graph->ColorIndex(point), QList<int>({1, 8, 4})[point - 1]);
        }
        for (const char* name : {"weightSpin", "heightSpin"}) {
            QCOMPARE(Child<CSpinButton>(dialog, name)->Delay(), 50);
            QVERIFY(!Child<CSpinButton>(dialog, name)->IsHorizontal());
        }
        dialog.show();
        // Until the window is active, focusWidget() can be null, and both the focus check and the
        // Enter key below depend on it.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), Child<CSpinButton>(dialog, "weightSpin"));
        test::SaveScreenshot(dialog, QStringLiteral("bmi"));
        // Enter right after opening confirms: weight, then height, and never the sex.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int{QDialog::Accepted});
        // Nothing was stored before, so this is the whole file that OK creates, with the defaults
        // written out.
        QCOMPARE(m_folder->SettingsBytes(), QByteArray("[BMI]\nWeight=225\nHeight=66\n"));
    }

    void sexChangesTheReferenceBarsOnly()
    {
        CBmiDlg dialog(m_folder->Settings(), m_printing);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        const auto* graph = Child<CGraphControl>(dialog, "bmiGraph");
        QTest::mouseClick(Child<QRadioButton>(dialog, "femaleRadio"), Qt::LeftButton);
        // The first two bars belong to the chosen sex, 22.7 and 26.1 against 22.1 and 25.2. The
        // third is the user's own index and must not move.
        QCOMPARE(Bars(*graph), QStringLiteral("22.1 25.2 36.32"));
        QCOMPARE(Text(dialog, "indexText"), QStringLiteral("36.32"));
        QTest::keyClick(&dialog, Qt::Key_M, Qt::AltModifier);
        // A button reached by its shortcut is clicked with a short animation, so the bars may
        // change a moment after the key event. The check therefore retries instead of comparing
        // once.
        QTRY_COMPARE(Bars(*graph), QStringLiteral("22.7 26.1 36.32"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(m_folder->SettingsBytes().isEmpty());
    }

    void tabFollowsTheTemplateOrder()
    {
        CBmiDlg dialog(m_folder->Settings(), m_printing);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QStringList order;
        // Tab is sent before each name is noted, so the list starts at the second control and the
        // fifth Tab closes the ring at weightSpin. Of the two radio buttons just the checked one
        // appears, since Qt lets Tab reach only the checked button of an exclusive group.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order.join(QLatin1Char(' ')),
                 QStringLiteral("heightSpin maleRadio okButton printButton weightSpin"));
    }

    void storedSexZeroOpensOnTheWomansBars()
    {
        m_folder->PutSettings("[BMI]\nSex=0\nWeight=120\nHeight=64\n");
        CBmiDlg dialog(m_folder->Settings(), m_printing);
        QVERIFY(Child<QRadioButton>(dialog, "femaleRadio")->isChecked());
        QCOMPARE(Bars(*Child<CGraphControl>(dialog, "bmiGraph")), QStringLiteral("22.1 25.2 20.6"));
        QCOMPARE(Text(dialog, "indexText"), QStringLiteral("20.6"));
    }

    // Each row gives the file to start from, one click, and the three texts expected after it. The
    // pairs 400 with 48 and 50 with 85 join the opposite ends of both ranges, so they also check
    // the highest and lowest index the dialog can show.
    void arrowsStepAndStopAtTheEnds_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("spin");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("index");
        // An empty file stands for nothing stored, so the click starts from the default 225 and
        // adds one step of 5.
        QTest::newRow("weight up by 5") << QByteArray() << "weightSpin" << true << "230"
                                        << "5'6\""
                                        << "37.12";
        QTest::newRow("weight up at 400 stays")
            << QByteArray("[BMI]\nWeight=400\nHeight=48\n") << "weightSpin" << true << "400"
            << "4'0\""
            << "122.1";
        QTest::newRow("weight down at 50 stays")
            << QByteArray("[BMI]\nWeight=50\nHeight=85\n") << "weightSpin" << false << "50"
            << "7'1\""
            << "4.866";
        // Height moves by a single inch: 71 becomes 70, which is 5 x 12 + 10.
        QTest::newRow("height down by 1")
            << QByteArray("[BMI]\nWeight=180\nHeight=71\n") << "heightSpin" << false << "180"
            << "5'10\""
            << "25.83";
        QTest::newRow("height up at 85 stays")
            << QByteArray("[BMI]\nWeight=50\nHeight=85\n") << "heightSpin" << true << "50"
            << "7'1\""
            << "4.866";
        QTest::newRow("height down at 48 stays")
            << QByteArray("[BMI]\nWeight=400\nHeight=48\n") << "heightSpin" << false << "400"
            << "4'0\""
            << "122.1";
    }

    void arrowsStepAndStopAtTheEnds()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, spin);
        QFETCH(bool, up);
        QFETCH(QString, weight);
        QFETCH(QString, height);
        QFETCH(QString, index);
        if (!file.isEmpty())
            m_folder->PutSettings(file);
        // The settings must be in place before this line, as the dialog takes its opening values
        // from them.
        CBmiDlg dialog(m_folder->Settings(), m_printing);
        dialog.show();
        // The temporary Latin-1 copy lives until the end of this full statement, so the name
        // pointer stays valid during the lookup.
        Press(Child<CSpinButton>(dialog, spin.toLatin1().constData()), up);
        QCOMPARE(Text(dialog, "weightText"), weight);
        QCOMPARE(Text(dialog, "heightText"), height);
        QCOMPARE(Text(dialog, "indexText"), index);
        // Compares the user's bar with the unrounded index, which the four digits of the label
        // could not do. The braces give both sides the same type, as QCOMPARE requires, and would
        // refuse a narrowing conversion.
        QCOMPARE(Child<CGraphControl>(dialog, "bmiGraph")->Value(3), double{dialog.Index()});
    }

    void escapeAfterChangesStoresNothing()
    {
        // The CRLF line ends are deliberate: a file written back with plain line feeds would
        // differ even if its values were the same.
        const QByteArray stored("[BMI]\r\nWeight=150\r\nHeight=66\r\n");
        m_folder->PutSettings(stored);
        CBmiDlg dialog(m_folder->Settings(), m_printing);
        dialog.show();
        Press(Child<CSpinButton>(dialog, "weightSpin"), true);
        Press(Child<CSpinButton>(dialog, "heightSpin"), false);
        QCOMPARE(Text(dialog, "weightText"), QStringLiteral("155"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int{QDialog::Rejected});
        QCOMPARE(m_folder->SettingsBytes(), stored);
    }

    void okStoresTheChangedWeightAndHeight()
    {
        m_folder->PutSettings("[BMI]\nHeight=66\nSex=0\nWeight=150\n");
        CBmiDlg dialog(m_folder->Settings(), m_printing);
        dialog.show();
        Press(Child<CSpinButton>(dialog, "weightSpin"), false);
        Press(Child<CSpinButton>(dialog, "heightSpin"), true);
        QTest::mouseClick(Child<QRadioButton>(dialog, "maleRadio"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        // One click each gives 150 - 5 = 145 and 66 + 1 = 67. The keys keep their places in the
        // file, and Sex stays 0 although the male button was clicked, because OK does not store
        // the sex.
        QCOMPARE(m_folder->SettingsBytes(), QByteArray("[BMI]\nHeight=67\nSex=0\nWeight=145\n"));
    }

    void printPrintsTheGraphInColourAndStaysOpen()
    {
        const QString pdf = m_folder->Path(QStringLiteral("bmi.pdf"));
        // Stays -1 if the handler is never called, which the comparison with 1 below would then
        // report.
        int printStyle = -1;
        QString bars;
        // Takes the place of the real printing step: it notes what the graph looks like at that
        // moment and prints it to a PDF file, so no printer or print dialog is needed. It refers
        // to locals of this test, which is why cleanup removes it.
        CGraphControl::SetPrintHandler([&](const CGraphControl& graph) {
            printStyle = graph.PrintStyle();
            bars = Bars(graph);
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return graph.PrintTo(printer);
        });
        CBmiDlg dialog(m_folder->Settings(), m_printing);
        // Starts from style 0 so that the 1 seen by the handler can only have been set by the
        // Print button.
        Child<CGraphControl>(dialog, "bmiGraph")->SetProperty(QStringLiteral("PrintStyle"), 0);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* print = Child<QPushButton>(dialog, "printButton");
        // A focused push button takes Enter.
        print->setFocus();
        QTest::keyClick(print, Qt::Key_Return);
        QCOMPARE(printStyle, 1);
        QCOMPARE(bars, QStringLiteral("22.7 26.1 36.32"));
        QVERIFY(QFileInfo(pdf).size() > 0);
        // Enter went to the focused Print button and not to OK, so the dialog is still open and
        // nothing has been stored.
        QVERIFY(dialog.isVisible());
        QVERIFY(m_folder->SettingsBytes().isEmpty());
    }

private:
    std::unique_ptr<test::CTestFolder> m_folder;
    // Shared by the dialogs of all tests and, unlike the folder, not made anew by init.
    CPrintContext m_printing;
};

// The class with Q_OBJECT is declared in a source file, not a header, so its moc output has to be
// included after it.
QTEST_MAIN(BmiDialogTest)
#include "bmi_dialog_test.moc"
