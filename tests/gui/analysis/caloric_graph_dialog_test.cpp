// The caloric analysis window: what its two charts show and how it closes.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include "../controls/screenshot.h"
#include "core/analysis/caloric_analysis.h"
#include "gui/analysis/caloric_graph_dialog.h"
#include "gui/controls/graph_control.h"

using namespace mw;
using namespace mw::gui;

namespace {

// 80 g protein, 260 g carbohydrate and 60 g fat in a day of 1850 kcal.
CNutrients Day()
{
    // Positions 1 to 4 feed the charts: 1850 becomes the title of the pie, and 80, 260 and 60
    // become the heights of the bars. The 900 at position 0 appears in neither chart.
    CNutrients day;
    day[0] = 900;
    day[1] = 1850;
    day[2] = 80;
    day[3] = 260;
    day[4] = 60;
    return day;
}

// Points are numbered from 1 to NumPoints() inclusive. Joining the values with spaces lets one
// comparison check both their number and their order.
QString Values(const CGraphControl& graph)
{
    QStringList values;
    for (int point = 1; point <= graph.NumPoints(); ++point)
        values << QString::number(graph.Value(point));
    return values.join(QLatin1Char(' '));
}

// Writes each point as label/legend, so an empty side stays visible: "/Protein" has a legend
// without a label, "Protein/" a label without a legend.
QString Labels(const CGraphControl& graph)
{
    QStringList labels;
    for (int point = 1; point <= graph.NumPoints(); ++point)
        labels << graph.Label(point) + QLatin1Char('/') + graph.Legend(point);
    return labels.join(QLatin1Char(' '));
}

} // namespace

