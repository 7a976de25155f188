// The nutrient intake preference dialog: the ranges it opens with, "Use RDA", the checks of OK
// with the focus on the offending field, what OK stores, and its command in a day window.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../support/gui_fixture.h"
#include "../controls/screenshot.h"
#include "core/settings/settings_file.h"
#include "core/state/app_state.h"
#include "gui/analysis/intake_pref_dialog.h"
#include "gui/actions/commands.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_run.h"
#include "gui/calculators/caloric_need_dialog.h"
#include "gui/dialogs/message_box.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

// Age 40, ideal weight 180, activity 5: 2649 kcal, 65 g protein, 331 g carbohydrate, 88 g fat.
const QByteArray kNeed("[Caloric Need]\nAge=40\nIdeal Weight=180\nActivity=5\n");

QStringList Strings(std::initializer_list<const char*> texts)
{
    QStringList list;
    for (const char* t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// Gives null when no child has that name; Fields and TypeOver check for it, the other callers use
// the result directly.
QLineEdit* Field(const QWidget& dialog, const QString& name)
{
    return dialog.findChild<QLineEdit*>(name);
}

// The four lower bounds, then the four upper ones.
QStringList Fields(const QWidget& dialog)
{
    QStringList texts;
    for (const char* side : {"From", "To"})
        for (const char* row : {"energy", "protein", "carbohydrate", "fat"}) {
            // Object names are row plus side, such as "energyFrom". The order of the loops sets
            // the order of the expected lists: four From texts, then four To texts.
            const QLineEdit* edit = Field(dialog, QString::fromUtf8(row) + QString::fromUtf8(side));
            // A missing field becomes a visible text, so the list comparison fails and shows which
            // one is absent.
            texts << (edit != nullptr ? edit->text() : QStringLiteral("<missing>"));
        }
    return texts;
}

// Types over the whole text of a field, as a user does after selecting it.
void TypeOver(QWidget& dialog, const QString& name, const QString& text)
{
    QLineEdit* edit = Field(dialog, name);
    // A failure here marks the test as failed but returns from this helper only.
    QVERIFY(edit != nullptr);
    edit->setFocus();
    // With everything selected, the first key replaces the old text instead of adding to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Finds a dialog the test did not create itself. The visibility check passes over dialogs that are
// closed but not yet destroyed; null means none is open.
template <typename Dialog> Dialog* OpenDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<Dialog*>(w); d != nullptr && d->isVisible())
            return d;
    return nullptr;
}

} // namespace

