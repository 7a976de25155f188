// The caloric need dialog: what it shows for the stored inputs, its spin buttons and keys, what
// OK writes, and the first-use loop that brings it back until age and ideal weight are stored.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../support/gui_fixture.h"
#include "../controls/screenshot.h"
#include "core/settings/settings_file.h"
#include "core/state/app_state.h"
#include "core/state/requirements.h"
#include "gui/actions/commands.h"
#include "gui/app/main_frame.h"
#include "gui/calculators/caloric_need_dialog.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/message_box.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

// Gives a marker instead of null for a missing label, so a renamed label fails as a readable
// comparison and not as a crash.
QString Text(const QWidget& parent, const QString& name)
{
    const auto* label = parent.findChild<QLabel*>(name);
    return label != nullptr ? label->text() : QStringLiteral("<missing>");
}

QStringList Shown(const QWidget& dialog)
{
    QStringList texts;
    // The order is fixed: age, weight, activity, energy, protein, carbohydrate, fat. Every
    // expected list in the tests below is written in this order.
    for (const char* name : {"ageValue", "weightValue", "activityValue", "energyValue", "proteinValue",
                             "carbohydrateValue", "fatValue"})
        texts << Text(dialog, QString::fromUtf8(name));
    return texts;
}

// Lets an expected row be written as a plain braced list of literals.
QStringList Strings(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// Presses the upper or lower half of a vertical spin button.
void Press(QWidget& dialog, const QString& spinName, bool up)
{
    auto* spin = dialog.findChild<CSpinButton*>(spinName);
    // A missing button is recorded as a failure, but only this helper returns; the caller goes on.
    QVERIFY(spin != nullptr);
    const int y = up ? 2 : spin->height() - 3;
    QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() / 2, y));
}

// The caloric need dialog open now, or nullptr.
CCaloricNeedDlg* OpenDialog()
{
    // A dialog counts as a top-level widget even when it has a parent, so this also finds one
    // opened over the frame. Closed dialogs may still be in the list, hence the visibility test.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<CCaloricNeedDlg*>(w); d != nullptr && d->isVisible())
            return d;
    return nullptr;
}

} // namespace

