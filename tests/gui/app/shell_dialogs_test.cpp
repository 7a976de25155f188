// The about box, the splash window and the fat warning dialog as the user sees them, and the
// box that tells a refused settings write.
#include <QPushButton>
#include <QTest>

#include "../support/gui_fixture.h"
#include "core/analysis/fat_warning.h"
#include "core/state/app_state.h"
#include "core/format/system_info.h"
#include "core/settings/settings_store.h"
#include "gui/analysis/fat_warning_dialog.h"
#include "gui/app/about_dialog.h"
#include "gui/app/kel_app.h"
#include "gui/app/large_icon_button.h"
#include "gui/app/main_frame.h"
#include "gui/app/splash_dialog.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/message_box.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

// Does nothing unless MW_SCREENSHOT_DIR is set. A failed save marks the running test as failed,
// but QVERIFY returns from this helper only, so the caller goes on with its next check.
void SaveShot(QWidget& w, const char* name)
{
    const QByteArray dir = qgetenv("MW_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QString::fromUtf8(name)));
}

} // namespace

// Each test builds a dialog on the settings file of a fresh folder and on m_state, works it with
// simulated clicks and keys, then compares the screen text, the stored entry and the level in the
// state. The stored entry and the state are checked apart because a dialog could change one and
// leave the other behind.
class ShellDialogsTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { MessageBox::SetShowBoxes(false); }

    void init()
    {
        // The new folder is made before the old one is destroyed, so every test starts on settings
        // that no earlier test has written.
        m_folder = std::make_unique<test::CTestFolder>();
        m_folder->UseAsProgramSettings();
        // m_state outlives the single test and some tests set it to 40, so the level goes back to
        // 30 here.
        SetFatWarningLevel(m_state, 30);
        // The last text is kept outside the test object; a leftover would break the check that no
        // message has come yet.
        MessageBox::ClearLastText();
    }

    void aboutBoxShowsTheSystemLines()
    {
        // 16384000 bytes / 1024 = 16000 KB. The missing disk figure must show as a word, not as 0
        // KB.
        CAboutDialog about(SystemInfo{16384000, false, std::nullopt});
        QCOMPARE(about.windowTitle(), QStringLiteral("Mealwright"));
        QCOMPARE(Text(about, "programName"), QStringLiteral("Mealwright"));
        QCOMPARE(Text(about, "memoryText"), QStringLiteral("16000 KB Free"));
        QCOMPARE(Text(about, "coprocessorText"), QStringLiteral("Not present"));
        QCOMPARE(Text(about, "diskText"), QStringLiteral("Unavailable"));

        // 1000 clusters of 4 sectors of 512 bytes are 2048000 bytes, and 2048000 / 1024 = 2000 KB.
        CAboutDialog withDisk(SystemInfo{1 << 20, true, ClusterBytes(1000, 4, 512)});
        QCOMPARE(Text(withDisk, "diskText"), QStringLiteral("2000 KB Free"));
        QCOMPARE(Text(withDisk, "coprocessorText"), QStringLiteral("Present"));
        withDisk.show();
        SaveShot(withDisk, "about.png");
        QTest::keyClick(&withDisk, Qt::Key_Escape);
        QVERIFY(!withDisk.isVisible());
    }

    void largeIconIsTwiceTheIconSizePlusEight()
    {
        // 2 * 32 + 8 = 72 on each side.
        QCOMPARE(CLargeIconButton::SizeFor(32, 32), QSize(72, 72));
        CLargeIconButton icon;
        QVERIFY(!icon.isEnabled());
    }

    void splashShowsTheProgramName()
    {
        CSplashDialog splash;
        QCOMPARE(Text(splash, "programName"), QStringLiteral("Mealwright"));
        QVERIFY(!splash.isModal());
        splash.show();
        SaveShot(splash, "splash.png");
    }

    void fatDialogStartsAtThirtyAndWritesOnOk()
    {
        // The folder has no stored level yet, so the 30 comes from m_state.
        CFatWarningDlg dialog(ProgramSettingsFile(), m_state);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("SET FAT WARNING LEVEL"));
        QCOMPARE(Text(dialog, "fatValue"), QStringLiteral("30"));
        dialog.show();
        SaveShot(dialog, "fat_warning.png");
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        // The fallback of -1 tells a written 30 from an entry that was never stored.
        QCOMPARE(ReadSettingInt("Options", "Fat Warning Percent", -1), 30);
        QCOMPARE(FatWarningLevel(m_state), 30);
    }

    void fatDialogClampsAndStopsAtTheEnds()
    {
        // The state still says 30, so the 99 shown below can only be the stored 150 cut down to
        // the upper end.
        QVERIFY(WriteSettingInt("Options", "Fat Warning Percent", 150).ok());
        CFatWarningDlg dialog(ProgramSettingsFile(), m_state);
        QCOMPARE(Text(dialog, "fatValue"), QStringLiteral("99"));
        auto* spin = dialog.findChild<CSpinButton*>(QStringLiteral("fatSpin"));
        QVERIFY(spin != nullptr);
        QCOMPARE(spin->Delay(), 50);
        dialog.show();
        // The right half raises, the left half lowers.
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() - 3, spin->height() / 2));
        // The click on the raising half at 99 must neither pass the end nor wrap round to 0.
        QCOMPARE(dialog.Value(), 99);
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(3, spin->height() / 2));
        QCOMPARE(dialog.Value(), 98);
        QCOMPARE(Text(dialog, "fatValue"), QStringLiteral("98"));

        // The lower end: lowering from a stored 0 has to stay at 0 and not turn negative or wrap.
        QVERIFY(WriteSettingInt("Options", "Fat Warning Percent", 0).ok());
        CFatWarningDlg atZero(ProgramSettingsFile(), m_state);
        atZero.show();
        auto* zeroSpin = atZero.findChild<CSpinButton*>(QStringLiteral("fatSpin"));
        QTest::mouseClick(zeroSpin, Qt::LeftButton, {}, QPoint(3, zeroSpin->height() / 2));
        QCOMPARE(atZero.Value(), 0);
    }

    void fatDialogOpensOnItsSpinAndEnterConfirms()
    {
        QVERIFY(WriteSettingInt("Options", "Fat Warning Percent", 40).ok());
        CFatWarningDlg dialog(ProgramSettingsFile(), m_state);
        dialog.show();
        // Focus is settled as the window comes up, so the test waits for that before it asks who
        // has it.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* spin = dialog.findChild<CSpinButton*>(QStringLiteral("fatSpin"));
        QCOMPARE(QApplication::focusWidget(), spin);
        // Both keys go to the spin and not to the dialog: Up takes 40 to 41, and Return has to get
        // past the spin to confirm the dialog.
        QTest::keyClick(spin, Qt::Key_Up);
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(ReadSettingInt("Options", "Fat Warning Percent", -1), 41);
    }

    void escapeChangesNothing()
    {
        QVERIFY(WriteSettingInt("Options", "Fat Warning Percent", 40).ok());
        SetFatWarningLevel(m_state, 40);
        CFatWarningDlg dialog(ProgramSettingsFile(), m_state);
        dialog.show();
        auto* spin = dialog.findChild<CSpinButton*>(QStringLiteral("fatSpin"));
        // Raises the value to 41 first, so that Escape has a pending change to throw away.
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() - 3, spin->height() / 2));
        QCOMPARE(dialog.Value(), 41);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(ReadSettingInt("Options", "Fat Warning Percent", -1), 40);
        QCOMPARE(FatWarningLevel(m_state), 40);
    }

    void refusedFatLevelIsToldAndChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("why");
        const QString utf16 = QStringLiteral("[Options]\r\nFat Warning Percent=40\r\n");
        // FF FE marks little-endian UTF-16. The text follows with an explicit length of two bytes
        // for each unit, since every ASCII letter brings a zero byte that would end a plain C
        // string.
        QByteArray utf16File("\xFF\xFE");
        utf16File.append(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2);
        QTest::newRow("utf16") << utf16File << 40
                               << QStringLiteral("the file is UTF-16 text, and only 8-bit text is written");
        // With the line feed the file is 1048576 - 19 bytes long, which leaves room for 19 more.
        // The entry "Fat Warning Percent=31" alone takes 22, so the write must be refused. The
        // file holds no level, hence the 30 from the state.
        QByteArray nearlyFull(1048576 - 19 - 1, ';');
        nearlyFull.append('\n');
        QTest::newRow("nearly full") << nearlyFull << 30
                                     << QStringLiteral(
                                            "the file would grow past 1048576 bytes, more than is read");
    }

    void refusedFatLevelIsToldAndChangesNothing()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, level);
        QFETCH(QString, why);
        m_folder->PutSettings(file);
        SetFatWarningLevel(m_state, static_cast<std::uint16_t>(level));
        CFatWarningDlg dialog(ProgramSettingsFile(), m_state);
        dialog.show();
        QCOMPARE(dialog.Value(), level);
        auto* spin = dialog.findChild<CSpinButton*>(QStringLiteral("fatSpin"));
        // Raises the level by one, to 41 or 31, so that a write or a state change that slipped
        // through would show.
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() - 3, spin->height() / 2));
        QTest::keyClick(&dialog, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        // The dialog still closes as accepted after a refused write; the message is the only sign
        // of it.
        QCOMPARE(dialog.result(), int{QDialog::Accepted});
        QCOMPARE(MessageBox::LastText(), QStringLiteral("Cannot write the settings file ") +
                                             m_folder->SettingsPath() + QStringLiteral(": ") + why +
                                             QLatin1Char('.'));
        QCOMPARE(m_folder->SettingsBytes(), file);
        // The state keeps the old level too, so the program and its file do not drift apart.
        QCOMPARE(FatWarningLevel(m_state), level);
    }

    void exitTellsARefusedSettingsWrite()
    {
        // Big-endian UTF-16 this time. The length of 10 is given because the zero bytes would cut
        // the literal short after its first two bytes.
        const QByteArray utf16File("\xFE\xFF\0[\0A\0]\0\n", 10);
        m_folder->PutSettings(utf16File);
        CKelApp app;
        app.SetDesktopIntegration(false);
        QVERIFY(app.InitInstance(QStringLiteral("-e")));
        app.MainFrame()->AddRecentFile(QStringLiteral("/days/a.mwr"));
        // Neither the start nor the new recent file reports anything; the refusal is told when the
        // profile is saved.
        QVERIFY(MessageBox::LastText().isEmpty());
        app.SaveStdProfileSettings();
        QCOMPARE(MessageBox::LastText(),
                 QStringLiteral("Cannot write the settings file ") + m_folder->SettingsPath() +
                     QStringLiteral(": the file is UTF-16 text, and only 8-bit text is "
                                    "written."));
        QCOMPARE(m_folder->SettingsBytes(), utf16File);
    }

private:
    std::unique_ptr<test::CTestFolder> m_folder;
    // Shared by all the tests; init() resets nothing in it but the fat level.
    AppState m_state;
};

QTEST_MAIN(ShellDialogsTest)
#include "shell_dialogs_test.moc"
