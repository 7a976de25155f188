// The day view as a user meets it: its controls and where they sit, the painted totals panel,
// the keys, the colour command, and its life from the first window of a run to the last.
#include <memory>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "../support/gui_fixture.h"
#include "core/analysis/fat_warning.h"
#include "core/dayview/day_view_bitmaps.h"
#include "core/dayview/day_view_layout.h"
#include "core/dayview/totals_panel.h"
#include "core/document/day_file.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_food.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"
#include "gui/actions/commands.h"
#include "gui/app/day_window.h"
#include "gui/document/kel_doc.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_run.h"
#include "gui/platform/path_text.h"
#include "gui/dayview/bitmap_button.h"
#include "gui/dayview/food_list_box.h"
#include "gui/dayview/kel_view.h"
#include "gui/dialogs/color_dialog.h"
#include "gui/dialogs/file_dialog.h"
#include "gui/dialogs/message_box.h"

#include "day_view_probe.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

// Personal foods whose figures are easy to reach exactly: one gram of the first is one kcal.
class PanelFoods final : public PersonalFoodSource
{
public:
    // Personal foods are numbered from 961 by record, so record 0 is food 961 and record 3 is food
    // 964. These constants must keep step with the cases of ReadRecord. With this food an amount
    // of n grams gives n kcal, so the tests can write an expected total down directly.
    static constexpr FoodIndex kKcal = 961;       // 1 g, 1 kcal, nothing else
    // Its 100 g of fat at 9 kcal a gram make up the whole 900 kcal of the record.
    static constexpr FoodIndex kPureFat = 962;    // all its energy from fat
    // 10 g of fat at 9 kcal are 90 of the 450 kcal, which is 20 %.
    static constexpr FoodIndex kLean = 963;       // a fifth of its energy from fat
    // 10 g of fat at 9 kcal are 90 of the 300 kcal. The share has to be exactly 30 %, because the
    // fat bar is tested at a warning level of 30 and again at 31.
    static constexpr FoodIndex kFatShare30 = 964; // exactly 30 % of its energy from fat

    bool IsAvailable() const override { return true; }
    // Must equal the number of cases in ReadRecord; a fifth food needs a constant, a case and a
    // higher count.
    std::uint16_t RecordCount() const override { return 4; }
    // Builds the record afresh at each call. The first two nutrient figures are weight and energy
    // and the last is fat; the weight is also the size of one serving, so 150 g of a 100 g record
    // shows as 1.5 units. A record number above 3 gives no food.
    std::optional<PersonalFood> ReadRecord(std::uint16_t record) const override
    {
        switch (record) {
        case 0:
            return PersonalFood{"Energy unit", CNutrients(1, 1, 0, 0, 0), std::nullopt};
        case 1:
            return PersonalFood{"Lard", CNutrients(100, 900, 0, 0, 100), std::nullopt};
        case 2:
            return PersonalFood{"Lean dish", CNutrients(100, 450, 40, 40, 10), std::nullopt};
        case 3:
            return PersonalFood{"Thirty", CNutrients(100, 300, 0, 52, 10), std::nullopt};
        default:
            return std::nullopt;
        }
    }
};

// Turns a colour of the core library into Qt's type, so that it can be compared with
// QImage::pixelColor.
QColor Rgb(CRgb c)
{
    return {c.red, c.green, c.blue};
}

const QColor kLightGrey = Rgb(kPanelLightGrey);
const QColor kLineGrey = Rgb(kPanelLineGrey);

// Scans row by row and stops at the first pixel that passes the test. QRect's right() and bottom()
// are the last pixels inside it, hence the <= in both loops; an empty rectangle runs no step and
// gives false.
template <typename Test> bool AnyWhere(const QImage& image, const QRect& rect, Test test)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (test(image.pixelColor(x, y)))
                return true;
    return false;
}

// The match is exact, so the blended pixels at the edge of smoothed text do not count as the
// text's colour.
bool AnyOf(const QImage& image, const QRect& rect, const QColor& colour)
{
    return AnyWhere(image, rect, [&colour](const QColor& c) { return c == colour; });
}

// Presses Tab, or Shift+Tab, the given number of times and notes which control holds the focus
// after each press. The starting control is therefore not in the list unless the walk comes round
// to it. Some control must have the focus before the call, since the keys are sent to the focus
// widget.
QStringList FocusWalk(int steps, bool forward)
{
    QStringList names;
    for (int i = 0; i < steps; ++i) {
        // The focus widget is asked for anew at each step, because the press before has moved the
        // focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
        names << QApplication::focusWidget()->objectName();
    }
    return names;
}

} // namespace

