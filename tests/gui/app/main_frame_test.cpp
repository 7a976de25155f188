// The main frame as a user meets it: the menus in both states, the toolbar and status bar,
// and the document flows with every message they can show.
#include <filesystem>
#include <system_error>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include "../support/gui_fixture.h"
#include "core/document/day_file.h"
#include "core/document/day_totals.h"
#include "core/format/colour_contrast.h"
#include "core/state/app_state.h"
#include "core/settings/settings_store.h"
#include "core/strings/string_table.h"
#include "gui/analysis/caloric_graph_dialog.h"
#include "gui/actions/commands.h"
#include "gui/controls/graph_control.h"
#include "gui/document/kel_doc.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_run.h"
#include "gui/platform/path_text.h"
#include "gui/printing/print_setup.h"
#include "gui/calculators/caloric_equivalence_notice.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/dialogs/message_box.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

// "&File: 57600 57601 - 57606 ..." with "-" for a separator and ">" before a submenu.
QString Describe(const QMenu* menu)
{
    // Separators, submenus and hidden items are told apart in this order, so a submenu is always
    // listed, while a plain item is left out when hidden. Greyed items stay in the list. An action
    // with data shows its command number. One without shows its text, which is how a day window
    // comes out as "&1 OV1".
    QStringList items;
    for (const QAction* a : menu->actions()) {
        if (a->isSeparator())
            items << QStringLiteral("-");
        else if (a->menu() != nullptr)
            items << QStringLiteral(">") + Describe(a->menu());
        else if (a->isVisible())
            items << (a->data().isValid() ? a->data().toString() : a->text());
    }
    // The title keeps its ampersand, so a moved access key changes the result as much as a moved
    // item does.
    return menu->title() + QStringLiteral(": ") + items.join(QLatin1Char(' '));
}

// One string for each menu, from left to right, so a missing or extra menu changes the length of
// the list as well as its contents. Every action on the bar must carry a menu, because Describe
// reads it without a check.
QStringList MenuBar(const CMainFrame& frame)
{
    QStringList menus;
    for (const QAction* a : frame.menuBar()->actions())
        menus << Describe(a->menu());
    return menus;
}

// A file that cannot be opened gives the same empty array as an empty file, so a caller comparing
// contents before and after should know that the file was there at the start.
QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Finds a menu by its object name, which does not depend on the displayed title or its ampersand.
// Only menus directly on the bar are looked at, not submenus, and the result is null when no name
// matches.
QMenu* MenuNamed(const CMainFrame& frame, const QString& objectName)
{
    for (const QAction* a : frame.menuBar()->actions())
        if (a->menu() != nullptr && a->menu()->objectName() == objectName)
            return a->menu();
    return nullptr;
}

// Opens a menu of the menu bar with the mouse, as a user does.
QMenu* OpenMenu(const CMainFrame& frame, const QString& objectName)
{
    // The frame must already be shown, since the click has to reach a visible menu bar. Null means
    // that there is no such menu or that its popup did not appear in the waiting time, so callers
    // check the result before using it.
    QMenu* menu = MenuNamed(frame, objectName);
    if (menu == nullptr)
        return nullptr;
    QMenuBar* bar = frame.menuBar();
    // actionGeometry is in the menu bar's own coordinates, the same ones mouseClick expects for
    // that widget.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitForWindowExposed(menu))
        return nullptr;
    return menu;
}

// The leftmost column of the status bar where dark (text) pixels are; -1 when there is none.
int LeftmostTextColumn(QStatusBar* bar)
{
    // Grabbing renders the widget itself, so other windows on the screen cannot get into the
    // picture. The column found is in image pixels, which is enough because the callers compare
    // such columns only with each other.
    const QImage image = bar->grab().toImage();
    // A pixel counts as text when its lightness is under half that of the background: with a
    // background of 240, anything below 120. This relies on dark text on a light palette.
    const QColor background = bar->palette().color(QPalette::Window);
    // Columns form the outer loop, so the first dark pixel met is also the leftmost one, at
    // whatever height it lies.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (QColor(image.pixel(x, y)).lightness() < background.lightness() / 2)
                return x;
    return -1;
}

// A failed QVERIFY records the failure and returns from this helper only, so the calling test
// still runs its next lines. The file is flushed and closed when f goes out of scope.
void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

