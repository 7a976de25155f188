// The selected entry of a day view as a user works on it: typing an amount, the quick-input
// popups and their options, Delete, the icon buttons, and the index shown on the status bar.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "../support/gui_fixture.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_food.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"
#include "core/state/caloric_equivalence.h"
#include "day_view_frame.h"
#include "gui/analysis/caloric_graph_dialog.h"
#include "gui/actions/commands.h"
#include "gui/document/kel_doc.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_run.h"
#include "gui/controls/graph_control.h"
#include "gui/dayview/food_list_box.h"
#include "gui/dayview/kel_view.h"
#include "gui/dialogs/message_box.h"
#include "../controls/screenshot.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

// Personal foods whose servings make the quick amounts' arithmetic visible.
class EntryFoods final : public PersonalFoodSource
{
public:
    static constexpr FoodIndex kStew = 961;  // 300 g serving, 2 kcal a gram, 30 % of it from fat
    static constexpr FoodIndex kPinch = 962; // 5 g serving
    static constexpr FoodIndex kTub = 963;   // 2500 g serving

    bool IsAvailable() const override { return true; }
    std::uint16_t RecordCount() const override { return 3; }
    // Records count from 0 in the order of the indexes above, so record 0 is food 961. RecordCount
    // must grow with the cases here.
    std::optional<PersonalFood> ReadRecord(std::uint16_t record) const override
    {
        switch (record) {
        case 0:
            // The 20 g of fat at 9 kcal a gram make 180 of the 600 kcal, which is the 30 %; the 30
            // g and 75 g at 4 kcal supply the other 420.
            return PersonalFood{"Stew", CNutrients(300, 600, 30, 75, 20), std::nullopt};
        case 1:
            return PersonalFood{"Pinch", CNutrients(5, 5, 0, 1, 0), std::nullopt};
        case 2:
            return PersonalFood{"Tub", CNutrients(2500, 2500, 0, 625, 0), std::nullopt};
        default:
            return std::nullopt;
        }
    }
};

// Blue cheese: 5.293 g saturated fat and 21.26 mg cholesterol in its 28 g serving.
constexpr FoodIndex kBlueCheese = 73;

// A point of the view's own surface: the panel's corner, where no control sits.
QPoint Surface(const CKelView* view)
{
    const QPoint at(Layout().panel.left + 3, Layout().panel.top + 3);
    // If a control ever covers the corner, the result is a point outside the view, so a test fails
    // instead of quietly clicking the control.
    return view->childAt(at) == nullptr ? at : QPoint(-1, -1);
}

} // namespace

