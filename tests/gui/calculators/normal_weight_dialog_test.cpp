// The desirable weight dialog: what it opens on, how its arrows and radio buttons recompute the
// range, what OK stores and what Esc leaves alone.
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../support/gui_fixture.h"
#include "../controls/screenshot.h"
#include "core/settings/settings_file.h"
#include "gui/calculators/normal_weight_dialog.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/message_box.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

// Clicks once at half height, three pixels inside the left or right edge. With a width of 40 that
// is x = 3 for down and x = 37 for up.
void Press(CSpinButton* spin, bool up)
{
    // A horizontal spin button raises on its right half.
    const QPoint at = up ? QPoint(spin->width() - 3, spin->height() / 2) : QPoint(3, spin->height() / 2);
    QTest::mouseClick(spin, Qt::LeftButton, {}, at);
}

} // namespace

// The cases share nothing but m_folder. A case stores settings if it needs any, builds the dialog
// on them, works the controls, and then compares either the texts shown or the exact bytes of the
// file. The range text is the thing to watch: it has to follow the height, the sex and the age
// group, whichever of them changed last.
class NormalWeightDialogTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A modal message box would stop the run, as nobody is there to close it.
    void initTestCase() { MessageBox::SetShowBoxes(false); }

    // Called before each test and each data row, so that every case starts from its own folder and
    // with no message left over from the one before.
    void init()
    {
        m_folder = std::make_unique<test::CTestFolder>();
        MessageBox::ClearLastText();
    }

    void opensWithoutSettingsOnAManOver34At68Inches()
    {
        CNormalWeightDlg dialog(m_folder->Settings());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("NORMAL WEIGHT"));
        // Each direct child needs an object name, since the tests find the controls by it. An
        // unnamed one is reported by its class name, the only thing left to identify it.
        for (const QWidget* control : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            QVERIFY2(!control->objectName().isEmpty(), control->metaObject()->className());
        // 68 inches is 5 x 12 + 8. In centimetres it is 172.72, shown as 172: the fraction is
        // dropped, not rounded.
        QCOMPARE(Text(dialog, "heightText"), QStringLiteral("5'8\"   or   172 cm."));
        QCOMPARE(Text(dialog, "rangeText"), QStringLiteral("148 - 180 lbs.    or    67 - 81 kg."));
        QVERIFY(Child<QRadioButton>(dialog, "maleRadio")->isChecked());
        QVERIFY(Child<QRadioButton>(dialog, "olderRadio")->isChecked());
        auto* spin = Child<CSpinButton>(dialog, "heightSpin");
        QCOMPARE(spin->Delay(), 150);
        QVERIFY(spin->IsHorizontal());
        dialog.show();
        // Without an active window focusWidget() would be null, and both the focus check and the
        // Enter key below depend on it.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget(), spin);
        test::SaveScreenshot(dialog, QStringLiteral("normal_weight"));
        // Enter right after opening confirms and stores what was shown.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int{QDialog::Accepted});
        // Gives the meaning of the stored numbers: Age=0 goes with olderRadio and Sex=0 with
        // maleRadio. In a new file the keys are written as Height, Age, Sex.
        QCOMPARE(m_folder->SettingsBytes(), QByteArray("[Recommended Weight]\nHeight=68\nAge=0\nSex=0\n"));
    }

    // "shown" is the text on opening, before the click, and "after" the height in inches once an
    // arrow has been pressed. The limits are 57 and 80: a stored 90 opens as 80, which is 6 x 12 +
    // 8, or 6'8", and a stored 40 opens as 57, or 4'9".
    void storedHeightIsClampedAndTheArrowsStopAtTheEnds_data()
    {
        QTest::addColumn<QByteArray>("height");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("after");
        QTest::newRow("90 opens at 80, up stays")
            << QByteArray("90") << true << QStringLiteral("6'8\"   or   203 cm.") << 80;
        QTest::newRow("40 opens at 57, down stays")
            << QByteArray("40") << false << QStringLiteral("4'9\"   or   144 cm.") << 57;
        QTest::newRow("80 steps down")
            << QByteArray("80") << false << QStringLiteral("6'8\"   or   203 cm.") << 79;
        QTest::newRow("57 steps up") << QByteArray("57") << true << QStringLiteral("4'9\"   or   144 cm.")
                                     << 58;
    }

    void storedHeightIsClampedAndTheArrowsStopAtTheEnds()
    {
        QFETCH(QByteArray, height);
        QFETCH(bool, up);
        QFETCH(QString, shown);
        QFETCH(int, after);
        m_folder->PutSettings("[Recommended Weight]\nHeight=" + height + "\n");
        CNormalWeightDlg dialog(m_folder->Settings());
        // Read before the click, so it proves that the stored height is limited on opening and not
        // only by the first step.
        QCOMPARE(Text(dialog, "heightText"), shown);
        dialog.show();
        Press(Child<CSpinButton>(dialog, "heightSpin"), up);
        QCOMPARE(dialog.Inputs().heightInches, after);
        const QString range = Text(dialog, "rangeText");
        // The expected text comes from the same calculation the dialog has at its disposal. This
        // checks that the range belongs to the new height; the figures themselves are checked as
        // literals in other tests. Only the height is stored, hence a man over 34.
        QCOMPARE(range, QString::fromStdString(DesirableWeightText(ComputeDesirableWeight(
                            static_cast<std::uint16_t>(after), Sex::Male, WeightAgeGroup::Over34))));
    }

    void sexAndAgeAreIndependentGroupsThatRecompute()
    {
        CNormalWeightDlg dialog(m_folder->Settings());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* female = Child<QRadioButton>(dialog, "femaleRadio");
        QTest::mouseClick(female, Qt::LeftButton);
        // 180 x 0.95 falls just short of 171.
        QCOMPARE(Text(dialog, "rangeText"), QStringLiteral("141 - 170 lbs.    or    63 - 77 kg."));
        // Choosing an age must not clear the sex. If all four buttons were in one exclusive group,
        // female would lose its mark here.
        QTest::mouseClick(Child<QRadioButton>(dialog, "youngRadio"), Qt::LeftButton);
        QVERIFY(female->isChecked());
        QVERIFY(!Child<QRadioButton>(dialog, "olderRadio")->isChecked());
        // The upper figure can be traced from the young man's 165 below: 165 x 0.95 = 156.75,
        // shown as 156.
        QCOMPARE(Text(dialog, "rangeText"), QStringLiteral("126 - 156 lbs.    or    57 - 70 kg."));
        QTest::keyClick(&dialog, Qt::Key_M, Qt::AltModifier);
        // A mnemonic lets its button up a moment later, so the test has to wait for the mark
        // before it reads the range.
        QTRY_VERIFY(Child<QRadioButton>(dialog, "maleRadio")->isChecked());
        QVERIFY(Child<QRadioButton>(dialog, "youngRadio")->isChecked());
        QCOMPARE(Text(dialog, "rangeText"), QStringLiteral("132 - 165 lbs.    or    59 - 74 kg."));
        QTest::keyClick(&dialog, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(female->isChecked());
    }

    void tabFollowsTheTemplateOrder()
    {
        CNormalWeightDlg dialog(m_folder->Settings());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QStringList order;
        // The focus starts on heightSpin, and four Tab presses lead once round and back to it. The
        // focused widget is fetched anew each time, because every press moves it.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order << QApplication::focusWidget()->objectName();
        }
        // A radio group is one stop, at its first button, and the arrow keys move inside it.
        QCOMPARE(order.join(QLatin1Char(' ')), QStringLiteral("maleRadio youngRadio okButton heightSpin"));
    }

    void okStoresHeightAgeAndSexInThatOrder()
    {
        // The keys are stored in a different order from the one a new file gets. Saving changes
        // each value in its place, so the file still reads Sex, Age, Height afterwards, with the
        // height gone from 70 to 71.
        m_folder->PutSettings("[Recommended Weight]\nSex=0\nAge=0\nHeight=70\n");
        CNormalWeightDlg dialog(m_folder->Settings());
        dialog.show();
        Press(Child<CSpinButton>(dialog, "heightSpin"), true);
        QTest::mouseClick(Child<QRadioButton>(dialog, "femaleRadio"), Qt::LeftButton);
        QTest::mouseClick(Child<QRadioButton>(dialog, "youngRadio"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(m_folder->SettingsBytes(), QByteArray("[Recommended Weight]\nSex=1\nAge=1\nHeight=71\n"));
    }

    void escapeStoresNothingAndTheNextOpeningShowsTheOldValues()
    {
        // The CR LF line ends are deliberate bait for the byte comparison: even a save that put
        // back the same three values would be noticed if it changed the line ends.
        const QByteArray stored("[Recommended Weight]\r\nHeight=62\r\nAge=1\r\nSex=1\r\n");
        m_folder->PutSettings(stored);
        {
            CNormalWeightDlg dialog(m_folder->Settings());
            dialog.show();
            // All three inputs are changed before Escape, so that any one of them being stored
            // would show. The inner block then destroys this dialog before the next one is opened.
            Press(Child<CSpinButton>(dialog, "heightSpin"), true);
            QTest::mouseClick(Child<QRadioButton>(dialog, "maleRadio"), Qt::LeftButton);
            QTest::mouseClick(Child<QRadioButton>(dialog, "olderRadio"), Qt::LeftButton);
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QCOMPARE(dialog.result(), int{QDialog::Rejected});
        }
        QCOMPARE(m_folder->SettingsBytes(), stored);
        CNormalWeightDlg again(m_folder->Settings());
        // 62 is the stored height; 63 would be the step that was cancelled.
        QCOMPARE(again.Inputs().heightInches, 62);
        QVERIFY(Child<QRadioButton>(again, "femaleRadio")->isChecked());
        QVERIFY(Child<QRadioButton>(again, "youngRadio")->isChecked());
    }

private:
    // Holds the settings folder of the current case; assigning a new one in init() destroys the
    // previous one.
    std::unique_ptr<test::CTestFolder> m_folder;
};

// Provides main() and the QApplication; the moc include below belongs to the Q_OBJECT class
// defined in this source file.
QTEST_MAIN(NormalWeightDialogTest)
#include "normal_weight_dialog_test.moc"