// Dialogs are built on a temporary settings file and a state object, and the tests then look at
// both: OK has to change the two together, and every other outcome has to leave both alone.
class IntakePrefDialogTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { MessageBox::SetShowBoxes(false); }

    // The last message is cleared as well, so that a text left by an earlier row cannot satisfy a
    // later check.
    void init()
    {
        m_folder = std::make_unique<test::CTestFolder>();
        m_folder->UseAsProgramSettings();
        m_state = AppState{};
        MessageBox::ClearLastText();
    }

    void opensWithTheRangeAroundTheRequirements()
    {
        m_folder->PutSettings(kNeed);
        CIntakePrefDlg dialog(m_folder->Settings(), m_state);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("NUTRIENT INTAKE PREFERENCE"));
        // The bounds follow from the requirements with fractions dropped. Energy is 90% to 110%:
        // 2649 gives 2384.1 and 2913.9, so 2384 and 2913. Protein is 90% to 120%: 65 gives 58 and
        // 78. Carbohydrate runs from 331 to one and a half times that, 496, and fat from half of
        // 88 to 88.
        QCOMPARE(Fields(dialog), Strings({"2384", "58", "331", "44", "2913", "78", "496", "88"}));
        dialog.show();
        // There is no application focus widget until the window is active, so the focus check has
        // to wait for it.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("energyFrom"));
        test::SaveScreenshot(dialog, QStringLiteral("intake_preference"));
    }

    void storedBoundsOpenAsTheirLeadingInteger()
    {
        // A value with no leading number, "abc", reads as 0, while an empty one (F2) or an absent
        // key (F1 aside, such as F3) falls back to the computed bound. Neither range nor order is
        // enforced on opening: -5 stays beside 58.
        m_folder->PutSettings(kNeed + "[NIP]\nF1= 1700kcal\nT1=abc\nF2=\nT2=-5\nT4=+70\n");
        CIntakePrefDlg dialog(m_folder->Settings(), m_state);
        QCOMPARE(Fields(dialog), Strings({"1700", "58", "331", "44", "0", "-5", "496", "70"}));
    }

    // Without stored requirements the caloric need dialog supplies them, over the owner while
    // this dialog is being built and over this dialog once it is open.
    void missingRequirementsRunTheCaloricNeedDialog()
    {
        CMainFrame frame;
        QList<QWidget*> owners;
        // The zero timer fires once an event loop runs, which here is the one inside the caloric
        // need dialog. It must therefore be queued before the call that opens that dialog, because
        // that call does not return until the dialog closes.
        auto answerNeed = [&owners] {
            QTimer::singleShot(0, [&owners] {
                auto* need = OpenDialog<CCaloricNeedDlg>();
                QVERIFY(need != nullptr);
                owners << need->parentWidget();
                // Accepts the dialog with the values it opens with; they lead to the same eight
                // bounds as kNeed.
                QTest::keyClick(need, Qt::Key_Return);
            });
        };
        answerNeed();
        CIntakePrefDlg dialog(m_folder->Settings(), frame.Run().state, &frame);
        QCOMPARE(owners, QList<QWidget*>{&frame});
        QCOMPARE(Fields(dialog), Strings({"2384", "58", "331", "44", "2913", "78", "496", "88"}));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        // Removes the requirements that the first answer stored; otherwise the button would find
        // them and open nothing.
        m_folder->PutSettings("");
        answerNeed();
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("fatUseRda")), Qt::LeftButton);
        // The second owner is the dialog itself, since by now it is on the screen.
        QCOMPARE(owners, (QList<QWidget*>{&frame, &dialog}));
        QVERIFY(dialog.isVisible());
    }

    void useRdaRefreshesItsRowOnlyFromTheCurrentRequirements()
    {
        m_folder->PutSettings(kNeed);
        CIntakePrefDlg dialog(m_folder->Settings(), m_state);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClicks(Field(dialog, QStringLiteral("energyFrom")), QStringLiteral("7"));
        // The key is added to the existing text, so 78 becomes 789. That edit has to survive the
        // energy button and vanish with the protein one.
        QTest::keyClicks(Field(dialog, QStringLiteral("proteinTo")), QStringLiteral("9"));
        // Requirements of 100 lbs at age 40, activity 5: 1405 kcal, 36 g protein.
        m_folder->PutSettings("[Caloric Need]\nAge=40\nIdeal Weight=100\nActivity=5\n");
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("energyUseRda")), Qt::LeftButton);
        // Energy is worked out anew from 1405: 1264.5 and 1545.5 lose their fractions. The other
        // rows keep their old values although the requirements behind them have changed too.
        QCOMPARE(Fields(dialog), Strings({"1264", "58", "331", "44", "1545", "789", "496", "88"}));
        // A focused button takes Enter, and the dialog stays open.
        auto* proteinUseRda = dialog.findChild<QPushButton*>(QStringLiteral("proteinUseRda"));
        proteinUseRda->setFocus();
        QTest::keyClick(proteinUseRda, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        // From 36 g, 32.4 becomes 32 and 43.2 becomes 43.
        QCOMPARE(Fields(dialog), Strings({"1264", "32", "331", "44", "1545", "43", "496", "88"}));
    }

    void enterRightAfterOpeningStoresEveryRow()
    {
        m_folder->PutSettings(kNeed);
        CIntakePrefDlg dialog(m_folder->Settings(), m_state);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int{QDialog::Accepted});
        QVERIFY(!dialog.WriteRefused());
        // The existing section is kept byte for byte, and the new one follows after a blank line
        // with each lower bound directly before its upper one.
        QCOMPARE(m_folder->SettingsBytes(),
                 kNeed + "\n[NIP]\nF1=2384\nT1=2913\nF2=58\nT2=78\nF3=331\nT3=496\nF4=44\nT4=88\n");
        // The first component has no row in the dialog and stays 0.
        QCOMPARE(m_state.intakeLow, CNutrients(0, 2384, 58, 331, 44));
        QCOMPARE(m_state.intakeHigh, CNutrients(0, 2913, 78, 496, 88));
    }

    void reversedBoundsAreStoredInOrder()
    {
        m_folder->PutSettings(kNeed);
        CIntakePrefDlg dialog(m_folder->Settings(), m_state);
        dialog.show();
        TypeOver(dialog, QStringLiteral("energyFrom"), QStringLiteral("2500"));
        // The blanks around the number are accepted, and the lower value typed into the upper
        // field makes the row reversed. File and state must both receive 1800 as the low bound and
        // 2500 as the high one.
        TypeOver(dialog, QStringLiteral("energyTo"), QStringLiteral(" 1800 "));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QVERIFY(m_folder->SettingsBytes().contains("F1=1800\nT1=2500\n"));
        QCOMPARE(m_state.intakeLow.Energy(), 1800);
        QCOMPARE(m_state.intakeHigh.Energy(), 2500);
    }

    void aBadFieldIsToldAndTakesTheFocus_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString range = QStringLiteral("Please enter an integer between 0 and 9999.");
        const QString integer = QStringLiteral("Please enter an integer.");
        // 10000 is the first value above the range. "-1" also gets the range message because it is
        // an integer, whereas "12a" is refused outright: typed text must be a number as a whole,
        // unlike the stored "1700kcal" that opens as 1700.
        QTest::newRow("10000") << QStringLiteral("carbohydrateTo") << QStringLiteral("10000") << range;
        QTest::newRow("negative") << QStringLiteral("fatFrom") << QStringLiteral("-1") << range;
        QTest::newRow("letters") << QStringLiteral("proteinFrom") << QStringLiteral("12a") << integer;
        QTest::newRow("empty") << QStringLiteral("energyTo") << QString() << integer;
    }

    void aBadFieldIsToldAndTakesTheFocus()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // Eight different values, none of them a computed bound, so a partial write would show in
        // the file.
        const QByteArray stored = kNeed + "[NIP]\nF1=1\nT1=2\nF2=3\nT2=4\nF3=5\nT3=6\nF4=7\nT4=8\n";
        m_folder->PutSettings(stored);
        CIntakePrefDlg dialog(m_folder->Settings(), m_state);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        Field(dialog, field)->setText(typed);
        // A later field that fails too is not the one reported.
        Field(dialog, QStringLiteral("fatTo"))->setText(QStringLiteral("x"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        // In the range rows the text alone rules out a report about fatTo, which would ask for an
        // integer. In the other rows both fields give the same text, and the focus check below
        // decides.
        QCOMPARE(MessageBox::LastText(), message);
        QCOMPARE(QApplication::focusWidget(), Field(dialog, field));
        // The whole text is selected, ready to be typed over; in the empty row both sides are
        // empty.
        QCOMPARE(Field(dialog, field)->selectedText(), typed);
        // Nothing is stored when one field fails, not even the valid rows before it.
        QCOMPARE(m_folder->SettingsBytes(), stored);
        QCOMPARE(m_state.intakeHigh, CNutrients());
    }

    void escapeWritesNothingAndTabFollowsTheRows()
    {
        m_folder->PutSettings(kNeed);
        CIntakePrefDlg dialog(m_folder->Settings(), m_state);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QStringList order;
        // Four rows of three stops and the OK button make 13. Each name is noted before Tab is
        // pressed, so the first is the field focused on opening.
        for (int i = 0; i < 13; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, Strings({"energyFrom", "energyTo", "energyUseRda", "proteinFrom", "proteinTo",
                                 "proteinUseRda", "carbohydrateFrom", "carbohydrateTo", "carbohydrateUseRda",
                                 "fatFrom", "fatTo", "fatUseRda", "okButton"}));
        // Gives Esc a change to discard.
        Field(dialog, QStringLiteral("energyFrom"))->setText(QStringLiteral("5"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(m_folder->SettingsBytes(), kNeed);
        QCOMPARE(m_state.intakeLow, CNutrients());
    }

    void aRefusedWriteIsToldAfterClosing()
    {
        QByteArray full(kNeed);
        // Fills the file to 12 bytes short of 1048576. The section heading and the first bound
        // alone take 14 bytes, so storing the range would pass that size and is refused.
        full.append(QByteArray(1048576 - kNeed.size() - 12, ';'));
        m_folder->PutSettings(full);
        bool closed = false;
        // Queued first because RunIntakePrefDialog blocks until the dialog closes. If the dialog
        // is not found, the lambda returns early and closed stays false, which the check after the
        // call reports.
        QTimer::singleShot(0, [&closed] {
            auto* dialog = OpenDialog<CIntakePrefDlg>();
            QVERIFY(dialog != nullptr);
            QTest::keyClick(dialog, Qt::Key_Return);
            closed = !dialog->isVisible();
        });
        QVERIFY(!RunIntakePrefDialog(m_folder->Settings(), m_state, nullptr));
        QVERIFY(closed);
        QVERIFY(MessageBox::LastText().startsWith(QStringLiteral("Cannot write the settings file ")));
        QCOMPARE(m_folder->SettingsBytes(), full);
        // A refused write leaves the state as it was too, so file and state still agree.
        QCOMPARE(m_state.intakeLow, CNutrients());
    }

    // The command belongs to the day window: greyed without a day, run over the frame with one.
    void dayWindowOptionsRunIt()
    {
        m_folder->PutSettings(kNeed);
        CMainFrame frame;
        QAction* action = frame.Action(cmd::kOptionsIntakePreference);
        QCOMPARE(action->text(), QStringLiteral("Set &Nutrient Intake Preference ..."));
        QVERIFY(!action->isEnabled());
        frame.NewDay();
        QVERIFY(action->isEnabled());
        bool opened = false;
        // The lambda runs inside trigger, which returns after the dialog has closed. What it sees
        // is kept in opened and checked afterwards.
        QTimer::singleShot(0, [&] {
            auto* dialog = OpenDialog<CIntakePrefDlg>();
            QVERIFY(dialog != nullptr);
            opened = dialog->isModal() && dialog->parentWidget() == &frame;
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        action->trigger();
        QVERIFY(opened);
        // The bounds land in the state held by the frame's own run, not in a copy made for the
        // dialog.
        QCOMPARE(frame.Run().state.intakeHigh.Fat(), 88);
        QVERIFY(m_folder->SettingsBytes().endsWith("F4=44\nT4=88\n"));
    }

private:
    std::unique_ptr<test::CTestFolder> m_folder;
    // The dialogs write into this object on OK, so the tests can read the result after closing;
    // init resets it.
    AppState m_state;
};

// Provides the QApplication without which no widget can be built.
QTEST_MAIN(IntakePrefDialogTest)
#include "intake_pref_dialog_test.moc"
