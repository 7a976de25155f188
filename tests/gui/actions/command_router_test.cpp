// The command table as the program builds from it: the frame's actions and menus carry each
// row, commands go to the active day view before the handler the row names, and every command
// the table gives the frame or the application has its handler.
#include <optional>

#include <QAction>
#include <QMenu>
#include <QSet>
#include <QTest>
#include <QWidget>

#include "core/strings/string_table.h"
#include "gui/actions/command_router.h"
#include "gui/actions/command_target.h"
#include "gui/actions/commands.h"
#include "gui/app/kel_app.h"
#include "gui/app/main_frame.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/dialogs/message_box.h"

#include "../support/gui_fixture.h"

using namespace mw;
using namespace mw::gui;

namespace {

// A day view that offers, takes and checks the commands it is told to.
class CFakeView final : public CCommandTarget
{
public:
    // Answers from offers alone and records nothing, so asking whether a command is available
    // never counts as running it.
    [[nodiscard]] bool HandlesCommand(int command) const override { return offers.contains(command); }
    bool HandleCommand(int command) override
    {
        // A command that is not offered is refused and stays out of ran, which therefore lists
        // just what the view took, in order.
        if (!offers.contains(command))
            return false;
        ran.append(command);
        return true;
    }
    // Three answers are possible: checked, unchecked, or no opinion for a command missing from
    // checks. An entry holding false is thus different from no entry.
    [[nodiscard]] std::optional<bool> CommandChecked(int command) const override
    {
        return checks.contains(command) ? std::optional<bool>(checks.value(command)) : std::nullopt;
    }

    // Empty by default, so a view that a test leaves alone refuses every command.
    QSet<int> offers;
    QHash<int, bool> checks;
    QList<int> ran;
};

} // namespace

