// The caloric expenditure dialog as the user drives it, and the caloric equivalence line it feeds.
#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <memory>

#include "../support/gui_fixture.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"
#include "gui/actions/commands.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_run.h"
#include "gui/calculators/cal_exp_dialog.h"
#include "gui/calculators/caloric_equivalence_notice.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/message_box.h"
#include "../controls/screenshot.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

// Shown in the frame's message pane when a weight is stored but no favorite is. Two tests below
// compare with it.
const QString kFavoriteHint =
    QStringLiteral("Please select your favorite exercise from Caloric Expenditure Dialog.");

// The upper half of a vertical spin button raises, the lower half lowers.
void Spin(const QWidget& dialog, const char* name, bool up, int times = 1)
{
    auto* spin = dialog.findChild<CSpinButton*>(QString::fromUtf8(name));
    // On a missing button QVERIFY records the failure and returns from this helper alone; the
    // calling test carries on with its next line.
    QVERIFY(spin != nullptr);
    const QPoint at(spin->width() / 2, up ? 2 : spin->height() - 3);
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(spin, Qt::LeftButton, {}, at);
}

// Returns null when the dialog has no such list. Callers use the result unchecked, so a renamed
// list ends in a crash rather than a failed comparison.
QListWidget* List(const QWidget& dialog)
{
    return dialog.findChild<QListWidget*>(QStringLiteral("activityList"));
}

} // namespace

