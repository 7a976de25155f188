// The meal commands of a day view as a user runs them: Cut, Copy, Paste and Clear Meal with
// their keys through the clipboard that every day window shares, the search of the day for its
// richest or leanest entry, and the dialogs the view opens on its day.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "../support/gui_fixture.h"
#include "core/document/meal_clipboard.h"
#include "core/fooddb/personal_food.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"
#include "day_view_frame.h"
#include "gui/actions/commands.h"
#include "gui/document/kel_doc.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_run.h"
#include "gui/dayview/food_list_box.h"
#include "gui/dayview/kel_view.h"
#include "gui/dialogs/color_dialog.h"
#include "gui/dialogs/message_box.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

// One gram of each is one kcal; the second is all protein, the third all fat.
class MealFoods final : public PersonalFoodSource
{
public:
    // Records are numbered from 961 up in their order: record 0 appears in the meal list as
    // "961;Energy unit". The three constants must therefore stay in step with the cases of
    // ReadRecord.
    static constexpr FoodIndex kKcal = 961;
    static constexpr FoodIndex kProteinOnly = 962;
    static constexpr FoodIndex kFatOnly = 963;

    bool IsAvailable() const override { return true; }
    std::uint16_t RecordCount() const override { return 3; }
    std::optional<PersonalFood> ReadRecord(std::uint16_t record) const override
    {
        // The figures are grams, kcal, protein, carbohydrate and fat of one serving. Lean has 1 g
        // of protein in 4 g, so 40 g hold 10 g of protein and 40 kcal; Lard has 1 g of fat in 9 g,
        // so 18 g hold 2 g of fat and 18 kcal. With one kcal to the gram, the expected energy of a
        // meal is simply the sum of its amounts.
        switch (record) {
        case 0:
            return PersonalFood{"Energy unit", CNutrients(1, 1, 0, 0, 0), std::nullopt};
        case 1:
            return PersonalFood{"Lean", CNutrients(4, 4, 1, 0, 0), std::nullopt};
        case 2:
            return PersonalFood{"Lard", CNutrients(9, 9, 0, 0, 1), std::nullopt};
        default:
            return std::nullopt;
        }
    }
};

// Returns a copy, so a result taken before a command can still be compared after the document's
// day has changed.
std::vector<CFood> Entries(const CKelView* view, MealSlot slot)
{
    const std::span<const CFood> entries = view->Document()->Day().Meal(slot).Entries();
    return {entries.begin(), entries.end()};
}

// The keys go to a push button because an edit field would take Ctrl+C or Ctrl+V for its own text.
// QTest offers a key to the shortcuts first, so the menu command runs as it does for a user.
void Press(const CKelView* view, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QTest::keyClick(Child<QWidget>(view, "iEatButton"), key, modifiers);
}

// Moves one line per key until the selector stands on the slot, up or down as needed. It takes the
// value of a MealSlot as the line number in the selector, so both must keep the same order.
void ChooseMeal(const CKelView* view, MealSlot slot)
{
    auto* selector = Child<QComboBox>(view, "mealSelector");
    selector->setFocus();
    while (selector->currentIndex() != static_cast<int>(slot))
        QTest::keyClick(selector,
                        selector->currentIndex() < static_cast<int>(slot) ? Qt::Key_Down : Qt::Key_Up);
}

} // namespace