// Most cases build a bare router around a plain widget and a fake view; those about the whole
// table use a real main frame or application, because the bindings and menus come from there.
class CommandRouterTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Set once for the whole run: a modal box or file dialog would wait for a user who is not
    // there.
    void initTestCase()
    {
        MessageBox::SetShowBoxes(false);
        FileDialog::SetShowDialogs(false);
    }

    // Runs before each test and each data row. The new folder is built before the assignment
    // destroys the old one, and it becomes the settings location before a test creates its frame
    // or application.
    void init()
    {
        m_folder = std::make_unique<test::CTestFolder>();
        m_folder->UseAsProgramSettings();
    }

    // Text, keys, prompt and check mark of every action come from its row; a row without a
    // text has no action, and no two rows share a number.
    void actionsCarryTheirRows()
    {
        CMainFrame frame;
        QSet<int> numbers;
        for (const CommandRow& row : CommandTable()) {
            const QByteArray what = QByteArray::number(row.number);
            // Checked before the lookup, since a second row with the same number would be compared
            // with the first row's action.
            QVERIFY2(!numbers.contains(row.number), what);
            numbers.insert(row.number);
            QAction* action = frame.Action(row.number);
            if (row.text.empty()) {
                QVERIFY2(action == nullptr, what);
                continue;
            }
            QVERIFY2(action != nullptr, what);
            QCOMPARE(action->data().toInt(), row.number);
            QCOMPARE(action->statusTip(), QString::fromUtf8(LoadString(PromptNumber(row))));
            QCOMPARE(action->isCheckable(), row.checkable);
            QList<QKeySequence> keys;
            // Unused key slots hold Key_unknown and are skipped. The comparison is between ordered
            // lists, so the first key of a row must also be the action's first shortcut.
            for (const QKeyCombination key : row.keys)
                if (key.key() != Qt::Key_unknown)
                    keys.append(QKeySequence(key));
            QCOMPARE(action->shortcuts(), keys);
            // Rows enabled by a filled slot are excused from the text comparison only; number,
            // prompt, check mark and keys were compared above. The length is passed along because
            // the text is not taken to end in a null.
            if (row.enabled != EnabledWhen::SlotFilled)
                QCOMPARE(action->text(), QString::fromUtf8(row.text.data(), qsizetype(row.text.size())));
        }
    }

    // The menus with a day hold every row that names a menu, each once, in its own menu; those
    // without a day hold the rows that can run without one.
    void menusHoldTheRowsOfTheirMenus()
    {
        CMainFrame frame;
        for (const auto bar : {CCommandRouter::MenuBar::WithoutDay, CCommandRouter::MenuBar::WithDay}) {
            // Started afresh for each bar: a command may stand in both bars, but not twice in one.
            QSet<int> placed;
            for (const MenuRow& menu : MenuTable()) {
                const QMenu* m = frame.Commands().Menu(bar, menu.id);
                // A bar may lack a menu. If the missing menu should have held rows, they are
                // absent from placed and the table loop below fails.
                if (m == nullptr)
                    continue;
                for (const QAction* a : m->actions()) {
                    // Separators, submenu entries and actions without a number have no row to be
                    // compared with.
                    if (a->isSeparator() || a->menu() != nullptr || !a->data().isValid())
                        continue;
                    const CommandRow* row = FindCommand(a->data().toInt());
                    QVERIFY(row != nullptr);
                    QCOMPARE(row->menu, menu.id);
                    QVERIFY(!placed.contains(row->number));
                    placed.insert(row->number);
                }
            }
            for (const CommandRow& row : CommandTable()) {
                const bool shown = row.menu != MenuId::None &&
                                   (bar == CCommandRouter::MenuBar::WithDay || ShownWithoutDay(row));
                // An equality, so it fails both for a row that should be shown and is not, and for
                // one that is shown and should not be.
                QVERIFY2(placed.contains(row.number) == shown, QByteArray::number(row.number));
            }
        }
    }

    void theActiveViewIsAskedFirst()
    {
        QWidget owner;
        CCommandRouter router(&owner);
        CFakeView view;
        CCommandTarget* active = nullptr;
        // The lambda holds active by reference, so assigning the variable later changes the
        // router's first target without setting it again.
        router.SetFirstTarget([&active] { return active; });
        QList<int> frameRan;
        for (const int command : {cmd::kToolsDesirableWeight, cmd::kFileNew})
            router.Bind(CommandHandler::Frame, command, [&frameRan, command] { frameRan.append(command); });

        // The view offers the command already, but active is still null, so the first run must
        // reach the frame's handler.
        view.offers = {cmd::kToolsDesirableWeight};
        router.Run(cmd::kToolsDesirableWeight);
        QCOMPARE(frameRan, QList<int>{cmd::kToolsDesirableWeight});
        active = &view;
        router.Run(cmd::kToolsDesirableWeight);
        router.Run(cmd::kFileNew);
        // The second run of the weight command stops at the view, while kFileNew, which the view
        // does not offer, falls through to the frame. Each list therefore gains one entry.
        QCOMPARE(view.ran, QList<int>{cmd::kToolsDesirableWeight});
        QCOMPARE(frameRan, (QList<int>{cmd::kToolsDesirableWeight, cmd::kFileNew}));
        // The action runs the same way.
        router.Action(cmd::kToolsDesirableWeight)->trigger();
        QCOMPARE(view.ran.size(), 2);
    }

    void aHandlerBindsOnlyTheCommandsOfItsRows()
    {
        QWidget owner;
        CCommandRouter router(&owner);
        // Must come before the Bind that causes the warning. Qt Test also fails the case if the
        // expected message never arrives, so the refusal has to be reported as well as made.
        QTest::ignoreMessage(QtWarningMsg, "Command 57600 is not one of this handler's");
        router.Bind(CommandHandler::Application, cmd::kFileNew, [] {});
        // The refused binding leaves the command free, and the right handler can still take it
        // below.
        QVERIFY(!router.IsBound(cmd::kFileNew));
        router.Bind(CommandHandler::Frame, cmd::kFileNew, [] {});
        QVERIFY(router.IsBound(cmd::kFileNew));
    }

    // An open day is represented by the router having a first target at all; viewOffers says
    // whether that target takes the command. kFileSave needs just the former, kEditCut both.
    void statesFollowTheRowAndTheView_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("dayOpen");
        QTest::addColumn<bool>("viewOffers");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("always, no day") << cmd::kFileNew << false << false << true;
        QTest::newRow("with a day, none") << cmd::kFileSave << false << false << false;
        QTest::newRow("with a day, one") << cmd::kFileSave << true << false << true;
        QTest::newRow("the view's, not offered") << cmd::kEditCut << true << false << false;
        QTest::newRow("the view's, offered") << cmd::kEditCut << true << true << true;
        QTest::newRow("no handler") << cmd::kEditUndo << true << false << false;
    }

    void statesFollowTheRowAndTheView()
    {
        QFETCH(int, command);
        QFETCH(bool, dayOpen);
        QFETCH(bool, viewOffers);
        QFETCH(bool, enabled);
        QWidget owner;
        CCommandRouter router(&owner);
        CFakeView view;
        if (viewOffers)
            view.offers = {command};
        router.SetFirstTarget([&]() -> CCommandTarget* { return dayOpen ? &view : nullptr; });
        // Action states are read after an explicit update, since changing the view's offers does
        // not notify the router.
        router.UpdateStates();
        QCOMPARE(router.Action(command)->isEnabled(), enabled);
    }

    void checkMarksFollowTheView()
    {
        QWidget owner;
        CCommandRouter router(&owner);
        CFakeView view;
        router.SetFirstTarget([&view] { return &view; });
        view.checks = {{cmd::kOptionsShowCsi, true}};
        router.UpdateStates();
        QVERIFY(router.Action(cmd::kOptionsShowCsi)->isChecked());
        view.checks[cmd::kOptionsShowCsi] = false;
        // No UpdateStates follows the change, so Run itself has to refresh the mark. It does so
        // although the view offers nothing and no handler is bound.
        router.Run(cmd::kOptionsShowCsi);
        QVERIFY(!router.Action(cmd::kOptionsShowCsi)->isChecked());
    }

    void everyCommandOfTheFrameAndTheApplicationHasItsHandler()
    {
        CKelApp app;
        // Has to precede InitInstance, so that the setting is in force while the application
        // starts.
        app.SetDesktopIntegration(false);
        QVERIFY(app.InitInstance(QStringLiteral("-e")));
        for (const CommandRow& row : CommandTable()) {
            const bool bound = app.MainFrame()->Commands().IsBound(row.number);
            const bool needs =
                row.handler == CommandHandler::Frame || row.handler == CommandHandler::Application;
            // Works in both directions: a row that names another handler, or none, must stay
            // unbound.
            QVERIFY2(bound == needs, QByteArray::number(row.number));
        }
    }

private:
    // Replaced by init, so no settings written by one test reach the next.
    std::unique_ptr<test::CTestFolder> m_folder;
};

// Supplies main with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_MAIN(CommandRouterTest)
#include "command_router_test.moc"
