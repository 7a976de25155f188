// The cholesterol profile as the user meets it: the figures it opens with, the spins, the age
// group and sex, the LDL estimate, the keys, and what "&Save" leaves in the settings file.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../support/gui_fixture.h"
#include "core/settings/settings_file.h"
#include "gui/calculators/cholesterol_dialog.h"
#include "gui/controls/graph_control.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/message_box.h"
#include "../controls/screenshot.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

// A missing label comes back as a text holding its name, not as a null pointer to follow. The
// comparison in the test then fails with, say, "<missing tcValue>" on one side, which tells at
// once which name was not found.
QString Text(const QWidget& parent, const QString& name)
{
    const auto* label = parent.findChild<QLabel*>(name);
    return label != nullptr ? label->text() : QStringLiteral("<missing %1>").arg(name);
}

// "Bot/Mid/Top/You" values of a graph, as "185 207 231 207".
QString Bars(const QWidget& parent, const QString& name)
{
    // As in Text(), an unknown name turns into a readable text, so the mismatch itself reports the
    // missing graph.
    const auto* graph = parent.findChild<CGraphControl*>(name);
    if (graph == nullptr)
        return QStringLiteral("<missing %1>").arg(name);
    QStringList values;
    // Points are numbered from 1, so the loop runs up to and including NumPoints(). The order
    // matters to callers: the fourth field is the user's own value, and several tests cut it out
    // with section(' ', 3).
    for (int point = 1; point <= graph->NumPoints(); ++point)
        values << QString::number(graph->Value(point));
    return values.join(QLatin1Char(' '));
}

// Presses one arrow of a vertical spin button once, which moves the value by at most one step. If
// the button is not found, the failure is recorded and only this helper returns; the calling test
// goes on to its next line.
void Spin(QWidget& dialog, const QString& name, bool up)
{
    auto* spin = dialog.findChild<CSpinButton*>(name);
    QVERIFY2(spin != nullptr, qPrintable(name));
    // The click lands in the middle of the width, just inside the top edge for up or the bottom
    // edge for down. With a height of 20 that is y = 2 or y = 17, well away from the border
    // between the two arrows.
    const QPoint half(spin->width() / 2, up ? 2 : spin->height() - 3);
    QTest::mouseClick(spin, Qt::LeftButton, {}, half);
}

} // namespace

