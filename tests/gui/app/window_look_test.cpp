// Where the program's windows appear and how they look: message boxes over the frame, wide
// enough for their caption and in the dialog colours, dialog frames without minimise and
// maximise buttons, the help window, and the day windows in the frame's window area.
#include <filesystem>
#include <functional>
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>

#include "../support/gui_fixture.h"
#include "../../support/byte_files.h"
#include "core/document/day_file.h"
#include "core/settings/settings_store.h"
#include "core/strings/string_table.h"
#include "gui/analysis/fat_warning_dialog.h"
#include "gui/app/about_dialog.h"
#include "gui/actions/commands.h"
#include "gui/app/help_window.h"
#include "gui/document/kel_doc.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_run.h"
#include "gui/platform/path_text.h"
#include "gui/app/splash_dialog.h"
#include "gui/dialogs/message_box.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

// Runs `raise`, which puts up a real message box, and `inspect` on the box once it is up. A box
// that `inspect` leaves open is answered with OK; a box that never comes up is not waited for.
void InspectBox(const std::function<void()>& raise, const std::function<void(QMessageBox*)>& inspect)
{
    // Set from the timer's callback and read after raise() has returned, which shows whether a box
    // came up at all.
    bool inspected = false;
    QTimer poll;
    poll.setInterval(10);
    // The timer is also the connection's context object, so the callback, which holds references
    // to this function's locals, cannot run after they are gone.
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        // The wait below runs the event loop. A timer still going would fire again in there and
        // start a second inspection inside the first.
        poll.stop();
        // Let the box take its final size first.
        QTest::qWait(20);
        // A failed QVERIFY inside `inspect` leaves just that function, so control comes back here
        // and the box is still closed.
        inspect(box);
        inspected = true;
        // `inspect` may have closed the box itself, for example with a key press. Otherwise it has
        // to be ended here, or raise() would not return.
        if (box->isVisible())
            box->done(QMessageBox::Ok);
    });
    // The timer has to run before raise(), because raise() blocks while the modal box is up. The
    // box's own event loop then delivers the ticks.
    poll.start();
    raise();
    QVERIFY2(inspected, "the box was not shown");
}

void InspectWarning(QWidget* parent, const QString& text, const std::function<void(QMessageBox*)>& inspect)
{
    InspectBox([&] { MessageBox::Warning(parent, text); }, inspect);
}

// Empty when `flags` are a dialog's frame: caption, window menu and close button, nothing else.
QString FrameFault(Qt::WindowFlags flags)
{
    // The faults are collected rather than returned at the first one, so a failed test names them
    // together. A dialog with just a caption and a minimise button gives "no customised, no window
    // menu, no close button, a minimise button".
    QStringList faults;
    // Qt stores the window type as a value in the masked bits, not as one flag. Qt::Tool, for one,
    // contains the bits of Qt::Dialog, so the whole value is compared.
    if ((flags & Qt::WindowType_Mask) != Qt::Dialog)
        faults << QStringLiteral("not a dialog");
    // CustomizeWindowHint turns off Qt's default title-bar hints, so the other flags alone decide
    // which parts the frame gets.
    const std::pair<Qt::WindowType, const char*> wanted[] = {{Qt::CustomizeWindowHint, "customised"},
                                                             {Qt::WindowTitleHint, "caption"},
                                                             {Qt::WindowSystemMenuHint, "window menu"},
                                                             {Qt::WindowCloseButtonHint, "close button"}};
    for (const auto& [flag, what] : wanted)
        if (!flags.testFlag(flag))
            faults << QStringLiteral("no %1").arg(QLatin1String(what));
    const std::pair<Qt::WindowType, const char*> unwanted[] = {{Qt::WindowMinimizeButtonHint, "minimise"},
                                                               {Qt::WindowMaximizeButtonHint, "maximise"},
                                                               {Qt::WindowContextHelpButtonHint, "help"},
                                                               {Qt::FramelessWindowHint, "frameless"}};
    for (const auto& [flag, what] : unwanted)
        if (flags.testFlag(flag))
            faults << QStringLiteral("a %1 button").arg(QLatin1String(what));
    return faults.join(QStringLiteral(", "));
}

// Empty when the window is centred over its owner; else by how much it is off.
QString OffCentre(const QRect& window, const QRect& owner)
{
    const QPoint offset = window.center() - owner.center();
    // QRect::center() works in whole pixels and drops halves, so one pixel off still counts as
    // centred. A window 400 wide at x 110 has its centre at 309, an owner 421 wide at x 100 has it
    // at 310; the offset of -1 passes.
    if (qAbs(offset.x()) <= 1 && qAbs(offset.y()) <= 1)
        return {};
    return QStringLiteral("window centre off the owner's by (%1, %2)").arg(offset.x()).arg(offset.y());
}