// Each test builds a CDay, opens it in a fresh frame, drives the view by keys, clicks or menu
// commands, and then checks the document, the clipboard and the painted panel against each other.
// The clipboard and the last message text belong to the whole program and not to the frame, so
// init() resets them before a new frame is made. The foods stay installed as long as the test
// object lives.
class MealsTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A box or dialog on screen would wait for a user and stop the run. The tests read
        // MessageBox::LastText() instead.
        MessageBox::SetShowBoxes(false);
        ColorDialog::SetShowDialogs(false);
    }

    void init()
    {
        // What an earlier test copied would still be here, and Paste would be enabled where
        // pasteWaitsForACopyAndItsKeyDoesNothingBefore expects it disabled.
        MealClipboard().Clear();
        MessageBox::ClearLastText();
        m_days = std::make_unique<CDayFrame>();
    }

    // QtTest calls this after a failed test as well, so the frame does not live on into the next
    // one.
    void cleanup() { m_days.reset(); }

    void copiedMealPastesIntoAnotherDayAfterItsDayClosed()
    {
        CDay monday;
        monday.Meal(MealSlot::Dinner).Append({MealFoods::kKcal, 120});
        monday.Meal(MealSlot::Dinner).Append({MealFoods::kFatOnly, 18});
        CKelView* source = m_days->Open(monday);
        ChooseMeal(source, MealSlot::Dinner);
        Press(source, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(MealClipboard().size(), std::size_t{2});
        // Copy reads the meal and leaves the day unmodified, so the window can close without a
        // question about saving.
        QVERIFY(!source->Document()->IsModified());
        DayWindowOf(source)->close();
        // The window may leave the list only after events have run, so the check polls instead of
        // looking once.
        QTRY_COMPARE(m_days->Frame().MdiArea()->subWindowList().size(), 0);

        CDay tuesday;
        tuesday.Meal(MealSlot::Breakfast).Append({MealFoods::kKcal, 1});
        tuesday.Meal(MealSlot::Breakfast).Append({MealFoods::kKcal, 2});
        CKelView* target = m_days->Open(tuesday);
        // Shown whole, as the first window of the run was: the panel lies inside it.
        DayWindowOf(target)->showMaximized();
        // Runs the event loop so that the painting caused by maximizing is done before the log
        // below starts; otherwise it would be counted as the paste's.
        QTest::qWait(10);
        // Selects the 1 g entry. A paste goes in behind the selected row, here between the 1 g and
        // the 2 g entry.
        ClickItem(Child<CFoodListBox>(target, "mealList"), 0);
        {
            // The log lives just for this block, so it holds what the paste painted and not the
            // grab() calls further down. The paste must repaint the three value columns and the
            // intake bars and nothing else of the panel.
            const CPaintLog log(target);
            Press(target, Qt::Key_Insert, Qt::ShiftModifier);
            const DayViewLayout& l = Layout();
            QCOMPARE(PanelPainted(log),
                     PanelRects({l.ValueColumn(0), l.ValueColumn(1), l.ValueColumn(2), l.IntakeBars()}));
        }
        const std::vector<CFood> once = {
            {MealFoods::kKcal, 1}, {MealFoods::kKcal, 120}, {MealFoods::kFatOnly, 18}, {MealFoods::kKcal, 2}};
        QCOMPARE(Entries(target, MealSlot::Breakfast), once);
        QVERIFY(target->Document()->IsModified());
        auto* meals = Child<CFoodListBox>(target, "mealList");
        QCOMPARE(meals->Count(), 4);
        QCOMPARE(meals->Item(1).text, std::string("961;Energy unit"));
        // The paste drops the selection. The second paste below depends on this: with row -1 the
        // entries go in at the top, as with row 0 they went in at position 1.
        QCOMPARE(meals->CurrentRow(), -1);
        QCOMPARE(QApplication::focusWidget(), Child<QWidget>(target, "iEatButton"));
        // Column 1 is the meal: 1 + 120 + 18 + 2 = 141 kcal.
        QVERIFY(ValueCellShows(target->grab().toImage(), *target, kEnergy, 1, QStringLiteral("141")));

        // Nothing selected now: the second paste goes first, and the clipboard stays as it was.
        Press(target, Qt::Key_V, Qt::ControlModifier);
        const std::vector<CFood> twice = {{MealFoods::kKcal, 120},   {MealFoods::kFatOnly, 18},
                                          {MealFoods::kKcal, 1},     {MealFoods::kKcal, 120},
                                          {MealFoods::kFatOnly, 18}, {MealFoods::kKcal, 2}};
        QCOMPARE(Entries(target, MealSlot::Breakfast), twice);
        QCOMPARE(MealClipboard().size(), std::size_t{2});
        // Column 2 is the day. The second paste adds 120 + 18 = 138 to 141, which gives 279; the
        // other meals are empty, so the day equals breakfast.
        QVERIFY(ValueCellShows(target->grab().toImage(), *target, kEnergy, 2, QStringLiteral("279")));
    }

    void cutAndClearEmptyTheMealAndOnlyCutFillsTheClipboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("fillsClipboard");
        QTest::newRow("Ctrl+X") << int{Qt::Key_X} << int{Qt::ControlModifier} << true;
        QTest::newRow("Shift+Delete") << int{Qt::Key_Delete} << int{Qt::ShiftModifier} << true;
        // Key 0 marks the row that has no key and runs through the menu command instead.
        QTest::newRow("Clear Meal") << 0 << 0 << false;
    }

    void cutAndClearEmptyTheMealAndOnlyCutFillsTheClipboard()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, fillsClipboard);
        CDay day;
        day.Meal(MealSlot::Breakfast).Append({MealFoods::kKcal, 50});
        day.Meal(MealSlot::Lunch).Append({MealFoods::kKcal, 200});
        day.Meal(MealSlot::Lunch).Append({MealFoods::kProteinOnly, 40});
        // Filling the clipboard with breakfast beforehand does two things: Paste is enabled from
        // the start, and after Clear Meal the old content can be told from lunch.
        MealClipboard().CopyFrom(day.Meal(MealSlot::Breakfast));
        CKelView* view = m_days->Open(day);
        CMainFrame& frame = m_days->Frame();
        ChooseMeal(view, MealSlot::Lunch);
        ClickItem(Child<CFoodListBox>(view, "mealList"), 1);
        for (int command : {cmd::kEditCut, cmd::kEditCopy, cmd::kEditClear, cmd::kEditPaste})
            QVERIFY2(frame.Action(command)->isEnabled(), qPrintable(QString::number(command)));

        {
            // The selected entry goes with its meal, so the entry column is repainted along with
            // the meal, the day and the bars.
            const CPaintLog log(view);
            if (key != 0)
                Press(view, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
            else
                TriggerCommand(frame, cmd::kEditClear);
            const DayViewLayout& l = Layout();
            QCOMPARE(PanelPainted(log),
                     PanelRects({l.ValueColumn(0), l.ValueColumn(1), l.ValueColumn(2), l.IntakeBars()}));
        }
        QVERIFY(Entries(view, MealSlot::Lunch).empty());
        QCOMPARE(Entries(view, MealSlot::Breakfast).size(), std::size_t{1});
        QVERIFY(view->Document()->IsModified());
        QCOMPARE(Child<CFoodListBox>(view, "mealList")->Count(), 0);
        QVERIFY(!Child<QWidget>(view, "entryGraphButton")->isVisible());
        const std::vector<CFood> lunch = {{MealFoods::kKcal, 200}, {MealFoods::kProteinOnly, 40}};
        // This span looks into the clipboard itself, so nothing may refill the clipboard before
        // the comparison below. Its size is kept in the span, so held.size() at the end is still
        // the count from before Ctrl+C.
        const std::span<const CFood> held = MealClipboard().Entries();
        // Cut leaves lunch's 200 g and 40 g in the clipboard; Clear Meal leaves the 50 g of
        // breakfast put there at the start.
        QCOMPARE(std::vector<CFood>(held.begin(), held.end()),
                 fillsClipboard ? lunch : Entries(view, MealSlot::Breakfast));
        const QImage shot = view->grab().toImage();
        QVERIFY(ValueCellShows(shot, *view, kEnergy, 1, QStringLiteral("0")));
        // The day falls from 50 + 200 + 40 = 290 kcal to the 50 of breakfast.
        QVERIFY(ValueCellShows(shot, *view, kEnergy, 2, QStringLiteral("50")));

        // An empty meal offers nothing to cut, copy or clear: their keys do nothing.
        for (int command : {cmd::kEditCut, cmd::kEditCopy, cmd::kEditClear})
            QVERIFY(!frame.Action(command)->isEnabled());
        // Paste depends on the clipboard and not on the meal shown, so it stays enabled over an
        // empty meal.
        QVERIFY(frame.Action(cmd::kEditPaste)->isEnabled());
        MessageBox::ClearLastText();
        Press(view, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(MessageBox::LastText(), QString());
        QCOMPARE(MealClipboard().Entries().size(), held.size());
    }

    void pasteWaitsForACopyAndItsKeyDoesNothingBefore()
    {
        CDay day;
        day.Meal(MealSlot::Breakfast).Append({MealFoods::kKcal, 50});
        CKelView* view = m_days->Open(day);
        QVERIFY(!m_days->Frame().Action(cmd::kEditPaste)->isEnabled());
        auto* amount = Child<QWidget>(view, "amountBox");
        // The focus is put on the amount box as a marker. A meal paste moves it to I Eat, as the
        // first test shows, so finding it unmoved below proves that no paste ran.
        amount->setFocus();
        MessageBox::ClearLastText();
        QTest::keyClick(amount, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(MessageBox::LastText(), QString());
        QCOMPARE(QApplication::focusWidget(), amount);
        QCOMPARE(Entries(view, MealSlot::Breakfast).size(), std::size_t{1});
        QVERIFY(!view->Document()->IsModified());
        // Copy with Ctrl+Insert, paste with Shift+Insert.
        Press(view, Qt::Key_Insert, Qt::ControlModifier);
        // Nothing is selected in the meal list here, yet Copy takes the meal: it works on the
        // whole meal and not on a selection.
        QVERIFY(m_days->Frame().Action(cmd::kEditPaste)->isEnabled());
        Press(view, Qt::Key_Insert, Qt::ShiftModifier);
        // The one copied entry joins the one already there.
        QCOMPARE(Entries(view, MealSlot::Breakfast).size(), std::size_t{2});
    }

    void findStepsThroughTheMealsThatShareTheExtreme()
    {
        CDay day;
        day.Meal(MealSlot::Breakfast).Append({MealFoods::kKcal, 100});
        day.Meal(MealSlot::Breakfast).Append({MealFoods::kKcal, 300});
        day.Meal(MealSlot::Lunch).Append({MealFoods::kKcal, 200});
        day.Meal(MealSlot::Dinner).Append({MealFoods::kKcal, 300});
        day.Meal(MealSlot::EveningSnack).Append({MealFoods::kKcal, 100});
        CKelView* view = m_days->Open(day);
        CMainFrame& frame = m_days->Frame();
        CPopupAnswers popups;
        // The answer must be queued before the command, because the popup opens and is answered
        // while the command runs. The result is "meal:row", so "4:0" is the first entry of dinner.
        const auto find = [&](int command) {
            ChooseTexts(popups, {QStringLiteral("Energy")});
            TriggerCommand(frame, command);
            return QStringLiteral("%1:%2")
                .arg(Child<QComboBox>(view, "mealSelector")->currentIndex())
                .arg(Child<CFoodListBox>(view, "mealList")->CurrentRow());
        };
        QStringList found;
        for (int i = 0; i < 3; ++i)
            found << find(cmd::kFindHighest);
        // Switching to the lowest starts again with breakfast.
        for (int i = 0; i < 3; ++i)
            found << find(cmd::kFindLowest);
        // The highest energy is 300 kcal, in breakfast's row 1 and dinner's row 0, so three finds
        // go 0:1, 4:0 and round to 0:1. The lowest is 100 kcal, in breakfast's row 0 and the
        // evening snack's row 0, which gives 0:0, 5:0 and 0:0.
        QCOMPARE(found.join(QLatin1Char(' ')), QStringLiteral("0:1 4:0 0:1 0:0 5:0 0:0"));

        const PopupRequest& popup = popups.Requests().front();
        QCOMPARE(Texts(popup), QStringList({QStringLiteral("Find food highest in:"), QStringLiteral("Energy"),
                                            QStringLiteral("Protein"), QStringLiteral("Carbohydrate"),
                                            QStringLiteral("Total Fat")}));
        QCOMPARE(Texts(popups.Requests().back()).first(), QStringLiteral("Find food lowest in:"));
        const QRect list = Child<QWidget>(view, "mealList")->geometry();
        // The popup opens at the left edge of the meal list, halfway down its height.
        QCOMPARE(popup.at, view->mapToGlobal(QPoint(list.left(), list.top() + list.height() / 2)));
        QVERIFY(popup.alignment == PopupAlignment::Left);

        // The last find left the evening snack's entry shown, its amount ready to be typed over.
        QCOMPARE(view->CurrentMeal(), MealSlot::Breakfast);
        auto* amount = Child<QLineEdit>(view, "amountBox");
        QCOMPARE(QApplication::focusWidget(), amount);
        QCOMPARE(amount->selectedText(), QStringLiteral("100g"));
        QVERIFY(ValueCellShows(view->grab().toImage(), *view, kEnergy, 0, QStringLiteral("100")));
        // Closing the popup without a choice finds nothing.
        TriggerCommand(frame, cmd::kFindHighest);
        // No answer is queued for this popup. A find that ran would have moved the selection to
        // the 300 kcal entry in row 1.
        QCOMPARE(Child<CFoodListBox>(view, "mealList")->CurrentRow(), 0);
    }

    void findIsOfferedOnlyForADayThatWeighsSomething()
    {
        CDay filled;
        filled.Meal(MealSlot::Lunch).Append({MealFoods::kKcal, 10});
        // The clipboard is filled from a day that is never opened, so a paste can give the empty
        // day its first weight.
        MealClipboard().CopyFrom(filled.Meal(MealSlot::Lunch));
        CKelView* view = m_days->Open(CDay{});
        CMainFrame& frame = m_days->Frame();
        for (int command : {cmd::kFindLowest, cmd::kFindHighest, cmd::kToolsPyramid})
            QVERIFY2(!frame.Action(command)->isEnabled(), qPrintable(QString::number(command)));
        // The 10 g pasted here are enough to enable the three commands, which shows that their
        // state follows the edit and is not fixed when the day opens.
        Press(view, Qt::Key_V, Qt::ControlModifier);
        for (int command : {cmd::kFindLowest, cmd::kFindHighest, cmd::kToolsPyramid})
            QVERIFY2(frame.Action(command)->isEnabled(), qPrintable(QString::number(command)));
    }

    // The find popup's items carry numbers the menus use for other commands; neither is taken
    // for the other.
    void findItemsAndTheMenuCommandsOfTheirNumbersStayApart()
    {
        // Breakfast has neither protein nor fat, lunch has 10 g of protein and dinner 2 g of fat,
        // so each find has one possible target and the meal shown tells which item was taken.
        CDay day;
        day.Meal(MealSlot::Breakfast).Append({MealFoods::kKcal, 100});
        day.Meal(MealSlot::Lunch).Append({MealFoods::kProteinOnly, 40});
        day.Meal(MealSlot::Dinner).Append({MealFoods::kFatOnly, 18});
        CKelView* view = m_days->Open(day);
        CMainFrame& frame = m_days->Frame();
        CPopupAnswers popups;
        ChooseTexts(popups, {QStringLiteral("Protein")});
        TriggerCommand(frame, cmd::kFindHighest);
        QCOMPARE(view->CurrentMeal(), MealSlot::Lunch);
        // Had the popup's choice been handled as a menu command, the index option would have
        // switched to 0.
        QCOMPARE(m_days->Frame().Run().state.showCsi, 1);
        ChooseTexts(popups, {QStringLiteral("Total Fat")});
        QCOMPARE(ModalOpenedBy([&frame] { TriggerCommand(frame, cmd::kFindHighest); }),
                 QStringLiteral("<none>"));
        QCOMPARE(view->CurrentMeal(), MealSlot::Dinner);

        // The menu's commands of the same numbers: the index option and the pyramid.
        TriggerCommand(frame, cmd::kOptionsShowCsi);
        QCOMPARE(m_days->Frame().Run().state.showCsi, 0);
        QCOMPARE(ModalOpenedBy([&frame] { TriggerCommand(frame, cmd::kToolsPyramid); }),
                 QStringLiteral("pyramidDialog"));
        QCOMPARE(view->CurrentMeal(), MealSlot::Dinner);
        // Still the two popups of the finds: the menu commands opened none.
        QCOMPARE(static_cast<int>(popups.Requests().size()), 2);
    }

    void commandTableOpensEachDialogOverTheFrame_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("caloric analysis")
            << cmd::kViewCaloricAnalysis << QStringLiteral("caloricGraphDialog");
        QTest::newRow("nutrient analysis")
            << cmd::kViewNutrientAnalysis << QStringLiteral("nutrientGraphDialog");
        QTest::newRow("pyramid") << cmd::kToolsPyramid << QStringLiteral("pyramidDialog");
        QTest::newRow("intake preference")
            << cmd::kOptionsIntakePreference << QStringLiteral("intakePreferenceDialog");
        QTest::newRow("fat warning level") << cmd::kOptionsFatWarning << QStringLiteral("fatWarningDialog");
        QTest::newRow("weight control plan") << cmd::kToolsWeightPlan << QStringLiteral("weightPlanDialog");
        QTest::newRow("desirable weight")
            << cmd::kToolsDesirableWeight << QStringLiteral("normalWeightDialog");
        QTest::newRow("caloric need") << cmd::kToolsCaloricNeed << QStringLiteral("caloricNeedDialog");
        QTest::newRow("about") << cmd::kAppAbout << QStringLiteral("aboutBox");
        QTest::newRow("cholesterol profile") << cmd::kToolsCholesterol << QStringLiteral("cholesterolDialog");
    }

    void commandTableOpensEachDialogOverTheFrame()
    {
        QFETCH(int, command);
        QFETCH(QString, dialog);
        // The caloric need the intake preference starts from is known, so no other dialog comes first.
        for (const auto& [key, value] :
             {std::pair{"Age", 30}, std::pair{"Ideal Weight", 150}, std::pair{"Activity", 3}})
            QVERIFY(WriteSettingInt("Caloric Need", key, static_cast<std::int16_t>(value)).ok());
        CDay day;
        // The pyramid is disabled for a day that weighs nothing, so the day needs an entry before
        // the command can be checked as enabled.
        day.Meal(MealSlot::Lunch).Append({MealFoods::kKcal, 10});
        CKelView* view = m_days->Open(day);
        CMainFrame& frame = m_days->Frame();
        QVERIFY(view->HandlesCommand(command));
        QVERIFY(frame.Action(command)->isEnabled());
        // The parent is read while the dialog is open, because the dialog may be gone once
        // ModalOpenedBy returns. The flag stays false if no dialog opens.
        bool overTheFrame = false;
        QCOMPARE(ModalOpenedBy([&frame, command] { TriggerCommand(frame, command); },
                               [&](QWidget* modal) { overTheFrame = modal->parentWidget() == &frame; }),
                 dialog);
        QVERIFY(overTheFrame);
    }

private:
    std::unique_ptr<CDayFrame> m_days;
    MealFoods m_foods;
    // Declared after m_foods because it holds a pointer to it. Members are destroyed in reverse
    // order, so the scope ends before the foods do.
    PersonalFoodSourceScope m_foodsInUse{&m_foods};
};

QTEST_MAIN(MealsTest)
#include "meals_test.moc"
