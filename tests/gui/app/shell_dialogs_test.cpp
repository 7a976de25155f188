// The about box, the splash window and the fat warning dialog as the user sees them.
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/analysis/fat_warning.h"
#include "core/format/system_info.h"
#include "core/settings/settings_store.h"
#include "gui/analysis/fat_warning_dialog.h"
#include "gui/app/about_dialog.h"
#include "gui/app/large_icon_button.h"
#include "gui/app/splash_dialog.h"
#include "gui/controls/spin_button.h"

using namespace mw;
using namespace mw::gui;

namespace {

QString Text(const QWidget& parent, const char* name)
{
    const auto* label = parent.findChild<QLabel*>(QString::fromUtf8(name));
    return label != nullptr ? label->text() : QStringLiteral("<missing>");
}

void SaveShot(QWidget& w, const char* name)
{
    const QByteArray dir = qgetenv("MW_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QVERIFY(w.grab().save(QString::fromLocal8Bit(dir) + QLatin1Char('/') + QString::fromUtf8(name)));
}

} // namespace

class ShellDialogsTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        qputenv("MEALWRIGHT_SETTINGS", (m_dir->path() + QStringLiteral("/mealwright.INI")).toLocal8Bit());
        SetFatWarningLevel(30);
    }

    void aboutBoxShowsTheSystemLines()
    {
        CAboutDialog about(SystemInfo{16384000, false, std::nullopt});
        QCOMPARE(about.windowTitle(), QStringLiteral("Orvane Mealwright"));
        QCOMPARE(Text(about, "programName"), QStringLiteral("Orvane Mealwright"));
        QCOMPARE(Text(about, "memoryText"), QStringLiteral("16000 KB Free"));
        QCOMPARE(Text(about, "coprocessorText"), QStringLiteral("Not present"));
        QCOMPARE(Text(about, "diskText"), QStringLiteral("Unavailable"));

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
        QCOMPARE(CLargeIconButton::SizeFor(32, 32), QSize(72, 72));
        CLargeIconButton icon;
        QVERIFY(!icon.isEnabled());
    }

    void splashShowsTheProgramName()
    {
        CSplashDialog splash;
        QCOMPARE(Text(splash, "programName"), QStringLiteral("Orvane Mealwright"));
        QVERIFY(!splash.isModal());
        splash.show();
        SaveShot(splash, "splash.png");
    }

    void fatDialogStartsAtThirtyAndWritesOnOk()
    {
        CFatWarningDlg dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("SET FAT WARNING LEVEL"));
        QCOMPARE(Text(dialog, "fatValue"), QStringLiteral("30"));
        dialog.show();
        SaveShot(dialog, "fat_warning.png");
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
        QCOMPARE(ReadSettingInt("Options", "Fat Warning Percent", -1), 30);
        QCOMPARE(FatWarningLevel(), 30);
    }

    void fatDialogClampsAndStopsAtTheEnds()
    {
        WriteSettingInt("Options", "Fat Warning Percent", 150);
        CFatWarningDlg dialog;
        QCOMPARE(Text(dialog, "fatValue"), QStringLiteral("99"));
        auto* spin = dialog.findChild<CSpinButton*>(QStringLiteral("fatSpin"));
        QVERIFY(spin != nullptr);
        QCOMPARE(spin->Delay(), 50);
        dialog.show();
        // The right half raises, the left half lowers.
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() - 3, spin->height() / 2));
        QCOMPARE(dialog.Value(), 99);
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(3, spin->height() / 2));
        QCOMPARE(dialog.Value(), 98);
        QCOMPARE(Text(dialog, "fatValue"), QStringLiteral("98"));

        WriteSettingInt("Options", "Fat Warning Percent", 0);
        CFatWarningDlg atZero;
        atZero.show();
        auto* zeroSpin = atZero.findChild<CSpinButton*>(QStringLiteral("fatSpin"));
        QTest::mouseClick(zeroSpin, Qt::LeftButton, {}, QPoint(3, zeroSpin->height() / 2));
        QCOMPARE(atZero.Value(), 0);
    }

    void escapeChangesNothing()
    {
        WriteSettingInt("Options", "Fat Warning Percent", 40);
        SetFatWarningLevel(40);
        CFatWarningDlg dialog;
        dialog.show();
        auto* spin = dialog.findChild<CSpinButton*>(QStringLiteral("fatSpin"));
        QTest::mouseClick(spin, Qt::LeftButton, {}, QPoint(spin->width() - 3, spin->height() / 2));
        QCOMPARE(dialog.Value(), 41);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(ReadSettingInt("Options", "Fat Warning Percent", -1), 40);
        QCOMPARE(FatWarningLevel(), 40);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_MAIN(ShellDialogsTest)
#include "shell_dialogs_test.moc"
