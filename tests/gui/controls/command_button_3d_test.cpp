/*
 * Clicks a command button by mouse and by keyboard, counts its signal, and sets its properties by
 * name. Each test builds its own button, so the two tests share no state and can run in any order.
 */
#include <QSignalSpy>
#include <QtTest>

#include "gui/controls/command_button_3d.h"
#include "screenshot.h"

using mw::gui::C3dCommandButton;

class CommandButton3dTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clickAndKeyRaiseClick();
    void propertiesItLacksAreIgnored();
};

void CommandButton3dTest::clickAndKeyRaiseClick()
{
    C3dCommandButton button(QStringLiteral("Use RDA"));
    button.resize(90, 28);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    mw::gui::test::SaveScreenshot(button, QStringLiteral("command_button_3d"));
    QSignalSpy clicked(&button, &C3dCommandButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
    QCOMPARE(clicked.count(), 2);
    // Properties take plain numbers, so 0 disables the button. The third click must then leave the
    // count at 2.
    button.SetProperty(QStringLiteral("Enabled"), 0);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 2);
}

void CommandButton3dTest::propertiesItLacksAreIgnored()
{
    C3dCommandButton button(QStringLiteral("Use RDA"));
    // Names are matched with their case: "caption" is ignored, while "Caption" below changes the
    // text.
    for (const char* name : {"FloodPercent", "BevelWidth", "Font3D", "caption", ""})
        button.SetProperty(QString::fromLatin1(name), 2);
    QCOMPARE(button.text(), QStringLiteral("Use RDA"));
    QVERIFY(button.isEnabled());
    button.SetProperty(QStringLiteral("Caption"), QStringLiteral("Use &RDA"));
    QCOMPARE(button.text(), QStringLiteral("Use &RDA"));
}

QTEST_MAIN(CommandButton3dTest)
#include "command_button_3d_test.moc"
