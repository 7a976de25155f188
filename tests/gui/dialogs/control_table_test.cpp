// The control-table builder: every row becomes its control, named and placed at its template
// rectangle, in table order for Tab, with boxes beneath what they surround.
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "gui/dialogs/control_table.h"

using namespace mw::gui;

namespace {

// Each row uses a different kind, so a kind that is built wrongly shows up under its own id. The
// rectangles are x, y, width, height in dialog units. The frame covers y 30 to 60 and so encloses
// the radio (34 to 44) and the check box (46 to 56), which the stacking test relies on. Reordering
// rows changes the expected Tab order below.
constexpr ControlRow kRows[] = {
    {ControlKind::Text, "nameLabel", "&Name:", {4, 6, 30, 8}},
    {ControlKind::Edit, "nameEdit", "", {36, 4, 60, 12}},
    {ControlKind::RightText, "countText", "12", {4, 20, 30, 8}},
    {ControlKind::Frame, "choiceFrame", "", {2, 30, 100, 30}},
    {ControlKind::Radio, "firstRadio", "&First", {6, 34, 40, 10}},
    {ControlKind::Custom, "extraCheck", "E&xtra", {6, 46, 40, 10}, MakeControl<QCheckBox>},
    {ControlKind::Button, "helpButton", "&Help", {4, 66, 40, 14}},
    {ControlKind::DefaultButton, "okButton", "OK", {56, 66, 40, 14}},
};

} // namespace

class ControlTableTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsBecomeNamedControlsAtTheirTemplateRectangles()
    {
        QDialog dialog;
        const DialogUnits units(&dialog);
        const CDialogControls controls = BuildControls(&dialog, units, kRows);
        for (const ControlRow& row : kRows) {
            const auto* control = dialog.findChild<QWidget*>(QString::fromUtf8(row.id));
            // Passes the row's id as the failure message, since the loop would otherwise not tell
            // which row has no widget.
            QVERIFY2(control != nullptr, row.id);
            // The expected pixels come from the same units object that the builder received, so
            // the check holds for whatever font the dialog has.
            QCOMPARE(control->geometry(),
                     units.Rect(row.rect.x, row.rect.y, row.rect.width, row.rect.height));
            // Compares pointers: looking up an id must give the very widget that Qt finds by
            // object name, not a second one with equal properties.
            QCOMPARE(controls.Get<QWidget>(row.id), control);
        }
        QCOMPARE(controls.Get<QLabel>("nameLabel")->text(), QStringLiteral("&Name:"));
        QCOMPARE(controls.Get<QLabel>("nameLabel")->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(controls.Get<QLabel>("countText")->alignment(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(controls.Get<QFrame>("choiceFrame")->frameShape(), QFrame::Box);
        QCOMPARE(controls.Get<QRadioButton>("firstRadio")->text(), QStringLiteral("&First"));
        // A custom control that is a button takes the row's text as its caption.
        QCOMPARE(controls.Get<QCheckBox>("extraCheck")->text(), QStringLiteral("E&xtra"));
        QVERIFY(controls.Get<QPushButton>("okButton")->isDefault());
        QVERIFY(!controls.Get<QPushButton>("helpButton")->isDefault());
    }

    void tabFollowsTheTableAndBoxesStayBeneath()
    {
        QDialog dialog;
        const CDialogControls controls = BuildControls(&dialog, DialogUnits(&dialog), kRows);
        dialog.show();
        // Without an active window QApplication::focusWidget() may be null, and the loop below
        // dereferences it.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        controls.Get<QLineEdit>("nameEdit")->setFocus();
        QStringList order;
        // Five of the eight rows take the focus; the two texts and the frame do not. The name is
        // noted before Tab is pressed, so the list starts with nameEdit, and where the fifth Tab
        // leads is not checked.
        for (int i = 0; i < 5; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{QStringLiteral("nameEdit"), QStringLiteral("firstRadio"),
                                     QStringLiteral("extraCheck"), QStringLiteral("helpButton"),
                                     QStringLiteral("okButton")}));
        // The frame, listed after the texts above it, is drawn first so the radio shows over it.
        QCOMPARE(dialog.children().front(), controls.Get<QFrame>("choiceFrame"));
        // childAt returns the topmost child at a point. The radio's centre, about (26, 39) in
        // dialog units, lies inside the frame too, so a frame stacked above would be returned
        // instead.
        QCOMPARE(dialog.childAt(controls.Get<QRadioButton>("firstRadio")->geometry().center()),
                 controls.Get<QRadioButton>("firstRadio"));
    }
};

QTEST_MAIN(ControlTableTest)
#include "control_table_test.moc"