// Each test slot gets its own main frame and settings folder from init, opens its days through
// OpenDay, and then checks the live widgets, the pixels of a grabbed image or the program state.
// The slots whose names end in _data supply the rows for the slot of the same name, and init and
// cleanup run around each row as well.
class KelViewTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. A modal dialog would wait for a user and hang the run, so
    // all three kinds are kept from showing; the colour test supplies its answer through
    // ColorDialog::SetNextColor instead.
    void initTestCase()
    {
        MessageBox::SetShowBoxes(false);
        FileDialog::SetShowDialogs(false);
        ColorDialog::SetShowDialogs(false);
    }

    // The order matters: the settings folder has to be in place before the frame and its views
    // read settings, and the layout kept from the test before has to be dropped before a day
    // window opens, or that window would not measure a new one.
    void init()
    {
        m_folder = std::make_unique<test::CTestFolder>();
        m_folder->UseAsProgramSettings();
        // A fresh run: no layout measured yet, the groups in their order.
        CKelView::ForgetRunLayout();
        m_frame = std::make_unique<CMainFrame>();
        // The first day window opens maximised inside this frame, so this size decides the layout
        // that the tests measure.
        m_frame->resize(1000, 740);
        m_frame->show();
        // Focus, key and on-screen pixel checks need a window that has really been shown, so a
        // test does not start before the frame is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    }

    // The frame goes first, while the folder with its settings and day files still exists. Both
    // are reset here because the test object itself lives on through the whole run.
    void cleanup()
    {
        m_frame.reset();
        m_folder.reset();
    }

    void firstWindowOfARunIsMaximisedAndGivesTheLayout()
    {
        CKelView* view = OpenDay(CDay{});
        auto* window = qobject_cast<CDayWindow*>(DayWindowOf(view));
        // The window has to be maximised before its size can serve as the measure for the layout.
        QVERIFY(window->isMaximized());
        QVERIFY(CKelView::RunLayout().has_value());
        // Measured on the maximised window: the panel spans it and ends at its bottom.
        QCOMPARE(Layout().panel.right, view->width());
        QCOMPARE(Layout().panel.bottom, view->height());
        const QFontMetrics metrics = view->fontMetrics();
        // The row pitch is the font's line height plus its leading, with a negative leading taken
        // as 0: a height of 15 and a leading of 2 give 17, a leading of -1 gives 15.
        QCOMPARE(Layout().row[1].top - Layout().row[0].top,
                 metrics.height() + std::max(0, metrics.leading()));
        VerifyPlacedByTheLayout(view);
    }

    void laterWindowKeepsTheFirstWindowsLayout()
    {
        CKelView* first = OpenDay(CDay{});
        // Kept as a copy, so that a second measuring would show as a difference in the comparison
        // below.
        const DayViewLayout measured = Layout();
        auto* firstWindow = qobject_cast<CDayWindow*>(DayWindowOf(first));
        firstWindow->showNormal();
        // The first window is shrunk before the second opens and the second is given yet another
        // size, so measuring either of them again would give other figures.
        firstWindow->resize(420, 300);
        // Lets the event loop deliver the resize and layout events before anything is compared;
        // the other short waits after a size change do the same.
        QTest::qWait(20);
        CKelView* second = OpenDay(CDay{});
        qobject_cast<CDayWindow*>(DayWindowOf(second))->showNormal();
        DayWindowOf(second)->resize(500, 360);
        QTest::qWait(20);
        // Neither the shrinking nor the second window may replace the layout, and the controls of
        // both views must still sit where it puts them.
        QVERIFY(Layout() == measured);
        VerifyPlacedByTheLayout(first);
        VerifyPlacedByTheLayout(second);
    }

    // A window smaller than the layout (tiled, cascaded) scrolls the view, which keeps the size
    // the layout was measured at; the control the focus moves to comes into sight.
    void aSmallWindowScrollsToEveryPart()
    {
        CKelView* view = OpenDay(CDay{});
        QMdiSubWindow* window = DayWindowOf(view);
        // The panel reaches the right and bottom edges of the view, so its far corner is the size
        // of the whole layout.
        const QSize layoutSize(Layout().panel.right, Layout().panel.bottom);
        window->showNormal();
        // Half the size in both directions makes the view too wide and too tall at once, so both
        // scroll bars are needed.
        window->resize(layoutSize / 2);
        QTest::qWait(20);
        auto* scroll = window->findChild<QScrollArea*>(QStringLiteral("dayScrollArea"));
        QVERIFY(scroll != nullptr);
        QCOMPARE(scroll->widget(), view);
        // The view must not shrink with its window; the scroll area moves it about instead.
        QCOMPARE(view->size(), layoutSize);
        QVERIFY(scroll->horizontalScrollBar()->isVisible());
        QVERIFY(scroll->verticalScrollBar()->isVisible());
        VerifyPlacedByTheLayout(view);

        // Maps the control into the scroll area's viewport and asks whether its centre lies there.
        // A control cut off at its edge still counts as in sight as long as its middle shows.
        const auto inSight = [&](const char* name) {
            const auto* control = view->findChild<QWidget*>(QString::fromLatin1(name));
            const QRect shown(control->mapTo(scroll->viewport(), QPoint()), control->size());
            return scroll->viewport()->rect().contains(shown.center());
        };
        // The focus is set for a different reason in each of the three direct calls (Tab,
        // shortcut, Backtab), so that scrolling to the control does not depend on Tab alone.
        view->findChild<QWidget*>(QStringLiteral("mealSelector"))->setFocus(Qt::TabFocusReason);
        QVERIFY(inSight("mealSelector"));
        // Tab to the amount's OK button, low in the middle, then on to the meal selector again.
        for (int i = 0;
             i < 20 && QApplication::focusWidget()->objectName() != QLatin1String("amountOkButton"); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // By the Tab order the button is seven steps from the meal selector. The limit of 20 in
        // the loop turns an unreachable button into a failed comparison here and not an endless
        // loop.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("amountOkButton"));
        QVERIFY(inSight("amountOkButton"));
        // Proves that the view was scrolled and that the button had not simply been in sight from
        // the start.
        QVERIFY(scroll->verticalScrollBar()->value() > 0);
        // I Eat sits at the right edge.
        view->findChild<QWidget*>(QStringLiteral("iEatButton"))->setFocus(Qt::ShortcutFocusReason);
        QVERIFY(inSight("iEatButton"));
        QVERIFY(scroll->horizontalScrollBar()->value() > 0);
        view->findChild<QWidget*>(QStringLiteral("mealSelector"))->setFocus(Qt::BacktabFocusReason);
        QVERIFY(inSight("mealSelector"));

        // Made as large as the layout again, the window shows it all without scroll bars.
        window->showMaximized();
        QTest::qWait(20);
        QCOMPARE(view->size(), layoutSize);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QVERIFY(!scroll->verticalScrollBar()->isVisible());
    }

    // One row for each direct child of the view. A control added to the view needs a row here, a
    // place in CreationIndex and a higher count in the test.
    void controlsInTheirOrderKindsAndStates_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("tabStop");
        // Writes one row and uses the control's name as its tag too, so a failure names the
        // control.
        const auto row = [](const char* name, const char* kind, const char* caption, bool visible,
                            bool tabStop) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind)
                                << QString::fromLatin1(caption) << visible << tabStop;
        };
        row("mealSelector", "QComboBox", "", true, true);
        row("groupSelector", "QComboBox", "", true, true);
        // The class name is compared in full, with its namespaces, as the meta object reports it.
        row("mealList", "mw::gui::CFoodListBox", "", true, true);
        row("foodList", "mw::gui::CFoodListBox", "", true, true);
        row("deleteButton", "QPushButton", "&Delete", true, true);
        // Hidden at the start but still a tab stop: the last column is the control's focus policy,
        // which does not depend on whether it shows.
        row("searchButton", "QPushButton", "&Search", false, true);
        row("searchBox", "QLineEdit", "", false, true);
        row("iEatButton", "QPushButton", "I &Eat", true, true);
        row("amountBox", "QLineEdit", "", true, true);
        row("amountOkButton", "QPushButton", "Amt. O&K", true, true);
        // The bitmap buttons, from here to the end, take no focus, so Tab passes them by even when
        // they are visible.
        row("fatIconAbove", "mw::gui::CBitmapButton", "", false, false);
        row("fatIconBelow", "mw::gui::CBitmapButton", "", false, false);
        row("entryGraphButton", "mw::gui::CBitmapButton", "", false, false);
        // The letter after the ampersand is the button's Alt key. It works only while the button
        // shows, as altLettersPressTheViewsButtonsBeforeTheMenus checks.
        row("globalButton", "mw::gui::CBitmapButton", "&Global", false, false);
        row("localButton", "mw::gui::CBitmapButton", "&Local", false, false);
        row("normalButton", "mw::gui::CBitmapButton", "&Normal", true, false);
        row("reverseButton", "mw::gui::CBitmapButton", "&Reverse", true, false);
        row("sortAscendingButton", "mw::gui::CBitmapButton", "", true, false);
        row("sortDescendingButton", "mw::gui::CBitmapButton", "", true, false);
    }

    void controlsInTheirOrderKindsAndStates()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        QFETCH(bool, visible);
        QFETCH(bool, tabStop);
        CKelView* view = OpenDay(CDay{});
        // Only direct children are counted; the combo boxes and lists have inner widgets of their
        // own, which would upset both the count and the order.
        const QList<QWidget*> controls = view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(controls.size(), 19);
        auto* control = view->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        QVERIFY(control != nullptr);
        // Created in the order of the window structure, which is also the order they stack in.
        QCOMPARE(controls.indexOf(control), CreationIndex(name));
        // An exact class name also catches a control that was replaced by a subclass or a plain Qt
        // class, which a cast might let through.
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QCOMPARE(button->text(), caption);
        // isVisibleTo looks at the control's own state within the view, so the result does not
        // depend on whether the windows around it are on screen.
        QCOMPARE(control->isVisibleTo(view), visible);
        QCOMPARE(control->focusPolicy() != Qt::NoFocus, tabStop);
        if (auto* bitmap = qobject_cast<CBitmapButton*>(control)) {
            // Every bitmap button must carry a picture with a number from 134 to 163, both
            // included.
            QVERIFY(bitmap->Bitmap() >= 134 && bitmap->Bitmap() <= 163);
            // These buttons keep their own preferred size, and so VerifyPlacedByTheLayout compares
            // just the position of the ones it looks at.
            QCOMPARE(bitmap->size(), bitmap->sizeHint());
        }
    }

    void newWindowAfterReverseListsTheGroupsBackwards()
    {
        // Has to be set before the window opens, because the test is about a new view taking the
        // order from the state as it fills its lists.
        m_frame->Run().state.groupOrderNormal = false;
        CKelView* view = OpenDay(CDay{});
        auto* groups = view->findChild<QComboBox*>(QStringLiteral("groupSelector"));
        QCOMPARE(groups->count(), 30);
        QCOMPARE(groups->currentIndex(), 0);
        // With 30 groups listed backwards, row r shows group 29 - r: row 0 is the last group of
        // the table and row 29 the first.
        QCOMPARE(groups->itemText(0), QStringLiteral("MISCELLANEOUS ITEMS"));
        QCOMPARE(groups->itemText(29), QStringLiteral("BREAKFAST CEREALS"));
        // The picture numbers depend on the display, so the expected ones are worked out for the
        // screen the view is on and not written as fixed numbers.
        const DayViewDisplay display{view->screen()->geometry().height(), 1, view->screen()->depth()};
        // The last argument marks the button whose order is in force: true for Reverse here, and
        // false for Normal in the next line.
        QCOMPARE(Bitmap(view, "reverseButton"), DayViewBitmap(DayViewButton::Reverse, display, true));
        QCOMPARE(Bitmap(view, "normalButton"), DayViewBitmap(DayViewButton::Normal, display, false));
        // The food list holds the last group, its first food selected.
        auto* foods = view->findChild<CFoodListBox*>(QStringLiteral("foodList"));
        // The table itself keeps its normal order, so the group in row 0 of the selector is still
        // entry 29 there.
        QCOMPARE(foods->Item(0).food, FoodGroupTable()[29].first);
        QCOMPARE(foods->Count(), FoodGroupTable()[29].count);
        QCOMPARE(foods->CurrentRow(), 0);
    }

    // Each meal slot holds 100 kcal plus its own number, which tells the slots apart: the first
    // has 100, the last 105, and the six together make 600 + 0 + 1 + 2 + 3 + 4 + 5 = 615.
    void openedDayIsTotalledWithNothingSelected()
    {
        CDay day;
        for (const MealSlot slot : kAllMealSlots)
            day.Meal(slot).Append(
                {PanelFoods::kKcal, static_cast<std::uint16_t>(100 + static_cast<int>(slot))});
        CKelView* view = OpenDay(day);
        QCOMPARE(view->CurrentMeal(), MealSlot::Breakfast);
        // Totalling the day leaves the values of the last slot's entry here, 105 g and 105 kcal,
        // although no entry is selected. The panel must not show them, which the check of the
        // empty first column covers.
        QCOMPARE(view->SelectedEntryValues(), CNutrients(105, 105, 0, 0, 0));
        auto* meals = view->findChild<CFoodListBox*>(QStringLiteral("mealList"));
        QCOMPARE(meals->Count(), 1);
        // A row of -1 means that nothing is selected; the entry is listed but not chosen.
        QCOMPARE(meals->CurrentRow(), -1);
        // The item text carries the food number before the name, with a semicolon between them.
        QCOMPARE(meals->Item(0).text, std::string("961;Energy unit"));
        const QImage shot = view->grab().toImage();
        // Value column 0 belongs to the selected entry, column 1 to the current meal and column 2
        // to the whole day. Without a selection column 0 is plain background throughout.
        QVERIFY(AllOf(shot, ToQRect(Layout().ValueColumn(0)), kLightGrey));
        QVERIFY(CellShows(shot, *view, Layout().valueCell[kEnergy][1], QStringLiteral("100"), Qt::blue,
                          Qt::AlignRight | Qt::AlignVCenter));
        // The day's total takes in all six meals, not just the breakfast shown in the list.
        QVERIFY(CellShows(shot, *view, Layout().valueCell[kEnergy][2], QStringLiteral("615"), Qt::blue,
                          Qt::AlignRight | Qt::AlignVCenter));
    }

    void choosingAMealListsItsEntriesAndItsTotal()
    {
        CDay day;
        day.Meal(MealSlot::Breakfast).Append({PanelFoods::kKcal, 10});
        day.Meal(MealSlot::Lunch).Append({PanelFoods::kKcal, 20});
        day.Meal(MealSlot::Lunch).Append({PanelFoods::kKcal, 22});
        CKelView* view = OpenDay(day);
        auto* meals = view->findChild<QComboBox*>(QStringLiteral("mealSelector"));
        // The selector needs the focus for its arrow keys. Each press of Down goes one meal
        // further, and Lunch is the second after Breakfast.
        meals->setFocus();
        QTest::keyClick(meals, Qt::Key_Down);
        QTest::keyClick(meals, Qt::Key_Down);
        QCOMPARE(view->CurrentMeal(), MealSlot::Lunch);
        QCOMPARE(view->findChild<CFoodListBox*>(QStringLiteral("mealList"))->Count(), 2);
        const QImage shot = view->grab().toImage();
        // The meal column adds just the two lunch entries, 20 + 22 = 42; with breakfast's 10 it
        // would read 52.
        QVERIFY(CellShows(shot, *view, Layout().valueCell[kEnergy][1], QStringLiteral("42"), Qt::blue,
                          Qt::AlignRight | Qt::AlignVCenter));
    }

    // The three entries cover a low fat share with an odd amount, a high fat share, and an amount
    // of 0. After them a change of meal must clear all that the selection had filled in.
    void selectingAnEntryShowsItsValuesAmountAndFatIcon()
    {
        CDay day;
        day.Meal(MealSlot::Breakfast).Append({PanelFoods::kLean, 150});
        day.Meal(MealSlot::Breakfast).Append({PanelFoods::kPureFat, 100});
        day.Meal(MealSlot::Breakfast).Append({PanelFoods::kLean, 0});
        CKelView* view = OpenDay(day);
        auto* meals = view->findChild<CFoodListBox*>(QStringLiteral("mealList"));
        auto* amount = view->findChild<QLineEdit*>(QStringLiteral("amountBox"));
        auto* above = view->findChild<QWidget*>(QStringLiteral("fatIconAbove"));
        auto* below = view->findChild<QWidget*>(QStringLiteral("fatIconBelow"));
        auto* graph = view->findChild<QWidget*>(QStringLiteral("entryGraphButton"));

        // A real click goes the way a user's selection does and so sets off the updates that the
        // lines below check.
        ClickItem(meals, 0);
        QCOMPARE(view->SelectedEntryValues(), GetFoodNutrients(PanelFoods::kLean, 150));
        QCOMPARE(amount->text(), QStringLiteral("150g"));
        // This food has 20 % of its energy from fat and shows the icon for below the level; the
        // pure fat further down shows the other one. At most one of the two may be visible.
        QVERIFY(below->isVisible() && !above->isVisible() && graph->isVisible());
        // 450 kcal for 100 g times 1.5 is 675.
        QCOMPARE(m_frame->Run().state.selectedEnergy, 675);
        QImage shot = view->grab().toImage();
        // The weight cell counts servings: 150 g of a food with a 100 g serving are 1.5 units.
        QVERIFY(CellShows(shot, *view, Layout().valueCell[kWeight][0], QStringLiteral("1.5 units"), Qt::black,
                          Qt::AlignRight | Qt::AlignTop));
        QVERIFY(CellShows(shot, *view, Layout().valueCell[kEnergy][0], QStringLiteral("675"), Qt::blue,
                          Qt::AlignRight | Qt::AlignVCenter));

        ClickItem(meals, 1);
        QVERIFY(above->isVisible() && !below->isVisible());
        // Grabbed again, because the earlier image still shows the panel for the entry before.
        shot = view->grab().toImage();
        QVERIFY(CellShows(shot, *view, Layout().valueCell[kWeight][0], QStringLiteral("1.0 units"), Qt::black,
                          Qt::AlignRight | Qt::AlignTop));
        // An amount of 0 stands for one serving, and the box says how much that is.
        ClickItem(meals, 2);
        QCOMPARE(amount->text(), QStringLiteral("100g"));
        QCOMPARE(view->SelectedEntryValues(), GetFoodNutrients(PanelFoods::kLean, 100));

        // Another meal blanks the entry display.
        auto* selector = view->findChild<QComboBox*>(QStringLiteral("mealSelector"));
        selector->setFocus();
        QTest::keyClick(selector, Qt::Key_Down);
        QVERIFY(amount->text().isEmpty());
        QVERIFY(!above->isVisible() && !below->isVisible() && !graph->isVisible());
        // -1 marks that no entry is selected; 0 would be a real energy value.
        QCOMPARE(m_frame->Run().state.selectedEnergy, -1);
        QVERIFY(AllOf(view->grab().toImage(), ToQRect(Layout().ValueColumn(0)), kLightGrey));
    }

    // Checks single pixels of the bevels, where being off by one shows at once. The right and
    // bottom of a CRect lie just outside the box, so its last pixels are at right - 1 and bottom -
    // 1.
    void headingsAreRaisedBoxesInTheirColours()
    {
        CKelView* view = OpenDay(CDay{});
        const QImage shot = view->grab().toImage();
        for (int i = 0; i < kPanelColumnCount; ++i) {
            const CRect& box = Layout().headingBox[static_cast<std::size_t>(i)];
            // Leaves out the one pixel border, so that the bevel's white and grey cannot take part
            // in the search for text and background.
            const QRect inside = ToQRect(box).adjusted(1, 1, -1, -1);
            // The text is smoothed at its edges; its cores are the heading colour.
            QVERIFY2(AnyWhere(shot, inside, [](const QColor& c) { return c.red() > 190 && c.green() < 90; }),
                     qPrintable(QString::number(i)));
            // The background must match exactly, while the text was searched with loose limits
            // because of its blended edges.
            QVERIFY(AnyOf(shot, inside, Rgb(kHeadingBackground)));
            // The sample points of the bevel lie a pixel away from the corners, where the light
            // and the dark edges meet.
            QCOMPARE(shot.pixelColor(box.left, box.top + 1), QColor(Qt::white));
            QCOMPARE(shot.pixelColor(box.right - 1, box.bottom - 2), kLineGrey);
            QCOMPARE(shot.pixelColor(box.left + 1, box.bottom - 1), kLineGrey);
            // The frame below: grey, with white one pixel further in.
            const CRect& frame = Layout().columnFrame[static_cast<std::size_t>(i)];
            // Three pixels down is clear of the frame's top edge, so the two samples cross its
            // left side only.
            QCOMPARE(shot.pixelColor(frame.left, frame.top + 3), kLineGrey);
            QCOMPARE(shot.pixelColor(frame.left + 1, frame.top + 3), QColor(Qt::white));
        }
    }

    // The dinner holds 300 kcal, so a requirement of 300 gives 100 % and one of 100 gives 300 %. A
    // requirement of 0 must come out as 0 %, with no division by it.
    void intakeBarsScaleToTwoHundredPercent_data()
    {
        QTest::addColumn<int>("requirement");
        QTest::addColumn<int>("percent");
        QTest::newRow("no requirement") << 0 << 0;
        QTest::newRow("no intake yet") << 900 << 0; // the day holds nothing of it
        QTest::newRow("100 %") << 300 << 100;
        QTest::newRow("300 % as long as 200 %") << 100 << 300;
    }

    void intakeBarsScaleToTwoHundredPercent()
    {
        QFETCH(int, requirement);
        QFETCH(int, percent);
        CDay day;
        // The tag of the row decides whether the day stays empty; the comparison must follow if
        // that row is renamed.
        if (QByteArray(QTest::currentDataTag()) != "no intake yet")
            day.Meal(MealSlot::Dinner).Append({PanelFoods::kKcal, 300});
        CKelView* view = OpenDay(day);
        m_frame->Run().state.dailyRequirement = CNutrients(0, requirement, 0, 0, 0);
        // A range this wide keeps the 300 kcal inside it, so the bar is green whatever its length.
        // The change of colours has its own test.
        m_frame->Run().state.intakeLow = CNutrients(0, 1, 0, 0, 0);
        m_frame->Run().state.intakeHigh = CNutrients(0, 9999, 0, 0, 0);
        // The figures were put into the state after the day was opened, so the bars have to be
        // drawn again from them.
        view->DrawIntakeBars();
        const QImage shot = view->grab().toImage();
        const CRect& cell = Layout().rdaCell[kEnergy];
        // The scale puts 300 % at the full cell width, and the bar stops at 200 %, two thirds of
        // it. In a cell 90 pixels wide 100 % is 30 pixels, and 300 % is cut to 200 % and gives 60.
        const int width = cell.Width() * std::min(percent, 200) / 300;
        const int y = cell.top + cell.Height() / 2;
        if (width == 0) {
            // Only the left half is searched, since the percentage is written at the right end of
            // the cell.
            QVERIFY(AllOf(shot, QRect(cell.left, y, cell.Width() / 2, 1), kLightGrey));
        } else {
            // A bar of width w runs from cell.left to cell.left + w - 1: a grey line first, the
            // colour in between, a white line last. The pixel after that is background again,
            // which fixes the length exactly.
            QCOMPARE(shot.pixelColor(cell.left, y), kLineGrey);
            QCOMPARE(shot.pixelColor(cell.left + width / 2, y), QColor(0, 255, 0));
            QCOMPARE(shot.pixelColor(cell.left + width - 1, y), QColor(Qt::white));
            QCOMPARE(shot.pixelColor(cell.left + width, y), kLightGrey);
        }
        const QString text = QString::number(percent) + QLatin1Char('%');
        // The text is set in a cell moved up by one pixel and ending two pixels further left than
        // the bar's. The casts are needed because CRect holds 16-bit values and braces do not
        // allow narrowing.
        const CRect textCell{cell.left, static_cast<std::int16_t>(cell.top - 1),
                             static_cast<std::int16_t>(cell.right - 2),
                             static_cast<std::int16_t>(cell.bottom - 1)};
        // Draws the expected text apart from the view, to be compared with the grabbed panel pixel
        // by pixel.
        QImage drawn = TextInCell(*view, ToQRect(textCell), text, Qt::blue, Qt::AlignRight | Qt::AlignTop);
        // Only the text's own pixels are compared: the bar lies under the cell's left part.
        int checked = 0;
        for (int yy = 0; yy < drawn.height(); ++yy)
            for (int xx = 0; xx < drawn.width(); ++xx)
                if (drawn.pixelColor(xx, yy) != kLightGrey) {
                    // The percentage itself is not cut off: the bar of 300 % is as long as one of
                    // 200 %, but the text still has to read 300%.
                    QCOMPARE(shot.pixelColor(textCell.left + xx, textCell.top + yy),
                             drawn.pixelColor(xx, yy));
                    ++checked;
                }
        // Without this, an expected image with no text in it would pass without a single
        // comparison.
        QVERIFY(checked > 0);
    }

    // With a range of 1800 to 2200 the lower bound belongs to the range and the upper one does
    // not: 1800 is green already, and 2200 has the next colour. Each change is tested one kcal
    // before it and right on it.
    void intakeBarColoursChangeAtTheRangesBounds_data()
    {
        QTest::addColumn<int>("kcal");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("1799 below the range") << 1799 << QColor(255, 255, 0);
        QTest::newRow("1800 in it") << 1800 << QColor(0, 255, 0);
        QTest::newRow("2199 in it") << 2199 << QColor(0, 255, 0);
        QTest::newRow("2200 above it") << 2200 << QColor(255, 0, 255);
        QTest::newRow("2399 above it") << 2399 << QColor(255, 0, 255);
        QTest::newRow("2400 far above it") << 2400 << QColor(255, 0, 0);
    }

    void intakeBarColoursChangeAtTheRangesBounds()
    {
        QFETCH(int, kcal);
        QFETCH(QColor, colour);
        CDay day;
        // One gram of this food is one kcal, so the amount is the energy itself.
        day.Meal(MealSlot::Lunch).Append({PanelFoods::kKcal, static_cast<std::uint16_t>(kcal)});
        CKelView* view = OpenDay(day);
        m_frame->Run().state.dailyRequirement = CNutrients(0, 2000, 0, 0, 0);
        m_frame->Run().state.intakeLow = CNutrients(0, 1800, 0, 0, 0);
        m_frame->Run().state.intakeHigh = CNutrients(0, 2200, 0, 0, 0);
        view->DrawIntakeBars();
        const CRect& cell = Layout().rdaCell[kEnergy];
        // Three pixels in is past the grey line at the bar's left end and still well inside even
        // the shortest bar, which stands for 89 % of the requirement.
        QCOMPARE(view->grab().toImage().pixelColor(cell.left + 3, cell.top + cell.Height() / 2), colour);
    }

    // The bar turns white when the fat share reaches the level, not just when it passes it: 30 %
    // is white at level 30 and grey at 31.
    void fatBarTurnsWhiteAtTheWarningLevel_data()
    {
        QTest::addColumn<int>("food");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("fatPercent");
        QTest::addColumn<bool>("white");
        // The braces turn the food index into an int, because the type of a value in a row must
        // match the type of its column.
        QTest::newRow("pure fat, level 30") << int{PanelFoods::kPureFat} << 30 << 100 << true;
        QTest::newRow("pure fat, level 100") << int{PanelFoods::kPureFat} << 100 << 100 << true;
        QTest::newRow("30 % at level 30") << int{PanelFoods::kFatShare30} << 30 << 30 << true;
        QTest::newRow("30 % at level 31") << int{PanelFoods::kFatShare30} << 31 << 30 << false;
        QTest::newRow("20 % at level 30") << int{PanelFoods::kLean} << 30 << 20 << false;
    }

    void fatBarTurnsWhiteAtTheWarningLevel()
    {
        QFETCH(int, food);
        QFETCH(int, level);
        QFETCH(int, fatPercent);
        QFETCH(bool, white);
        CDay day;
        day.Meal(MealSlot::Breakfast).Append({static_cast<FoodIndex>(food), 100});
        CKelView* view = OpenDay(day);
        // Set after the day is open, because a starting view reads the level from the settings and
        // would overwrite it. The grab below then paints with the new level.
        SetFatWarningLevel(m_frame->Run().state, static_cast<std::uint16_t>(level));
        const QImage shot = view->grab().toImage();
        const CRect& cell = Layout().valueCell[kFat][1];
        // The bar ends at its share of 66 % of the cell, but never beyond the tenth scale line.
        const int scaleStep = static_cast<int>(cell.Width() * 0.66) / 10;
        const int width =
            std::min(static_cast<int>(cell.Width() * fatPercent * 0.01 * 0.66), 10 * scaleStep - 1);
        const int y = cell.top + cell.Height() / 2;
        // The colour is taken from the bar itself, one pixel in, and then also serves to measure
        // its length.
        const QColor bar = shot.pixelColor(cell.left + 1, y);
        QCOMPARE(bar, white ? QColor(Qt::white) : kLineGrey);
        QCOMPARE(shot.pixelColor(cell.left + 1, cell.top + 1), kLightGrey); // 2 pixels in at the top
        // One pixel of difference is allowed for rounding; the message gives the measured width
        // and then the expected one.
        QVERIFY2(std::abs(width - BarWidth(shot, cell, y, bar)) <= 1,
                 qPrintable(QStringLiteral("%1 against %2").arg(BarWidth(shot, cell, y, bar)).arg(width)));
        if (food == PanelFoods::kPureFat) {
            // A meal of pure fat: no protein or carbohydrate bar, and the full fat bar of 100 %.
            for (int row : {kProtein, kCarbohydrate}) {
                // A nutrient that the meal does not contain leaves its bar out entirely, so the
                // place where one would start shows background.
                const CRect& empty = Layout().valueCell[static_cast<std::size_t>(row)][1];
                QCOMPARE(shot.pixelColor(empty.left + 1, empty.top + empty.Height() / 2), kLightGrey);
            }
        }
    }

    void negativeTotalsShowNotAvailable()
    {
        CKelView* view = OpenDay(CDay{});
        // Lets the first painting finish, so that it cannot come later and cover what the next
        // line draws.
        QTest::qWait(20);
        // Column 2 is the day's total. The negative weight is what must turn into NA; it is passed
        // in directly, and the open day itself stays empty.
        view->RedrawColumn(2, CNutrients(-1, -2000, 5, 0, 0));
        // Drawn at once, without waiting for a paint.
        const CRect& cell = Layout().valueCell[kWeight][2];
        // Reads what is on the screen now. A grab would make the view paint itself again and so
        // hide whether the call had drawn anything.
        const QImage shown = OnScreen(*view, ToQRect(cell));
        // The image holds just this one cell, so the cell's rectangle within it starts at 0, 0.
        const CRect local{0, 0, static_cast<std::int16_t>(cell.Width()),
                          static_cast<std::int16_t>(cell.Height())};
        // The blank after NA is part of the text and keeps it off the right edge.
        QVERIFY(CellShows(shown, *view, local, QStringLiteral("NA "), Qt::black,
                          Qt::AlignRight | Qt::AlignVCenter));
    }

    void tabVisitsTheControlsThatTakeTheFocusInOrder()
    {
        CKelView* view = OpenDay(CDay{});
        // The walk starts here, and since the start is not noted, the meal selector comes last, as
        // the eighth step closes the round.
        view->findChild<QWidget*>(QStringLiteral("mealSelector"))->setFocus();
        const QStringList order = {QStringLiteral("groupSelector"),  QStringLiteral("mealList"),
                                   QStringLiteral("foodList"),       QStringLiteral("deleteButton"),
                                   QStringLiteral("iEatButton"),     QStringLiteral("amountBox"),
                                   QStringLiteral("amountOkButton"), QStringLiteral("mealSelector")};
        // The search button and the search box are hidden and the bitmap buttons take no focus, so
        // none of them appears.
        QCOMPARE(FocusWalk(8, true), order);
        QStringList back = order;
        std::reverse(back.begin(), back.end());
        // Backwards from the meal selector the round begins with the OK button and ends at the
        // meal selector. The reversed list starts with the selector, so it is moved from the front
        // to the end.
        back.removeFirst();
        back.append(QStringLiteral("mealSelector"));
        QCOMPARE(FocusWalk(8, false), back);

        // The search box takes its turn while it shows.
        view->findChild<QWidget*>(QStringLiteral("searchBox"))->show();
        view->findChild<QWidget*>(QStringLiteral("deleteButton"))->setFocus();
        // The search box comes between Delete and I Eat. The search button, which stands before it
        // in the window, is still hidden and is passed over.
        QCOMPARE(FocusWalk(2, true),
                 QStringList({QStringLiteral("searchBox"), QStringLiteral("iEatButton")}));
        // Arrow keys move between the push buttons as Tab does.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("amountBox"));
        view->findChild<QWidget*>(QStringLiteral("iEatButton"))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        // The step upwards leads to the search box and not to Delete, because the box is still
        // showing.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("searchBox"));
    }

    void altLettersPressTheViewsButtonsBeforeTheMenus()
    {
        CKelView* view = OpenDay(CDay{});
        auto* iEat = view->findChild<QPushButton*>(QStringLiteral("iEatButton"));
        auto* normal = view->findChild<QAbstractButton*>(QStringLiteral("normalButton"));
        auto* global = view->findChild<QAbstractButton*>(QStringLiteral("globalButton"));
        QSignalSpy eaten(iEat, &QAbstractButton::clicked);
        QSignalSpy normalPressed(normal, &QAbstractButton::clicked);
        QSignalSpy globalPressed(global, &QAbstractButton::clicked);
        // The letters are typed while a text field has the focus, the case in which the field or
        // the menu bar could take them first.
        view->findChild<QWidget*>(QStringLiteral("amountBox"))->setFocus();

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        // E is both the letter of I Eat and that of the Edit menu; the button has to win and be
        // pressed exactly once.
        QCOMPARE(eaten.count(), 1);
        QCOMPARE(QApplication::activePopupWidget(), nullptr); // the Edit menu stayed shut
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
        // The Normal button cannot take the focus, but its letter must still press it.
        QCOMPARE(normalPressed.count(), 1);
        // Global is hidden: its letter opens the Go menu.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_G, Qt::AltModifier);
        QCOMPARE(globalPressed.count(), 0);
        // The menu may take a few turns of the event loop to appear, so this is tried repeatedly;
        // the same goes for its closing.
        QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
        QCOMPARE(QApplication::activePopupWidget()->objectName(), QStringLiteral("dayGoMenu"));
        QApplication::activePopupWidget()->close();
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        // Puts the focus back on a control of the view, so that the next Alt letter starts from
        // there and not from what the closed menu left behind.
        iEat->setFocus();

        // Letters the view does not use still open their menus.
        for (const auto& [letter, menu] :
             {std::pair{Qt::Key_O, "dayOptionsMenu"}, std::pair{Qt::Key_F, "dayFileMenu"},
              std::pair{Qt::Key_T, "dayToolsMenu"}}) {
            QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
            QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
            QCOMPARE(QApplication::activePopupWidget()->objectName(), QString::fromLatin1(menu));
            QApplication::activePopupWidget()->close();
            QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
            iEat->setFocus();
        }
        // Still the one press from the start: none of the menu letters, nor giving I Eat the
        // focus, has pressed the button.
        QCOMPARE(eaten.count(), 1);
    }

    void menuAcceleratorsComeBeforeTheFieldsKeys()
    {
        CKelView* view = OpenDay(CDay{});
        auto* amount = view->findChild<QLineEdit*>(QStringLiteral("amountBox"));
        amount->setFocus();
        amount->setText(QStringLiteral("150g"));
        // With the text selected, Ctrl+X reaching the field would empty it, so an unchanged text
        // proves that the field did not get the key.
        amount->selectAll();
        QSignalSpy cut(m_frame->Action(cmd::kEditCut), &QAction::triggered);
        // The command is switched on by hand, so that the test does not depend on whether there is
        // something to cut.
        m_frame->Action(cmd::kEditCut)->setEnabled(true);
        QTest::keyClick(amount, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(cut.count(), 1);
        QCOMPARE(amount->text(), QStringLiteral("150g"));
        // A command that cannot run now still keeps its keys from the field.
        m_frame->Action(cmd::kEditCut)->setEnabled(false);
        QTest::keyClick(amount, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(amount->text(), QStringLiteral("150g"));
        // The count stays at 1, so the disabled command did not run either; the key had no effect
        // at all.
        QCOMPARE(cut.count(), 1);
    }

    void colourCommandStoresTheChosenColourAndRepaints()
    {
        CKelView* view = OpenDay(CDay{});
        // Half way into the margin left of the controls and a little below the top of the meal
        // list, a spot where nothing but the view's background is painted.
        const QPoint background(Layout().mealSel.left / 2, Layout().mealList.top + 4);
        QCOMPARE(view->grab().toImage().pixelColor(background), QColor(255, 255, 0));

        // No colour stands for a dialog that was cancelled. The setting must then stay unwritten,
        // so the read below gets its own default, "none", back.
        ColorDialog::SetNextColor(std::nullopt);
        TriggerCommand(*m_frame, cmd::kOptionsScreenColor);
        QCOMPARE(ReadSettingText("Color", "View LW", "none"), std::string("none"));

        ColorDialog::SetNextColor(QColor(0, 255, 0));
        TriggerCommand(*m_frame, cmd::kOptionsScreenColor);
        // The colour is stored as two 16-bit halves. Green at 255 lies in the second byte, 255 *
        // 256 = 65280, which fits into the low half and leaves the high half 0.
        QCOMPARE(ReadSettingText("Color", "View HW", ""), std::string("0"));
        QCOMPARE(ReadSettingText("Color", "View LW", ""), std::string("65280"));
        // All 16 custom colours of Qt's dialog have to be white after the command.
        for (int i = 0; i < 16; ++i)
            QCOMPARE(QColorDialog::customColor(i), QColor(Qt::white));
        QTRY_COMPARE(view->grab().toImage().pixelColor(background), QColor(0, 255, 0));
    }

    // Follows the focus and the pointer to the last used view through activation by code,
    // activation by a click, and the closing of both windows.
    void focusGoesOnToIEatAndTheLastViewIsNeverLeftDangling()
    {
        CKelView* first = OpenDay(CDay{});
        CKelView* second = OpenDay(CDay{});
        // Both views hold controls of the same names, so the control is looked up in the given
        // view and compared by address.
        const auto focused = [](const CKelView* view, const char* name) {
            return QApplication::focusWidget() == view->findChild<QWidget*>(QString::fromLatin1(name));
        };
        QTRY_VERIFY(focused(second, "iEatButton"));
        QCOMPARE(CKelView::LastDayView(), second);
        // Whichever control had the focus, an activated window gives it to I Eat.
        second->findChild<QWidget*>(QStringLiteral("amountBox"))->setFocus();
        m_frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(DayWindowOf(first)));
        QTRY_VERIFY(focused(first, "iEatButton"));
        QCOMPARE(CKelView::LastDayView(), first);
        m_frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(DayWindowOf(second)));
        QTRY_VERIFY(focused(second, "iEatButton"));
        QCOMPARE(CKelView::LastDayView(), second);
        // A click on a control of another window keeps the focus there.
        auto* foods = first->findChild<CFoodListBox*>(QStringLiteral("foodList"));
        // Item views receive the mouse in their viewport, so the click goes there; the point 10, 5
        // lies in the first row.
        QTest::mouseClick(foods->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
        QTRY_COMPARE(m_frame->MdiArea()->activeSubWindow(), DayWindowOf(first));
        // Gives a late move of the focus to I Eat time to happen, so that the next check would
        // notice it.
        QTest::qWait(20);
        QCOMPARE(QApplication::focusWidget(), foods);
        QCOMPARE(CKelView::LastDayView(), first);

        // Closing the last one moves it to another open view, then to none.
        m_frame->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(DayWindowOf(second)));
        QTRY_COMPARE(CKelView::LastDayView(), second);
        DayWindowOf(second)->close();
        // The closed window may leave the list only after further events, so the count is tried
        // again until it drops.
        QTRY_COMPARE(m_frame->MdiArea()->subWindowList().size(), 1);
        QTRY_COMPARE(CKelView::LastDayView(), first);
        DayWindowOf(first)->close();
        // With no view left the pointer must be null, not the address of the view that was closed.
        QTRY_COMPARE(CKelView::LastDayView(), nullptr);
    }

    // The values go into the settings folder that init has set up and must be written before the
    // day opens, since the view copies them into the state as it starts. A view already open is
    // not covered here.
    void optionsAreReadAsAViewStarts()
    {
        QVERIFY(WriteSettingText("Options", "Fat Warning Percent", "45").ok());
        QVERIFY(WriteSettingText("Options", "Left Button QInput", "0").ok());
        QVERIFY(WriteSettingText("Options", "Right Button", "2").ok());
        OpenDay(CDay{});
        QCOMPARE(FatWarningLevel(m_frame->Run().state), 45);
        QCOMPARE(m_frame->Run().state.leftQuickInput, 0);
        QCOMPARE(m_frame->Run().state.rightButtonMode, 2);
    }