// Half of the tests build the dialog directly and inspect or close it; the last one goes through
// RunCaloricGraphForEntry, which blocks until the dialog is closed.
class CaloricGraphDialogTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chartsTheGramsAndTheSharesOfEnergy()
    {
        CCaloricGraphDlg dialog(CaloricAnalysisOfDay(Day()));
        QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        const CGraphControl& shares = *dialog.SharesGraph();
        // The title carries the stored energy. At 4, 4 and 9 kcal a gram the nutrients would add
        // up to 320 + 1040 + 540 = 1900 instead.
        QCOMPARE(shares.Title(), QStringLiteral("1850 calories"));
        QCOMPARE(shares.ChartKind(), CGraphControl::Kind::Pie);
        QCOMPARE(shares.GraphStyle(), 4);
        // The expected shares add up to exactly 100.
        QCOMPARE(Values(shares), QStringLiteral("16 55 29"));
        // The pie names its slices in the legend, while the bars below carry the same names as
        // labels.
        QCOMPARE(Labels(shares), QStringLiteral("/Protein /Carbo. /Fat"));
        const CGraphControl& grams = *dialog.GramsGraph();
        QCOMPARE(grams.Title(), QStringLiteral("Nutrients from current day"));
        QCOMPARE(grams.ChartKind(), CGraphControl::Kind::Bar);
        QCOMPARE(grams.FontPercent(CGraphControl::FontRole::Labels), 200);
        QCOMPARE(Values(grams), QStringLiteral("80 260 60"));
        QCOMPARE(Labels(grams), QStringLiteral("Protein/ Carbo./ Fat/"));
        // Each nutrient keeps its colour in both charts.
        for (int point = 1; point <= 3; ++point)
            QCOMPARE(grams.ColorIndex(point), shares.ColorIndex(point));
        // The charts stand side by side with a gap between them, which the "between the charts"
        // row below relies on for its click.
        QVERIFY(grams.geometry().right() < shares.geometry().left());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        test::SaveScreenshot(dialog, QStringLiteral("caloric-graph"));
    }

    // Qt Test pairs this table with the test of the same name without _data and runs that test
    // once per row. A key closes the window if it types a character, so the arrow and Shift leave
    // it open.
    void aTypedKeyOrAClickCloses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("closes");
        QTest::newRow("letter") << "key x" << true;
        QTest::newRow("space") << "key space" << true;
        QTest::newRow("Enter") << "key enter" << true;
        QTest::newRow("arrow") << "key down" << false;
        QTest::newRow("shift alone") << "key shift" << false;
        QTest::newRow("between the charts") << "click window" << true;
        QTest::newRow("grams chart") << "click grams" << true;
        QTest::newRow("shares chart") << "click shares" << true;
        QTest::newRow("right button on a chart") << "right grams" << false;
    }

    void aTypedKeyOrAClickCloses()
    {
        QFETCH(QString, how);
        QFETCH(bool, closes);
        // Built from an entry instead of a day, so the closing rules are checked on the other kind
        // of analysis too.
        CCaloricGraphDlg dialog(CaloricAnalysisOfEntry(Day()));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        CGraphControl* grams = dialog.GramsGraph();
        // A string from the table must match one of these branches; a new row needs its own
        // branch, since an unmatched string sends no event.
        if (how == QStringLiteral("key x"))
            QTest::keyClick(&dialog, Qt::Key_X);
        else if (how == QStringLiteral("key space"))
            QTest::keyClick(&dialog, Qt::Key_Space);
        else if (how == QStringLiteral("key enter"))
            QTest::keyClick(&dialog, Qt::Key_Return);
        else if (how == QStringLiteral("key down"))
            QTest::keyClick(&dialog, Qt::Key_Down);
        else if (how == QStringLiteral("key shift"))
            QTest::keyClick(&dialog, Qt::Key_Shift);
        else if (how == QStringLiteral("click window"))
            QTest::mouseClick(
                &dialog, Qt::LeftButton, {},
                QPoint((grams->geometry().right() + dialog.SharesGraph()->geometry().left()) / 2,
                       dialog.height() / 2));
        else if (how == QStringLiteral("click grams"))
            QTest::mouseClick(grams, Qt::LeftButton);
        else if (how == QStringLiteral("click shares"))
            QTest::mouseClick(dialog.SharesGraph(), Qt::LeftButton);
        else if (how == QStringLiteral("right grams"))
            QTest::mouseClick(grams, Qt::RightButton);
        QCOMPARE(dialog.isVisible(), !closes);
        // The braces turn the enumerator into an int, because QCOMPARE needs both sides to have
        // the same type as result().
        if (closes)
            QCOMPARE(dialog.result(), int{QDialog::Rejected});
    }

    void theEntryIsChartedOverItsOwner()
    {
        QWidget owner;
        owner.resize(600, 400);
        owner.show();
        CNutrients fat;
        fat[0] = 10;
        fat[1] = 90;
        // Fat is the one source of energy here, so its share must be 100 and the other two 0.
        fat[4] = 10;
        QString title;
        QString shares;
        // Queued before the blocking call, so it fires inside the dialog's own event loop. The
        // captured locals outlive it because the call returns after the dialog has closed.
        QTimer::singleShot(0, &owner, [&] {
            auto* dialog = qobject_cast<CCaloricGraphDlg*>(QApplication::activeModalWidget());
            // Leaving early keeps both strings empty, so the comparisons after the call fail.
            if (dialog == nullptr)
                return;
            title = dialog->GramsGraph()->Title();
            shares = Values(*dialog->SharesGraph());
            QVERIFY(dialog->parentWidget() == &owner);
            // Typing a letter closes the dialog and lets RunCaloricGraphForEntry return.
            QTest::keyClick(dialog, Qt::Key_A);
        });
        RunCaloricGraphForEntry(fat, &owner);
        QCOMPARE(title, QStringLiteral("Nutrients from food item"));
        QCOMPARE(shares, QStringLiteral("0 0 100"));
    }
};

QTEST_MAIN(CaloricGraphDialogTest)
#include "caloric_graph_dialog_test.moc"