// Each test builds a day, opens it as a window, selects an entry by clicking its list and then
// acts through the real controls. Results are read back from the document, the widgets, the
// settings and the painted panel. The personal foods stay installed for the life of the test
// object, while the frame is new for every test.
class EntriesTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { MessageBox::SetShowBoxes(false); }

    void init() { m_days = std::make_unique<CDayFrame>(); }
    // Dropping the frame with its temporary folder keeps options written by one test from reaching
    // the next.
    void cleanup() { m_days.reset(); }

    // The stored amount follows from the text alone: at most four characters are read, a trailing
    // g is ignored, and a result that is not positive becomes 100.
    void typedAmountsFollowTheAmountRule_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("withEnter");
        QTest::newRow("2500") << QStringLiteral("2500") << 2500 << false;
        QTest::newRow("25000 reads four characters") << QStringLiteral("25000") << 2500 << false;
        QTest::newRow("0 is 100 g") << QStringLiteral("0") << 100 << false;
        QTest::newRow("-5 is 100 g") << QStringLiteral("-5") << 100 << false;
        QTest::newRow("150g as the box shows it") << QStringLiteral("150g") << 150 << false;
        QTest::newRow("Enter applies it too") << QStringLiteral("150g") << 150 << true;
    }

    void typedAmountsFollowTheAmountRule()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(bool, withEnter);
        CDay day;
        day.Meal(MealSlot::Breakfast).Append({EntryFoods::kStew, 300});
        // The lunch entry is never selected. Its 200 kcal make the day's total differ from the
        // meal's, so the two columns cannot be mistaken for each other.
        day.Meal(MealSlot::Lunch).Append({EntryFoods::kStew, 100});
        CKelView* view = m_days->Open(day);
        ClickItem(Child<CFoodListBox>(view, "mealList"), 0);
        auto* amount = Child<QLineEdit>(view, "amountBox");
        // Clearing first makes the typed characters the whole text of the box rather than an
        // addition to the amount of the selected entry.
        amount->clear();
        QTest::keyClicks(amount, typed);
        {
            // The log starts after the typing and ends before the grab below, so only the repaints
            // caused by applying the amount are in it.
            const CPaintLog log(view);
            if (withEnter)
                QTest::keyClick(amount, Qt::Key_Return);
            else
                QTest::mouseClick(Child<QPushButton>(view, "amountOkButton"), Qt::LeftButton);
            // The amount's own cells and the totals, at once, and nothing else of the panel later.
            const DayViewLayout& l = Layout();
            const QList<QRect> expected = PanelRects(
                {l.ValueColumn(0), l.valueCell[0][0], l.ValueColumn(1), l.ValueColumn(2), l.IntakeBars()});
            // Nothing waits between the click or key and this check, so a repaint merely scheduled
            // for later would be missing. The check after the wait catches extra ones.
            QCOMPARE(PanelPainted(log), expected);
            QTest::qWait(20);
            QCOMPARE(PanelPainted(log), expected);
        }

        CKelDoc* doc = view->Document();
        QCOMPARE(int{doc->Day().Meal(MealSlot::Breakfast)[0].amount}, stored);
        QVERIFY(doc->IsModified());
        QCOMPARE(amount->text(), QString::number(stored) + QLatin1Char('g'));
        // Two kcal a gram: the entry, the meal and the day (with lunch's 200 kcal).
        const QImage shot = view->grab().toImage();
        // For 2500 g the three cells read 5000, 5000 and 5200.
        QVERIFY(ValueCellShows(shot, *view, kEnergy, 0, QString::number(2 * stored)));
        QVERIFY(ValueCellShows(shot, *view, kEnergy, 1, QString::number(2 * stored)));
        QVERIFY(ValueCellShows(shot, *view, kEnergy, 2, QString::number(2 * stored + 200)));
        QCOMPARE(m_days->Frame().Run().state.selectedEnergy, 2 * stored);
    }

    // The mode column is the stored right-button option: 0 for grams, 1 for ounces, 2 for
    // servings. The left button offers servings in each of its rows, and items is the length of
    // the popup.
    void quickAmountsComeFromThePopupOfEachButton_data()
    {
        QTest::addColumn<int>("food");
        QTest::addColumn<bool>("right");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("grams");
        // .33 x 300 g = 99 g.
        QTest::newRow(".33 of 300 g")
            << int{EntryFoods::kStew} << false << 0 << QStringLiteral(".33") << 13 << 99;
        // .1 x 5 g is half a gram, which must come out as 1 and not as 0.
        QTest::newRow(".1 of 5 g is 1 g")
            << int{EntryFoods::kPinch} << false << 0 << QStringLiteral(".1") << 13 << 1;
        // 5 x 2500 g = 12500, of which the first four characters are kept, as with typed amounts.
        QTest::newRow("5 of 2500 g reads 1250")
            << int{EntryFoods::kTub} << false << 0 << QStringLiteral("5") << 13 << 1250;
        QTest::newRow("grams 500") << int{EntryFoods::kStew} << true << 0 << QStringLiteral("500 g") << 10
                                   << 500;
        // Eight ounces are about 226.8 g; the fraction is dropped, where rounding would give 227.
        QTest::newRow("ounces 8") << int{EntryFoods::kStew} << true << 1 << QStringLiteral("8 oz.") << 8
                                  << 226;
        // In this mode the right button shows the same 13 servings as the left: 1.5 x 300 g = 450
        // g.
        QTest::newRow("servings on the right")
            << int{EntryFoods::kStew} << true << 2 << QStringLiteral("1.5") << 13 << 450;
    }

    void quickAmountsComeFromThePopupOfEachButton()
    {
        QFETCH(int, food);
        QFETCH(bool, right);
        QFETCH(int, mode);
        QFETCH(QString, item);
        QFETCH(int, items);
        QFETCH(int, grams);
        // The frame already exists from init, so the mode has to be picked up when the day opens
        // or later.
        QVERIFY(WriteSettingInt("Options", "Right Button", static_cast<std::int16_t>(mode)).ok());
        CDay day;
        // The entry starts at 0 g, an amount no row expects, so an amount that was never applied
        // cannot pass.
        day.Meal(MealSlot::Breakfast).Append({static_cast<FoodIndex>(food), 0});
        CKelView* view = m_days->Open(day);
        ClickItem(Child<CFoodListBox>(view, "mealList"), 0);

        CPopupAnswers popups;
        // The answer has to be in place before the click, because the popup is answered while the
        // click is being handled.
        ChooseTexts(popups, {item});
        const QPoint at = Surface(view);
        QTest::mouseClick(view, right ? Qt::RightButton : Qt::LeftButton, {}, at);
        QCOMPARE(static_cast<int>(popups.Requests().size()), 1);
        // The reference points into the recorded requests and holds only while no further popup is
        // added and the record is not cleared.
        const PopupRequest& shown = popups.Requests().front();
        QCOMPARE(static_cast<int>(shown.items.size()), items);
        QCOMPARE(shown.at, view->mapToGlobal(at));
        QVERIFY(shown.alignment == PopupAlignment::Centre);
        QCOMPARE(int{view->Document()->Day().Meal(MealSlot::Breakfast)[0].amount}, grams);
        QCOMPARE(Child<QLineEdit>(view, "amountBox")->text(), QString::number(grams) + QLatin1Char('g'));
        QVERIFY(view->Document()->IsModified());
    }

    void popupsOpenAsTheOptionsAndTheFoodListLeaveThem()
    {
        CDay day;
        day.Meal(MealSlot::Breakfast).Append({EntryFoods::kStew, 300});
        CKelView* view = m_days->Open(day);
        CMainFrame& frame = m_days->Frame();
        // One mark for each option, in the order grams, ounces, servings, left quick input: "x--x"
        // means grams on the right button and the left popup switched on.
        const auto checked = [&frame] {
            QString marks;
            for (int command : {cmd::kOptionsRightGrams, cmd::kOptionsRightOunces, cmd::kOptionsRightServings,
                                cmd::kOptionsLeftQuickInput})
                marks += frame.Action(command)->isChecked() ? QLatin1Char('x') : QLatin1Char('-');
            return marks;
        };
        CPopupAnswers popups;
        const QPoint at = Surface(view);
        // Requests pile up over the whole test, so each click is judged by the difference. No
        // answer is queued, so every popup closes without a choice and the entry keeps its amount.
        const auto popupsAfter = [&](Qt::MouseButton button) {
            const int before = static_cast<int>(popups.Requests().size());
            QTest::mouseClick(view, button, {}, at);
            return static_cast<int>(popups.Requests().size()) - before;
        };
        QCOMPARE(checked(), QStringLiteral("x--x"));

        // A popup of the food list took the last click: the next left click only re-arms.
        m_days->Frame().Run().state.leftClickArmed = false;
        QCOMPARE(popupsAfter(Qt::LeftButton), 0);
        // The click that opened nothing has armed the button again, so the same click now opens
        // the popup.
        QCOMPARE(popupsAfter(Qt::LeftButton), 1);

        TriggerCommand(frame, cmd::kOptionsRightOunces);
        // The three right-button options exclude each other: choosing ounces clears grams and
        // leaves the left option alone.
        QCOMPARE(checked(), QStringLiteral("-x-x"));
        // The default of -1 is a value the option never stores, so a setting that was not written
        // cannot pass for a real one.
        QCOMPARE(ReadSettingInt("Options", "Right Button", -1), 1);
        QCOMPARE(popupsAfter(Qt::RightButton), 1);
        QCOMPARE(Texts(popups.Requests().back()).first(), QStringLiteral("1 oz."));

        TriggerCommand(frame, cmd::kOptionsLeftQuickInput);
        QCOMPARE(checked(), QStringLiteral("-x--"));
        QCOMPARE(ReadSettingInt("Options", "Left Button QInput", -1), 0);
        QCOMPARE(popupsAfter(Qt::LeftButton), 0);
        // Switching off the left popup must not affect the right one.
        QCOMPARE(popupsAfter(Qt::RightButton), 1);
        // The options are never disabled, and the menu shows them where they belong.
        for (int command : {cmd::kOptionsRightGrams, cmd::kOptionsLeftQuickInput, cmd::kOptionsShowCsi})
            QVERIFY(frame.Action(command)->isEnabled());
        TriggerCommand(frame, cmd::kOptionsLeftQuickInput);
        QCOMPARE(checked(), QStringLiteral("-x-x"));
        QCOMPARE(ReadSettingInt("Options", "Left Button QInput", -1), 1);
    }

    void quickAmountsWithoutASelectionDoNothing()
    {
        CDay day;
        day.Meal(MealSlot::Breakfast).Append({EntryFoods::kStew, 300});
        CKelView* view = m_days->Open(day);
        CPopupAnswers popups;
        ChooseTexts(popups, {QStringLiteral("2"), QStringLiteral("500 g")});
        QTest::mouseClick(view, Qt::LeftButton, {}, Surface(view));
        QTest::mouseClick(view, Qt::RightButton, {}, Surface(view));
        // The popups open even though nothing is selected; it is the choice that has no entry to
        // act on, so amount and modified flag stay as they were.
        QCOMPARE(static_cast<int>(popups.Requests().size()), 2);
        QCOMPARE(int{view->Document()->Day().Meal(MealSlot::Breakfast)[0].amount}, 300);
        QVERIFY(!view->Document()->IsModified());
    }

    void deleteRemovesTheSelectedEntryAndBlanksItsDisplay()
    {
        QVERIFY(WriteSettingInt("CalExp", "Current Weight", 150).ok());
        CDay day;
        // Three different amounts of one food show afterwards which entry went: removing the
        // middle one must leave 100 and 300.
        for (std::uint16_t grams : {100, 200, 300})
            day.Meal(MealSlot::Breakfast).Append({EntryFoods::kStew, grams});
        CKelView* view = m_days->Open(day);
        CMainFrame& frame = m_days->Frame();
        auto* meals = Child<CFoodListBox>(view, "mealList");
        auto* remove = Child<QPushButton>(view, "deleteButton");
        CKelDoc* doc = view->Document();

        // With nothing selected the button must neither remove an entry nor mark the day as
        // modified.
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(doc->Day().Meal(MealSlot::Breakfast).size(), std::size_t{3});
        QVERIFY(!doc->IsModified());

        ClickItem(meals, 1);
        // The selected 200 g make 400 kcal. The expected line comes from the same function the
        // program offers, so the check that it is not empty stops two blank texts from matching.
        const QString line = QString::fromStdString(CaloricEquivalenceLine(ProgramSettingsFile(), 400));
        QVERIFY(!line.isEmpty());
        QCOMPARE(frame.MessagePane()->text(), line);
        {
            const CPaintLog log(view);
            QTest::mouseClick(remove, Qt::LeftButton);
            const DayViewLayout& l = Layout();
            // Unlike a changed amount, a removal repaints no separate amount cell: the entry's
            // column is blanked as a whole, and the two totals columns and the bars follow.
            const QList<QRect> expected =
                PanelRects({l.ValueColumn(0), l.ValueColumn(1), l.ValueColumn(2), l.IntakeBars()});
            QCOMPARE(PanelPainted(log), expected);
            QTest::qWait(20);
            QCOMPARE(PanelPainted(log), expected);
        }
        const CMeal& breakfast = doc->Day().Meal(MealSlot::Breakfast);
        QCOMPARE(breakfast.size(), std::size_t{2});
        QCOMPARE(int{breakfast[0].amount}, 100);
        QCOMPARE(int{breakfast[1].amount}, 300);
        QVERIFY(doc->IsModified());
        QCOMPARE(meals->Count(), 2);
        // The row after the removed one must not become selected in its place; -1 means no current
        // row.
        QCOMPARE(meals->CurrentRow(), -1);
        QVERIFY(Child<QLineEdit>(view, "amountBox")->text().isEmpty());
        QVERIFY(!Child<QWidget>(view, "fatIconAbove")->isVisible() &&
                !Child<QWidget>(view, "fatIconBelow")->isVisible());
        QVERIFY(!Child<QWidget>(view, "entryGraphButton")->isVisible());
        QCOMPARE(frame.MessagePane()->text(), QStringLiteral("For Help, press F1"));
        QCOMPARE(QApplication::focusWidget(), remove);
        const QImage shot = view->grab().toImage();
        // Every pixel of the entry's column is checked, so a single leftover stroke of a figure
        // fails.
        QVERIFY(AllOf(shot, ToQRect(Layout().ValueColumn(0)), QColor(192, 192, 192)));
        // The day's weight is now the remaining 100 + 300 g.
        QVERIFY(ValueCellShows(shot, *view, kWeight, 2, QStringLiteral("400")));

        // Nothing is selected now, so Amt. OK does nothing.
        Child<QLineEdit>(view, "amountBox")->setText(QStringLiteral("50"));
        QTest::mouseClick(Child<QPushButton>(view, "amountOkButton"), Qt::LeftButton);
        QCOMPARE(int{breakfast[0].amount}, 100);
        QCOMPARE(int{breakfast[1].amount}, 300);
    }

    void iconButtonsOpenTheFatWarningAndTheEntrysAnalysis()
    {
        CDay day;
        day.Meal(MealSlot::Breakfast).Append({EntryFoods::kPinch, 5});
        day.Meal(MealSlot::Breakfast).Append({EntryFoods::kStew, 150});
        CKelView* view = m_days->Open(day);
        ClickItem(Child<CFoodListBox>(view, "mealList"), 1);
        // 30 % of the stew's energy is fat: at the default level of 30 it is flagged.
        auto* above = Child<QAbstractButton>(view, "fatIconAbove");
        // Reaching the level is enough: 10 g of fat in 150 g of stew give 90 of 300 kcal, exactly
        // 30 %.
        QVERIFY(above->isVisible());
        QCOMPARE(ModalOpenedBy([above] { QTest::mouseClick(above, Qt::LeftButton); }),
                 QStringLiteral("fatWarningDialog"));
        // The analysis charts the entry: the fat of 150 g of stew.
        QString charted;
        // This runs while the dialog is open, since its graph cannot be read after closing. With a
        // dialog of another type charted stays empty and the last comparison fails.
        const auto chart = [&charted](QWidget* modal) {
            if (auto* graph = qobject_cast<CCaloricGraphDlg*>(modal))
                charted = graph->GramsGraph()->Title() + QLatin1Char(' ') +
                          QString::number(graph->GramsGraph()->Value(3));
        };
        auto* entryGraph = Child<QAbstractButton>(view, "entryGraphButton");
        QCOMPARE(ModalOpenedBy([entryGraph] { QTest::mouseClick(entryGraph, Qt::LeftButton); }, chart),
                 QStringLiteral("caloricGraphDialog"));
        // 150 g is half a serving, so the fat is 20 / 2 = 10 g.
        QCOMPARE(charted, QStringLiteral("Nutrients from food item 10"));
    }

    void indexOfTheSelectedEntryShowsBesideTheEquivalenceLine()
    {
        QVERIFY(WriteSettingInt("CalExp", "Current Weight", 150).ok());
        CDay day;
        day.Meal(MealSlot::Breakfast).Append({kBlueCheese, 56});
        day.Meal(MealSlot::Breakfast).Append({EntryFoods::kStew, 300});
        CKelView* view = m_days->Open(day);
        CMainFrame& frame = m_days->Frame();
        QLabel* pane = frame.CsiPane();
        auto* meals = Child<CFoodListBox>(view, "mealList");
        QAction* option = frame.Action(cmd::kOptionsShowCsi);
        QCOMPARE(option->text(), QStringLiteral("Show CS&I"));
        QVERIFY(option->isChecked());
        // The option is on, yet the pane stays hidden until an entry is selected.
        QVERIFY(!pane->isVisible());

        // Two servings of blue cheese: 2 x (1.01 x 5.293 + 0.05 x 21.26).
        ClickItem(meals, 0);
        QVERIFY(pane->isVisible());
        // One serving gives 5.346 + 1.063 = 6.409, so two give 12.818, shown with one decimal.
        QCOMPARE(pane->text(), QStringLiteral("CSI 12.8"));
        QVERIFY(pane->geometry().left() >= frame.MessagePane()->geometry().right());
        QVERIFY(!frame.MessagePane()->text().startsWith(QStringLiteral("For Help")));
        // A personal food has none.
        ClickItem(meals, 1);
        QVERIFY(!pane->isVisible());
        // Half a serving after Amt. OK.
        ClickItem(meals, 0);
        Child<QLineEdit>(view, "amountBox")->setText(QStringLiteral("14"));
        QTest::mouseClick(Child<QPushButton>(view, "amountOkButton"), Qt::LeftButton);
        // 14 of 28 g gives 6.409 / 2 = 3.204. The pane has to follow the new amount without
        // another click on the list.
        QCOMPARE(pane->text(), QStringLiteral("CSI 3.2"));
        test::SaveScreenshot(frame, QStringLiteral("ig-csi"));

        option->trigger();
        QVERIFY(!option->isChecked());
        QVERIFY(!pane->isVisible());
        QCOMPARE(ReadSettingInt("Options", "Show CSI", -1), 0);
        // Selecting an entry again must not bring the pane back while the option is off.
        ClickItem(meals, 0);
        QVERIFY(!pane->isVisible());
        option->trigger();
        QVERIFY(option->isChecked());
        // Switching the option on shows the index of the entry already selected, with no new
        // click.
        QCOMPARE(pane->text(), QStringLiteral("CSI 3.2"));
        QCOMPARE(ReadSettingInt("Options", "Show CSI", -1), 1);

        // A day view reads the flag as it starts.
        QVERIFY(WriteSettingInt("Options", "Show CSI", 0).ok());
        // The setting was changed behind the menu's back, so the option can only become unchecked
        // by the new view reading it.
        CKelView* second = m_days->Open(day);
        QVERIFY(!option->isChecked());
        ClickItem(Child<CFoodListBox>(second, "mealList"), 0);
        QVERIFY(!pane->isVisible());
    }

    void screenshotOfTheServingsPopup()
    {
        if (qEnvironmentVariableIsEmpty("MW_SCREENSHOT_DIR"))
            QSKIP("MW_SCREENSHOT_DIR not set");
        CDay day;
        day.Meal(MealSlot::Breakfast).Append({kBlueCheese, 28});
        day.Meal(MealSlot::Breakfast).Append({EntryFoods::kStew, 300});
        CKelView* view = m_days->Open(day);
        ClickItem(Child<CFoodListBox>(view, "mealList"), 1);
        QWidget& frame = m_days->Frame();
        CPopupAnswers popups;
        popups.SetHandler([&frame](QWidget* owner, const PopupRequest& request) {
            // The real menu, shown where the view asked for it and drawn over the frame.
            QMenu* menu = PopupMenu::Build(owner, request.items);
            // popup() returns at once, unlike exec(), so the handler can go on to take the
            // picture; the short wait lets the menu be painted.
            menu->popup(PopupMenu::TopLeft(*menu, request));
            QTest::qWait(50);
            QImage shot = frame.grab().toImage();
            // The menu is a window of its own and missing from the frame's grab, so it is drawn in
            // at its position relative to the frame. The temporary painter ends with this
            // statement, before the image is saved.
            QPainter(&shot).drawPixmap(frame.mapFromGlobal(menu->pos()), menu->grab());
            test::SaveScreenshot(shot, QStringLiteral("ig-quick"));
            menu->close();
            // The handler built this menu itself, so it also has to delete it.
            delete menu;
            return request.items[static_cast<std::size_t>(Texts(request).indexOf(QStringLiteral(".5")))]
                .command;
        });
        const QPoint at((Layout().mealList.right + Layout().foodList.left) / 2, Layout().fatIcon.bottom + 60);
        // The point lies between the two lists. A control there would take the click, and no popup
        // would open to be pictured.
        QVERIFY(view->childAt(at) == nullptr);
        QTest::mouseClick(view, Qt::LeftButton, {}, at);
        // The handler chose .5, and half of the 300 g serving is 150 g.
        QCOMPARE(int{view->Document()->Day().Meal(MealSlot::Breakfast)[1].amount}, 150);
    }

private:
    std::unique_ptr<CDayFrame> m_days;
    EntryFoods m_foods;
    // Declared after the foods it points to, so it is set up after them and released before they
    // are destroyed.
    PersonalFoodSourceScope m_foodsInUse{&m_foods};
};

QTEST_MAIN(EntriesTest)
#include "entries_test.moc"