// The first tests open the dialog directly and check its values, its limits and the bytes it
// stores. The later ones go through RequirementsFromSettings and through the main frame, where the
// dialog runs modally; there a zero timer is queued first and presses the keys from inside the
// dialog's event loop.
class CaloricNeedDialogTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { MessageBox::SetShowBoxes(false); }

    void init()
    {
        m_folder = std::make_unique<test::CTestFolder>();
        m_folder->UseAsProgramSettings();
        // Clears requirementsChanged, which an earlier test's OK has set.
        m_state = AppState{};
        MessageBox::ClearLastText();
    }

    void opensWithDefaultsWhenNothingIsStored()
    {
        CCaloricNeedDlg dialog(m_folder->Settings(), m_state);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("CALORIC NEED and NUTRIENT REQUIREMENTS"));
        // Carbohydrate and fat follow from the energy with the fraction cut off: 2649 / 8 = 331.1
        // gives 331, and 2649 / 30 = 88.3 gives 88. The other expected rows keep to the same two
        // divisions.
        QCOMPARE(Shown(dialog), (Strings({"40", "180", "5", "2649", "65", "331", "88"})));
        QCOMPARE(dialog.findChild<CSpinButton*>(QStringLiteral("weightSpin"))->Delay(), 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ageSpin"));
        test::SaveScreenshot(dialog, QStringLiteral("caloric_need"));
    }

    // Each row names the stored file, one click and the seven texts expected afterwards. Age runs
    // from 20 to 65, weight from 100 to 300 and activity from 1 to 10. Keys that are absent take
    // the defaults 40, 180 and 5.
    void spinsStepWithinTheRanges_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("spin");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QStringList>("shown");
        const QByteArray header("[Caloric Need]\n");
        // Each year of age takes 10 off the energy here: from 40 down to 25 it rises by 150, from
        // 2649 to 2799. The carbohydrate value 2799 / 8 = 349.9 has to read 349, not 350.
        QTest::newRow("age down to 25 truncates the energy")
            << header + "Age=26\n"
            << QStringLiteral("ageSpin") << false << Strings({"25", "180", "5", "2799", "65", "349", "93"});
        QTest::newRow("age stops at 65")
            << header + "Age=65\nWeight=100\nActivity=1\n"
            << QStringLiteral("ageSpin") << true << Strings({"65", "100", "1", "800", "36", "100", "26"});
        QTest::newRow("age stops at 20")
            << header + "Age=20\n"
            << QStringLiteral("ageSpin") << false << Strings({"20", "180", "5", "2849", "65", "356", "94"});
        QTest::newRow("weight up") << header + "Weight=299\nAge=20\nActivity=10\n"
                                   << QStringLiteral("weightSpin") << true
                                   << Strings({"20", "300", "10", "6049", "108", "756", "201"});
        QTest::newRow("weight stops at 100") << header + "Weight=100\n"
                                             << QStringLiteral("weightSpin") << false
                                             << Strings({"40", "100", "5", "1405", "36", "175", "46"});
        QTest::newRow("activity up to 10") << header + "Age=30\nWeight=150\nActivity=9\n"
                                           << QStringLiteral("activitySpin") << true
                                           << Strings({"30", "150", "10", "2949", "54", "368", "98"});
        // The stored 0 is already raised to 1 on opening, so the downward click has nothing left
        // to do.
        QTest::newRow("stored activity 0 opens as 1, stops there")
            << header + "Activity=0\n"
            << QStringLiteral("activitySpin") << false
            << Strings({"40", "180", "1", "2010", "65", "251", "67"});
        // A stored weight of -1 is expected at the upper end, 300, whereas the 50 in the next row
        // goes to the lower end, 100. Age 99 and activity 11 are held to 65 and 10.
        QTest::newRow("stored values beyond the ranges are held")
            << header + "Age=99\nWeight=-1\nActivity=11\n"
            << QStringLiteral("activitySpin") << true
            << Strings({"65", "300", "10", "5599", "108", "699", "186"});
        QTest::newRow("stored values below the ranges are held")
            << header + "Age=3\nWeight=50\n"
            << QStringLiteral("ageSpin") << false << Strings({"20", "100", "5", "1605", "36", "200", "53"});
    }

    void spinsStepWithinTheRanges()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, spin);
        QFETCH(bool, up);
        QFETCH(QStringList, shown);
        m_folder->PutSettings(stored);
        CCaloricNeedDlg dialog(m_folder->Settings(), m_state);
        dialog.show();
        Press(dialog, spin, up);
        QCOMPARE(Shown(dialog), shown);
        // Neither opening with values out of range nor a click may write to the file; only OK
        // does.
        QCOMPARE(m_folder->SettingsBytes(), stored);
    }

    void aLimitRedisplaysNothing()
    {
        m_folder->PutSettings("[Caloric Need]\nAge=65\n");
        CCaloricNeedDlg dialog(m_folder->Settings(), m_state);
        dialog.show();
        // Puts a text in the labels that the dialog would never show itself. If it is still there
        // after the click at the limit, the dialog did not redraw them, which comparing numbers
        // could not tell.
        dialog.findChild<QLabel*>(QStringLiteral("ageValue"))->setText(QStringLiteral("mark"));
        dialog.findChild<QLabel*>(QStringLiteral("energyValue"))->setText(QStringLiteral("mark"));
        Press(dialog, QStringLiteral("ageSpin"), true);
        QCOMPARE(Text(dialog, QStringLiteral("ageValue")), QStringLiteral("mark"));
        QCOMPARE(Text(dialog, QStringLiteral("energyValue")), QStringLiteral("mark"));
        // A step that does change the age has to overwrite the mark, which shows that the labels
        // are still in use.
        Press(dialog, QStringLiteral("ageSpin"), false);
        QCOMPARE(Text(dialog, QStringLiteral("ageValue")), QStringLiteral("64"));
    }

    void enterRightAfterOpeningStoresTheFourKeysInOrder()
    {
        CCaloricNeedDlg dialog(m_folder->Settings(), m_state);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int{QDialog::Accepted});
        // One weight goes into two keys, Weight and Ideal Weight. The second is one of the values
        // the first-use request waits for.
        QCOMPARE(m_folder->SettingsBytes(),
                 QByteArray("[Caloric Need]\nAge=40\nWeight=180\nIdeal Weight=180\nActivity=5\n"));
        QVERIFY(m_state.requirementsChanged);
    }

    void keysStepTheFocusedSpinAndTabFollowsTheList()
    {
        CCaloricNeedDlg dialog(m_folder->Settings(), m_state);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QStringList order;
        // The name is noted before each Tab, so four rounds cover the whole ring and the focus
        // ends on ageSpin again.
        for (int i = 0; i < 4; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, (Strings({"ageSpin", "weightSpin", "activitySpin", "okButton"})));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ageSpin"));
        // One more Tab moves on to the weight, where two steps up and one down turn 180 into 181.
        // Age and activity must stay as they were.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(dialog.Inputs(), (CaloricNeedInputs{40, 181, 5}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(m_folder->SettingsBytes(),
                 QByteArray("[Caloric Need]\nAge=40\nWeight=181\nIdeal Weight=181\nActivity=5\n"));
    }

    void escapeWritesNothing()
    {
        m_folder->PutSettings("[Caloric Need]\nAge=30\n");
        CCaloricNeedDlg dialog(m_folder->Settings(), m_state);
        dialog.show();
        // The age now reads 31 in the dialog, so the unchanged file below proves that Escape
        // dropped it.
        Press(dialog, QStringLiteral("ageSpin"), true);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int{QDialog::Rejected});
        QCOMPARE(m_folder->SettingsBytes(), QByteArray("[Caloric Need]\nAge=30\n"));
        QVERIFY(!m_state.requirementsChanged);
    }

    // A file that refuses the inputs is told about once; the request does not ask again and
    // goes on with the inputs the dialog showed.
    void aRefusedWriteIsToldAndEndsTheRequest()
    {
        // The length is passed because the text contains zero bytes, at which a plain C string
        // would end.
        const QByteArray utf16("\xFF\xFE[\0C\0]\0\n\0", 10);
        m_folder->PutSettings(utf16);
        int runs = 0;
        const CNutrients need = RequirementsFromSettings(m_folder->Settings(), [&] {
            // Gives up instead of hanging should the request keep asking.
            if (++runs > 3)
                return false;
            // Queued before the dialog opens, since RunCaloricNeedDialog does not return until it
            // is closed. By the time the timer fires, OpenDialog() finds the dialog.
            QTimer::singleShot(0, [] { QTest::keyClick(OpenDialog(), Qt::Key_Return); });
            return RunCaloricNeedDialog(m_folder->Settings(), m_state, nullptr);
        });
        // The file still has no age or ideal weight after the refused write, so a request that
        // looked only at the file would ask again without end.
        QCOMPARE(runs, 1);
        // This is the energy for 40, 180 and 5, the inputs on screen when Enter was pressed.
        QCOMPARE(need.Energy(), 2649);
        QCOMPARE(MessageBox::LastText(), QStringLiteral("Cannot write the settings file ") +
                                             m_folder->SettingsPath() +
                                             QStringLiteral(": the file is UTF-16 text, and only 8-bit "
                                                            "text is written."));
        // The refused file must be left byte for byte as it was, and the flag below stays unset
        // because nothing was stored.
        QCOMPARE(m_folder->SettingsBytes(), utf16);
        QVERIFY(!m_state.requirementsChanged);
    }

    void firstUseRequestComesBackAfterCancelAndEndsWithOk()
    {
        QStringList seen;
        int runs = 0;
        const CNutrients need = RequirementsFromSettings(m_folder->Settings(), [&] {
            // Stops a request that keeps asking after the third dialog, so the test fails on the
            // count instead of hanging.
            if (++runs > 3)
                return false;
            QTimer::singleShot(0, [&] {
                CCaloricNeedDlg* dialog = OpenDialog();
                QVERIFY(dialog != nullptr);
                seen << Shown(*dialog).join(QLatin1Char(' '));
                // The counter is captured by reference and already raised for this run, so the
                // first dialog is cancelled and the second confirmed.
                QTest::keyClick(dialog, runs == 1 ? Qt::Key_Escape : Qt::Key_Return);
            });
            return RunCaloricNeedDialog(m_folder->Settings(), m_state, nullptr);
        });
        QCOMPARE(runs, 2);
        // The list constructor repeats the text twice: after the cancel, the dialog has to come
        // back with the same defaults.
        QCOMPARE(seen, QStringList(2, QStringLiteral("40 180 5 2649 65 331 88")));
        QCOMPARE(need.Energy(), 2649);
        QCOMPARE(need.Fat(), 88);
    }

    // Both Tools menus offer it: the frame runs it over itself, with or without a day.
    void mainFrameRunsItFromBothMenuBars()
    {
        CMainFrame frame;
        QAction* action = frame.Action(cmd::kToolsCaloricNeed);
        QCOMPARE(action->text(), QStringLiteral("Caloric &need ..."));
        // The order matters: the frame cannot go back to having no day, and the second pass builds
        // on the age of 40 stored by the first.
        for (const bool withDay : {false, true}) {
            if (withDay)
                frame.NewDay();
            QVERIFY2(action->isEnabled(), withDay ? "with a day" : "without a day");
            bool opened = false;
            QTimer::singleShot(0, [&] {
                CCaloricNeedDlg* dialog = OpenDialog();
                QVERIFY(dialog != nullptr);
                // Checked while the dialog is open, because it is gone once the command returns.
                // The result is kept in a local and verified afterwards.
                opened = dialog->isModal() && dialog->parentWidget() == &frame;
                // The second time the age goes up before Enter stores it.
                if (withDay)
                    Press(*dialog, QStringLiteral("ageSpin"), true);
                QTest::keyClick(dialog, Qt::Key_Return);
            });
            action->trigger();
            QVERIFY(opened);
            // The first pass stores the default 40. The second opens with it, goes up by one and
            // stores 41, while the other three keys stay the same.
            QCOMPARE(m_folder->SettingsBytes(), QByteArray("[Caloric Need]\nAge=") + (withDay ? "41" : "40") +
                                                    "\nWeight=180\nIdeal Weight=180\nActivity=5\n");
        }
    }

private:
    std::unique_ptr<test::CTestFolder> m_folder;
    // The dialogs opened directly set requirementsChanged in this object; the frame's test does
    // not pass it on.
    AppState m_state;
};

// As the test class lives in a source file, its moc output is included right after it.
QTEST_MAIN(CaloricNeedDialogTest)
#include "caloric_need_dialog_test.moc"