// Each test works on the real dialog: it may write a settings file with Put(), then builds the
// dialog on m_folder->Settings(), drives it with mouse and keys, and reads labels and graphs back
// by object name. Put() has to come before the dialog is built, since the opening figures are
// taken from the file. Renaming a control in the dialog therefore breaks these tests, even if
// nothing the user sees has changed.
class CholesterolDialogTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test. With boxes switched off no modal window waits for a click
    // that would never come, while the message can still be read through MessageBox::LastText().
    void initTestCase() { MessageBox::SetShowBoxes(false); }

    // Qt Test calls this before each test function and before each row of a data-driven one, so a
    // settings file written by one case cannot reach the next. The last message is static state
    // and has to be cleared separately.
    void init()
    {
        m_folder = std::make_unique<test::CTestFolder>();
        MessageBox::ClearLastText();
    }

    // With no settings file the dialog takes the "Mid" reference bar as the user's value for all
    // four measures, which is why 207, 138, 44 and 123 turn up again as the second and fourth bar
    // of each graph below. The risk text follows from 2070 / 44 = 47, "Average" for a man.
    void withoutASectionOpensOnTheMiddleOfMenInTheirForties()
    {
        CCholesterolDlg dialog(m_folder->Settings());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Cholesterol Profile"));
        // Gathered into one list so that value, rating and risk are checked together; on a
        // mismatch QCOMPARE reports the index of the first entry that differs.
        const QStringList texts = {
            Text(dialog, QStringLiteral("tcValue")),  Text(dialog, QStringLiteral("tcRating")),
            Text(dialog, QStringLiteral("ldlValue")), Text(dialog, QStringLiteral("ldlRating")),
            Text(dialog, QStringLiteral("hdlValue")), Text(dialog, QStringLiteral("hdlRating")),
            Text(dialog, QStringLiteral("triValue")), Text(dialog, QStringLiteral("triRating")),
            Text(dialog, QStringLiteral("riskText"))};
        QCOMPARE(texts,
                 (QStringList{QStringLiteral("207"), QStringLiteral("BORDERLINE HIGH"), QStringLiteral("138"),
                              QStringLiteral("BORDERLINE HIGH"), QStringLiteral("44"),
                              QStringLiteral("BORDERLINE LOW"), QStringLiteral("123"),
                              QStringLiteral("DESIRABLE"), QStringLiteral("Average")}));
        auto* age = dialog.findChild<QComboBox*>(QStringLiteral("ageGroupCombo"));
        // The combo box index is what the file stores: "40 - 49" is the third of five entries,
        // index 2, and appears as "Age Group=2" in the saved text at the end of this test.
        QCOMPARE(age->count(), 5);
        QCOMPARE(age->itemText(0), QStringLiteral("20 - 29"));
        QCOMPARE(age->itemText(4), QStringLiteral("60+"));
        QCOMPARE(age->currentText(), QStringLiteral("40 - 49"));
        QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("maleRadio"))->isChecked());

        // Each graph: the reference bars for the sex and age group, then the user's value.
        QCOMPARE(Bars(dialog, QStringLiteral("tcGraph")), QStringLiteral("185 207 231 207"));
        QCOMPARE(Bars(dialog, QStringLiteral("ldlGraph")), QStringLiteral("118 138 160 138"));
        QCOMPARE(Bars(dialog, QStringLiteral("hdlGraph")), QStringLiteral("37 44 52 44"));
        QCOMPARE(Bars(dialog, QStringLiteral("triGraph")), QStringLiteral("88 123 174 123"));
        const auto* tc = dialog.findChild<CGraphControl*>(QStringLiteral("tcGraph"));
        const auto* hdl = dialog.findChild<CGraphControl*>(QStringLiteral("hdlGraph"));
        QCOMPARE(tc->ChartKind(), CGraphControl::Kind::Bar);
        // HDL is the measure where more is better, so its three reference bars carry the colours
        // of total cholesterol in reverse: 2 8 12 becomes 12 8 2. The user's bar has index 1 in
        // both graphs.
        QStringList labels, tcColours, hdlColours;
        for (int point = 1; point <= 4; ++point) {
            labels << tc->Label(point);
            tcColours << QString::number(tc->ColorIndex(point));
            hdlColours << QString::number(hdl->ColorIndex(point));
        }
        QCOMPARE(labels.join(QLatin1Char(' ')), QStringLiteral("Bot Mid Top You"));
        QCOMPARE(tcColours.join(QLatin1Char(' ')), QStringLiteral("2 8 12 1"));
        QCOMPARE(hdlColours.join(QLatin1Char(' ')), QStringLiteral("12 8 2 1"));
        for (const CSpinButton* spin : dialog.findChildren<CSpinButton*>())
            QCOMPARE(spin->Delay(), 5);

        dialog.show();
        test::SaveScreenshot(dialog, QStringLiteral("cholesterol_profile"));
        // Enter right after opening saves what is shown, the six keys in their order.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_Return);
        // result() is read after the key press has been handled; Accepted shows that Enter went
        // the saving way and not the way of Escape.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(
            SettingsText(),
            QStringLiteral("[Cholesterol Profile]\nSex=0\nAge Group=2\nTC=207\nLDL=138\nHDL=44\nTRI=123\n"));
    }

    // The estimate takes HDL and a part of the triglyceride value from the total and puts the
    // result in place of the LDL value. Label, rating and the fourth bar have to change together,
    // while the three reference bars stay as they were.
    void estimateReplacesLdl()
    {
        CCholesterolDlg dialog(m_folder->Settings());
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("estimateButton")), Qt::LeftButton);
        QCOMPARE(Text(dialog, QStringLiteral("ldlValue")), QStringLiteral("141")); // 207 - 44 - 22
        QCOMPARE(Text(dialog, QStringLiteral("ldlRating")), QStringLiteral("BORDERLINE HIGH"));
        QCOMPARE(Bars(dialog, QStringLiteral("ldlGraph")), QStringLiteral("118 138 160 141"));
        // The estimate button must not act as an accepting button: the user still has to see the
        // new figure and decide whether to save it.
        QVERIFY(dialog.isVisible());

        // Very high triglyceride with high HDL: the estimate stops at 0 and a step up leads to 1.
        Put("[Cholesterol Profile]\nTC=150\nHDL=100\nTRI=500\n");
        CCholesterolDlg low(m_folder->Settings());
        low.show();
        // 150 - 100 leaves 50, and the part taken for a triglyceride of 500 uses up at least that
        // much, so the result is held at 0 and does not go negative.
        QTest::mouseClick(low.findChild<QPushButton*>(QStringLiteral("estimateButton")), Qt::LeftButton);
        QCOMPARE(Text(low, QStringLiteral("ldlValue")), QStringLiteral("0"));
        QCOMPARE(Text(low, QStringLiteral("ldlRating")), QStringLiteral("DESIRABLE"));
        Spin(low, QStringLiteral("ldlSpin"), true);
        QCOMPARE(Text(low, QStringLiteral("ldlValue")), QStringLiteral("1"));
    }

    // Each row stores a single key, presses one arrow once and names the rating before and after.
    // The column names and types must match the QFETCH calls in the test below, and "measure" is
    // the prefix of the object names: "hdl" gives hdlRating, hdlSpin, hdlValue and hdlGraph.
    void spinsRateAtTheBoundaries_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("measure");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("rating");
        // This row and the next fix both ends of the middle HDL band: 35 and 45 still belong to
        // "BORDERLINE LOW", 46 is the first "DESIRABLE" value and 34 the first "LOW" one.
        QTest::newRow("HDL 45 up to 46") << "HDL=45"
                                         << "hdl" << true << "BORDERLINE LOW"
                                         << "46"
                                         << "DESIRABLE";
        QTest::newRow("HDL 35 down to 34") << "HDL=35"
                                           << "hdl" << false << "BORDERLINE LOW"
                                           << "34"
                                           << "LOW";
        // 150 already counts as "BORDERLINE HIGH", so the lower band ends at 149. The next row
        // does the same for the top band, which begins at 500 itself.
        QTest::newRow("TRI 150 down to 149") << "TRI=150"
                                             << "tri" << false << "BORDERLINE HIGH"
                                             << "149"
                                             << "DESIRABLE";
        QTest::newRow("TRI 499 up to 500") << "TRI=499"
                                           << "tri" << true << "HIGH"
                                           << "500"
                                           << "VERY HIGH";
        // 500 is the upper end for triglyceride: with 900 in the file, a press on the up arrow
        // still ends at 500 and not at 901.
        QTest::newRow("TRI stored above 500 stays") << "TRI=900"
                                                    << "tri" << true << "VERY HIGH"
                                                    << "500"
                                                    << "VERY HIGH";
        // No age group is stored, so the dialog is in "40 - 49" and the total is rated as it
        // stands: 240 is the first "HIGH" value. In the youngest group the rating would change at
        // a lower figure, because 20 is added there first.
        QTest::newRow("TC 240 down to 239") << "TC=240"
                                            << "tc" << false << "HIGH"
                                            << "239"
                                            << "BORDERLINE HIGH";
        // 1 is the lower end for the total. A stored 0 does not pass through, and the down arrow
        // does not lead below 1.
        QTest::newRow("TC stored 0 reads 1, stays") << "TC=0"
                                                    << "tc" << false << "DESIRABLE"
                                                    << "1"
                                                    << "DESIRABLE";
        QTest::newRow("LDL 160 down to 159") << "LDL=160"
                                             << "ldl" << false << "HIGH"
                                             << "159"
                                             << "BORDERLINE HIGH";
    }

    void spinsRateAtTheBoundaries()
    {
        QFETCH(QString, stored);
        QFETCH(QString, measure);
        QFETCH(bool, up);
        QFETCH(QString, before);
        QFETCH(QString, value);
        QFETCH(QString, rating);
        // Only the key under test is written. The others take their opening values, so with
        // "LDL=160" the total is 207 and leaves room for the LDL value.
        Put("[Cholesterol Profile]\n" + stored.toStdString() + "\n");
        CCholesterolDlg dialog(m_folder->Settings());
        dialog.show();
        // The rating is read before the click to show that the stored value lies on the near side
        // of the boundary; without this a row could pass with no change of rating at all.
        QCOMPARE(Text(dialog, measure + QStringLiteral("Rating")), before);
        Spin(dialog, measure + QStringLiteral("Spin"), up);
        QCOMPARE(Text(dialog, measure + QStringLiteral("Value")), value);
        QCOMPARE(Text(dialog, measure + QStringLiteral("Rating")), rating);
        // Field 3, counted from 0, is the user's bar. It has to follow the label, so a step that
        // updates the text but not the graph fails here.
        QCOMPARE(Bars(dialog, measure + QStringLiteral("Graph")).section(QLatin1Char(' '), 3), value);
    }

    void spinsMoveTheRiskLine()
    {
        // 2000 / 45 = 44 is "Average" for a man; 2300 / 45 = 51 is "Moderate (2 times average)";
        // HDL 47 brings it back to 2300 / 47 = 48, "Average".
        Put("[Cholesterol Profile]\nTC=200\nHDL=45\n");
        CCholesterolDlg dialog(m_folder->Settings());
        dialog.show();
        QCOMPARE(Text(dialog, QStringLiteral("riskText")), QStringLiteral("Average"));
        // One click is one step, so 30 clicks take the total from 200 to 230.
        for (int i = 0; i < 30; ++i)
            Spin(dialog, QStringLiteral("tcSpin"), true);
        QCOMPARE(Text(dialog, QStringLiteral("tcValue")), QStringLiteral("230"));
        QCOMPARE(Text(dialog, QStringLiteral("riskText")), QStringLiteral("Moderate (2 times average)"));
        // At HDL 46 the quotient is 2300 / 46 = 50, still "Moderate". With 48 being "Average"
        // after the next step, the change for a man is pinned down to between 48 and 50.
        Spin(dialog, QStringLiteral("hdlSpin"), true);
        QCOMPARE(Text(dialog, QStringLiteral("riskText")), QStringLiteral("Moderate (2 times average)"));
        Spin(dialog, QStringLiteral("hdlSpin"), true);
        QCOMPARE(Text(dialog, QStringLiteral("riskText")), QStringLiteral("Average"));
    }

    void ldlAndHdlStopAtTheTotal()
    {
        Put("[Cholesterol Profile]\nTC=180\nLDL=180\nHDL=60\n");
        CCholesterolDlg dialog(m_folder->Settings());
        dialog.show();
        // LDL already equals the total of 180, so the up arrow has nothing to add.
        Spin(dialog, QStringLiteral("ldlSpin"), true);
        QCOMPARE(Text(dialog, QStringLiteral("ldlValue")), QStringLiteral("180"));
        // Lowering the total leaves LDL above it until LDL is stepped up, which sets it to the total.
        Spin(dialog, QStringLiteral("tcSpin"), false);
        Spin(dialog, QStringLiteral("tcSpin"), false);
        QCOMPARE(Text(dialog, QStringLiteral("tcValue")), QStringLiteral("178"));
        QCOMPARE(Text(dialog, QStringLiteral("ldlValue")), QStringLiteral("180"));
        // The step up does not give 181: the total, now 178, is the limit, and a value above it is
        // brought down to it. An up arrow can therefore lower the number shown.
        Spin(dialog, QStringLiteral("ldlSpin"), true);
        QCOMPARE(Text(dialog, QStringLiteral("ldlValue")), QStringLiteral("178"));
        QCOMPARE(Bars(dialog, QStringLiteral("ldlGraph")).section(QLatin1Char(' '), 3),
                 QStringLiteral("178"));
        // Profile() is checked as well as the label and the bar, because it is the value behind
        // them that counts, not just what is drawn.
        QCOMPARE(dialog.Profile().values.ldl, 178);
    }

    // The figures are chosen to be "DESIRABLE" in "30 - 39" and to tip over in "20 - 29": 185 + 20
    // = 205 and 115 + 20 = 135 both rate as "BORDERLINE HIGH". The 20 is used for the rating only;
    // the graph still shows 185.
    void ageGroupRewritesTheAgeRatingsAtOnce()
    {
        Put("[Cholesterol Profile]\nAge Group=1\nTC=185\nLDL=115\n");
        CCholesterolDlg dialog(m_folder->Settings());
        dialog.show();
        QCOMPARE(Text(dialog, QStringLiteral("tcRating")), QStringLiteral("DESIRABLE"));
        QCOMPARE(Text(dialog, QStringLiteral("ldlRating")), QStringLiteral("DESIRABLE"));
        auto* age = dialog.findChild<QComboBox*>(QStringLiteral("ageGroupCombo"));
        QCOMPARE(age->currentText(), QStringLiteral("30 - 39"));
        // The Up key moves the selection to the previous entry, index 1 to index 0. No other
        // control is touched, so the ratings below must have been rewritten by the change of
        // selection itself.
        QTest::keyClick(age, Qt::Key_Up);
        QCOMPARE(age->currentText(), QStringLiteral("20 - 29"));
        // Rated on the value plus 20 in the youngest group.
        QCOMPARE(Text(dialog, QStringLiteral("tcRating")), QStringLiteral("BORDERLINE HIGH"));
        QCOMPARE(Text(dialog, QStringLiteral("ldlRating")), QStringLiteral("BORDERLINE HIGH"));
        QCOMPARE(Bars(dialog, QStringLiteral("tcGraph")), QStringLiteral("153 172 194 185"));
        // TRI was read as the "Mid" of "30 - 39" and keeps that value.
        QCOMPARE(Bars(dialog, QStringLiteral("triGraph")), QStringLiteral("67 91 128 109"));
    }

    // Sex selects the reference bars and the limits of the risk line, but takes no part in the
    // four ratings and does not alter a value the user already has. The same 2000 / 60 = 33 is
    // "Low" for a woman and "Very Low" for a man.
    void sexChangesBarsAndRiskButNoRating()
    {
        Put("[Cholesterol Profile]\nSex=1\nTC=200\nHDL=45\n");
        CCholesterolDlg dialog(m_folder->Settings());
        dialog.show();
        QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("femaleRadio"))->isChecked());
        QCOMPARE(Text(dialog, QStringLiteral("riskText")), QStringLiteral("Average")); // 2000 / 45 = 44
        QCOMPARE(Bars(dialog, QStringLiteral("hdlGraph")), QStringLiteral("48 57 67 45"));
        QCOMPARE(Text(dialog, QStringLiteral("ldlValue")), QStringLiteral("125")); // a woman's "Mid"
        // 15 steps take HDL from 45 to 60.
        for (int i = 0; i < 15; ++i)
            Spin(dialog, QStringLiteral("hdlSpin"), true);
        QCOMPARE(Text(dialog, QStringLiteral("riskText")), QStringLiteral("Low")); // 2000 / 60 = 33
        // Reads the labels anew at each call through the captured reference, so the same lambda
        // serves before and after the change of sex.
        const auto ratings = [&dialog] {
            QStringList r;
            for (const char* m : {"tc", "ldl", "hdl", "tri"})
                r << Text(dialog, QString::fromUtf8(m) + QStringLiteral("Rating"));
            return r;
        };
        // Taken only after the HDL steps, as those change the HDL rating; from here on the sex is
        // the one thing that differs.
        const QStringList before = ratings();

        QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("maleRadio")), Qt::LeftButton);
        QCOMPARE(Text(dialog, QStringLiteral("riskText")), QStringLiteral("Very Low (0.5 times average)"));
        QCOMPARE(Bars(dialog, QStringLiteral("hdlGraph")), QStringLiteral("37 44 52 60"));
        QCOMPARE(Bars(dialog, QStringLiteral("tcGraph")), QStringLiteral("185 207 231 200"));
        QCOMPARE(ratings(), before);
        QCOMPARE(Text(dialog, QStringLiteral("ldlValue")), QStringLiteral("125")); // values stay as they are

        // An arrow key from one sex to the other selects it as a click does.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("maleRadio"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QVERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("femaleRadio"))->isChecked());
        QCOMPARE(Bars(dialog, QStringLiteral("hdlGraph")), QStringLiteral("48 57 67 60"));
        QCOMPARE(Text(dialog, QStringLiteral("riskText")), QStringLiteral("Low"));
    }

    // A spin and a radio button are changed first, so there is something unsaved that Escape has
    // to drop. The folder starts without a settings file, and the test asks that none has been
    // created, not just that the old values are kept.
    void escapeWritesNothing()
    {
        CCholesterolDlg dialog(m_folder->Settings());
        dialog.show();
        Spin(dialog, QStringLiteral("tcSpin"), true);
        QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("femaleRadio")), Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(m_folder->SettingsPath()));

        // The next opening reads the file again, not what the closed dialog showed.
        CCholesterolDlg again(m_folder->Settings());
        // 207 is the opening value; 208 would mean that the step made in the closed dialog had
        // survived.
        QCOMPARE(Text(again, QStringLiteral("tcValue")), QStringLiteral("207"));
    }

    void keysFollowTheControlList()
    {
        CCholesterolDlg dialog(m_folder->Settings());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // The list begins with the control that has the focus on opening. Eight Tab presses then
        // go once round the eight stops, which is why tcSpin stands at both ends. The radio pair
        // counts as one stop, at its checked button.
        QStringList order{QApplication::focusWidget()->objectName()};
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(order,
                 (QStringList{QStringLiteral("tcSpin"), QStringLiteral("ldlSpin"), QStringLiteral("hdlSpin"),
                              QStringLiteral("triSpin"), QStringLiteral("ageGroupCombo"),
                              QStringLiteral("maleRadio"), QStringLiteral("estimateButton"),
                              QStringLiteral("saveButton"), QStringLiteral("tcSpin")}));

        // The arrow keys step the focused spin button; a push button's mnemonic leaves the focus there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QCOMPARE(Text(dialog, QStringLiteral("tcValue")), QStringLiteral("208"));
        // A mnemonic clicks its button the way a press does: down, then up a moment later.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        // QTRY_COMPARE keeps the event loop running until the value arrives. A plain QCOMPARE
        // would read the label before the button has come up again.
        QTRY_COMPARE(Text(dialog, QStringLiteral("ldlValue")), QStringLiteral("142")); // 208 - 44 - 22
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("tcSpin"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(dialog.findChild<QRadioButton*>(QStringLiteral("femaleRadio"))->isChecked());
        // The first three bars are now a woman's; the fourth is 209, the opening 207 plus the two
        // presses of the Up key.
        QCOMPARE(Bars(dialog, QStringLiteral("tcGraph")), QStringLiteral("175 197 221 209"));

        // A focused push button takes Enter: the estimate runs and the dialog stays.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("estimateButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // 209 - 44 - 22 = 143. Enter clicks a focused button directly, so no waiting is needed
        // here.
        QCOMPARE(Text(dialog, QStringLiteral("ldlValue")), QStringLiteral("143"));
        QVERIFY(dialog.isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The estimated LDL is saved like any other value, along with the sex chosen by key.
        QCOMPARE(
            SettingsText(),
            QStringLiteral("[Cholesterol Profile]\nSex=1\nAge Group=2\nTC=209\nLDL=143\nHDL=44\nTRI=123\n"));
    }

    // A directory is created under the name of the settings file, so the save cannot succeed on
    // any platform. The user is told the reason and the path, and the dialog closes all the same.
    void refusedSaveIsToldAndTheDialogCloses()
    {
        QVERIFY(QDir().mkpath(m_folder->SettingsPath()));
        QWidget owner;
        // The dialog is a child of owner, which deletes it at the end of the test. It can thus
        // still be asked for its visibility after it has closed.
        auto* dialog = new CCholesterolDlg(m_folder->Settings(), &owner);
        dialog->show();
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("saveButton")), Qt::LeftButton);
        QVERIFY(!dialog->isVisible());
        QVERIFY2(MessageBox::LastText().contains(QStringLiteral("it is not a regular file")),
                 qPrintable(MessageBox::LastText()));
        QVERIFY(MessageBox::LastText().contains(m_folder->SettingsPath()));
    }

private:
    // Replaces the whole file, as WriteOnly truncates it. The bytes go out without text
    // translation, so "\n" stays "\n" on every platform, and the file is closed on return, before
    // a dialog reads it.
    void Put(const std::string& text) const
    {
        QFile file(m_folder->SettingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }
    // A file that cannot be opened gives "<no file>", which keeps it apart from an empty one in a
    // failed comparison. Line ends are not translated, so a "\r" would show up as a difference.
    [[nodiscard]] QString SettingsText() const
    {
        QFile file(m_folder->SettingsPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                              : QStringLiteral("<no file>");
    }

    // Replaced by init() for each case. The dialogs live no longer than their test function, so
    // none is left when the folder is exchanged.
    std::unique_ptr<test::CTestFolder> m_folder;
};

// Supplies main() with a QApplication, which widgets need. The class with Q_OBJECT is defined in
// this source file, so its moc output has to be included here too.
QTEST_MAIN(CholesterolDialogTest)
#include "cholesterol_dialog_test.moc"