private:
    // Opens the day under a file name of its own: day1.mwr, day2.mwr and so on. The counter runs
    // on through all tests, so two windows in one test never share a path. The view belongs to its
    // window, and the pointer must not be used once that window has closed.
    CKelView* OpenDay(const CDay& day)
    {
        return OpenDayWindow(*m_frame, day, m_folder->Path(QStringLiteral("day%1.mwr").arg(++m_files)));
    }

    // The expected place of a control among the view's children, counted from 0. An unknown name
    // gives -1, which no existing child can match.
    static int CreationIndex(const QString& name)
    {
        static const QStringList order = {QStringLiteral("mealSelector"),
                                          QStringLiteral("groupSelector"),
                                          QStringLiteral("mealList"),
                                          QStringLiteral("foodList"),
                                          QStringLiteral("deleteButton"),
                                          QStringLiteral("searchButton"),
                                          QStringLiteral("searchBox"),
                                          QStringLiteral("iEatButton"),
                                          QStringLiteral("amountBox"),
                                          QStringLiteral("amountOkButton"),
                                          QStringLiteral("fatIconAbove"),
                                          QStringLiteral("fatIconBelow"),
                                          QStringLiteral("entryGraphButton"),
                                          QStringLiteral("globalButton"),
                                          QStringLiteral("localButton"),
                                          QStringLiteral("normalButton"),
                                          QStringLiteral("reverseButton"),
                                          QStringLiteral("sortAscendingButton"),
                                          QStringLiteral("sortDescendingButton")};
        return static_cast<int>(order.indexOf(name));
    }

    // The number of the picture a bitmap button shows now. The name must belong to a
    // CBitmapButton, as the result of the search is used unchecked.
    static int Bitmap(const CKelView* view, const char* name)
    {
        return view->findChild<CBitmapButton*>(QString::fromLatin1(name))->Bitmap();
    }

    // Looks for the last pixel in the bar's colour on row y and measures from the cell's left
    // edge, so gaps do not shorten the result: a bar broken at pixel 5 and ending at pixel 9 is 10
    // wide. A row without the colour gives 0. Nothing else in that colour may lie further right on
    // the row.
    static int BarWidth(const QImage& shot, const CRect& cell, int y, const QColor& bar)
    {
        // Scale lines cross the bar in the light grey; they count as bar.
        int right = cell.left;
        for (int x = cell.left; x < cell.right; ++x)
            if (shot.pixelColor(x, y) == bar)
                right = x + 1;
        return right - cell.left;
    }

    // Compares controls from different parts of the window with the current layout. A failed
    // comparison leaves only this helper; the calling test is marked as failed but runs on.
    static void VerifyPlacedByTheLayout(const CKelView* view)
    {
        const DayViewLayout& l = Layout();
        // The two lists, I Eat and the amount box get their size from the layout too, so their
        // whole geometry is compared; for the controls after them it is the position alone.
        QCOMPARE(view->findChild<QWidget*>(QStringLiteral("mealList"))->geometry(), ToQRect(l.mealList));
        QCOMPARE(view->findChild<QWidget*>(QStringLiteral("foodList"))->geometry(), ToQRect(l.foodList));
        QCOMPARE(view->findChild<QWidget*>(QStringLiteral("iEatButton"))->geometry(), ToQRect(l.iEat));
        QCOMPARE(view->findChild<QWidget*>(QStringLiteral("amountBox"))->geometry(), ToQRect(l.amountBox));
        QCOMPARE(view->findChild<QWidget*>(QStringLiteral("mealSelector"))->pos(),
                 QPoint(l.mealSel.left, l.mealSel.top));
        QCOMPARE(view->findChild<QWidget*>(QStringLiteral("normalButton"))->pos(),
                 QPoint(l.topButton1.left, l.topButton1.top));
        QCOMPARE(view->findChild<QWidget*>(QStringLiteral("sortDescendingButton"))->pos(),
                 QPoint(l.sortButton2.left, l.sortButton2.top));
        // The icon is hidden while no entry is selected, but it has its place all the same, so it
        // can be checked without a selection.
        QCOMPARE(view->findChild<QWidget*>(QStringLiteral("fatIconBelow"))->pos(),
                 QPoint(l.fatIcon.left, l.fatIcon.top));
    }

    // Created in init and dropped in cleanup, so it is empty between tests; the frame below is
    // handled the same way.
    std::unique_ptr<test::CTestFolder> m_folder;
    AppState m_state;
    std::unique_ptr<CMainFrame> m_frame;
    PanelFoods m_foods;
    // Puts the test foods in use for as long as the test object lives. It holds the address of
    // m_foods and so must be declared after it: members are destroyed in reverse order, and the
    // scope ends before the foods do.
    PersonalFoodSourceScope m_foodsInUse{&m_foods};
    // Not set back between tests; OpenDay raises it before each use, so the first file is number
    // 1.
    int m_files = 0;
};

// Creates the QApplication that the widgets need and runs the test slots in the order they are
// declared. The moc file is included below because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(KelViewTest)
#include "kel_view_test.moc"
