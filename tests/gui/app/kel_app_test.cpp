// Start-up and the end of a run: the splash window's life, the command line, the recent-file
// list in the settings file, the hand-over to a running program and the desktop registration.
#include <atomic>
#include <filesystem>
#include <thread>
#include <tuple>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "../../support/ended_process.h"
#include "../support/gui_fixture.h"
#include "core/document/day_archive.h"
#include "core/document/recovery_file.h"
#include "core/document/day_file.h"
#include "core/fooddb/user_food_file.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"
#include "gui/analysis/fat_warning_dialog.h"
#include "gui/actions/commands.h"
#include "gui/app/help_window.h"
#include "gui/app/kel_app.h"
#include "gui/document/kel_doc.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_run.h"
#include "gui/platform/path_text.h"
#include "gui/app/splash_dialog.h"
#include "gui/dayview/kel_view.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/dialogs/message_box.h"
#include "gui/platform/desktop_integration.h"
#include "gui/platform/single_instance.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

// Drives the application object through whole runs and checks what a user would find: windows,
// titles, message texts, settings and files on disk. Qt Test calls init(), one slot and cleanup()
// for each test or data row, so each starts with a fresh settings folder. Most tests build a
// CKelApp, pass it to Prepare() and then call InitInstance(); that order matters, as the clock and
// the desktop switch must be in place before the start. The splash and the dialogs appear from the
// event loop, so tests poll for them or wait. The tests share the hand-moved clock m_now and the
// text of the last message box.
class KelAppTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // With boxes and file dialogs kept off the screen, no test waits for a person. Tests read
        // MessageBox::LastText() afterwards and preset replies with SetNextAnswer() and
        // SetNextFileName(). The program's other dialogs still open and must be answered by the
        // test.
        MessageBox::SetShowBoxes(false);
        FileDialog::SetShowDialogs(false);
    }

    void init()
    {
        // The new folder must become the settings folder before the values below are written, or
        // they would land in the settings of the previous test.
        m_folder = std::make_unique<test::CTestFolder>();
        m_folder->UseAsProgramSettings();
        // A user who went through the first start already: a new day asks for nothing.
        for (const auto& [section, key, value] : {std::tuple{"Caloric Need", "Age", "40"},
                                                  {"Caloric Need", "Weight", "180"},
                                                  {"Caloric Need", "Ideal Weight", "180"},
                                                  {"Caloric Need", "Activity", "5"},
                                                  {"NIP", "F1", "1800"},
                                                  {"CalExp", "Current Weight", "200"}})
            QVERIFY(WriteSettingText(section, key, value).ok());
        // The clock starts at a fixed, non-zero value that tests advance by hand. The last message
        // text and the remembered view layout are reached through static calls and outlive a
        // CKelApp, so they are reset here to keep one test from affecting the next.
        m_now = 1000;
        MessageBox::ClearLastText();
        CKelView::ForgetRunLayout();
    }

    // QDir cannot remove a name whose bytes are not UTF-8.
    void cleanup()
    {
        // The overload taking an error code does not throw, and the result is dropped on purpose:
        // a folder that cannot be fully removed does not fail a test that has already finished.
        std::error_code ignored;
        std::filesystem::remove_all(QStringToPath(m_folder->Path()), ignored);
    }

    void startWithoutAFileShowsTheSplashAndANewDay()
    {
        CKelApp app;
        Prepare(app);
        QVERIFY(app.InitInstance(QString()));
        QVERIFY(app.MainFrame()->isVisible());
        QVERIFY(app.MainFrame()->windowState().testFlag(Qt::WindowMaximized));
        // The splash is polled for instead of checked at once, because it may come up from the
        // event loop only after InitInstance() has returned.
        QTRY_VERIFY(app.Splash() != nullptr && app.Splash()->isVisible());
        QCOMPARE(app.MainFrame()->Documents().size(), 1);
        // The first unnamed day of a run carries the number 1 in its title.
        QCOMPARE(app.MainFrame()->ActiveDocument()->Title(), QStringLiteral("OV1"));
    }

    // A timing run ends at the main window's first paint; the splash that would follow stays out.
    void startWithTheSplashOffShowsOnlyTheFrameAndANewDay()
    {
        CKelApp app;
        Prepare(app);
        // This has to come before InitInstance(), which sets the start-up sequence going.
        app.SetSplashEnabled(false);
        QVERIFY(app.InitInstance(QString()));
        // A splash would follow the first paint, so checking straight after InitInstance() would
        // prove nothing. The test waits until the frame is exposed and then 50 ms more, giving an
        // unwanted splash time to appear.
        QVERIFY(QTest::qWaitForWindowExposed(app.MainFrame()));
        QTest::qWait(50);
        QVERIFY(app.Splash() == nullptr);
        QCOMPARE(app.MainFrame()->Documents().size(), 1);
    }

    // With no settings, each new day insists on the caloric need, the intake preference and the
    // caloric expenditure in turn, a cancelled one coming back, and only once the splash is gone.
    void firstStartWalksThroughTheDialogsAfterTheSplash()
    {
        // This throws away the values init() has just written, which turns the run back into a
        // first start.
        QVERIFY(std::filesystem::remove(SettingsFilePath()));
        CKelApp app;
        Prepare(app);
        QStringList shown;
        // OK (true) or Cancel (false) for each dialog as it comes up.
        QList<bool> answers = {false, true, false, true, false, true};
        bool overMaximisedDay = true;
        // A modal dialog runs its own event loop and holds up the code that opened it. The timer
        // keeps firing inside that loop, so it can answer dialogs while the test function itself
        // is blocked.
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<QDialog*>(modal);
            // The timer fires each 10 ms and may find the same dialog again before it has closed.
            // The property marks a dialog as done, so that it is recorded once and uses up one
            // answer only.
            if (dialog == nullptr || dialog->property("answered").toBool() || answers.isEmpty())
                return;
            dialog->setProperty("answered", true);
            shown << dialog->objectName();
            const QMdiSubWindow* day = app.MainFrame()->MdiArea()->currentSubWindow();
            // The flag can only go from true to false, so a single dialog shown without a
            // maximised day behind it is still noticed at the end.
            overMaximisedDay = overMaximisedDay && day != nullptr && day->isMaximized();
            if (answers.takeFirst())
                QTest::keyClick(dialog, Qt::Key_Return);
            else
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        answer.start(10);
        QVERIFY(app.InitInstance(QString()));
        QTRY_VERIFY(app.Splash() != nullptr && app.Splash()->isVisible());
        // About ten timer ticks pass with the splash up. An empty list after that shows that the
        // dialogs wait for the splash and are not merely slow.
        QTest::qWait(100);
        QVERIFY(shown.isEmpty());
        // The key closes the splash, which is what lets the dialogs start.
        QTest::keyClick(app.MainFrame(), Qt::Key_A);
        QTRY_COMPARE(
            shown,
            QStringList({QStringLiteral("caloricNeedDialog"), QStringLiteral("caloricNeedDialog"),
                         QStringLiteral("intakePreferenceDialog"), QStringLiteral("intakePreferenceDialog"),
                         QStringLiteral("calExpDialog"), QStringLiteral("calExpDialog")}));
        QVERIFY(overMaximisedDay);
        // The dialogs were accepted without typing, so these are the values they proposed
        // themselves. Each fallback passed to the read calls differs from the expected value, so a
        // key that was never stored fails the comparison.
        QCOMPARE(ReadSettingInt("Caloric Need", "Age", 0), 40);
        QCOMPARE(ReadSettingText("NIP", "F1", ""), std::string("2384"));
        QCOMPARE(ReadSettingInt("CalExp", "Current Weight", -1), 200);
        // The day's % RDA column measures against what the dialogs stored.
        QCOMPARE(app.MainFrame()->Run().state.intakeLow.Energy(), 2384);
        QVERIFY(app.MainFrame()->Run().state.dailyRequirement.Energy() > 0);

        // A second day finds everything stored.
        app.MainFrame()->NewDay();
        QTest::qWait(100);
        QCOMPARE(shown.size(), 6);
    }

    // Days a killed program left are offered last: after the splash and after the first day's
    // dialogs, never over them; Enter opens them beside that day.
    void leftDaysAreOfferedAfterTheSplashAndTheFirstDaysDialogs()
    {
        QVERIFY(std::filesystem::remove(SettingsFilePath()));
        QTemporaryDir state;
        const QByteArray ownState = qgetenv("XDG_STATE_HOME");
        // The variable is changed before RecoveryFolder() is asked for its path, so that the
        // record goes into the temporary folder and not among the user's own recovery files.
        qputenv("XDG_STATE_HOME", state.path().toLocal8Bit());
        const std::filesystem::path folder = RecoveryFolder();
        RecoveryRecord left;
        left.title = "OV3";
        // The owner is a process that has already ended, which is what makes this a day left by a
        // killed program. The same owner also goes into the file name below.
        left.owner = test_support::EndedProcess();
        left.dayBytes = EncodeDay(CDay{}).value();
        QVERIFY(PrepareRecoveryFolder(folder) == 0);
        QVERIFY(WriteRecoveryFile(folder / RecoveryFileName(left.owner, 1), left).ok());

        CKelApp app;
        Prepare(app);
        QStringList shown;
        bool overSplash = false;
        QTimer answer;
        // Unlike the test above, this one accepts each dialog at its first showing, so each kind
        // is expected once. The check for visibility keeps the key from going to a dialog that is
        // modal but not yet on the screen.
        connect(&answer, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible() || dialog->property("answered").toBool())
                return;
            dialog->setProperty("answered", true);
            shown << dialog->objectName();
            // This latches: one dialog met while the splash still exists is enough to make the
            // check after the loop fail.
            overSplash = overSplash || app.Splash() != nullptr;
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        answer.start(10);
        QVERIFY(app.InitInstance(QString()));
        QTRY_VERIFY(app.Splash() != nullptr && app.Splash()->isVisible());
        // The wait covers some thirty timer ticks, so the recovery offer as well as the
        // first-start dialogs would have had time to come up too early.
        QTest::qWait(300);
        QVERIFY(shown.isEmpty());
        QTest::keyClick(app.MainFrame(), Qt::Key_A);
        QTRY_COMPARE(
            shown, QStringList({QStringLiteral("caloricNeedDialog"), QStringLiteral("intakePreferenceDialog"),
                                QStringLiteral("calExpDialog"), QStringLiteral("recoveryDialog")}));
        QVERIFY(!overSplash);
        // Two days are open now: the new one from the start and the recovered one, which is in
        // front. It keeps its recorded title and counts as modified.
        QTRY_COMPARE(app.MainFrame()->Documents().size(), 2);
        const CKelDoc* recovered = app.MainFrame()->ActiveDocument();
        QCOMPARE(recovered->Title(), QStringLiteral("OV3"));
        QVERIFY(recovered->IsModified());
        qputenv("XDG_STATE_HOME", ownState);
    }

    void splashGoesAfterMoreThan2500IdleMilliseconds()
    {
        CKelApp app;
        Prepare(app);
        QVERIFY(app.InitInstance(QString()));
        QTRY_VERIFY(app.Splash() != nullptr);
        // The limit is exclusive. The clock stands at 1000 + 2500 = 3500, exactly 2500 ms after
        // the start, and the splash stays; at 3501 it goes. OnIdle() returns true while there is
        // still a splash to time out and false once there is nothing left to wait for.
        m_now += 2500;
        QVERIFY(app.OnIdle());
        QVERIFY(app.Splash() != nullptr);
        m_now += 1;
        QVERIFY(!app.OnIdle());
        QVERIFY(app.Splash() == nullptr);
        // Closing is final.
        m_now += 10000;
        // With the clock at 13501, a further idle call neither brings the splash back nor asks for
        // more idle calls.
        QVERIFY(!app.OnIdle());
    }

    void firstInputClosesTheSplash_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("key") << 0;
        QTest::newRow("left button") << 1;
        QTest::newRow("right button") << 2;
        QTest::newRow("middle button") << 3;
    }

    void firstInputClosesTheSplash()
    {
        QFETCH(int, kind);
        CKelApp app;
        Prepare(app);
        QVERIFY(app.InitInstance(QString()));
        QTRY_VERIFY(app.Splash() != nullptr);
        // The input goes to the main frame and not to the splash, so the splash has to react to
        // input meant for another window.
        QWidget* target = app.MainFrame();
        if (kind == 0)
            QTest::keyClick(target, Qt::Key_A);
        else
            QTest::mouseClick(target, kind == 1   ? Qt::LeftButton
                                      : kind == 2 ? Qt::RightButton
                                                  : Qt::MiddleButton);
        // There is no polling here: the splash must be gone by the time the input call returns.
        // The single document shows that the closing input has not opened another day.
        QVERIFY(app.Splash() == nullptr);
        QCOMPARE(app.MainFrame()->Documents().size(), 1);
    }

    // The input lands on the splash itself, directly or through the event loop: the splash goes
    // while the event that closed it is still being delivered to it.
    void inputOnTheSplashClosesIt_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("mouse click") << 0;
        QTest::newRow("double click") << 1;
        QTest::newRow("key click") << 2;
        QTest::newRow("posted mouse press") << 3;
        QTest::newRow("posted key press") << 4;
    }

    void inputOnTheSplashClosesIt()
    {
        QFETCH(int, kind);
        CKelApp app;
        Prepare(app);
        QVERIFY(app.InitInstance(QString()));
        QTRY_VERIFY(app.Splash() != nullptr && app.Splash()->isVisible());
        // The guarded pointer turns null when the widget is destroyed, so the test can watch for
        // that without touching a dead object.
        const QPointer<QWidget> splash = app.Splash();
        const QPoint centre = splash->rect().center();
        switch (kind) {
        case 0:
            // A click is a press followed by a release. The press alone closes the splash, as the
            // posted press below shows, so the release still arrives for a widget that has just
            // been dismissed.
            QTest::mouseClick(splash, Qt::LeftButton, Qt::NoModifier, centre);
            break;
        case 1:
            QTest::mouseDClick(splash, Qt::LeftButton, Qt::NoModifier, centre);
            break;
        case 2:
            QTest::keyClick(splash, Qt::Key_Space);
            break;
        case 3:
            // The event must be on the heap, since postEvent() takes ownership of it and the queue
            // deletes it after delivery. processEvents() then delivers it through the event loop,
            // where the QTest calls above send theirs directly.
            QCoreApplication::postEvent(splash,
                                        new QMouseEvent(QEvent::MouseButtonPress, QPointF(centre),
                                                        splash->mapToGlobal(QPointF(centre)), Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
            QCoreApplication::processEvents();
            break;
        default:
            QCoreApplication::postEvent(
                splash, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
            QCoreApplication::processEvents();
            break;
        }
        // Two separate steps are checked. The application lets go of the splash at once, but the
        // widget itself may be destroyed only later from the event loop, so its end is polled for.
        QVERIFY(app.Splash() == nullptr);
        QTRY_VERIFY(splash.isNull());
        // More input after the splash went reaches the frame as usual.
        QTest::mouseClick(app.MainFrame(), Qt::LeftButton);
        QTest::keyClick(app.MainFrame(), Qt::Key_B);
        QVERIFY(app.MainFrame()->isVisible());
        QCOMPARE(app.MainFrame()->Documents().size(), 1);
    }

    void startWithAFileOpensItWithoutSplash()
    {
        const QString path = m_folder->Path(QStringLiteral("monday.mwr"));
        QVERIFY(SaveDayFile(CDay{}, path.toStdString()).ok());
        CKelApp app;
        Prepare(app);
        QVERIFY(app.InitInstance(path));
        // The pause gives a splash the chance to appear, so that its absence means something.
        QTest::qWait(50);
        QVERIFY(app.Splash() == nullptr);
        QCOMPARE(app.MainFrame()->Documents().size(), 1);
        QCOMPARE(app.MainFrame()->ActiveDocument()->Title(), QStringLiteral("monday.mwr"));
    }

    void startWithAFileThatCannotBeReadLeavesNoDay()
    {
        CKelApp app;
        Prepare(app);
        const QString path = m_folder->Path(QStringLiteral("gone.mwr"));
        // A file that cannot be opened does not fail the start: InitInstance() still returns true
        // and the frame exists. No blank day takes the place of the missing one, and the message
        // names the path on its first line.
        QVERIFY(app.InitInstance(path));
        QVERIFY(app.MainFrame()->Documents().isEmpty());
        QVERIFY(MessageBox::LastText().startsWith(path + QStringLiteral("\nCannot find this file.")));
    }

    void aDayKeepsTheBytesOfItsNameAndShowsThemOnOneLine_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("shown");
        // The seven bytes between "day" and ".mwr" are each replaced by one U+FFFD. The count in
        // the expected text is therefore a count of bytes.
        QTest::newRow("bytes that are not UTF-8")
            << QByteArray("day\xff\x80\xe2\x82\xed\xa0\x80.mwr")
            << QStringLiteral("day") + QString(7, QChar(0xFFFD)) + QStringLiteral(".mwr");
        QTest::newRow("line feed") << QByteArray("evil\n.mwr") << QStringLiteral("evil\uFFFD.mwr");
        QTest::newRow("tab") << QByteArray("a\tb.mwr") << QStringLiteral("a\uFFFDb.mwr");
    }

    // A name with bytes that are not UTF-8 or with control characters opens from the command
    // line, is saved under that same name, and goes through the recent-file list as its bytes;
    // only what is shown differs, and it is a single line.
    void aDayKeepsTheBytesOfItsNameAndShowsThemOnOneLine()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, shown);
        namespace fs = std::filesystem;
        const fs::path folder = QStringToPath(m_folder->Path()) / "days";
        QVERIFY(fs::create_directory(folder));
        // From here on the path is handled as raw bytes. Any step that converted it to text with
        // replacement characters would lose the name and point at a different file.
        const std::string file = (folder / name.toStdString()).native();
        CDay stored;
        // One entry is enough to tell this day from an empty one when the file is read back.
        stored.Meal(MealSlot::Lunch).Append(CFood(164, 46));
        QVERIFY(SaveDayFile(stored, file).ok());
        // Listing the folder shows more than reading the file does: a save under a respelt name
        // would leave a second entry here.
        const auto filesInFolder = [&] {
            std::vector<std::string> names;
            for (const fs::directory_entry& entry : fs::directory_iterator(folder))
                names.push_back(entry.path().filename().native());
            return names;
        };
        {
            CKelApp app;
            Prepare(app);
            QVERIFY(app.InitInstance(BytesToQString(file)));
            CMainFrame* frame = app.MainFrame();
            QCOMPARE(frame->Documents().size(), 1);
            CKelDoc* doc = frame->ActiveDocument();
            QVERIFY(doc->Day() == stored);
            // The QString form must convert back to exactly the bytes that went in, since the
            // document saves through it. Title() is for display and may differ.
            QCOMPARE(QStringToBytes(doc->PathName()), file);
            QCOMPARE(doc->Title(), shown);
            // The "[*]" is Qt's placeholder for the modified mark. windowTitle() returns it as it
            // was set, whether or not the mark is showing.
            QCOMPARE(frame->MdiArea()->currentSubWindow()->windowTitle(), shown + QStringLiteral("[*]"));
            QCOMPARE(frame->windowTitle(), QStringLiteral("Mealwright - ") + shown + QStringLiteral("[*]"));
            QCOMPARE(frame->findChild<QMenu*>(QStringLiteral("dayWindowMenu"))->actions().constLast()->text(),
                     QStringLiteral("&1 ") + shown);
            // Only the tail of the menu text is compared, so the test does not depend on how the
            // leading folders are shown.
            QVERIFY2(frame->Action(cmd::kFileMru1)->text().endsWith(QStringLiteral("/days/") + shown),
                     qPrintable(frame->Action(cmd::kFileMru1)->text()));

            // The day is edited directly, so the document has to be told by ContentChanged().
            // Reading 0 entries back from the original path then proves that the save reached that
            // very file.
            doc->Day().Clear();
            doc->ContentChanged();
            QVERIFY(doc->DoSave(false, frame));
            QVERIFY(ReadDayFile(file).ok() && ReadDayFile(file).value().EntryCount() == 0);
            // Save As onto its own name writes there too.
            doc->Day().Meal(MealSlot::Dinner).Append(CFood(42, 355));
            doc->ContentChanged();
            // The first argument of DoSave() asks for a new name. As file dialogs are off, the
            // name it would return has to be set beforehand.
            FileDialog::SetNextFileName(doc->PathName());
            QVERIFY(doc->DoSave(true, frame));
            QVERIFY(ReadDayFile(file).ok() && ReadDayFile(file).value().EntryCount() == 1);
            QCOMPARE(filesInFolder(), std::vector<std::string>{name.toStdString()});

            // A change made elsewhere is named readably in the question.
            QVERIFY(SaveDayFile(stored, file).ok());
            doc->ContentChanged();
            MessageBox::SetNextAnswer(QMessageBox::No);
            QVERIFY(!doc->DoSave(false, frame));
            QVERIFY2(MessageBox::LastText().contains(QStringLiteral("/days/") + shown),
                     qPrintable(MessageBox::LastText()));
            // The refused save left the day modified, so the flag is cleared before the
            // application is taken down.
            doc->SetModifiedFlag(false);
            // The recent-file list is written to the settings here, and the second application
            // below reads it from there. The closing brace ends the first run before the next one
            // starts.
            app.SaveStdProfileSettings();
        }
        // A settings value ends at a line break, so such a name is left out of the stored
        // list rather than coming back as the name of another file.
        if (name.contains('\n')) {
            // The fallback "none" tells two cases apart: an empty result means that the key exists
            // with an empty value, not that it is absent.
            QCOMPARE(ReadSettingText("Recent File List", "File1", "none"), std::string());
            return;
        }
        QCOMPARE(ReadSettingText("Recent File List", "File1", ""), file);
        CKelApp again;
        Prepare(again);
        // The switch starts without a day, so the one document counted below can only have come
        // from the recent-file command.
        QVERIFY(again.InitInstance(QStringLiteral("-e")));
        TriggerCommand(*again.MainFrame(), cmd::kFileMru1);
        QCOMPARE(again.MainFrame()->Documents().size(), 1);
        QCOMPARE(QStringToBytes(again.MainFrame()->ActiveDocument()->PathName()), file);
        QCOMPARE(filesInFolder(), std::vector<std::string>{name.toStdString()});
    }

    void handOverSwitchOpensNothing_data()
    {
        // Both switch characters and both letter cases are tried, though not all four
        // combinations.
        QTest::addColumn<QString>("commandLine");
        QTest::newRow("-e") << "-e";
        QTest::newRow("/E") << "/E";
        QTest::newRow("-E") << "-E";
    }

    void handOverSwitchOpensNothing()
    {
        QFETCH(QString, commandLine);
        CKelApp app;
        Prepare(app);
        QVERIFY(app.InitInstance(commandLine));
        QTest::qWait(50);
        QVERIFY(app.Splash() == nullptr);
        QVERIFY(app.MainFrame()->Documents().isEmpty());
    }

    void startMinimisedShowsNoSplash()
    {
        CKelApp app;
        Prepare(app);
        // The second argument asks for a minimised start. That leaves out the splash but not the
        // new day.
        QVERIFY(app.InitInstance(QString(), true));
        QTest::qWait(50);
        QVERIFY(app.Splash() == nullptr);
        QCOMPARE(app.MainFrame()->Documents().size(), 1);
    }

    void recentFilesComeFromTheSettingsAndGoBack()
    {
        QVERIFY(WriteSettingText("Recent File List", "File1", "/days/a.mwr").ok());
        QVERIFY(WriteSettingText("Recent File List", "File2", "/days/b.mwr").ok());
        // This value has nothing to do with recent files. It is set to 2 so that the last check
        // can show that saving the list leaves it alone.
        QVERIFY(WriteSettingInt("Settings", "PreviewPages", 2).ok());
        CKelApp app;
        Prepare(app);
        QVERIFY(app.InitInstance(QStringLiteral("-e")));
        QCOMPARE(app.MainFrame()->RecentFiles(),
                 (QStringList{QStringLiteral("/days/a.mwr"), QStringLiteral("/days/b.mwr")}));
        // A new entry goes to the front and moves the others down: c becomes File1, a becomes
        // File2 and b becomes File3. The unused File4 is written as an empty value, which the
        // fallback "none" tells apart from a missing key.
        app.MainFrame()->AddRecentFile(QStringLiteral("/days/c.mwr"));
        app.SaveStdProfileSettings();
        QCOMPARE(ReadSettingText("Recent File List", "File1", ""), std::string("/days/c.mwr"));
        QCOMPARE(ReadSettingText("Recent File List", "File3", ""), std::string("/days/b.mwr"));
        QCOMPARE(ReadSettingText("Recent File List", "File4", "none"), std::string(""));
        QCOMPARE(ReadSettingInt("Settings", "PreviewPages", 0), std::int16_t{2});
    }

    void aLaterStartHandsItsFileOver()
    {
        const QString name = m_folder->Path(QStringLiteral("instance.socket"));
        CSingleInstance running(name);
        // Without a listener the hand-over has to report failure, within its limit of 200 ms, so
        // that the caller knows the file was not taken.
        QVERIFY(!running.HandOver(QStringLiteral("x.mwr"), 200)); // nobody listens yet
        QVERIFY(running.Listen());
        QSignalSpy requests(&running, &CSingleInstance::openRequested);

        // The later start is another process; here it talks from its own thread while the
        // running program answers from its event loop.
        std::atomic<bool> delivered = false;
        // HandOver() blocks until it is answered or 5000 ms have passed, so it cannot run on the
        // thread whose event loop must give the answer. The client object is created inside the
        // thread that uses it, and the result comes back through an atomic.
        std::thread later([&] {
            CSingleInstance client(name);
            delivered = client.HandOver(QStringLiteral("relative/day.mwr"), 5000);
        });
        QTRY_COMPARE(requests.size(), 1);
        // The path arrives in absolute form. The two programs may have different working folders,
        // and a relative path would then name another file at the receiving end.
        QCOMPARE(requests.at(0).at(0).toString(),
                 QFileInfo(QStringLiteral("relative/day.mwr")).absoluteFilePath());
        // The result is awaited with a running event loop before join(). Joining first would stop
        // the loop that has to answer the client, and both sides would wait for each other until
        // the timeout.
        QTRY_VERIFY(delivered.load());
        later.join();

        QSignalSpy activations(&running, &CSingleInstance::activateRequested);
        std::atomic<bool> shown = false;
        std::thread plain([&] { shown = CSingleInstance(name).Activate(5000); });
        QTRY_COMPARE(activations.size(), 1);
        QTRY_VERIFY(shown.load());
        plain.join();
        // Activation has a signal of its own: the count of open requests is still the 1 from the
        // first client.
        QCOMPARE(requests.size(), 1);
    }

    void handedOverFilesOpenInTheRunningProgram()
    {
        const QString path = m_folder->Path(QStringLiteral("tuesday.mwr"));
        QVERIFY(SaveDayFile(CDay{}, path.toStdString()).ok());
        CKelApp app;
        Prepare(app);
        QVERIFY(app.InitInstance(QStringLiteral("-e")));
        // The start opened no day, so both documents come from these two calls: one from the file
        // and one from the empty path.
        app.OpenFromShell(path);
        app.OpenFromShell(QString());
        QCOMPARE(app.MainFrame()->Documents().size(), 2);
    }

    void dayTypeIsRegisteredOnce()
    {
        // All output goes below a data folder inside the test folder. The program path is just
        // text for the entry and need not exist.
        const DesktopPaths paths{m_folder->Path(QStringLiteral("share")),
                                 QStringLiteral("/opt/mealwright/bin/mealwright"), false};
        const DesktopRegistration first = RegisterDayFileType(paths);
        QVERIFY(first.wroteDesktopFile);
        QFile desktop(paths.dataHome + QStringLiteral("/applications/mealwright.desktop"));
        QVERIFY(desktop.open(QIODevice::ReadOnly));
        const QByteArray entry = desktop.readAll();
        QVERIFY(entry.contains("Exec=\"/opt/mealwright/bin/mealwright\" %f\n"));
        // Counting the plain substring also rules out keys that end the same way, such as TryExec.
        QCOMPARE(entry.count("Exec="), 1);
        QVERIFY(entry.contains("MimeType=application/x-mealwright-day;"));
        // The MIME package is looked for only when the result does not report the extension as
        // bound already, so the test holds in either case.
        if (!first.extensionBound) {
            QFile mime(paths.dataHome + QStringLiteral("/mime/packages/mealwright-day.xml"));
            QVERIFY(mime.open(QIODevice::ReadOnly));
            const QByteArray xml = mime.readAll();
            QVERIFY(xml.contains("<glob pattern=\"*.mwr\"/>"));
            QVERIFY(xml.contains("<comment>Mealwright day</comment>"));
        }
        // Registering again with the same paths finds the files in place and writes neither of
        // them.
        const DesktopRegistration second = RegisterDayFileType(paths);
        QVERIFY(!second.wroteDesktopFile);
        QVERIFY(!second.wroteMimeType);
    }

    void personalFoodProblemsAreToldOnceAtTheFirstPaint()
    {
        const QString folder = m_folder->Path(QStringLiteral("foods.d"));
        QVERIFY(QDir().mkdir(folder));
        const QString big = m_folder->Path(QStringLiteral("big.txt"));
        const QString small = m_folder->Path(QStringLiteral("small.txt"));
        // Each newline makes one record, even though the lines are empty. The big file has 64575 +
        // 2 = 64577 of them, so exactly 2 lie past the limit; the small one has 3 and stays well
        // below it.
        for (const auto& [path, records] : {std::pair{big, 64575 + 2}, std::pair{small, 3}}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(QByteArray(records, '\n')) == records);
        }
        const QString missing = m_folder->Path(QStringLiteral("none.txt"));
        const QString unread = QStringLiteral("\nCannot read the personal food file: ");
        const QString none = QStringLiteral("; no personal foods are available.");
        // The flag decides whether a missing file is worth a notice: the same path gives one with
        // true and none with false. A folder in place of a file is reported even without the flag,
        // and a file within the limit gives nothing.
        const struct
        {
            QString path;
            bool named;
            QStringList notices;
        } cases[] = {
            {missing, true, {missing + unread + QStringLiteral("No such file or directory") + none}},
            {missing, false, {}},
            {folder, false, {folder + unread + QStringLiteral("it is not a regular file") + none}},
            {big, true, {big + QStringLiteral("\n2 personal foods past the first 64,575 were ignored.")}},
            {small, true, {}},
        };
        for (const auto& c : cases) {
            const CUserFoodFile file(QStringToPath(c.path));
            QCOMPARE(PersonalFoodNotices(file, c.named, c.path), c.notices);
        }

        CKelApp app;
        Prepare(app);
        // The notices have to be handed over before the start, because they are shown at the
        // frame's first paint.
        app.SetStartNotices({QStringLiteral("first"), QStringLiteral("second")});
        QVERIFY(app.InitInstance(QStringLiteral("-e")));
        // LastText() holds only the latest box, so finding "second" shows that the list was worked
        // through to its end. After the text is cleared, another paint must leave it empty.
        QTRY_COMPARE(MessageBox::LastText(), QStringLiteral("second"));
        MessageBox::ClearLastText();
        app.MainFrame()->repaint();
        QTest::qWait(50);
        QCOMPARE(MessageBox::LastText(), QString());
    }

    // What an earlier version registered under the type's former name goes; anything else stays.
    void theFormerDayTypeIsRemovedOnlyWhereTheProgramWroteIt()
    {
        const QByteArray formerXml =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
            "  <mime-type type=\"application/x-orvane30\">\n"
            "    <comment>Orvane 3.0 File</comment>\n"
            "    <icon name=\"mealwright\"/>\n"
            "    <glob pattern=\"*.mwr\"/>\n"
            "  </mime-type>\n"
            "</mime-info>\n";
        // Only the command and the type vary; the remaining text is fixed, so the cases below
        // differ from the former entry in nothing else.
        const auto formerEntry = [](const QByteArray& exec, const QByteArray& mimeType) {
            return "[Desktop Entry]\nType=Application\nName=Mealwright\nGenericName=Diet Planner\n"
                   "Comment=Plan meals and analyse what you eat\n"
                   "Keywords=diet;nutrition;calories;food;meal;weight;\nExec=" +
                   exec + "\nIcon=mealwright\nTerminal=false\nCategories=Utility;\nMimeType=" + mimeType +
                   ";\n";
        };
        const auto write = [](const QString& path, const QByteArray& contents) {
            QVERIFY(QDir().mkpath(QFileInfo(path).path()));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(contents), contents.size());
        };
        const QString xml = QStringLiteral("/mime/packages/mealwright-orvane30.xml");
        const QString entry = QStringLiteral("/applications/mealwright.desktop");
        const QString other = QStringLiteral("/mime/packages/other-program.xml");
        const QString choices = QStringLiteral("/applications/mimeapps.list");

        const QString ours = m_folder->Path(QStringLiteral("ours"));
        write(ours + xml, formerXml);
        write(ours + entry,
              formerEntry("\"/home/ann/build/src/app/mealwright\" %f", "application/x-orvane30"));
        // This copy has the same contents under another program's file name and must survive, so
        // matching contents alone are not enough for removal.
        write(ours + other, formerXml);
        write(ours + choices, "[Default Applications]\napplication/x-orvane30=mealwright.desktop\n");
        // No program path is given, and the entry names a build folder. It is removed all the
        // same, so the former entry is recognised without knowing where the program was installed.
        const FormerRegistration removed = RemoveFormerDayFileType({ours, QString(), false});
        QVERIFY(removed.removedMimeType);
        QVERIFY(removed.removedDesktopFile);
        QVERIFY(!QFile::exists(ours + xml));
        QVERIFY(!QFile::exists(ours + entry));
        QVERIFY(QFile::exists(ours + other));
        QVERIFY(QFile::exists(ours + choices));
        // A repeated call finds nothing left and reports that it removed nothing.
        const FormerRegistration again = RemoveFormerDayFileType({ours, QString(), false});
        QVERIFY(!again.removedMimeType && !again.removedDesktopFile);

        // Changed by the user, not ours in the first place, a link, or today's registration.
        const QString theirs = m_folder->Path(QStringLiteral("theirs"));
        for (const QString& home : {theirs + QStringLiteral("/1"), theirs + QStringLiteral("/2"),
                                    theirs + QStringLiteral("/3"), theirs + QStringLiteral("/4")}) {
            const bool link = home.endsWith(QLatin1Char('3'));
            if (home.endsWith(QLatin1Char('1'))) {
                // The XML is the former text plus one added line, and the entry lists a second
                // type. Either change is enough to make the file the user's own.
                write(home + xml, formerXml + "<!-- mine -->\n");
                write(home + entry,
                      formerEntry("\"/opt/x/mealwright\" %f", "application/x-orvane30;text/plain"));
            } else if (home.endsWith(QLatin1Char('2'))) {
                write(home + xml, QByteArray(formerXml).replace("Orvane 3.0 File", "My days"));
                // This entry has the former type but a bare, unquoted command instead of a quoted
                // full path, and it is kept.
                write(home + entry, formerEntry("mealwright %f", "application/x-orvane30"));
            } else if (link) {
                // The link targets hold exactly the text that would be removed from a regular
                // file, so being a link is the only reason left for keeping them.
                write(home + QStringLiteral("/real.xml"), formerXml);
                write(home + QStringLiteral("/real.desktop"),
                      formerEntry("\"/opt/x/mealwright\" %f", "application/x-orvane30"));
                QVERIFY(QDir().mkpath(QFileInfo(home + xml).path()));
                QVERIFY(QDir().mkpath(QFileInfo(home + entry).path()));
                QVERIFY(QFile::link(home + QStringLiteral("/real.xml"), home + xml));
                QVERIFY(QFile::link(home + QStringLiteral("/real.desktop"), home + entry));
            } else {
                (void)RegisterDayFileType({home, QStringLiteral("/opt/x/mealwright"), false});
            }
            const FormerRegistration kept = RemoveFormerDayFileType({home, QString(), false});
            QVERIFY2(!kept.removedMimeType && !kept.removedDesktopFile, qPrintable(home));
            // QFile::exists() follows links, so the link itself is asked about first.
            QVERIFY2(QFileInfo(home + entry).isSymLink() || QFile::exists(home + entry), qPrintable(home));
            // The fourth home never received the former XML file, so there is nothing more to look
            // for.
            if (home.endsWith(QLatin1Char('4')))
                continue;
            QVERIFY2(QFileInfo(home + xml).isSymLink() || QFile::exists(home + xml), qPrintable(home));
        }
    }

    // Folders are named within the test's own folder; "/" starts one outside it.
    void onlyTheProgramInItsBuildFolderRegistersItself_data()
    {
        QTest::addColumn<QString>("executableDir");
        QTest::addColumn<QString>("buildDir");
        QTest::addColumn<bool>("fromBuildTree");
        const QString build = QStringLiteral("build/src/app");
        QTest::newRow("the build folder") << build << build << true;
        QTest::newRow("through a link") << QStringLiteral("link") << build << true;
        // This path leaves the folder and comes back to it, with a slash at the end. It only
        // matches if folders are compared after being resolved, not as text.
        QTest::newRow("the same folder spelt another way")
            << build + QStringLiteral("/../app/") << build << true;
        QTest::newRow("installed") << QStringLiteral("usr/bin") << build << false;
        // Lying below the build folder is not enough; the executable must be in that very folder.
        QTest::newRow("installed inside the build folder")
            << build + QStringLiteral("/stage/bin") << build << false;
        // The name "app-copy" begins with "app", so a plain comparison of leading text would
        // wrongly accept it.
        QTest::newRow("a folder whose name starts alike")
            << build + QStringLiteral("-copy") << build << false;
        QTest::newRow("built on another machine")
            << QStringLiteral("usr/bin") << QStringLiteral("/nonexistent/app") << false;
        QTest::newRow("no build folder") << QString() << QString() << false;
    }

    void onlyTheProgramInItsBuildFolderRegistersItself()
    {
        QFETCH(QString, executableDir);
        QFETCH(QString, buildDir);
        QFETCH(bool, fromBuildTree);
        const QString root = m_folder->Path() + QLatin1Char('/');
        // Creating the deepest folder also creates build/src/app above it, which the link below
        // needs as its target.
        for (const char* folder : {"build/src/app/stage/bin", "build/src/app-copy", "usr/bin"})
            QVERIFY(QDir().mkpath(root + QString::fromUtf8(folder)));
        QVERIFY(QFile::link(root + QStringLiteral("build/src/app"), root + QStringLiteral("link")));
        const auto inTest = [&](const QString& folder) {
            return folder.startsWith(QLatin1Char('/')) ? folder : root + folder;
        };
        // An empty build folder is passed on as it is. inTest() would turn it into the root of the
        // test folder, the same path that the empty executable folder becomes, and the two would
        // then wrongly match.
        QCOMPARE(RunsFromBuildTree(inTest(executableDir), buildDir.isEmpty() ? buildDir : inTest(buildDir)),
                 fromBuildTree);
        // A test program is not the program: it never writes into the user's desktop folders.
        QVERIFY(!RunsFromBuildTree());
    }

    void helpCommandsOpenTheirPages()
    {
        CKelApp app;
        Prepare(app);
        QVERIFY(app.InitInstance(QStringLiteral("-e")));
        // With no day open, the general help command shows the page of the main window. After
        // NewDay() the same command shows the page of the day window, so its result depends on
        // what is active.
        app.ShowHelp(cmd::kHelpIndex);
        QCOMPARE(app.HelpWindow()->CurrentPage(), QStringLiteral("index"));
        app.ShowHelp(cmd::kHelpUsing);
        QCOMPARE(app.HelpWindow()->CurrentPage(), QStringLiteral("using_help"));
        app.ShowHelp(cmd::kHelp);
        QCOMPARE(app.HelpWindow()->CurrentPage(), QStringLiteral("main_window"));
        app.MainFrame()->NewDay();
        app.ShowHelp(cmd::kHelp);
        QCOMPARE(app.HelpWindow()->CurrentPage(), QStringLiteral("day_window"));
        // F1 in a modal dialog opens the dialog's own page in a window the dialog owns.
        QString dialogPage = QStringLiteral("<no dialog>");
        // The command below does not return while its modal dialog is open, so the answer is
        // queued first and runs in the dialog's own event loop. The placeholder texts tell a
        // dialog that never came from one that opened no help.
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<CFatWarningDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            QTest::keyClick(dialog, Qt::Key_F1);
            // Searching the dialog's children proves the ownership as well: a help window
            // belonging to the application would not be found here.
            const auto* help = dialog->findChild<CHelpWindow*>();
            dialogPage = help != nullptr ? help->CurrentPage() : QStringLiteral("<no help>");
            // Closing the dialog is what lets TriggerCommand() return to the test.
            dialog->reject();
        });
        TriggerCommand(*app.MainFrame(), cmd::kOptionsFatWarning);
        QCOMPARE(dialogPage, QStringLiteral("fatWarningDialog"));
        for (const char* page : {"aboutBox", "fatWarningDialog", "splash", "days", "keys"})
            QVERIFY2(CHelpWindow::HasPage(QString::fromUtf8(page)), page);
    }

private:
    void Prepare(CKelApp& app);

    // Replaced by init() before each test, which also destroys the previous folder object.
    std::unique_ptr<test::CTestFolder> m_folder;
    AppState m_state;
    // The time in milliseconds that the application sees. It moves only when a test changes it.
    std::uint32_t m_now = 0;
};

// Call this before InitInstance(). The clock function reads m_now afresh at each call, so a test
// can let time pass after the start; it holds this object's address, which outlives each
// application. Switching off the desktop integration keeps a test run from registering itself in
// the user's desktop folders.
void KelAppTest::Prepare(CKelApp& app)
{
    app.SetClock([this] { return m_now; });
    app.SetDesktopIntegration(false);
}

// This supplies main() with the application object that the widgets need. The include after it
// brings in the generated meta-object code, which has to be compiled here because the class is
// declared in a source file and not in a header.
QTEST_MAIN(KelAppTest)
#include "kel_app_test.moc"
