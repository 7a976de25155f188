/*
 * Drives a spin button with synthetic mouse and key events and counts its up and down signals
 * through signal spies. Functions ending in _data feed rows to the test of the same name. The
 * repeat tests run in real time on the event loop and ask the button for its pause and interval,
 * so their bounds follow its own timing. Widgets that take mouse input are shown and exposed
 * first, while the key and property tests work on a hidden one.
 */
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include "gui/controls/spin_button.h"
#include "screenshot.h"

using mw::gui::CSpinButton;

class SpinButtonTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pressingAHalfRaisesItsEvent_data();
    void pressingAHalfRaisesItsEvent();
    void aClickStepsOnce_data();
    void aClickStepsOnce();
    void heldHalfRepeatsAfterThePause_data();
    void heldHalfRepeatsAfterThePause();
    void arrowKeysStep();
    void unknownPropertyChangesNothing();
};

void SpinButtonTest::pressingAHalfRaisesItsEvent_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("up");
    // The points lie 5 pixels from an edge, well inside one half: y 5 of 40 is the top, x 35 of 40
    // the right.
    QTest::newRow("vertical top") << 0 << QSize(20, 40) << QPoint(10, 5) << true;
    QTest::newRow("vertical bottom") << 0 << QSize(20, 40) << QPoint(10, 35) << false;
    QTest::newRow("horizontal right") << 1 << QSize(40, 20) << QPoint(35, 10) << true;
    QTest::newRow("horizontal left") << 1 << QSize(40, 20) << QPoint(5, 10) << false;
}

void SpinButtonTest::pressingAHalfRaisesItsEvent()
{
    QFETCH(int, orientation);
    QFETCH(QSize, size);
    QFETCH(QPoint, at);
    QFETCH(bool, up);

    CSpinButton spin;
    spin.SetProperty(QStringLiteral("SpinOrientation"), orientation);
    spin.resize(size);
    spin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spin));
    QSignalSpy ups(&spin, &CSpinButton::spinUp);
    QSignalSpy downs(&spin, &CSpinButton::spinDown);
    QTest::mouseClick(&spin, Qt::LeftButton, {}, at);
    QCOMPARE(ups.count(), up ? 1 : 0);
    // Both counts are compared, so a press that raised the wrong event, or both, fails as surely
    // as one that raised none.
    QCOMPARE(downs.count(), up ? 0 : 1);
}

void SpinButtonTest::aClickStepsOnce_data()
{
    QTest::addColumn<int>("delay");
    QTest::newRow("5 ms") << 5;
    QTest::newRow("50 ms") << 50;
    QTest::newRow("150 ms") << 150;
}

// An ordinary click holds the button for about a tenth of a second: one step, whatever the delay.
void SpinButtonTest::aClickStepsOnce()
{
    QFETCH(int, delay);
    CSpinButton spin;
    spin.SetProperty(QStringLiteral("Delay"), delay);
    spin.resize(20, 40);
    spin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spin));
    QSignalSpy ups(&spin, &CSpinButton::spinUp);
    QTest::mousePress(&spin, Qt::LeftButton, {}, QPoint(10, 5));
    // 120 ms outlasts the 5 and 50 ms delays but not the pause, which is at least 300 ms. A button
    // that repeated after the bare delay would step more than once here.
    QTest::qWait(120);
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, QPoint(10, 5));
    // Waiting beyond the pause after the release shows that the pending repeat was cancelled and
    // not merely late.
    QTest::qWait(spin.RepeatPause() + 100);
    QCOMPARE(ups.count(), 1);
}

void SpinButtonTest::heldHalfRepeatsAfterThePause_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("interval");
    // Delay() still reports 5 here; only the interval used for repeating is raised to 50.
    QTest::newRow("5 ms, held to twenty a second") << 5 << 50;
    QTest::newRow("50 ms") << 50 << 50;
    QTest::newRow("150 ms") << 150 << 150;
}

void SpinButtonTest::heldHalfRepeatsAfterThePause()
{
    QFETCH(int, delay);
    QFETCH(int, interval);
    CSpinButton spin;
    spin.SetProperty(QStringLiteral("Delay"), delay);
    QCOMPARE(spin.Delay(), delay);
    QCOMPARE(spin.RepeatInterval(), interval);
    QVERIFY(spin.RepeatPause() >= 300 && spin.RepeatPause() <= 500);
    spin.resize(20, 40);
    spin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&spin));
    QSignalSpy downs(&spin, &CSpinButton::spinDown);
    QSignalSpy ups(&spin, &CSpinButton::spinUp);

    QElapsedTimer held;
    held.start();
    QTest::mousePress(&spin, Qt::LeftButton, {}, QPoint(10, 35));
    // No event loop has run since the press, so this first step comes from the press itself and
    // not from a timer.
    QCOMPARE(downs.count(), 1);
    QTest::qWait(1000);
    QTest::mouseRelease(&spin, Qt::LeftButton, {}, QPoint(10, 35));
    // Timers fire late under load, never early: the press, then at most one step at the end of
    // the pause and one per interval after it.
    const int count = downs.count();
    // The 2 stands for the press and the step ending the pause. With a pause of 400 ms and an
    // interval of 50, 1000 ms held gives 2 + 600 / 50 = 14.
    const auto limit = 2 + (held.elapsed() - spin.RepeatPause()) / interval;
    // Three steps need at most 500 + 150 = 650 ms, well within the hold. The fixed 21 is the press
    // plus twenty steps a second, whatever the elapsed time says.
    QVERIFY2(count >= 3 && count <= limit && count <= 21,
             qPrintable(QStringLiteral("%1 of at most %2").arg(count).arg(limit)));
    QTest::qWait(3 * interval);
    QCOMPARE(downs.count(), count);
    QCOMPARE(ups.count(), 0);
}

void SpinButtonTest::arrowKeysStep()
{
    CSpinButton spin;
    QSignalSpy ups(&spin, &CSpinButton::spinUp);
    QSignalSpy downs(&spin, &CSpinButton::spinDown);
    // The three keys here must all count as up and the two below as down; the letter key
    // afterwards must add to neither.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Right, Qt::Key_Up})
        QTest::keyClick(&spin, key);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Left})
        QTest::keyClick(&spin, key);
    QTest::keyClick(&spin, Qt::Key_A);
    QCOMPARE(ups.count(), 3);
    QCOMPARE(downs.count(), 2);
}

void SpinButtonTest::unknownPropertyChangesNothing()
{
    CSpinButton spin;
    spin.SetProperty(QStringLiteral("Delay"), 5);
    spin.SetProperty(QStringLiteral("SpinOrientation"), 1);
    // "delay" differs from the real name only in case, so matching must be case-sensitive. A value
    // of 500 taken by mistake would show in Delay().
    for (const char* name : {"FloodPercent", "delay", "GraphData", ""})
        spin.SetProperty(QString::fromLatin1(name), 500);
    QCOMPARE(spin.Delay(), 5);
    QVERIFY(spin.IsHorizontal());
}

QTEST_MAIN(SpinButtonTest)
#include "spin_button_test.moc"
