// The nutrients dock of View > Nutrients as a user works with it: the day's, the meal's and the
// selected entry's micronutrients, "no data" for a food without them, and the upper-level mark;
// and Tools > Foods Ranked by Nutrient, which adds the food chosen to the current meal.
#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>

#include "../support/gui_fixture.h"
#include "core/fooddb/micronutrients.h"
#include "core/fooddb/personal_food.h"
#include "day_view_frame.h"
#include "gui/actions/commands.h"
#include "gui/app/main_frame.h"
#include "gui/document/kel_doc.h"
#include "gui/dayview/food_list_box.h"
#include "gui/dayview/food_ranking_dialog.h"
#include "gui/dayview/kel_view.h"
#include "gui/dayview/nutrients_pane.h"
#include "gui/dialogs/message_box.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

constexpr FoodIndex kFriedEgg = 164; // one egg of 46 g
constexpr FoodIndex kRawOrangeJuice = 354;
constexpr FoodIndex kBrownGravy = 727; // 1,075 mg sodium a cup of 261 g

// A personal food has just the five basic figures, so the pane has no micronutrients for it. That
// makes the stew the part of the day that counts as weight but not as known.
class PaneFoods final : public PersonalFoodSource
{
public:
    static constexpr FoodIndex kStew = 961;
    bool IsAvailable() const override { return true; }
    std::uint16_t RecordCount() const override { return 1; }
    std::optional<PersonalFood> ReadRecord(std::uint16_t record) const override
    {
        if (record != 0)
            return std::nullopt;
        // 300 g and 600 kcal, which agrees with 4 x 30 g of protein, 4 x 75 g of carbohydrate and
        // 9 x 20 g of fat.
        return PersonalFood{"Stew", CNutrients(300, 600, 30, 75, 20), std::nullopt};
    }
};

// The table has one row per micronutrient, in the order of Column(). The tests read column 1 for
// the amount, 2 for the percentage of the daily value, 4 for the share of the grams the amount is
// known for, and 5 for the note.
QString Cell(const QTableWidget* table, Micronutrient nutrient, int column)
{
    return table->item(static_cast<int>(Column(nutrient)), column)->text();
}

} // namespace

