// Day files that are not what they seem: a pipe given as a day wherever a day can be opened,
// and a day file that another program changed on disk while its day was open.
#include <chrono>

#include <QTest>

#include "../support/gui_fixture.h"
#include "../../support/byte_files.h"
#include "../../support/special_files.h"
#include "core/document/day_archive.h"
#include "core/document/day_file.h"
#include "core/document/day_file_lock.h"
#include "gui/actions/commands.h"
#include "gui/app/kel_app.h"
#include "gui/document/kel_doc.h"
#include "gui/app/main_frame.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/dialogs/message_box.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

// The food index is what tells two saved days apart in the tests: DayWith(1) is the day a document
// opens, and DayWith(9) is what the other program writes over it.
CDay DayWith(FoodIndex food)
{
    CDay day;
    day.Meal(MealSlot::Breakfast).Append(CFood(food, 50));
    return day;
}

} // namespace

// Each test starts with a fresh folder and an empty last message. Answers and file names are
// queued with SetNextAnswer and SetNextFileName before the action that asks for them, and the
// outcome is read back from MessageBox::LastText().
class SpecialFilesTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Both switches are static, so one call before the first test is enough. A real modal box
        // or file dialog would wait for a click that no test makes.
        MessageBox::SetShowBoxes(false);
        FileDialog::SetShowDialogs(false);
    }

    void init()
    {
        m_folder = std::make_unique<test::CTestFolder>();
        m_folder->UseAsProgramSettings();
        // The last text is static and outlives a test. Left in place, a message from an earlier
        // row would fail the "unchanged" row, which expects an empty text.
        MessageBox::ClearLastText();
    }

    void aPipeGivenAsADayShowsTheMessageAndOpensNoWindow_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("command line") << "command line";
        QTest::newRow("hand-over") << "hand-over";
        QTest::newRow("File Open") << "File Open";
        QTest::newRow("recent list") << "recent list";
    }

    void aPipeGivenAsADayShowsTheMessageAndOpensNoWindow()
    {
        QFETCH(QString, how);
        const QString pipe = m_folder->Path(QStringLiteral("pipe.mwr"));
        QVERIFY(test_support::MakeFifo(pipe.toStdString()));

        CKelApp app;
        app.SetDesktopIntegration(false);
        // Opening a pipe for reading normally blocks until some program opens it for writing. The
        // watchdog has to exist before InitInstance, because the command-line row already opens
        // the pipe in there.
        test_support::FifoWatchdog watchdog(pipe.toStdString());
        if (how == QLatin1String("command line")) {
            QVERIFY(app.InitInstance(pipe));
        } else {
            // This start must open no day of its own, or the check for an empty document list
            // below would fail whatever became of the pipe.
            QVERIFY(app.InitInstance(QStringLiteral("-e")));
            if (how == QLatin1String("hand-over")) {
                app.OpenFromShell(pipe);
            } else if (how == QLatin1String("File Open")) {
                FileDialog::SetNextFileName(pipe);
                TriggerCommand(*app.MainFrame(), cmd::kFileOpen);
            } else {
                // The pipe is the list's single entry, so the first recent-file command opens it.
                // For this row the last check of the test proves that a failed open takes the
                // entry out again; for the others, that it was not put in.
                app.MainFrame()->SetRecentFiles({pipe});
                TriggerCommand(*app.MainFrame(), cmd::kFileMru1);
            }
        }
        QVERIFY2(!watchdog.Stop(), "opening the pipe blocked");
        QCOMPARE(MessageBox::LastText(), QStringLiteral("Failed to open document."));
        QVERIFY(app.MainFrame()->Documents().isEmpty());
        QVERIFY(!app.MainFrame()->RecentFiles().contains(pipe));
    }

    void savingOverAFileChangedOnDiskAsksFirst_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        // NoButton means that no answer is queued, since this row expects no question at all.
        QTest::newRow("unchanged: no question") << false << int(QMessageBox::NoButton);
        QTest::newRow("changed, Yes replaces it") << true << int(QMessageBox::Yes);
        QTest::newRow("changed, No leaves it") << true << int(QMessageBox::No);
    }

    void savingOverAFileChangedOnDiskAsksFirst()
    {
        QFETCH(bool, changed);
        QFETCH(int, answer);
        const QString path = m_folder->Path(QStringLiteral("monday.mwr"));
        const std::filesystem::path file = path.toStdString();
        QVERIFY(SaveDayFile(DayWith(1), file).ok());

        CKelDoc doc;
        // The document has to be opened before the second save below, because the question is
        // about changes made since it was opened or last saved.
        QVERIFY(doc.OnOpenDocument(path, nullptr));
        doc.Day().Meal(MealSlot::Lunch).Append(CFood(2, 20));
        doc.ContentChanged();
        if (changed)
            QVERIFY(SaveDayFile(DayWith(9), file).ok()); // another program's save
        // Read before DoSave, so that the No row can prove that the other program's bytes are
        // still there afterwards.
        const test_support::Bytes onDisk = test_support::ReadBytes(file);

        if (answer != QMessageBox::NoButton)
            MessageBox::SetNextAnswer(static_cast<QMessageBox::StandardButton>(answer));
        const bool saved = doc.DoSave(false, nullptr);

        const QString question =
            path + QStringLiteral("\nThis file has changed on disk since it was opened or last "
                                  "saved.\nReplace it with this day?");
        QCOMPARE(MessageBox::LastText(), changed ? question : QString());
        if (answer == QMessageBox::No) {
            QVERIFY(!saved);
            QVERIFY(doc.IsModified());
            QCOMPARE(test_support::ReadBytes(file), onDisk);
            return;
        }
        QVERIFY(saved);
        QVERIFY(!doc.IsModified());
        // After Yes the file holds food 1 at breakfast and food 2 at lunch, the day in memory; the
        // other program's food 9 is gone.
        QCOMPARE(test_support::ReadBytes(file), *EncodeDay(doc.Day()));

        // Its own save is no change on disk: the next save asks nothing.
        MessageBox::ClearLastText();
        doc.Day().Meal(MealSlot::Dinner).Append(CFood(3, 30));
        doc.ContentChanged();
        QVERIFY(doc.DoSave(false, nullptr));
        QCOMPARE(MessageBox::LastText(), QString());
        QCOMPARE(test_support::ReadBytes(file), *EncodeDay(doc.Day()));
    }

    void theLockIsTakenAfterTheQuestionOnlyForTheWrite()
    {
        const QString path = m_folder->Path(QStringLiteral("monday.mwr"));
        const std::filesystem::path file = path.toStdString();
        QVERIFY(SaveDayFile(DayWith(1), file).ok());
        CKelDoc doc;
        QVERIFY(doc.OnOpenDocument(path, nullptr));
        doc.Day().Meal(MealSlot::Lunch).Append(CFood(2, 20));
        doc.ContentChanged();
        QVERIFY(SaveDayFile(DayWith(9), file).ok()); // another program's save, which still holds the lock
        const test_support::Bytes onDisk = test_support::ReadBytes(file);
        auto other = CDayFileLock::Acquire(file);
        QVERIFY(other.ok() && other->IsHeld());
        // The patience is static, so the last line of this test puts the default back for the
        // documents of later tests. A tenth of a second keeps the failing save short.
        CKelDoc::SetLockPatience(std::chrono::milliseconds(100));

        // The question comes first, with no wait for the lock; No leaves it at that.
        MessageBox::SetNextAnswer(QMessageBox::No);
        QVERIFY(!doc.DoSave(false, nullptr));
        QVERIFY(MessageBox::LastText().contains(QStringLiteral("has changed on disk")));

        // Yes waits for the lock, which the other program keeps too long.
        MessageBox::SetNextAnswer(QMessageBox::Yes);
        QVERIFY(!doc.DoSave(false, nullptr));
        QCOMPARE(
            MessageBox::LastText(),
            QStringLiteral("Unable to write to %1, another program is saving it. Please try again later.")
                .arg(path));
        // A save that fails on the lock must lose nothing: the edit still counts as unsaved, and
        // the file keeps the other program's bytes.
        QVERIFY(doc.IsModified());
        QCOMPARE(test_support::ReadBytes(file), onDisk);

        // Assigning to the variable replaces the lock it held, which frees monday.mwr. The new
        // lock is for another path and does not stand in the way of the next save.
        other = CDayFileLock::Acquire(m_folder->Path().toStdString() + "/elsewhere/day.mwr"); // lets go
        MessageBox::SetNextAnswer(QMessageBox::Yes);
        QVERIFY(doc.DoSave(false, nullptr));
        QCOMPARE(test_support::ReadBytes(file), *EncodeDay(doc.Day()));
        CKelDoc::SetLockPatience(CDayFileLock::kDefaultPatience);
    }

    void aLoopOfLinksHasItsOwnMessage()
    {
        const QString path = m_folder->Path(QStringLiteral("a.mwr"));
        // A link may be made before its target exists, so a.mwr can point to b.mwr first. The next
        // line points b.mwr back to a.mwr and closes the loop.
        std::filesystem::create_symlink(m_folder->Path().toStdString() + "/b.mwr", path.toStdString());
        std::filesystem::create_symlink(path.toStdString(), m_folder->Path().toStdString() + "/b.mwr");
        CKelDoc doc;
        doc.OnNewDocument(QStringLiteral("OV1"));
        // The new document has no file yet, so the save asks for a name and gets the looping link.
        FileDialog::SetNextFileName(path);
        QVERIFY(!doc.DoSave(false, nullptr));
        QCOMPARE(MessageBox::LastText(),
                 path + QStringLiteral("\nCannot follow this path: its symbolic links form a loop."));
    }

private:
    std::unique_ptr<test::CTestFolder> m_folder;
};

// QTEST_MAIN creates the Qt application object before it runs the test slots; the windows made in
// them cannot exist without it.
QTEST_MAIN(SpecialFilesTest)
#include "special_files_test.moc"