// A window manager frames a window some time after it is shown.
#define VERIFY_CENTRED_OVER(window, owner)                                                                   \
    QTRY_VERIFY2(OffCentre((window)->frameGeometry(), (owner).frameGeometry()).isEmpty(),                    \
                 qPrintable(OffCentre((window)->frameGeometry(), (owner).frameGeometry())))

// Both rectangles must use the same coordinates. Callers pass a day window's geometry, which is
// relative to the viewport, and the viewport's own rectangle, which starts at (0, 0). Touching the
// edge counts as inside. A failure returns from this function alone, so a caller's loop goes on to
// the next window; `n` counts from 1 and serves the message.
void VerifyInside(const QRect& window, const QRect& area, int n)
{
    QVERIFY2(area.contains(window),
             qPrintable(QStringLiteral("window %1 at (%2, %3) %4 x %5 leaves the %6 x %7 area")
                            .arg(n)
                            .arg(window.x())
                            .arg(window.y())
                            .arg(window.width())
                            .arg(window.height())
                            .arg(area.width())
                            .arg(area.height())));
}

QList<QMdiSubWindow*> OpenDays(CMainFrame& frame, int count)
{
    for (int i = 0; i < count; ++i)
        frame.NewDay();
    // Creation order does not depend on which window is active, so index 0 is the first day
    // opened. The list holds the area's whole set of windows, so `count` matches its size just for
    // a frame that had none before.
    return frame.MdiArea()->subWindowList(QMdiArea::CreationOrder);
}

} // namespace

class WindowLookTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_folder = std::make_unique<test::CTestFolder>();
        m_folder->UseAsProgramSettings();
        // InspectBox looks for a real modal widget on screen, so these tests need the boxes
        // switched on.
        MessageBox::SetShowBoxes(true);
    }

    void messageBoxCentredOverFrame_data()
    {
        QTest::addColumn<bool>("frameAsParent");
        QTest::addColumn<bool>("frameGrowsWhileShown");
        QTest::newRow("raised from the frame") << true << false;
        QTest::newRow("raised without a parent") << false << false;
        // At start-up the window manager maximises the frame after the box is placed.
        QTest::newRow("frame maximised after the box came up") << true << true;
    }

    void messageBoxCentredOverFrame()
    {
        QFETCH(bool, frameAsParent);
        QFETCH(bool, frameGrowsWhileShown);
        CMainFrame frame;
        // The centre asked for is about (249, 179), well away from the middle of a usual screen,
        // so a box centred on the screen instead of the frame would fail.
        frame.setGeometry(40, 30, 420, 300);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        InspectWarning(frameAsParent ? &frame : nullptr, QStringLiteral("Cannot find this file."),
                       [&](QMessageBox* box) {
                           if (frameGrowsWhileShown) {
                               // The box is already up and placed at this point, so it has to move
                               // to the frame's new centre by itself.
                               frame.setGeometry(frame.screen()->availableGeometry());
                               QTest::qWait(20);
                           }
                           // This holds for the row with a null parent too: the box must then find
                           // the frame and take it as its parent.
                           QCOMPARE(box->parentWidget(), static_cast<QWidget*>(&frame));
                           VERIFY_CENTRED_OVER(box, frame);
                       });
    }

    void shortMessageBoxShowsWholeCaption()
    {
        CMainFrame frame;
        frame.show();
        // The text is kept this short so that it cannot make the box wide enough by itself; the
        // width has to come from the caption.
        InspectWarning(&frame, QStringLiteral("OK?"), [](QMessageBox* box) {
            // The caption in a bold title font and at least the three title-bar buttons.
            QFont bold = QApplication::font("QMdiSubWindowTitleBar");
            bold.setBold(true);
            // The buttons are added to the width of the bold caption. A caption of 150 pixels with
            // buttons of 18 needs a box at least 150 + 54 = 204 wide.
            const int buttons = 3 * box->style()->pixelMetric(QStyle::PM_TitleBarButtonSize);
            const QString caption = QString::fromUtf8(LoadString(kStrAppTitle));
            QCOMPARE(box->windowTitle(), caption);
            QVERIFY2(box->width() >= QFontMetrics(bold).horizontalAdvance(caption) + buttons,
                     qPrintable(QStringLiteral("box only %1 wide").arg(box->width())));
        });
    }

    void messageBoxInDialogColours()
    {
        CMainFrame frame;
        frame.show();
        InspectWarning(&frame, QStringLiteral("Cannot find this file."), [](QMessageBox* box) {
            // This is the object name that Qt itself gives to the text label of a QMessageBox.
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label != nullptr);
            QCOMPARE(label->text(), QStringLiteral("Cannot find this file."));
            QCOMPARE(box->palette().color(QPalette::Window), QColor(Qt::white));
            QVERIFY(box->autoFillBackground());
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
        });
    }

    void messageBoxesHaveADialogFrame()
    {
        CMainFrame frame;
        frame.show();
        const auto inspect = [](QMessageBox* box) {
            QVERIFY2(FrameFault(box->windowFlags()).isEmpty(), qPrintable(FrameFault(box->windowFlags())));
            // What the window system is told, not only what the widget holds.
            QVERIFY(box->windowHandle() != nullptr);
            QVERIFY2(FrameFault(box->windowHandle()->flags()).isEmpty(),
                     qPrintable(FrameFault(box->windowHandle()->flags())));
        };
        InspectWarning(&frame, QStringLiteral("Cannot find this file."), inspect);
        // The answer is dropped. InspectBox closes the box with OK, and this test is about the
        // frame alone.
        InspectBox([&] { (void)MessageBox::YesNo(&frame, QStringLiteral("Go on?")); }, inspect);
        InspectBox([&] { (void)MessageBox::YesNoCancel(nullptr, QStringLiteral("Save Changes to OV1?")); },
                   inspect);
    }

    void dialogsHaveADialogFrame_data()
    {
        // The rows are made before the test has a frame to serve as parent, so they carry a number
        // and the test builds the dialog from it.
        QTest::addColumn<int>("dialog");
        QTest::newRow("About box") << 0;
        QTest::newRow("fat warning dialog") << 1;
    }

    void dialogsHaveADialogFrame()
    {
        QFETCH(int, dialog);
        CMainFrame frame;
        frame.show();
        // Declared after the frame, so that it is destroyed first. The dialog is a child of the
        // frame: a frame destroyed earlier would delete it, and this pointer would then delete it
        // again.
        std::unique_ptr<QDialog> shown;
        if (dialog == 0)
            shown = std::make_unique<CAboutDialog>(SystemInfo{}, &frame);
        else
            shown = std::make_unique<CFatWarningDlg>(ProgramSettingsFile(), frame.Run().state, &frame);
        QCOMPARE(shown->parentWidget(), static_cast<QWidget*>(&frame));
        // show() returns at once, unlike a modal box, so the checks can follow in line without
        // InspectBox. It also creates the window handle that is read below.
        shown->show();
        QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
        QVERIFY2(FrameFault(shown->windowFlags()).isEmpty(), qPrintable(FrameFault(shown->windowFlags())));
        QVERIFY2(FrameFault(shown->windowHandle()->flags()).isEmpty(),
                 qPrintable(FrameFault(shown->windowHandle()->flags())));
        // The dialog look leaves it in the dialog colours, and Esc still closes it.
        QCOMPARE(shown->palette().color(QPalette::Window), QColor(Qt::white));
        QTest::keyClick(shown.get(), Qt::Key_Escape);
        QVERIFY(!shown->isVisible());
    }

    void splashKeepsNoFrame()
    {
        // The splash is not shown here; the checks read the flags and colours that its constructor
        // has set.
        CSplashDialog splash;
        QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(splash.palette().color(QPalette::Window), QColor(Qt::white));
    }

    // Replacing a file that changed on disk throws away another program's changes: Enter on the
    // question must leave the file as it is.
    void enterOnTheChangedOnDiskQuestionKeepsTheFile()
    {
        const std::filesystem::path file = QStringToPath(m_folder->Path()) / "monday.mwr";
        CDay first;
        first.Meal(MealSlot::Breakfast).Append(CFood(1, 50));
        QVERIFY(SaveDayFile(first, file).ok());
        CKelDoc doc;
        QVERIFY(doc.OnOpenDocument(PathToQString(file), nullptr));
        doc.Day().Meal(MealSlot::Lunch).Append(CFood(2, 20));
        doc.ContentChanged();
        CDay elsewhere;
        // Another meal and another food than in `first`, so the file's bytes really differ from
        // what the document opened.
        elsewhere.Meal(MealSlot::Dinner).Append(CFood(9, 50));
        QVERIFY(SaveDayFile(elsewhere, file).ok());
        const test_support::Bytes onDisk = test_support::ReadBytes(file);

        CMainFrame frame;
        frame.show();
        // Starts as true, so the check after the box passes only if DoSave returned false.
        bool saved = true;
        InspectBox([&] { saved = doc.DoSave(false, &frame); },
                   [](QMessageBox* box) {
                       QVERIFY(box->text().contains(QStringLiteral("has changed on disk")));
                       // The cast gives both sides the same type, which QCOMPARE needs:
                       // defaultButton() returns a QPushButton, button() a QAbstractButton.
                       QCOMPARE(static_cast<QAbstractButton*>(box->defaultButton()),
                                box->button(QMessageBox::No));
                       // A real key press proves more than the default button alone. It closes the
                       // box, so InspectBox finds it hidden and does not answer OK on top.
                       QTest::keyClick(box, Qt::Key_Return);
                   });
        QVERIFY(!saved);
        QVERIFY(doc.IsModified());
        QCOMPARE(test_support::ReadBytes(file), onDisk);
    }

    void helpWindowCentredOverFrameAndClosedByEsc()
    {
        CMainFrame frame;
        frame.setGeometry(60, 40, 700, 520);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // The help window is given no owner, so it has to find the frame by itself.
        CHelpWindow help;
        // The size is set before the page is shown, as the position depends on it. Leaving window
        // borders aside, 400 x 300 over a 700 x 520 frame at (60, 40) belongs at (60 + 150, 40 +
        // 110) = (210, 150).
        help.resize(400, 300);
        help.ShowPage(QStringLiteral("index"));
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        VERIFY_CENTRED_OVER(&help, frame);

        // The key goes to the browser inside the window, which shows that the browser does not
        // keep Esc to itself.
        QTest::keyClick(help.findChild<QTextBrowser*>(QStringLiteral("helpBrowser")), Qt::Key_Escape);
        QVERIFY(!help.isVisible());
        // Opened again after the frame moved, it follows the frame.
        frame.move(10, 10);
        // The same window object is used again, so a position worked out once and kept would fail
        // here.
        help.ShowPage(QStringLiteral("using_help"));
        VERIFY_CENTRED_OVER(&help, frame);
    }

    void newDayWindowsStayInsideArea_data()
    {
        QTest::addColumn<QSize>("frameSize");
        QTest::newRow("landscape frame") << QSize(780, 560);
        QTest::newRow("small frame") << QSize(420, 320);
        QTest::newRow("portrait frame") << QSize(360, 580);
    }

    void newDayWindowsStayInsideArea()
    {
        QFETCH(QSize, frameSize);
        CMainFrame frame;
        frame.resize(frameSize);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // Twelve windows are enough for offsets that simply kept growing to run out of the small
        // frames, so the placing has to keep them inside.
        const QList<QMdiSubWindow*> windows = OpenDays(frame, 12);
        QTest::qWait(20);
        const QRect area = frame.MdiArea()->viewport()->rect();
        for (int i = 0; i < windows.size(); ++i) {
            VerifyInside(windows[i]->geometry(), area, i + 1);
            // Half is rounded down: in an area 419 wide, a window of 209 passes.
            QVERIFY(windows[i]->width() >= area.width() / 2);
            QVERIFY(windows[i]->height() >= area.height() / 2);
        }
        // The second window steps off the first, so both captions show.
        QVERIFY(windows[1]->y() > windows[0]->y());
    }

    void dayOpenedBeforeFrameShownFitsItsFinalArea()
    {
        // Start-up opens the first day before the window manager has given the frame its size.
        CMainFrame frame;
        // The frame is not shown yet, so its window area does not have its final size. The window
        // must be fitted again once the frame has been resized and shown.
        const QMdiSubWindow* first = OpenDays(frame, 1).constFirst();
        frame.resize(700, 520);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QTest::qWait(20);
        const QRect area = frame.MdiArea()->viewport()->rect();
        VerifyInside(first->geometry(), area, 1);
        QVERIFY2(first->width() >= area.width() / 2 && first->height() >= area.height() / 2,
                 qPrintable(QStringLiteral("%1 x %2 in a %3 x %4 area")
                                .arg(first->width())
                                .arg(first->height())
                                .arg(area.width())
                                .arg(area.height())));
        // Once the frame is on screen, a later change of its size leaves the window alone.
        const QRect placed = first->geometry();
        frame.resize(760, 560);
        QTest::qWait(20);
        QCOMPARE(first->geometry(), placed);
    }

    void cascadeKeepsWindowsLargeAndInside_data()
    {
        QTest::addColumn<int>("days");
        QTest::newRow("two days") << 2;
        QTest::newRow("five days") << 5;
        // With a step of 24 pixels, 25 windows would need 24 x 24 = 576 pixels of offset, more
        // than the frame's height of 560, so the steps have to start over.
        QTest::newRow("more days than steps fit") << 25;
    }

    void cascadeKeepsWindowsLargeAndInside()
    {
        QFETCH(int, days);
        CMainFrame frame;
        frame.resize(760, 560);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const QList<QMdiSubWindow*> windows = OpenDays(frame, days);
        // Cascading must first bring a maximised window back to normal size, which the loop below
        // checks.
        windows.constFirst()->showMaximized();
        TriggerCommand(frame, cmd::kWindowCascade);
        QTest::qWait(20);

        const QRect area = frame.MdiArea()->viewport()->rect();
        // Qt lists the stacking order from the bottom up, so the first entry lies lowest and the
        // last one is on top.
        const QList<QMdiSubWindow*> stacked = frame.MdiArea()->subWindowList(QMdiArea::StackingOrder);
        for (int i = 0; i < stacked.size(); ++i) {
            QVERIFY(!stacked[i]->isMaximized());
            VerifyInside(stacked[i]->geometry(), area, i + 1);
            QVERIFY2(stacked[i]->width() >= area.width() / 2 && stacked[i]->height() >= area.height() / 2,
                     qPrintable(QStringLiteral("window %1 shrank to %2 x %3")
                                    .arg(i + 1)
                                    .arg(stacked[i]->width())
                                    .arg(stacked[i]->height())));
        }
        // Each window sits below and right of the one under it, by at least a title bar.
        const int titleBar = frame.style()->pixelMetric(QStyle::PM_TitleBarHeight);
        // Just the two lowest windows are compared, because with many days the steps may start
        // over further up the stack. The smallest row has two days, so both entries exist.
        QVERIFY(stacked[1]->x() - stacked[0]->x() >= titleBar);
        QVERIFY(stacked[1]->y() - stacked[0]->y() >= titleBar);
        // The active window stays on top.
        QCOMPARE(frame.MdiArea()->currentSubWindow(), stacked.constLast());
    }

    void tileFillsArea()
    {
        CMainFrame frame;
        frame.resize(760, 560);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const QList<QMdiSubWindow*> windows = OpenDays(frame, 3);
        // Cascading first makes the windows overlap, so tiling has to move and resize them rather
        // than find them already in place.
        TriggerCommand(frame, cmd::kWindowCascade);
        TriggerCommand(frame, cmd::kWindowTile);
        QTest::qWait(20);
        const QRect area = frame.MdiArea()->viewport()->rect();
        // Each window is checked to be inside the area, so a gap alone makes the sum too small and
        // an overlap alone makes it too large. Three windows of 250 x 500 cover 375000 pixels, the
        // whole of a 750 x 500 area.
        int covered = 0;
        for (int i = 0; i < windows.size(); ++i) {
            VerifyInside(windows[i]->geometry(), area, i + 1);
            covered += windows[i]->width() * windows[i]->height();
        }
        QCOMPARE(covered, area.width() * area.height());
    }

    void screenshots()
    {
        // The pictures are made on request. Without the variable the test is skipped, not failed.
        // The folder must already exist, as saving a picture does not create it and a failed save
        // fails the test.
        const QByteArray dir = qgetenv("MW_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("MW_SCREENSHOT_DIR not set");
        const QString folder = QString::fromLocal8Bit(dir);
        CMainFrame frame;
        frame.resize(800, 600);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        InspectWarning(&frame, QStringLiteral("OK?"), [&](QMessageBox* box) {
            // The picture is taken inside the inspection, because the box is gone once InspectBox
            // has returned.
            QVERIFY(box->grab().save(folder + QStringLiteral("/message_box.png")));
        });
        OpenDays(frame, 4);
        TriggerCommand(frame, cmd::kWindowCascade);
        QTest::qWait(50);
        QVERIFY(frame.grab().save(folder + QStringLiteral("/cascade.png")));
        CHelpWindow help;
        help.ShowPage(QStringLiteral("index"));
        QTest::qWait(50);
        QVERIFY(help.grab().save(folder + QStringLiteral("/help_window.png")));
    }

private:
    std::unique_ptr<test::CTestFolder> m_folder;
};

// The tests build real widgets, so they need the application object that QTEST_MAIN sets up before
// the first slot runs.
QTEST_MAIN(WindowLookTest)
#include "window_look_test.moc"