// Covers the dialog alone first, then the dialog and its settings together with a main frame. The
// dialog reads its inputs from the program settings file, writes weight, duration and activity on
// OK, and writes the favorite as soon as its button is pressed. The frame's message pane picks up
// weight and favorite from that same file whenever a day view reports a selected energy.
class CalExpDialogTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { MessageBox::SetShowBoxes(false); }

    void init()
    {
        m_folder = std::make_unique<test::CTestFolder>();
        // Points ProgramSettingsFile() at the new folder. Without it the dialogs and the frame
        // would work on some other settings file, and SettingsBytes() would not see what they
        // store.
        m_folder->UseAsProgramSettings();
        // The requirementsChanged flag set by one test's OK would otherwise make a later check for
        // false fail.
        m_state = AppState{};
        MessageBox::ClearLastText();
    }

    void opensWithDefaultsAndEnterConfirms()
    {
        CCalExpDlg dialog(ProgramSettingsFile(), m_state);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Caloric Expenditure"));
        QCOMPARE(Text(dialog, "weightValue"), QStringLiteral("200"));
        QCOMPARE(Text(dialog, "durationValue"), QStringLiteral("45"));
        // The rows run from 0 to 129, and the later tests rely on 129 being the last.
        QCOMPARE(List(dialog)->count(), 130);
        QCOMPARE(List(dialog)->currentRow(), 0);
        QCOMPARE(List(dialog)->item(0)->text(), QStringLiteral("Aerobic dance, intense"));
        QCOMPARE(List(dialog)->item(79)->text(), QStringLiteral("Running,  6 min mile"));
        // 200 x 45 x 67 / 1100 = 548.18, shown without its fraction.
        QCOMPARE(Text(dialog, "kcalValue"), QStringLiteral("548"));
        QCOMPARE(Text(dialog, "timesValue"), QStringLiteral("5.8 times."));
        QCOMPARE(dialog.findChild<CSpinButton*>(QStringLiteral("weightSpin"))->Delay(), 100);
        QCOMPARE(QApplication::focusWidget(), List(dialog));
        test::SaveScreenshot(dialog, QStringLiteral("cal_exp_dialog"));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int{QDialog::Accepted});
        // OK writes these three keys in this order. Favorite Activity is missing because its own
        // button was not pressed.
        QCOMPARE(m_folder->SettingsBytes(),
                 QByteArray("[CalExp]\nCurrent Weight=200\nDuration=45\nActivity=0\n"));
        QVERIFY(m_state.requirementsChanged);
    }

    // The rows hold keys without a section header, which the test itself puts in front. Weight is
    // held to 100 to 300, duration to 10 to 180, and the activity to the last row of the list.
    void showsTheStoredValuesHeldToTheRanges_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("kcal");
        QTest::addColumn<QString>("times");
        QTest::newRow("running") << QByteArray("Current Weight=150\nDuration=45\nActivity=79\n") << "150"
                                 << "45" << 79 << "773"
                                 << "4.1 times.";
        // A weight of 20 opens as 100 and a duration of 0 as 10. The times text has one decimal
        // below ten and none from ten on, so 457 stands here against 4.1 above.
        QTest::newRow("below the ranges")
            << QByteArray("Current Weight=20\nDuration=0\nActivity=63\n") << "100"
            << "10" << 63 << "7"
            << "457 times.";
        QTest::newRow("above the ranges")
            << QByteArray("Current Weight=999\nDuration=200\nActivity=3\n") << "300"
            << "180" << 3 << "7265"
            << "0.4 times.";
        // Row 500 becomes 129. The two absent keys take their defaults, so the energy is the same
        // 114 that the End key test reaches.
        QTest::newRow("activity past the list") << QByteArray("Activity=500\n") << "200"
                                                << "45" << 129 << "114"
                                                << "28 times.";
    }

    void showsTheStoredValuesHeldToTheRanges()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, weight);
        QFETCH(QString, minutes);
        QFETCH(int, row);
        QFETCH(QString, kcal);
        QFETCH(QString, times);
        m_folder->PutSettings("[CalExp]\n" + stored);
        CCalExpDlg dialog(ProgramSettingsFile(), m_state);
        QCOMPARE(Text(dialog, "weightValue"), weight);
        QCOMPARE(Text(dialog, "durationValue"), minutes);
        QCOMPARE(List(dialog)->currentRow(), row);
        // In a list widget the current row and the selected row are separate things, and the
        // dialog counts the selected one. Setting just the current row would not be enough.
        QVERIFY(List(dialog)->currentItem()->isSelected());
        QCOMPARE(Text(dialog, "kcalValue"), kcal);
        QCOMPARE(Text(dialog, "timesValue"), times);
    }

    void spinsStepAndStopAtTheEnds()
    {
        m_folder->PutSettings("[CalExp]\nCurrent Weight=299\nDuration=11\nActivity=0\n");
        CCalExpDlg dialog(ProgramSettingsFile(), m_state);
        dialog.show();
        // The first click reaches 300 and the other two must change nothing.
        Spin(dialog, "weightSpin", true, 3);
        QCOMPARE(Text(dialog, "weightValue"), QStringLiteral("300"));
        QCOMPARE(dialog.Inputs().weightPounds, 300);
        Spin(dialog, "durationSpin", false, 3);
        QCOMPARE(Text(dialog, "durationValue"), QStringLiteral("10"));
        QCOMPARE(Text(dialog, "kcalValue"), QStringLiteral("182")); // 300 x 10 x 67 / 1100
        // Both values must leave their ends again: 300 goes to 299, and 10 goes to 12 in two
        // steps. The energy is then 299 x 12 x 67 / 1100 = 218.5, shown as 218.
        Spin(dialog, "weightSpin", false);
        Spin(dialog, "durationSpin", true, 2);
        QCOMPARE(Text(dialog, "weightValue"), QStringLiteral("299"));
        QCOMPARE(Text(dialog, "durationValue"), QStringLiteral("12"));
        QCOMPARE(Text(dialog, "kcalValue"), QStringLiteral("218"));
        QCOMPARE(Text(dialog, "timesValue"), QStringLiteral("14 times."));

        // The arrow keys spin the focused button too.
        auto* weightSpin = dialog.findChild<CSpinButton*>(QStringLiteral("weightSpin"));
        weightSpin->setFocus();
        QTest::keyClick(weightSpin, Qt::Key_Down);
        QCOMPARE(Text(dialog, "weightValue"), QStringLiteral("298"));
        // Enter on a spin button confirms the dialog, so the value just reached by key is the one
        // stored.
        QTest::keyClick(weightSpin, Qt::Key_Return);
        QCOMPARE(m_folder->SettingsBytes(),
                 QByteArray("[CalExp]\nCurrent Weight=298\nDuration=12\nActivity=0\n"));
    }

    void choosingAnActivityRecomputesAndNoneShowsAQuestionMark()
    {
        CCalExpDlg dialog(ProgramSettingsFile(), m_state);
        dialog.show();
        QListWidget* list = List(dialog);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_End);
        QCOMPARE(dialog.Inputs().row, 129);
        // The exact value is 114.54, so this also proves that the fraction is cut off; rounding
        // would give 115.
        QCOMPARE(Text(dialog, "kcalValue"), QStringLiteral("114")); // 200 x 45 x 14 / 1100
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(Text(dialog, "kcalValue"), QStringLiteral("130"));

        // Ctrl+click on the selected row leaves nothing selected.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          list->visualItemRect(list->currentItem()).center());
        QVERIFY(list->selectedItems().isEmpty());
        // The clicked row is still the list's current row, yet the dialog reports -1, because it
        // goes by the selection.
        QCOMPARE(dialog.Inputs().row, -1);
        QCOMPARE(Text(dialog, "kcalValue"), QStringLiteral("0"));
        QCOMPARE(Text(dialog, "timesValue"), QStringLiteral("? times."));
        // A weight change recomputes, and without an activity the energy has to stay 0.
        Spin(dialog, "weightSpin", true);
        QCOMPARE(Text(dialog, "kcalValue"), QStringLiteral("0"));
    }

    void favoriteIsWrittenAtOnceAndEscapeKeepsTheRest()
    {
        m_folder->PutSettings("[CalExp]\nCurrent Weight=150\nDuration=30\nActivity=5\n");
        CCalExpDlg dialog(ProgramSettingsFile(), m_state);
        dialog.show();
        // Moves all three inputs away from the stored 150, 30 and 5, so that a later write of any
        // of them would show in the file.
        Spin(dialog, "weightSpin", true, 4);
        Spin(dialog, "durationSpin", false, 2);
        List(dialog)->setCurrentRow(119);
        // Enter on the focused button presses it, not OK.
        auto* favorite = dialog.findChild<QPushButton*>(QStringLiteral("favoriteButton"));
        favorite->setFocus();
        QTest::keyClick(favorite, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        // The fallback -2 is a value the dialog does not store, while -1 means no favorite, so a
        // missing key cannot pass for either.
        QCOMPARE(ReadSettingInt(ProgramSettingsFile(), "CalExp", "Favorite Activity", -2), 119);

        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int{QDialog::Rejected});
        // Escape drops the new weight, duration and activity but does not take back the favorite,
        // which was added after the existing keys.
        QCOMPARE(
            m_folder->SettingsBytes(),
            QByteArray("[CalExp]\nCurrent Weight=150\nDuration=30\nActivity=5\nFavorite Activity=119\n"));
        QVERIFY(!m_state.requirementsChanged);
    }

    void tabFollowsTheTemplateOrder()
    {
        CCalExpDlg dialog(ProgramSettingsFile(), m_state);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QStringList order;
        // The name is noted before Tab is sent, so the list opens with the control that has the
        // focus at the start. The fifth Tab then leads back to it, as the last check confirms.
        for (int i = 0; i < 5; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{QStringLiteral("activityList"), QStringLiteral("weightSpin"),
                                     QStringLiteral("durationSpin"), QStringLiteral("okButton"),
                                     QStringLiteral("favoriteButton")}));
        QCOMPARE(QApplication::focusWidget(), List(dialog));
    }

    void refusedWritesAreTold()
    {
        // A directory in the place of the settings file makes each write fail in the same way on
        // any platform, without touching access rights.
        std::filesystem::create_directory(m_folder->SettingsPath().toStdString());
        CCalExpDlg dialog(ProgramSettingsFile(), m_state);
        dialog.show();
        dialog.findChild<QPushButton*>(QStringLiteral("favoriteButton"))->click();
        QVERIFY(MessageBox::LastText().contains(QStringLiteral("it is not a regular file")));
        // Without this, the text left by the favorite button would satisfy the second check even
        // if OK reported nothing.
        MessageBox::ClearLastText();
        QTest::keyClick(&dialog, Qt::Key_Return);
        // A refused write does not keep the dialog open, but the changed flag stays unset, since
        // nothing was stored.
        QVERIFY(!dialog.isVisible());
        QVERIFY(MessageBox::LastText().contains(QStringLiteral("it is not a regular file")));
        QVERIFY(!m_state.requirementsChanged);
    }

    void toolsCommandRunsTheDialogOverTheFrame()
    {
        CMainFrame frame;
        QVERIFY(frame.Action(cmd::kToolsCaloricExpenditure)->isEnabled());
        bool shown = false;
        // The command blocks in the dialog's own event loop, so the closing key has to be queued
        // beforehand; the timer fires once that loop runs.
        QTimer::singleShot(0, &frame, [&shown] {
            auto* dialog = qobject_cast<CCalExpDlg*>(QApplication::activeModalWidget());
            shown = dialog != nullptr;
            // Sends Enter to whatever modal window is open, even a wrong one, so a failure shows
            // up in the check below instead of as a hanging test.
            if (QWidget* modal = QApplication::activeModalWidget())
                QTest::keyClick(modal, Qt::Key_Return);
        });
        TriggerCommand(frame, cmd::kToolsCaloricExpenditure);
        QVERIFY(shown);
        QCOMPARE(ReadSettingInt(ProgramSettingsFile(), "CalExp", "Current Weight", -1), 200);
        // The command must stay enabled once a day window is open as well.
        frame.NewDay();
        QVERIFY(frame.Action(cmd::kToolsCaloricExpenditure)->isEnabled());
    }

    // A day view's notice, from a stand-in widget inside a day window.
    void noticeRewritesTheEquivalenceLineThatPromptsOnlyCover()
    {
        CMainFrame frame;
        frame.NewDay();
        // The day window owns this widget and deletes it, so the bare pointer needs no cleanup
        // here.
        auto* view = new QWidget(frame.MdiArea()->activeSubWindow());
        const QString idle = QStringLiteral("For Help, press F1");

        NotifyCaloricEquivalence(frame.Run().state, view, 110);
        QCOMPARE(frame.Run().state.selectedEnergy, 110);
        QCOMPARE(frame.MessagePane()->text(), idle); // no weight stored yet: the line is blank

        // The file changes while the frame is open, and the next notice already follows it, so the
        // line is made from the stored values each time and not from a copy taken at start.
        m_folder->PutSettings("[CalExp]\nCurrent Weight=200\n");
        NotifyCaloricEquivalence(frame.Run().state, view, 110);
        QCOMPARE(frame.MessagePane()->text(), kFavoriteHint);

        m_folder->PutSettings("[CalExp]\nCurrent Weight=200\nFavorite Activity=119\n");
        NotifyCaloricEquivalence(frame.Run().state, view, 110);
        const QString line =
            QStringLiteral("Caloric equivalence: 15 minutes of Walking, normal pace, asphalt road");
        QCOMPARE(frame.MessagePane()->text(), line);
        // A status tip replaces the pane's text for as long as the tip lasts, and an empty tip
        // brings the equivalence line back without a new notice.
        QStatusTipEvent tip(
            QStringLiteral("Determine caloric expenditure of common activities and exercises"));
        QApplication::sendEvent(&frame, &tip);
        QCOMPARE(frame.MessagePane()->text(), tip.tip());
        // The braces matter: with round brackets this would declare a function instead of an
        // event.
        QStatusTipEvent none{QString()};
        QApplication::sendEvent(&frame, &none);
        QCOMPARE(frame.MessagePane()->text(), line);

        // An energy of -1 means that nothing is selected, so the line gives way to the idle text.
        NotifyCaloricEquivalence(frame.Run().state, view, -1);
        QCOMPARE(frame.Run().state.selectedEnergy, -1);
        QCOMPARE(frame.MessagePane()->text(), idle);
    }

    // Setting the favourite with nothing selected stores "none": the line asks for one.
    void favoriteOfNoSelectionBringsTheHint()
    {
        m_folder->PutSettings("[CalExp]\nCurrent Weight=300\nFavorite Activity=98\n");
        CMainFrame frame;
        frame.NewDay();
        auto* view = new QWidget(frame.MdiArea()->activeSubWindow());
        NotifyCaloricEquivalence(frame.Run().state, view, 500);
        QCOMPARE(frame.MessagePane()->text(),
                 QStringLiteral("Caloric equivalence: 13 minutes of Skin diving, considerable motion"));

        // Uses the frame's own state and window, as the menu command would, rather than m_state.
        CCalExpDlg dialog(ProgramSettingsFile(), frame.Run().state, &frame);
        List(dialog)->clearSelection();
        dialog.findChild<QPushButton*>(QStringLiteral("favoriteButton"))->click();
        // The fallback is 0 here, so -1 can only have come from the file.
        QCOMPARE(ReadSettingInt(ProgramSettingsFile(), "CalExp", "Favorite Activity", 0), -1);
        NotifyCaloricEquivalence(frame.Run().state, view, 500);
        QCOMPARE(frame.MessagePane()->text(), kFavoriteHint);
    }

private:
    // Replaced by init before each test, which gives every test an empty settings file.
    std::unique_ptr<test::CTestFolder> m_folder;
    // Passed to the dialogs in the tests without a frame; those with a frame use the frame's own
    // state instead.
    AppState m_state;
};

QTEST_MAIN(CalExpDialogTest)
#include "cal_exp_dialog_test.moc"