// Each test builds its own CMainFrame and drives it through commands. Answers to message boxes,
// file names and print dialogs are queued before the command that asks for them, and the last
// message is read afterwards. A slot ending in _data supplies the rows for the slot of the same
// name without that ending.
class MainFrameTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before all tests. A modal box or dialog would hold up the run waiting for a user,
    // so the three kinds the document commands use are switched off here and answered by the tests
    // instead.
    void initTestCase()
    {
        MessageBox::SetShowBoxes(false);
        FileDialog::SetShowDialogs(false);
        PrintSetup::SetShowDialogs(false);
    }

    // Runs before each test and, in tests with data, before each row, so every row starts with a
    // folder of its own. The stored message text is cleared as well: a test that expects no
    // message compares it with an empty string and would otherwise see the one from the test
    // before.
    void init()
    {
        // The new folder is constructed before the assignment destroys the previous one, so for a
        // moment both exist.
        m_folder = std::make_unique<test::CTestFolder>();
        m_folder->UseAsProgramSettings();
        MessageBox::ClearLastText();
    }

    // Without a day there are six menus: Edit and Window are absent, and Go, Options and View hold
    // only what works without one.
    void menusWithoutADay()
    {
        CMainFrame frame;
        // The parentheses around the list are needed because the preprocessor would otherwise take
        // the commas inside the braces as separators between macro arguments.
        QCOMPARE(MenuBar(frame), (QStringList{
                                     QStringLiteral("&File: 57600 57601 32950 32972 - 57606 - 57616 - 57665"),
                                     QStringLiteral("&View: 59392 59393"),
                                     QStringLiteral("&Go: 32953"),
                                     QStringLiteral("&Tools: 32780 - 32768 32776 32779 - 32769 32909"),
                                     QStringLiteral("&Options: 32970"),
                                     QStringLiteral("&Help: 57666 57667 - 57664"),
                                 }));
        // The recent-file placeholder is there but greyed; the calculators' commands exist.
        QVERIFY(!frame.Action(cmd::kFileMru1)->isEnabled());
        // 57616 in the File menu above is this action. The File menu is thus never without its
        // recent-file section, even when no file has been opened.
        QCOMPARE(frame.Action(cmd::kFileMru1)->text(), QStringLiteral("Recent File"));
        QCOMPARE(frame.windowTitle(), QStringLiteral("Mealwright"));
    }

    // The first day brings the Edit and Window menus, making eight, and longer versions of the
    // others. The day's own entry appears as "&1 OV1" because it carries no command number.
    void menusWithADay()
    {
        CMainFrame frame;
        frame.NewDay();
        QCOMPARE(
            MenuBar(frame),
            (QStringList{
                QStringLiteral(
                    "&File: 57600 57601 32950 57602 57603 57604 32955 32972 - 57607 57606 - 57616 - 57665"),
                QStringLiteral("&Edit: 57643 57644 - 57635 57634 57637 57633 - 32954 32971"),
                QStringLiteral("&View: 32785 32786 32960 - 59392 59393"),
                QStringLiteral("&Go: 32951 32952 - 32953"),
                QStringLiteral("&Tools: 32942 32961 32780 - 32768 32776 32779 - 32769 32909"),
                QStringLiteral("&Options: 32772 32773 32777 32970 32957 32958 32959 32956 - 32941 - 32778 "
                               "32962 32793 - 32782 32940 32794 - 32903 "
                               ">&Right Mouse Button Options: 32900 32901 32902"),
                QStringLiteral("&Window: 57650 57651 57649 - &1 OV1"),
                QStringLiteral("&Help: 57666 57667 - 57664"),
            }));
        // windowTitle() returns the raw text, in which "[*]" marks the place of the modified mark.
        // What the user sees is checked in other tests through the window handle.
        QCOMPARE(frame.windowTitle(), QStringLiteral("Mealwright - OV1[*]"));
    }

    // The keys column lists all shortcuts of a command in order. The order matters, since a menu
    // shows only the first: Cut shows Ctrl+X, while Shift+Del works without being shown. An empty
    // string means that the command must have no shortcut.
    void menuTextsAndKeys_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        QTest::newRow("new") << cmd::kFileNew << "&New"
                             << "Ctrl+N";
        QTest::newRow("open") << cmd::kFileOpen << "&Open..."
                              << "Ctrl+O";
        QTest::newRow("close") << cmd::kFileClose << "&Close"
                               << "F4";
        QTest::newRow("save") << cmd::kFileSave << "&Save"
                              << "Ctrl+S";
        QTest::newRow("print") << cmd::kFilePrint << "&Print..."
                               << "Ctrl+P";
        QTest::newRow("cut") << cmd::kEditCut << "Cu&t Meal"
                             << "Ctrl+X, Shift+Del";
        QTest::newRow("copy") << cmd::kEditCopy << "&Copy Meal"
                              << "Ctrl+C, Ctrl+Ins";
        QTest::newRow("paste") << cmd::kEditPaste << "&Paste Meal"
                               << "Ctrl+V, Shift+Ins";
        QTest::newRow("undo") << cmd::kEditUndo << "&Undo"
                              << "Ctrl+Z, Alt+Backspace";
        QTest::newRow("redo") << cmd::kEditRedo << "&Redo"
                              << "Ctrl+Shift+Z, Ctrl+Y";
        QTest::newRow("next") << cmd::kNextPane << "Next Window"
                              << "F6";
        QTest::newRow("previous") << cmd::kPrevPane << "Previous Window"
                                  << "Shift+F6";
        QTest::newRow("what's this") << cmd::kContextHelp << "Help"
                                     << "Shift+F1";
        QTest::newRow("help") << cmd::kHelp << "Help"
                              << "F1";
        QTest::newRow("fat") << cmd::kOptionsFatWarning << "Set Fat &Warning Level ..."
                             << "";
        QTest::newRow("left") << cmd::kOptionsLeftQuickInput << "&Left Mouse Button Quick Input On"
                              << "";
    }

    void menuTextsAndKeys()
    {
        QFETCH(int, command);
        QFETCH(QString, text);
        QFETCH(QString, keys);
        CMainFrame frame;
        QAction* a = frame.Action(command);
        QVERIFY(a != nullptr);
        QCOMPARE(a->text(), text);
        // All shortcuts are joined before comparing, so one too many fails just as one missing
        // does. toString() gives the portable form by default, which keeps names like "Ctrl+Ins"
        // the same in every language.
        QStringList shown;
        for (const QKeySequence& k : a->shortcuts())
            shown << k.toString();
        QCOMPARE(shown.join(QStringLiteral(", ")), keys);
    }

    // A command's number is also the number of its prompt in the string table, so LoadString can
    // be called with the command itself.
    void promptsComeFromTheStringTable()
    {
        CMainFrame frame;
        for (int command : {cmd::kFileNew, cmd::kOptionsFatWarning, cmd::kFindLowest, cmd::kToolsPyramid,
                            cmd::kContextHelp, cmd::kEditClear}) {
            const QString prompt = frame.Action(command)->statusTip();
            // Checked before the comparison, because a command with no prompt and a table with no
            // string would both give empty text and compare as equal.
            QVERIFY2(!prompt.isEmpty(), qPrintable(QString::number(command)));
            QCOMPARE(prompt, QString::fromUtf8(LoadString(command)));
        }
        // The loop compares the action with the table, so it would pass with wrong text in both.
        // This line fixes the wording itself.
        QCOMPARE(frame.Action(cmd::kOptionsFatWarning)->statusTip(),
                 QStringLiteral("Set warning flag when fat calories exceeds threshold"));
        QCOMPARE(frame.MessagePane()->text(), QStringLiteral("For Help, press F1"));
        QVERIFY(frame.statusBar()->findChild<QLabel*>(QStringLiteral("capIndicator")) != nullptr);
        QCOMPARE(frame.statusBar()->findChild<QLabel*>(QStringLiteral("scrlIndicator"))->text(),
                 QStringLiteral("SCRL"));
    }

    // Walks all actions below the frame at any depth and takes those with data as commands. A day
    // is opened first so that the menus for a day are the ones in use. A new command without a
    // string in the table fails here with its number in the message.
    void everyCommandHasAPrompt()
    {
        CMainFrame frame;
        frame.NewDay();
        int commands = 0;
        for (const QAction* a : frame.findChildren<QAction*>()) {
            if (!a->data().isValid())
                continue;
            ++commands;
            const int command = a->data().toInt();
            QVERIFY2(!a->statusTip().isEmpty(), qPrintable(QString::number(command)));
            QCOMPARE(a->statusTip(), QString::fromUtf8(LoadString(command)));
        }
        // Guards the loop itself: if actions stopped carrying their numbers, every one would be
        // skipped and the loop would pass without checking a thing.
        QVERIFY(commands > 40);
        // Items of the Window list and of the recent-file list are numbered, not commands.
        frame.AddRecentFile(QStringLiteral("/days/monday.mwr"));
        // All recent files share one prompt, taken here from a real entry rather than from the
        // greyed placeholder.
        QCOMPARE(frame.Action(cmd::kFileMru1)->statusTip(), QStringLiteral("Open this document"));
        // The open days come after the window commands, so the last action of the menu is the
        // entry for the one day opened above.
        const QList<QAction*> windowItems = MenuNamed(frame, QStringLiteral("dayWindowMenu"))->actions();
        QCOMPARE(windowItems.constLast()->statusTip(), QStringLiteral("Activate this window"));
    }

    // The recent-file placeholder is the greyed item of the menu without a day.
    void disabledItemsShowTheirPrompt()
    {
        // Qt menus may pass over greyed items, so the mouse and the arrow keys are both tried on
        // one. The frame has to be exposed first, because the menu is opened with a real click.
        CMainFrame frame;
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QAction* placeholder = frame.Action(cmd::kFileMru1);
        QVERIFY(!placeholder->isEnabled());
        const QString prompt = QStringLiteral("Open this document");

        QMenu* file = OpenMenu(frame, QStringLiteral("fileMenu"));
        QVERIFY(file != nullptr);
        QTest::mouseMove(file, file->actionGeometry(placeholder).center());
        // Polls for the text, since the effect of a mouse move can arrive only after events have
        // been processed. The key clicks below are checked at once.
        QTRY_COMPARE(frame.MessagePane()->text(), prompt);
        // Moving off it by keyboard shows the next item's prompt, coming back shows its own.
        QTest::keyClick(file, Qt::Key_Down);
        // The File menu ends with the placeholder, a separator and Exit, so one step down skips
        // the separator and lands on Exit.
        QCOMPARE(file->activeAction(), frame.Action(cmd::kAppExit));
        QCOMPARE(frame.MessagePane()->text(), QString::fromUtf8(LoadString(cmd::kAppExit)));
        QTest::keyClick(file, Qt::Key_Up);
        QCOMPARE(file->activeAction(), placeholder);
        QCOMPARE(frame.MessagePane()->text(), prompt);
        // Enter on a greyed item does nothing and keeps the menu open.
        QTest::keyClick(file, Qt::Key_Return);
        QVERIFY(file->isVisible());
        QTest::keyClick(file, Qt::Key_Escape);
        // Escape closes the menu before the frame is destroyed at the end of the test.
        QTRY_VERIFY(!file->isVisible());
    }

    // Measures pixels instead of asking for widget positions, so a shift caused by margins or by a
    // different widget drawing the prompt is noticed too.
    void promptSitsWhereTheIdleTextSits()
    {
        CMainFrame frame;
        frame.resize(800, 600);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // The idle position is measured first and serves as the reference. A result of -1 would
        // mean that no text was drawn, and two such results would compare as equal, hence the
        // check that follows.
        const int idleX = LeftmostTextColumn(frame.statusBar());
        QVERIFY(idleX >= 0);

        // Both texts begin with the same letter, so their first dark column is the text's left edge.
        QStatusTipEvent tip(QStringLiteral("Find food lowest in a nutrient"));
        // sendEvent delivers the event before it returns, so the status bar can be measured
        // straight away. This is the same kind of event Qt sends when the mouse moves onto a menu
        // item.
        QApplication::sendEvent(&frame, &tip);
        QCOMPARE(LeftmostTextColumn(frame.statusBar()), idleX);
        QCOMPARE(frame.MessagePane()->text(), QStringLiteral("Find food lowest in a nutrient"));

        // When the prompt goes, the text it covered comes back: the idle text or the equivalence line.
        QStatusTipEvent none{QString()};
        // A status tip with empty text is how Qt says that the pointer has left the item, so it
        // takes the prompt away rather than showing a blank one.
        QApplication::sendEvent(&frame, &none);
        QCOMPARE(frame.MessagePane()->text(), QStringLiteral("For Help, press F1"));
        // The message is set while no prompt is showing. The prompt then covers it, and the empty
        // tip must bring back this line and not the idle text.
        frame.SetMessageText(QStringLiteral("Equivalent to 2 slices of bread"));
        QApplication::sendEvent(&frame, &tip);
        QApplication::sendEvent(&frame, &none);
        QCOMPARE(frame.MessagePane()->text(), QStringLiteral("Equivalent to 2 slices of bread"));
    }

    // In a menu text a single ampersand marks the access key and disappears, so ampersands from
    // file names have to be doubled. The one before the item's number stays single, as it is meant
    // to be the access key.
    void menusEscapeAmpersandsOfFileNames()
    {
        CMainFrame frame;
        CKelDoc* doc = frame.NewDay();
        FileDialog::SetNextFileName(m_folder->Path(QStringLiteral("Fish & Chips.mwr")));
        TriggerCommand(frame, cmd::kFileSaveAs);
        QCOMPARE(doc->Title(), QStringLiteral("Fish & Chips.mwr"));
        QStringList windowItems;
        // Entries for open days are the ones that are neither separators nor carry a command
        // number, so the fixed commands of the Window menu drop out here.
        for (const QAction* a : MenuNamed(frame, QStringLiteral("dayWindowMenu"))->actions())
            if (!a->isSeparator() && !a->data().isValid())
                windowItems << a->text();
        QCOMPARE(windowItems, QStringList{QStringLiteral("&1 Fish && Chips.mwr")});

        // The first path is short enough to be shown whole. The second is cut down to its last
        // folder and its name after "...", and the escaping must come out right in both forms.
        frame.SetRecentFiles(
            {QStringLiteral("/days/Salt & Pepper/Fish & Chips.mwr"),
             QStringLiteral("/home/someone/a/rather/long/folder/Salt & Pepper/Fish & Chips.mwr")});
        QCOMPARE(frame.Action(cmd::kFileMru1)->text(),
                 QStringLiteral("&1 /days/Salt && Pepper/Fish && Chips.mwr"));
        QCOMPARE(frame.Action(cmd::kFileMru1 + 1)->text(),
                 QStringLiteral("&2 .../Salt && Pepper/Fish && Chips.mwr"));
    }

    // Qt adds " - [child]" to the frame's title while a child window is maximised.
    void captionShowsTheProgramAndTheActiveDay()
    {
        // Follows the caption through each way it can change: a new day, maximising, switching,
        // saving under a name, restoring and closing. After each step the title must hold the
        // program's name and the active day once, with nothing added by Qt.
        CMainFrame frame;
        frame.resize(800, 600);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCOMPARE(frame.windowTitle(), QStringLiteral("Mealwright"));
        frame.NewDay();
        QCOMPARE(frame.windowTitle(), QStringLiteral("Mealwright - OV1[*]"));
        frame.MdiArea()->currentSubWindow()->showMaximized();
        QCOMPARE(frame.windowTitle(), QStringLiteral("Mealwright - OV1[*]"));
        frame.NewDay();
        // A day opened while another is maximised comes up maximised too, so the caption is
        // checked again in that state with a different active day.
        QVERIFY(frame.MdiArea()->currentSubWindow()->isMaximized());
        QCOMPARE(frame.windowTitle(), QStringLiteral("Mealwright - OV2[*]"));
        // With two days open the next window after OV2 is OV1, so the command wraps around.
        TriggerCommand(frame, cmd::kNextPane);
        QCOMPARE(frame.windowTitle(), QStringLiteral("Mealwright - OV1[*]"));
        FileDialog::SetNextFileName(m_folder->Path(QStringLiteral("monday.mwr")));
        TriggerCommand(frame, cmd::kFileSaveAs);
        QCOMPARE(frame.windowTitle(), QStringLiteral("Mealwright - monday.mwr[*]"));
        frame.MdiArea()->currentSubWindow()->showNormal();
        QCOMPARE(frame.windowTitle(), QStringLiteral("Mealwright - monday.mwr[*]"));
        frame.MdiArea()->currentSubWindow()->showMaximized();
        TriggerCommand(frame, cmd::kFileClose);
        // The closed window may go only once events are processed, so the test polls for the
        // title. OV2 then becomes the active day.
        QTRY_COMPARE(frame.windowTitle(), QStringLiteral("Mealwright - OV2[*]"));
        TriggerCommand(frame, cmd::kFileClose);
        QTRY_VERIFY(frame.MdiArea()->subWindowList().isEmpty());
        QCOMPARE(frame.windowTitle(), QStringLiteral("Mealwright"));

        // Qt reads "[*]" in a title as the place of a modified mark; a file name keeps it.
        const QString path = m_folder->Path(QStringLiteral("tea [*] time.mwr"));
        // An empty day is saved straight to disk, without the frame, so that the name with "[*]"
        // in it reaches the program by opening a file.
        QVERIFY(SaveDayFile(CDay{}, path.toStdString()).ok());
        QVERIFY(frame.OpenDay(path) != nullptr);
        // The handle holds the title after Qt has replaced its placeholder, which is what the
        // platform displays. The brackets from the file name must survive there, while the frame's
        // own placeholder vanishes because the day is unmodified.
        QCOMPARE(frame.windowHandle()->title(), QStringLiteral("Mealwright - tea [*] time.mwr"));
    }

    // The choice made in the dialog is stored in the frame's printer, so both the printer and the
    // next dialog must show it.
    void printSetupKeepsThePrinterForTheRun()
    {
        PrintSetup::SetPrintQueuesForTest(false);
        CMainFrame frame;
        QStringList buttons;
        // The action stands in for the user and receives the dialog while the command is running.
        // It only records and clicks; the checks follow after the command, since a failed check
        // inside the lambda would leave the lambda and not the test.
        PrintSetup::SetNextAction([&buttons](QDialog& dialog) {
            for (const QPushButton* b : dialog.findChildren<QPushButton*>())
                buttons << b->text();
            dialog.findChild<QRadioButton*>(QStringLiteral("landscape"))->click();
            dialog.accept();
        });
        TriggerCommand(frame, cmd::kFilePrintSetup);
        // Without this check a dialog with no buttons found would pass the next one, which only
        // looks for a word that must be absent.
        QVERIFY(!buttons.isEmpty());
        QVERIFY2(!buttons.join(QLatin1Char(' ')).contains(QStringLiteral("Print")),
                 qPrintable(buttons.join(QLatin1Char(' '))));
        QCOMPARE(frame.Printer()->pageLayout().orientation(), QPageLayout::Landscape);

        // The next opening shows the kept choice; cancelling a change keeps it too.
        bool shownLandscape = false;
        QString caption;
        PrintSetup::SetNextAction([&](QDialog& dialog) {
            shownLandscape = dialog.findChild<QRadioButton*>(QStringLiteral("landscape"))->isChecked();
            caption = dialog.windowTitle();
            // The opposite choice is made and then rejected, so a dialog that wrote to the printer
            // at each click, and not on acceptance, would be caught by the orientation check
            // below.
            dialog.findChild<QRadioButton*>(QStringLiteral("portrait"))->click();
            dialog.reject();
        });
        TriggerCommand(frame, cmd::kFilePrintSetup);
        QVERIFY(shownLandscape);
        QCOMPARE(caption, QStringLiteral("Print Setup"));
        QCOMPARE(frame.Printer()->pageLayout().orientation(), QPageLayout::Landscape);
    }

    void printSetupWithPrintQueuesOffersThePrinterButPrintsNothing()
    {
        PrintSetup::SetPrintQueuesForTest(true);
        CMainFrame frame;
        QStringList buttons;
        // Both flags start with the value that fails, so an action that never ran cannot pass the
        // checks.
        bool printerChoice = false;
        bool jobChoices = true;
        PrintSetup::SetNextAction([&](QDialog& dialog) {
            // isVisibleTo asks whether a widget would be visible if the dialog were shown, so
            // buttons that are merely hidden are left out even when the dialog itself is not on
            // the screen.
            for (const QPushButton* b : dialog.findChildren<QPushButton*>())
                if (b->isVisibleTo(&dialog))
                    buttons << b->text();
            const QWidget* printers = dialog.findChild<QWidget*>(QStringLiteral("printers"));
            printerChoice = printers != nullptr && printers->isVisibleTo(&dialog);
            const QWidget* copies = dialog.findChild<QWidget*>(QStringLiteral("copies"));
            jobChoices = copies != nullptr && copies->isVisibleTo(&dialog);
            dialog.reject();
        });
        TriggerCommand(frame, cmd::kFilePrintSetup);
        // The override is lifted before the first check, because a failed check returns from the
        // test at once and would leave it in force for the tests after it.
        PrintSetup::SetPrintQueuesForTest(std::nullopt);
        QVERIFY(printerChoice);
        QVERIFY(!jobChoices);
        const QString shown = buttons.join(QLatin1Char(' '));
        // OK and Cancel are compared as whole texts, while the unwanted words below are searched
        // for inside the joined text, so "Print..." or "Options >>" would be found as well.
        QVERIFY2(buttons.contains(QStringLiteral("OK")) && buttons.contains(QStringLiteral("Cancel")),
                 qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("Print")) && !shown.contains(QStringLiteral("Options")),
                 qPrintable(shown));
    }

    // Compares the whole row in one string, so the order of the buttons and the places of the
    // separators count as much as the commands.
    void toolbarHoldsTheButtonTable()
    {
        CMainFrame frame;
        QStringList slots;
        for (const QAction* a : frame.ToolBar()->actions())
            slots << (a->isSeparator() ? QStringLiteral("-") : a->data().toString());
        QCOMPARE(slots.join(QLatin1Char(' ')),
                 QStringLiteral(
                     "57600 57601 57603 - 57607 57664 - 32936 32937 - 57635 57634 57637 57633 - 32942 - "
                     "32772 - 57668"));
        // Separators have no picture; each real button must have one. The failure message gives
        // the number of the command that lacks it.
        for (const QAction* a : frame.ToolBar()->actions())
            if (!a->isSeparator())
                QVERIFY2(!a->icon().isNull(), qPrintable(a->data().toString()));
    }

    // Both menu bars offer the cholesterol profile; it opens over the frame on the program's
    // settings file, with or without a day.
    void cholesterolProfileRunsFromBothMenuBars()
    {
        // One frame and one action serve both rounds, which shows that the action outlives the
        // change from one menu bar to the other.
        CMainFrame frame;
        QAction* item = frame.Action(cmd::kToolsCholesterol);
        QCOMPARE(item->text(), QStringLiteral("C&holesterol Profile ..."));
        QCOMPARE(item->statusTip(), QStringLiteral("Analyze your blood cholesterol level"));
        for (bool withDay : {false, true}) {
            if (withDay)
                frame.NewDay();
            QVERIFY2(item->isEnabled(), withDay ? "with a day" : "without a day");
            QString opened;
            // trigger() does not return until the modal dialog is closed, so the steps for the
            // dialog are queued beforehand and run from the dialog's own event loop. If no dialog
            // opens, opened stays empty and the comparison after the trigger fails.
            QTimer::singleShot(0, &frame, [&opened, &frame, withDay] {
                QWidget* dialog = QApplication::activeModalWidget();
                if (dialog == nullptr)
                    return;
                opened = dialog->objectName();
                QVERIFY(dialog->parentWidget() == &frame);
                // The second time Female is chosen before Enter saves.
                if (withDay)
                    dialog->findChild<QRadioButton*>(QStringLiteral("femaleRadio"))->click();
                QTest::keyClick(dialog, Qt::Key_Return);
            });
            item->trigger();
            QCOMPARE(opened, QStringLiteral("cholesterolDialog"));
            // The default of -1 is neither of the expected values, so a setting that was not
            // written is told apart from a written 0. The first round keeps the dialog's own
            // choice and stores 0; the second picks Female and stores 1.
            QCOMPARE(ReadSettingInt("Cholesterol Profile", "Sex", -1), withDay ? 1 : 0);
            // Nothing is typed in, so 207 is the value the dialog itself comes up with, stored
            // when it is accepted.
            QCOMPARE(ReadSettingInt("Cholesterol Profile", "TC", -1), 207);
        }
    }

    // A fresh day has nothing to undo. The two other commands are checked as well, so that a frame
    // with every command greyed would not pass.
    void undoStaysDisabled()
    {
        CMainFrame frame;
        frame.NewDay();
        QVERIFY(!frame.Action(cmd::kEditUndo)->isEnabled());
        QVERIFY(frame.Action(cmd::kFileSave)->isEnabled());
        QVERIFY(frame.Action(cmd::kOptionsFatWarning)->isEnabled());
    }

    // The numbers belong to the frame: each new frame starts again at OV1, which is why the other
    // tests can rely on that name.
    void newDaysAreNumbered()
    {
        CMainFrame frame;
        QCOMPARE(frame.NewDay()->Title(), QStringLiteral("OV1"));
        QCOMPARE(frame.NewDay()->Title(), QStringLiteral("OV2"));
        QCOMPARE(frame.windowTitle(), QStringLiteral("Mealwright - OV2[*]"));
        TriggerCommand(frame, cmd::kNextPane);
        QCOMPARE(frame.windowTitle(), QStringLiteral("Mealwright - OV1[*]"));
    }

    // Save on a day that has no file yet asks for a name, so it goes the same way as Save As and
    // takes the queued one.
    void saveAsNamesTheDayAndRemembersIt()
    {
        CMainFrame frame;
        CKelDoc* doc = frame.NewDay();
        doc->Day().Meal(MealSlot::Lunch).Append(CFood(164, 46));
        doc->ContentChanged();
        const QString path = m_folder->Path(QStringLiteral("monday"));
        FileDialog::SetNextFileName(path);
        TriggerCommand(frame, cmd::kFileSave);
        // The queued name has no extension, so the program adds ".mwr". The full name must then
        // appear in the title and in the recent files, not the name as typed.
        QVERIFY(QFile::exists(path + QStringLiteral(".mwr")));
        QCOMPARE(doc->Title(), QStringLiteral("monday.mwr"));
        QVERIFY(!doc->IsModified());
        QCOMPARE(frame.windowTitle(), QStringLiteral("Mealwright - monday.mwr[*]"));
        QCOMPARE(frame.RecentFiles(), QStringList{path + QStringLiteral(".mwr")});
        QVERIFY(frame.Action(cmd::kFileMru1)->isEnabled());
        // Only the first three characters are compared, because the length of the temporary
        // folder's path decides whether the rest is shortened.
        QCOMPARE(frame.Action(cmd::kFileMru1)->text().left(3), QStringLiteral("&1 "));
    }

    void openingAnOpenDayActivatesIt_data()
    {
        // All rows name the same file. Tidying up the text of the path is enough for the dots,
        // links have to be resolved, and the hard link has an ordinary path of its own, so only
        // the identity of the file on disk can match it.
        QTest::addColumn<QString>("name");
        QTest::newRow("same path") << "days/monday.mwr";
        QTest::newRow("dots in the path") << "days/../days/./monday.mwr";
        QTest::newRow("link to the file") << "link.mwr";
        QTest::newRow("through a linked folder") << "daysLink/monday.mwr";
        QTest::newRow("hard link") << "hard.mwr";
    }

    void openingAnOpenDayActivatesIt()
    {
        QFETCH(QString, name);
        // Comes before any opening, since the links have to exist for their names to be resolved.
        MakeNamesOfMonday();
        CMainFrame frame;
        CKelDoc* first = frame.OpenDay(InDir(QStringLiteral("days/monday.mwr")));
        QVERIFY(first != nullptr);
        // Makes another day the active one, so that the last check can tell an activated window
        // from one that was never left.
        frame.NewDay();
        QCOMPARE(frame.OpenDay(InDir(name)), first);
        // Two windows are right here: the opened day and the new one. A third would mean that the
        // file was loaded a second time.
        QCOMPARE(frame.MdiArea()->subWindowList().size(), 2);
        QCOMPARE(frame.ActiveDocument(), first);
    }

    // Saving over the file of another open day would leave that window showing entries that are
    // no longer on disk.
    void savingOntoTheFileOfAnotherOpenDayIsRefused_data()
    {
        // The column is declared as int and Qt Test insists on the same type in each row, so the
        // commands are cast to int.
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("name");
        QTest::newRow("Save As, same path") << int(cmd::kFileSaveAs) << "days/monday.mwr";
        QTest::newRow("Save As, link to the file") << int(cmd::kFileSaveAs) << "link.mwr";
        QTest::newRow("Save As, through a linked folder") << int(cmd::kFileSaveAs) << "daysLink/monday.mwr";
        QTest::newRow("Save As, hard link") << int(cmd::kFileSaveAs) << "hard.mwr";
        QTest::newRow("first Save, same path") << int(cmd::kFileSave) << "days/monday.mwr";
        QTest::newRow("first Save, link to the file") << int(cmd::kFileSave) << "link.mwr";
    }

    void savingOntoTheFileOfAnotherOpenDayIsRefused()
    {
        QFETCH(int, command);
        QFETCH(QString, name);
        MakeNamesOfMonday();
        const QString monday = InDir(QStringLiteral("days/monday.mwr"));
        // Read before the frame touches the file, as the reference for the check that the refused
        // save wrote nothing.
        const QByteArray before = ReadBytes(monday);
        CMainFrame frame;
        QVERIFY(frame.OpenDay(monday) != nullptr);
        // Save As starts from a day with a file of its own, the first Save from a new day.
        CKelDoc* other = command == cmd::kFileSaveAs ? frame.OpenDay(InDir(QStringLiteral("tuesday.mwr")))
                                                     : frame.NewDay();
        QVERIFY(other != nullptr);
        const QString otherTitle = other->Title();
        // The second day gets an entry that monday lacks, so a save that went through would change
        // monday's bytes, and the refused one must leave this day marked as modified.
        other->Day().Meal(MealSlot::Dinner).Append(CFood(42, 355));
        other->ContentChanged();
        // Taken after the opening, because opening a day changes the list too. From here on only
        // the refused save could alter it.
        const QStringList recent = frame.RecentFiles();

        FileDialog::SetNextFileName(InDir(name));
        TriggerCommand(frame, command);
        // The message names the file as the user chose it, for example link.mwr, and not the file
        // it resolves to.
        QCOMPARE(MessageBox::LastText(),
                 QString::fromUtf8(LoadString(kStrOpenInAnotherWindow)).arg(InDir(name)));
        QCOMPARE(ReadBytes(monday), before);
        // Saving by replacing a file could turn the link into a file of its own while monday's
        // bytes stay the same, so the link is checked separately.
        QCOMPARE(QFileInfo(InDir(QStringLiteral("link.mwr"))).symLinkTarget(), monday);
        // Hidden files are listed too, so a temporary file left behind by a save that had already
        // begun would show up.
        QCOMPARE(QDir(InDir(QStringLiteral("days"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("monday.mwr")});
        QCOMPARE(other->Title(), otherTitle);
        QVERIFY(other->IsModified());
        QCOMPARE(frame.RecentFiles(), recent);
    }

    // A file that is gone compares by its resolved folder and its name.
    void savingOntoTheDeletedFileOfAnotherOpenDayIsRefused()
    {
        // The file is removed while its day stays open, so there is no file on disk left to
        // compare with. The save then goes through the linked folder, so comparing the plain texts
        // of the paths would not be enough.
        MakeNamesOfMonday();
        CMainFrame frame;
        QVERIFY(frame.OpenDay(InDir(QStringLiteral("days/monday.mwr"))) != nullptr);
        QVERIFY(QFile::remove(InDir(QStringLiteral("days/monday.mwr"))));
        frame.NewDay()->ContentChanged();
        FileDialog::SetNextFileName(InDir(QStringLiteral("daysLink/monday.mwr")));
        TriggerCommand(frame, cmd::kFileSave);
        QCOMPARE(MessageBox::LastText(), QString::fromUtf8(LoadString(kStrOpenInAnotherWindow))
                                             .arg(InDir(QStringLiteral("daysLink/monday.mwr"))));
        // The refused save must not bring the file back under its resolved name either.
        QVERIFY(!QFile::exists(InDir(QStringLiteral("days/monday.mwr"))));
        QVERIFY(frame.ActiveDocument()->IsModified());
    }

    void saveAsOntoItsOwnFileSaves_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("same path") << "days/monday.mwr";
        QTest::newRow("link to the file") << "link.mwr";
    }

    void saveAsOntoItsOwnFileSaves()
    {
        QFETCH(QString, name);
        MakeNamesOfMonday();
        CMainFrame frame;
        // A second open day makes sure that the search for other windows does run, and that it
        // leaves out the day being saved.
        frame.NewDay();
        CKelDoc* monday = frame.OpenDay(InDir(QStringLiteral("days/monday.mwr")));
        QVERIFY(monday != nullptr);
        monday->Day().Meal(MealSlot::Dinner).Append(CFood(42, 355));
        monday->ContentChanged();
        FileDialog::SetNextFileName(InDir(name));
        TriggerCommand(frame, cmd::kFileSaveAs);
        // init() cleared the text, so an empty one shows that neither a refusal nor an error was
        // reported.
        QCOMPARE(MessageBox::LastText(), QString());
        QVERIFY(!monday->IsModified());
        // The day is read back through its real path in both rows. In the link row this shows that
        // the save went through the link to the file behind it.
        Result<CDay> read = ReadDayFile(InDir(QStringLiteral("days/monday.mwr")).toStdString());
        QVERIFY(read.ok());
        // The saved file had only a Lunch entry at first, so the one Dinner entry can have come
        // only from this save.
        QCOMPARE(read.value().Meal(MealSlot::Dinner).size(), std::size_t{1});
    }

    void failedOpensShowTheMessageAndMakeNoWindow_data()
    {
        // The exists column separates a missing file from an empty one, which the bytes alone
        // could not do.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("message");
        QTest::newRow("truncated") << QByteArray(5, '\0') << true << "Unexpected file format.";
        QTest::newRow("missing")
            << QByteArray() << false
            << "%1\nCannot find this file.\nPlease verify that the correct path and file name "
               "are given.";
    }

    void failedOpensShowTheMessageAndMakeNoWindow()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, exists);
        QFETCH(QString, message);
        const QString path = m_folder->Path(QStringLiteral("bad.mwr"));
        if (exists)
            WriteBytes(path, bytes);
        CMainFrame frame;
        QVERIFY(frame.OpenDay(path) == nullptr);
        // Only the message for the missing file has a place for the path. Calling arg() on text
        // without one would make Qt print a warning, so the other message is compared as it
        // stands.
        QCOMPARE(MessageBox::LastText(),
                 message.contains(QStringLiteral("%1")) ? message.arg(path) : message);
        // The failed opening must leave no trace: no empty window and no entry that would lead to
        // the same failure again.
        QVERIFY(frame.MdiArea()->subWindowList().isEmpty());
        QVERIFY(frame.RecentFiles().isEmpty());
    }

    // Goes through the three answers on the same day. The first two must leave it open, so the
    // later steps also show that a broken-off close does no harm to the day.
    void closingAModifiedDayAsks()
    {
        CMainFrame frame;
        CKelDoc* doc = frame.NewDay();
        doc->ContentChanged();

        MessageBox::SetNextAnswer(QMessageBox::Cancel);
        TriggerCommand(frame, cmd::kFileClose);
        QCOMPARE(MessageBox::LastText(), QStringLiteral("Save Changes to OV1?"));
        QCOMPARE(frame.MdiArea()->subWindowList().size(), 1);

        // Yes with a cancelled name dialog keeps it open too.
        MessageBox::SetNextAnswer(QMessageBox::Yes);
        // An empty name stands for a cancelled file dialog. The save then does not take place, and
        // so neither does the closing that depended on it.
        FileDialog::SetNextFileName(QString());
        TriggerCommand(frame, cmd::kFileClose);
        QCOMPARE(frame.MdiArea()->subWindowList().size(), 1);

        MessageBox::SetNextAnswer(QMessageBox::No);
        TriggerCommand(frame, cmd::kFileClose);
        QTRY_VERIFY(frame.MdiArea()->subWindowList().isEmpty());
        // Six is the number of menus without a day, so closing the last one brings back the
        // shorter menu bar.
        QCOMPARE(MenuBar(frame).size(), 6);
    }

    void failedSaveKeepsTheDayModified()
    {
        CMainFrame frame;
        CKelDoc* doc = frame.NewDay();
        doc->ContentChanged();
        // The parent folders do not exist, so the write fails whatever rights the test runs with.
        const QString path = m_folder->Path(QStringLiteral("no/such/folder/day.mwr"));
        FileDialog::SetNextFileName(path);
        TriggerCommand(frame, cmd::kFileSaveAs);
        QVERIFY(!MessageBox::LastText().isEmpty());
        QVERIFY(doc->IsModified());
        // The day takes its new name only after a successful save, so it is still OV1 here and
        // would ask for a name again.
        QCOMPARE(doc->Title(), QStringLiteral("OV1"));
        QVERIFY(!QFile::exists(path));
    }

    // After the five additions the list is 5, 4, 3, 2, with 1 pushed out. Adding 3 again moves it
    // to the front without making a second entry, which gives 3, 5, 4, 2.
    void recentFilesKeepFourNewestFirst()
    {
        CMainFrame frame;
        for (int i = 1; i <= 5; ++i)
            frame.AddRecentFile(QStringLiteral("/days/%1.mwr").arg(i));
        frame.AddRecentFile(QStringLiteral("/days/3.mwr"));
        QCOMPARE(frame.RecentFiles(),
                 (QStringList{QStringLiteral("/days/3.mwr"), QStringLiteral("/days/5.mwr"),
                              QStringLiteral("/days/4.mwr"), QStringLiteral("/days/2.mwr")}));
        QCOMPARE(frame.Action(cmd::kFileMru1 + 1)->text(), QStringLiteral("&2 /days/5.mwr"));
    }

    void recentFilesTakeOneSlotPerFile()
    {
        // Monday is added under four names with tuesday in between. Each new name for the same
        // file replaces the older one and moves to the front, so the list ends as hard.mwr and
        // tuesday, not as five entries.
        MakeNamesOfMonday();
        const QString link = InDir(QStringLiteral("link.mwr"));
        const QString hard = InDir(QStringLiteral("hard.mwr"));
        const QString tuesday = InDir(QStringLiteral("tuesday.mwr"));
        CMainFrame frame;
        frame.AddRecentFile(InDir(QStringLiteral("days/monday.mwr")));
        frame.AddRecentFile(tuesday);
        frame.AddRecentFile(link);
        frame.AddRecentFile(InDir(QStringLiteral("daysLink/monday.mwr")));
        frame.AddRecentFile(hard);
        QCOMPARE(frame.RecentFiles(), (QStringList{hard, tuesday}));
        // When a whole list is set, the first name of each file wins. Link and tuesday stay, and
        // the other two are dropped because both lead to the file behind the link.
        frame.SetRecentFiles({link, tuesday, InDir(QStringLiteral("days/monday.mwr")),
                              InDir(QStringLiteral("days/../link.mwr"))});
        QCOMPARE(frame.RecentFiles(), (QStringList{link, tuesday}));
    }

    void frameCloseOffersEveryModifiedDay()
    {
        CMainFrame frame;
        frame.show();
        // Only the first day is modified, so one queued answer is enough for each attempt to close
        // the frame.
        frame.NewDay()->ContentChanged();
        frame.NewDay();
        MessageBox::SetNextAnswer(QMessageBox::Cancel);
        // Cancel for a single day calls off closing the whole frame, and the unmodified day must
        // still be open as well.
        QVERIFY(!frame.close());
        QCOMPARE(frame.MdiArea()->subWindowList().size(), 2);
        MessageBox::SetNextAnswer(QMessageBox::No);
        QVERIFY(frame.close());
    }

    void droppedFilesOpenAsDays_data()
    {
        // The name is a byte array because a file name on disk need not be valid UTF-8. The title
        // is text, in which each byte that cannot be decoded appears as the replacement character
        // U+FFFD.
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << QByteArray("dropped.mwr") << QStringLiteral("dropped.mwr");
        QTest::newRow("blank and percent sign") << QByteArray("50% day.mwr") << QStringLiteral("50% day.mwr");
        // A file manager sends such bytes percent-encoded in the URL.
        QTest::newRow("bytes that are not UTF-8")
            << QByteArray("caf\xe9\xff.mwr") << QStringLiteral("caf\uFFFD\uFFFD.mwr");
    }

    void droppedFilesOpenAsDays()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, title);
        // The path is put together from bytes. Going through QString here would already lose the
        // bytes that are not UTF-8.
        const QByteArray path = QFile::encodeName(m_folder->Path()) + '/' + name;
        QVERIFY(SaveDayFile(CDay{}, path.toStdString()).ok());
        CMainFrame frame;
        frame.show();
        QMimeData data;
        // Only the slash is left unencoded. The name "50% day.mwr" becomes "50%25%20day.mwr", so
        // the program has to decode it exactly once to find the file.
        data.setUrls({QUrl::fromEncoded("file://" + path.toPercentEncoding("/"))});
        // A drag starts with an enter event, and Qt passes on the drop only to a widget that has
        // accepted it. Both are sent by hand here, so the acceptance is checked between them.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &drop);
        QCOMPARE(frame.Documents().size(), 1);
        QCOMPARE(frame.ActiveDocument()->Title(), title);
        // The title may show replacement characters, but the stored path must turn back into the
        // very bytes on disk; otherwise a later save would go to another file.
        QCOMPARE(QStringToBytes(frame.ActiveDocument()->PathName()), path.toStdString());
    }

    void calculatorsOpenFromBothMenuBarsOnTheProgramSettings_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("desirable weight")
            << cmd::kToolsDesirableWeight << QStringLiteral("normalWeightDialog");
        QTest::newRow("body mass index") << cmd::kToolsBodyMassIndex << QStringLiteral("bmiDialog");
        QTest::newRow("weight control plan") << cmd::kToolsWeightPlan << QStringLiteral("weightPlanDialog");
    }

    void calculatorsOpenFromBothMenuBarsOnTheProgramSettings()
    {
        QFETCH(int, command);
        QFETCH(QString, dialog);
        CMainFrame frame;
        frame.show();
        // The command is tried on the same frame with and without a day, as the menu bar is a
        // different one in each case.
        for (bool withDay : {false, true}) {
            if (withDay)
                frame.NewDay();
            QVERIFY(frame.Action(command)->isEnabled());
            // The marker cannot be mistaken for a dialog without an object name, which would give
            // an empty string.
            QString opened = QStringLiteral("<none>");
            // Queued before the command, because the command returns only after the dialog has
            // closed. Return accepts the dialog, which also makes it store its values.
            QTimer::singleShot(0, this, [&] {
                if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                    opened = modal->objectName();
                    QTest::keyClick(modal, Qt::Key_Return);
                }
            });
            TriggerCommand(frame, command);
            QCOMPARE(opened, dialog);
        }
        // OK wrote to the file the program's settings live in.
        QVERIFY(QFileInfo(m_folder->SettingsPath()).size() > 0);
    }

    // The caloric analysis needs a day; it charts the totals of the active one.
    void caloricAnalysisChartsTheActiveDay()
    {
        CMainFrame frame;
        frame.show();
        QAction* item = frame.Action(cmd::kViewCaloricAnalysis);
        QVERIFY(!item->isEnabled());
        // Two days with different entries are open, and the one created last is active. The chart
        // must show dinner.
        CKelDoc* breakfast = frame.NewDay();
        breakfast->Day().Meal(MealSlot::Breakfast).Append(CFood(5, 28));
        breakfast->ContentChanged();
        CKelDoc* dinner = frame.NewDay();
        dinner->Day().Meal(MealSlot::Dinner).Append(CFood(616, 300));
        dinner->ContentChanged();
        QVERIFY(item->isEnabled());
        const CNutrients totals = GetDayTotals(dinner->Day());
        // If both days had the same energy, a chart of the wrong day would pass, so the test first
        // makes sure that they differ.
        QVERIFY(totals.Energy() != GetDayTotals(breakfast->Day()).Energy());
        QString charted = QStringLiteral("<none>");
        QTimer::singleShot(0, this, [&] {
            auto* chart = qobject_cast<CCaloricGraphDlg*>(QApplication::activeModalWidget());
            if (chart == nullptr)
                return;
            // The titles of both graphs and one value are put into a single string, so one
            // comparison after the command covers all three. Value 3 of the grams graph is
            // compared with the day's fat.
            charted = chart->GramsGraph()->Title() + QLatin1Char(' ') + chart->SharesGraph()->Title() +
                      QLatin1Char(' ') + QString::number(chart->GramsGraph()->Value(3));
            QVERIFY(chart->parentWidget() == &frame);
            // The key has to close the dialog, since trigger() below waits until it is gone.
            QTest::keyClick(chart, Qt::Key_X);
        });
        item->trigger();
        QCOMPARE(charted, QStringLiteral("Nutrients from current day %1 calories %2")
                              .arg(totals.Energy())
                              .arg(totals.Fat()));
    }

    // The caloric-equivalence line and the entry's index belong to an open day: they stay while
    // one is open and go with the last.
    void closingTheLastDayClearsTheEntryLines()
    {
        // The weight and the activity are written before the frame exists, so they are in place
        // whenever the program reads its settings.
        WriteBytes(InDir(QStringLiteral("mealwright.INI")),
                   "[CalExp]\nCurrent Weight=200\nFavorite Activity=119\n");
        CMainFrame frame;
        frame.show();
        frame.NewDay();
        frame.NewDay();
        // The widget is a child of the active day window, which deletes it along with itself. With
        // the weight and activity set above, an energy of 110 gives the 15 minutes expected below.
        NotifyCaloricEquivalence(frame.Run().state, new QWidget(frame.MdiArea()->activeSubWindow()), 110);
        frame.SetCsiText(QStringLiteral("CSI: 4.1"));
        const QString line =
            QStringLiteral("Caloric equivalence: 15 minutes of Walking, normal pace, asphalt road");
        QCOMPARE(frame.MessagePane()->text(), line);
        // One day remains open after this, so the line has to stay even though the window it came
        // from is closed.
        TriggerCommand(frame, cmd::kFileClose);
        QTRY_COMPARE(frame.Documents().size(), 1);
        QCOMPARE(frame.MessagePane()->text(), line);
        TriggerCommand(frame, cmd::kFileClose);
        QTRY_VERIFY(frame.Documents().isEmpty());
        // Polls, since the lines may be cleared a little later than the day leaves the list of
        // documents.
        QTRY_COMPARE(frame.MessagePane()->text(), QStringLiteral("For Help, press F1"));
        // isHidden() asks whether the pane itself was hidden, so it does not depend on the state
        // of its parents.
        QVERIFY(frame.CsiPane()->isHidden());
        // -1 stands for no selected entry, so nothing from the closed day is left in the shared
        // state.
        QCOMPARE(frame.Run().state.selectedEnergy, -1);
        // The next prompt that goes away puts back the idle text, not the old line.
        QStatusTipEvent none{QString()};
        QApplication::sendEvent(&frame, &none);
        QCOMPARE(frame.MessagePane()->text(), QStringLiteral("For Help, press F1"));
    }

    // A day with unsaved changes is marked in its window's title and, as the active day, in the
    // caption, the way the platform marks a modified document; saving takes the mark away.
    void unsavedChangesAreMarkedInTheTitles()
    {
        CMainFrame frame;
        frame.resize(800, 600);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        CKelDoc* doc = frame.NewDay();
        QMdiSubWindow* window = frame.MdiArea()->currentSubWindow();
        // Starts from a window with a title bar of its own, so that the mark can be checked in
        // both places, the day's title and the caption.
        window->showNormal();
        QCOMPARE(window->windowTitle(), QStringLiteral("OV1[*]"));
        QVERIFY(!window->isWindowModified());
        // The handle gives the title with the placeholder already resolved: nothing for an
        // unmodified day and "*" for a modified one.
        QCOMPARE(frame.windowHandle()->title(), QStringLiteral("Mealwright - OV1"));

        doc->Day().Meal(MealSlot::Lunch).Append(CFood(164, 46));
        doc->ContentChanged();
        QVERIFY(window->isWindowModified());
        QCOMPARE(frame.windowHandle()->title(), QStringLiteral("Mealwright - OV1*"));
        // Maximised, the day has no title bar; the caption still shows the mark.
        window->showMaximized();
        QCOMPARE(frame.windowHandle()->title(), QStringLiteral("Mealwright - OV1*"));
        // Another day, unmodified, takes the caption without the mark.
        frame.NewDay();
        QCOMPARE(frame.windowHandle()->title(), QStringLiteral("Mealwright - OV2"));
        // Going back to the modified day must bring its mark back, so the frame has to take over
        // the state of the day as well as its name.
        frame.MdiArea()->setActiveSubWindow(window);
        QCOMPARE(frame.windowHandle()->title(), QStringLiteral("Mealwright - OV1*"));
        // Tiling takes the windows out of their maximised state; the mark stays.
        TriggerCommand(frame, cmd::kWindowTile);
        QVERIFY(!window->isMaximized());
        QCOMPARE(frame.windowHandle()->title(), QStringLiteral("Mealwright - OV1*"));
        TriggerCommand(frame, cmd::kWindowCascade);
        QCOMPARE(frame.windowHandle()->title(), QStringLiteral("Mealwright - OV1*"));

        // The save changes the name and the modified state together, and both titles have to
        // follow.
        FileDialog::SetNextFileName(InDir(QStringLiteral("monday")));
        TriggerCommand(frame, cmd::kFileSave);
        QVERIFY(!doc->IsModified());
        QVERIFY(!window->isWindowModified());
        QCOMPARE(frame.windowHandle()->title(), QStringLiteral("Mealwright - monday.mwr"));
    }

    // Without a day the buttons of day commands are disabled, and look it: the Search button's
    // dark-grey glass as much as the coloured ones.
    void disabledToolbarButtonsLookDisabled()
    {
        CMainFrame frame;
        frame.resize(800, 600);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // Gives the strongest contrast that any pixel of a button has against the button's face.
        // Looking at pixels judges the picture as drawn, whatever the style does to grey it.
        const auto strongest = [&frame](int command) {
            QWidget* button = frame.ToolBar()->widgetForAction(frame.Action(command));
            const QImage shot = button->grab().toImage();
            // The pixel just inside the corner is taken as the colour of the face, which assumes
            // that the icon does not reach that far.
            const QColor face = shot.pixelColor(1, 1);
            const auto rgb = [](const QColor& c) {
                return CRgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                            static_cast<std::uint8_t>(c.blue())};
            };
            // 1 is the contrast of a colour with itself, so a button with nothing drawn on it
            // gives exactly 1.
            double ratio = 1;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    ratio = std::max(ratio, ContrastRatio(rgb(shot.pixelColor(x, y)), rgb(face)));
            return ratio;
        };
        // All three commands need a day. The check of the disabled state comes first, so that a
        // low contrast cannot pass for an enabled button that is merely pale.
        for (int command : {cmd::kOptionsSearchFood, cmd::kEditCut, cmd::kFileSave}) {
            QVERIFY(!frame.Action(command)->isEnabled());
            const double disabled = strongest(command);
            QVERIFY2(disabled < 2.0, qPrintable(QStringLiteral("%1: %2").arg(command).arg(disabled)));
        }
        frame.NewDay();
        // The same button is measured again when enabled. Without this a picture that was always
        // faint would satisfy the limit for disabled buttons.
        QVERIFY(frame.Action(cmd::kOptionsSearchFood)->isEnabled());
        const double enabled = strongest(cmd::kOptionsSearchFood);
        QVERIFY2(enabled >= 4.5, qPrintable(QString::number(enabled)));
    }

    void screenshotWithTwoDays()
    {
        // Meant for looking at by eye: it runs only when the variable names a folder, and is
        // reported as skipped otherwise.
        const QByteArray dir = qgetenv("MW_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("MW_SCREENSHOT_DIR not set");
        CMainFrame frame;
        frame.resize(1000, 700);
        frame.show();
        CKelDoc* one = frame.NewDay();
        one->Day().Meal(MealSlot::Breakfast).Append(CFood(5, 28));
        one->Day().Meal(MealSlot::Breakfast).Append(CFood(164, 0));
        one->ContentChanged();
        CKelDoc* two = frame.NewDay();
        two->Day().Meal(MealSlot::Dinner).Append(CFood(616, 0));
        two->ContentChanged();
        TriggerCommand(frame, cmd::kWindowTile);
        // Gives the tiled windows time to be laid out and painted before the picture is taken.
        QTest::qWait(50);
        QVERIFY(frame.grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/main_frame.png")));
    }

private:
    // Joins the name on as it is, so dots such as those in "days/../link.mwr" reach the program
    // without being tidied up.
    [[nodiscard]] QString InDir(const QString& name) const
    {
        return m_folder->Path() + QLatin1Char('/') + name;
    }
    // days/monday.mwr with one entry and tuesday.mwr, with three other names of monday: the link
    // link.mwr, the folder link daysLink and the hard link hard.mwr.
    void MakeNamesOfMonday() const;

    // Replaced by init() before each test and null before the first, so InDir() can be used only
    // from a running test.
    std::unique_ptr<test::CTestFolder> m_folder;
};

// Fails if called twice in one folder, because "days" exists by then. A failed check returns from
// this helper and not from the test that called it.
void MainFrameTest::MakeNamesOfMonday() const
{
    QVERIFY(QDir(m_folder->Path()).mkdir(QStringLiteral("days")));
    CDay monday;
    monday.Meal(MealSlot::Lunch).Append(CFood(164, 46));
    QVERIFY(SaveDayFile(monday, InDir(QStringLiteral("days/monday.mwr")).toStdString()).ok());
    QVERIFY(SaveDayFile(CDay{}, InDir(QStringLiteral("tuesday.mwr")).toStdString()).ok());
    // Both links are given full paths as targets, so asking a link for its target gives the same
    // text as InDir() does.
    QVERIFY(QFile::link(InDir(QStringLiteral("days/monday.mwr")), InDir(QStringLiteral("link.mwr"))));
    QVERIFY(QFile::link(InDir(QStringLiteral("days")), InDir(QStringLiteral("daysLink"))));
    // With an error code the library reports a failure through ec and throws nothing, so the
    // reason can go into the test's message.
    std::error_code ec;
    // QFile::link makes symbolic links, so the hard link comes from the standard library. It has
    // to be made after monday's file is saved, as it ties a second name to that very file.
    std::filesystem::create_hard_link(InDir(QStringLiteral("days/monday.mwr")).toStdString(),
                                      InDir(QStringLiteral("hard.mwr")).toStdString(), ec);
    QVERIFY2(!ec, ec.message().c_str());
}

// Creates a QApplication before the tests run, which widgets require. The generated moc file is
// included after it because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(MainFrameTest)
#include "main_frame_test.moc"