// Each test opens a day in a new frame, shows the dock or the ranking through its menu command,
// and finds the controls by object name. The pane takes up edits and selections a little later
// than the view, so checks that follow such a change poll with QTRY, while a change of the scope
// box shows at once.
class NutrientsPaneTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { MessageBox::SetShowBoxes(false); }
    void init() { m_days = std::make_unique<CDayFrame>(); }
    void cleanup() { m_days.reset(); }

    void showsTheDayMealAndEntrySums()
    {
        const PaneFoods foods;
        // The source must be in place before the day is opened, and foods is declared first so
        // that it outlives the scope.
        const PersonalFoodSourceScope scope(&foods);
        CDay day;
        // Amount 0 stands for the food's own serving, here the egg of 46 g. The weights below
        // depend on it: 46 + 100 = 146 g for the meal and 446 g with the stew.
        day.Meal(MealSlot::Breakfast).Append({kFriedEgg, 0});
        day.Meal(MealSlot::Breakfast).Append({kRawOrangeJuice, 100});
        day.Meal(MealSlot::Dinner).Append({PaneFoods::kStew, 300});
        CKelView* view = m_days->Open(day);
        CMainFrame& frame = m_days->Frame();
        auto* dock = Child<QDockWidget>(frame, "nutrientsDock");
        QVERIFY(dock != nullptr);
        // The dock exists from the start but is hidden; the menu command shows it and carries the
        // check mark.
        QVERIFY(!dock->isVisible());
        QCOMPARE(frame.Action(cmd::kViewNutrients)->text(), QStringLiteral("N&utrients"));
        QVERIFY(TriggerCommand(frame, cmd::kViewNutrients));
        QVERIFY(dock->isVisible());
        QVERIFY(frame.Action(cmd::kViewNutrients)->isChecked());

        auto* table = Child<QTableWidget>(dock, "nutrientsTable");
        auto* scopeBox = Child<QComboBox>(dock, "nutrientsScope");
        QVERIFY(table != nullptr && scopeBox != nullptr);
        QCOMPARE(scopeBox->currentText(), QStringLiteral("Day"));
        // The egg's 184.46 mg cholesterol and 95.22 mg sodium, the juice's 50 mg vitamin C and 1 mg
        // sodium; the stew's 300 g are known for nothing.
        QCOMPARE(Cell(table, Micronutrient::VitaminC, 1), QStringLiteral("50.0 mg"));
        QCOMPARE(Cell(table, Micronutrient::Sodium, 1), QStringLiteral("96.2 mg"));
        QCOMPARE(Cell(table, Micronutrient::Cholesterol, 1), QStringLiteral("184 mg"));
        // 184.46 mg of a daily value of 300 mg is 61.5 %, shown as 61.
        QCOMPARE(Cell(table, Micronutrient::Cholesterol, 2), QStringLiteral("61 %"));
        // The egg and the juice are 146 of 446 g, or 32.7 %, shown as 32.
        QCOMPARE(Cell(table, Micronutrient::Sodium, 4), QStringLiteral("32 %"));
        QCOMPARE(Child<QLabel>(dock, "nutrientsWeight")->text(), QStringLiteral("The day: 446 g."));
        QCOMPARE(table->item(static_cast<int>(Column(Micronutrient::Sodium)), 1)->toolTip(),
                 QStringLiteral("sodium: 96.2 mg, 4 % DV, known for 32 % of the day's grams"));
        QCOMPARE(Cell(table, Micronutrient::VitaminA, 5),
                 QStringLiteral("the label's value before it counted µg RAE"));
        // 50 mg of the 90 mg daily value for vitamin C is 55.6 %, and the bar stands at 56.
        QCOMPARE(Child<QProgressBar>(dock, "nutrientBar_vitamin_c_mg")->value(), 56);
        // Child gives null when there is no such widget: sugars have no bar.
        QVERIFY(Child<QProgressBar>(dock, "nutrientBar_sugars_g") == nullptr);

        // The selected entry, and the meal it is in.
        scopeBox->setCurrentIndex(0);
        QCOMPARE(Child<QLabel>(dock, "nutrientsWeight")->text(), QStringLiteral("No entry is selected."));
        QCOMPARE(Cell(table, Micronutrient::Sodium, 1), QStringLiteral("no data"));
        // The pane takes up a change once the view has shown it.
        ClickItem(Child<CFoodListBox>(view, "mealList"), 0);
        QTRY_COMPARE(Cell(table, Micronutrient::Sodium, 1), QStringLiteral("95.2 mg"));
        // "0 mg" known for 100 % of the grams is a measured zero, which the pane keeps apart from
        // "no data".
        QCOMPARE(Cell(table, Micronutrient::VitaminC, 1), QStringLiteral("0 mg"));
        QCOMPARE(Cell(table, Micronutrient::VitaminC, 4), QStringLiteral("100 %"));
        scopeBox->setCurrentIndex(1);
        QCOMPARE(Child<QLabel>(dock, "nutrientsWeight")->text(), QStringLiteral("The meal: 146 g."));
        // The stew is in dinner, so breakfast's sodium is known for its whole weight.
        QCOMPARE(Cell(table, Micronutrient::Sodium, 4), QStringLiteral("100 %"));
    }

    void followsChangesAndMarksTheUpperLevel()
    {
        CDay day;
        day.Meal(MealSlot::Lunch).Append({kBrownGravy, 261});
        CKelView* view = m_days->Open(day);
        CMainFrame& frame = m_days->Frame();
        QVERIFY(TriggerCommand(frame, cmd::kViewNutrients));
        auto* dock = Child<QDockWidget>(frame, "nutrientsDock");
        auto* bar = Child<QProgressBar>(dock, "nutrientBar_sodium_mg");
        // One cup has 1,075 mg, below the 2,300 mg limit, so the mark is off before the edit.
        QVERIFY(!bar->property("aboveUpperLevel").toBool());

        // Three cups pass the 2,300 mg the bar marks.
        QVERIFY(view->ApplyEdit(QStringLiteral("Add"),
                                [](CDayEditor& editor) {
                                    // 522 g are two more cups, 2 x 1,075 = 2,150 mg, which makes
                                    // 3,225 mg in all.
                                    return editor.AddEntry(MealSlot::Lunch, CFood(kBrownGravy, 522));
                                })
                    .ok());
        QTRY_VERIFY(bar->property("aboveUpperLevel").toBool());
        auto* table = Child<QTableWidget>(dock, "nutrientsTable");
        QCOMPARE(Cell(table, Micronutrient::Sodium, 1), QStringLiteral("3,225 mg"));
        QCOMPARE(Cell(table, Micronutrient::Sodium, 5), QStringLiteral("above the upper level of 2,300 mg"));
        // The bar stops at its end although 3,225 mg is about 140 % of 2,300 mg; the property and
        // the note carry the excess.
        QCOMPARE(bar->value(), 100);

        // Every control can be named by a screen reader and reached from the keyboard.
        for (QWidget* control : dock->findChildren<QWidget*>()) {
            // Just these three kinds are checked, since findChildren also returns inner widgets
            // such as viewports, which need no name of their own.
            if (qobject_cast<QComboBox*>(control) || qobject_cast<QTableWidget*>(control) ||
                qobject_cast<QProgressBar*>(control)) {
                QVERIFY2(!control->objectName().isEmpty(), control->metaObject()->className());
                QVERIFY2(!control->accessibleName().isEmpty(), qPrintable(control->objectName()));
            }
        }
        // The buddy is what lets the label's Alt+U move the focus to the scope box.
        QCOMPARE(Child<QLabel>(dock, "nutrientsScopeLabel")->buddy(),
                 Child<QComboBox>(dock, "nutrientsScope"));
        QVERIFY(Child<QLabel>(dock, "nutrientsScopeLabel")->text().contains(QStringLiteral("&u")));
        // View > Nutrients takes the focus to the table; Alt+U goes to the choice of the sum.
        QCOMPARE(QApplication::focusWidget(), Child<QTableWidget>(dock, "nutrientsTable"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), Child<QComboBox>(dock, "nutrientsScope"));

        QVERIFY(TriggerCommand(frame, cmd::kViewNutrients));
        QVERIFY(!dock->isVisible());
        QVERIFY(!frame.Action(cmd::kViewNutrients)->isChecked());
    }

    void rankingAddsTheChosenFoodToTheCurrentMeal()
    {
        CKelView* view = m_days->Open(CDay{});
        CMainFrame& frame = m_days->Frame();
        QStringList shown;
        // Starts as true so that the check below fails if the timer never reaches the dialog.
        bool minGramsPerServing = true;
        // The ranking dialog is modal and the command does not return until it closes, so the work
        // on it is queued first and runs inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CFoodRankingDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            Child<QComboBox>(dialog, "rankNutrient")
                ->setCurrentIndex(static_cast<int>(Column(Micronutrient::Sodium)));
            // Read before the basis changes: with the basis the dialog opens with, the smallest
            // weight cannot be set.
            minGramsPerServing = Child<QSpinBox>(dialog, "rankMinGrams")->isEnabled();
            Child<QComboBox>(dialog, "rankBasis")->setCurrentIndex(1);     // per 100 g
            Child<QComboBox>(dialog, "rankGroup")->setCurrentIndex(1 + 5); // eggs
            Child<QSpinBox>(dialog, "rankMinGrams")->setValue(40);         // leaves out the 33 g white
            auto* foods = Child<QListWidget>(dialog, "rankedFoods");
            for (int row = 0; row < foods->count(); ++row)
                shown << foods->item(row)->text();
            // Row 1 is the fried egg, as the check of shown.at(1) confirms, so the food added must
            // come from the row chosen and not from the first.
            foods->setCurrentRow(1);
            // Enter takes the default button.
            QTest::keyClick(foods, Qt::Key_Return);
        });
        QVERIFY(TriggerCommand(frame, cmd::kToolsRankFoods));
        QVERIFY(!minGramsPerServing);
        QCOMPARE(shown.size(), 6);
        QCOMPARE(shown.first(), QStringLiteral("Eggs, cooked, poached [1 egg] \u2014 297 mg in 100 g"));
        // 95.22 mg in the egg of 46 g is 207 mg in 100 g.
        QCOMPARE(shown.at(1), QStringLiteral("Eggs, cooked, fried [1 egg] \u2014 207 mg in 100 g"));
        const CMeal& meal = view->Document()->Day().Meal(view->CurrentMeal());
        QCOMPARE(meal.size(), std::size_t{1});
        QCOMPARE(meal[0].food, kFriedEgg);
    }

private:
    std::unique_ptr<CDayFrame> m_days;
};

QTEST_MAIN(NutrientsPaneTest)
#include "nutrients_pane_test.moc"
