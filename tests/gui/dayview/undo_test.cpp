// Undo and redo of a day as a user works them, with the keys of Edit > Undo and Edit > Redo: the
// day each brings back (the bytes a save writes, the totals and bars, the meal shown), the
// modified mark that follows the history, and the menu texts that name the next step.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include "../support/gui_fixture.h"
#include "core/dayview/day_view_lists.h"
#include "core/document/day_archive.h"
#include "core/document/meal_clipboard.h"
#include "core/settings/settings_store.h"
#include "day_view_frame.h"
#include "gui/actions/commands.h"
#include "gui/app/main_frame.h"
#include "gui/dayview/food_list_box.h"
#include "gui/dayview/kel_view.h"
#include "gui/dialogs/message_box.h"
#include "gui/document/kel_doc.h"

using namespace mw;
using namespace mw::gui;
using namespace mw::gui::test;

namespace {

constexpr FoodIndex kCheddar = 75;

QByteArray Bytes(const CDay& day)
{
    const Result<std::vector<std::uint8_t>> bytes = EncodeDay(day);
    if (!bytes)
        return QByteArrayLiteral("<not encoded>");
    return QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
}

QByteArray FileBytes(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<unreadable>");
}

// Keys go to I Eat, where the focus rests, as a user presses them.
void Press(const CKelView* view, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(Child<QWidget>(view, "iEatButton"), key, modifiers);
}

void Undo(const CKelView* view, int times = 1)
{
    for (int i = 0; i < times; ++i)
        Press(view, Qt::Key_Z, Qt::ControlModifier);
}

void Redo(const CKelView* view, int times = 1)
{
    for (int i = 0; i < times; ++i)
        Press(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

void ChooseMeal(const CKelView* view, MealSlot slot)
{
    auto* selector = Child<QComboBox>(view, "mealSelector");
    selector->setFocus();
    while (selector->currentIndex() != static_cast<int>(slot))
        QTest::keyClick(selector,
                        selector->currentIndex() < static_cast<int>(slot) ? Qt::Key_Down : Qt::Key_Up);
}

// Goes through the food groups by keys until the food list holds food, and clicks it.
bool ChooseFood(const CKelView* view, FoodIndex food)
{
    auto* groups = Child<QComboBox>(view, "groupSelector");
    auto* foods = Child<CFoodListBox>(view, "foodList");
    groups->setFocus();
    QTest::keyClick(groups, Qt::Key_Home);
    for (int line = 0; line < groups->count(); ++line) {
        for (int row = 0; row < foods->Count(); ++row) {
            if (foods->Item(row).food == food) {
                ClickItem(foods, row);
                return true;
            }
        }
        QTest::keyClick(groups, Qt::Key_Down);
    }
    return false;
}

void EatChosenFood(const CKelView* view)
{
    QTest::mouseClick(Child<QPushButton>(view, "iEatButton"), Qt::LeftButton);
}

// What the panel shows of the meal and day totals and the % RDA bars.
QList<QImage> Totals(CKelView* view)
{
    const QImage shot = view->grab().toImage();
    const DayViewLayout& l = Layout();
    return {shot.copy(ToQRect(l.ValueColumn(1))), shot.copy(ToQRect(l.ValueColumn(2))),
            shot.copy(ToQRect(l.IntakeBars()))};
}

int MealShown(const CKelView* view)
{
    return Child<QComboBox>(view, "mealSelector")->currentIndex();
}

} // namespace

class UndoTest final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { MessageBox::SetShowBoxes(false); }

    void init()
    {
        MealClipboard().Clear();
        m_days = std::make_unique<CDayFrame>();
    }

    void cleanup() { m_days.reset(); }

    // I Eat, a typed amount, I Eat, Delete, Cut and Paste: as many undos give back the file as it
    // was and clear the mark, as many redos the edited day, byte for byte.
    void everyEntryCommandUndoesToTheFileAndRedoesToTheEdit()
    {
        CDay day;
        day.Meal(MealSlot::Breakfast).Append({164, 46});
        day.Meal(MealSlot::Breakfast).Append({42, 355});
        day.Meal(MealSlot::Lunch).Append({5, 28});
        CKelView* view = m_days->Open(day);
        CKelDoc* doc = view->Document();
        const QByteArray original = FileBytes(doc->PathName());
        QCOMPARE(Bytes(doc->Day()), original);
        const QList<QImage> totalsBefore = Totals(view);
        QAction* undo = Action(cmd::kEditUndo);
        QAction* redo = Action(cmd::kEditRedo);
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Undo"));
        QCOMPARE(redo->text(), QStringLiteral("&Redo"));

        QVERIFY(ChooseFood(view, kCheddar));
        EatChosenFood(view);
        QVERIFY(undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Undo Add Cheddar cheese"));
        QVERIFY(doc->IsModified());

        // Typed and applied with Enter: one step, however many keys it took.
        auto* amount = Child<QLineEdit>(view, "amountBox");
        amount->clear();
        QTest::keyClicks(amount, QStringLiteral("60"));
        QTest::keyClick(amount, Qt::Key_Return);
        QCOMPARE(doc->History()->count(), 2);
        QCOMPARE(undo->text(), QStringLiteral("&Undo Change Amount of Cheddar cheese"));

        EatChosenFood(view);
        ClickItem(Child<CFoodListBox>(view, "mealList"), 0);
        QTest::mouseClick(Child<QPushButton>(view, "deleteButton"), Qt::LeftButton);
        QCOMPARE(undo->text(), QStringLiteral("&Undo Delete Eggs, cooked, fried"));
        // Copy and a selection change the clipboard and the view, not the day: no step.
        Press(view, Qt::Key_C, Qt::ControlModifier);
        ClickItem(Child<CFoodListBox>(view, "mealList"), 1);
        QCOMPARE(doc->History()->count(), 4);
        Press(view, Qt::Key_X, Qt::ControlModifier);
        const std::vector<CFood> cut = {{42, 355}, {kCheddar, 60}, {kCheddar, 28}};
        QCOMPARE(std::vector(MealClipboard().Entries().begin(), MealClipboard().Entries().end()), cut);
        ChooseMeal(view, MealSlot::Lunch);
        Press(view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(undo->text(), QStringLiteral("&Undo Paste Meal"));
        QCOMPARE(doc->Day().Meal(MealSlot::Lunch).size(), std::size_t{4});
        const QByteArray edited = Bytes(doc->Day());
        const QList<QImage> totalsEdited = Totals(view);

        // The paste goes from lunch, which stays shown; the cut comes back in breakfast, shown.
        Undo(view);
        QCOMPARE(MealShown(view), static_cast<int>(MealSlot::Lunch));
        QCOMPARE(doc->Day().Meal(MealSlot::Lunch).size(), std::size_t{1});
        ChooseMeal(view, MealSlot::Dinner);
        Undo(view);
        QCOMPARE(MealShown(view), static_cast<int>(MealSlot::Breakfast));
        QCOMPARE(Child<CFoodListBox>(view, "mealList")->Count(), 3);
        QCOMPARE(redo->text(), QStringLiteral("&Redo Cut Meal"));
        // Undo takes back the day's change, not what Cut put into the clipboard.
        QCOMPARE(MealClipboard().size(), cut.size());
        Undo(view, 4);
        QVERIFY(!undo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Undo"));
        QCOMPARE(redo->text(), QStringLiteral("&Redo Add Cheddar cheese"));
        QCOMPARE(Bytes(doc->Day()), original);
        QVERIFY(!doc->IsModified());
        QVERIFY(!DayWindowOf(view)->isWindowModified());
        QCOMPARE(MealShown(view), static_cast<int>(MealSlot::Breakfast));
        QCOMPARE(Totals(view), totalsBefore);

        Redo(view, 6);
        QVERIFY(!redo->isEnabled());
        QCOMPARE(Bytes(doc->Day()), edited);
        QVERIFY(doc->IsModified());
        QCOMPARE(MealShown(view), static_cast<int>(MealSlot::Lunch));
        QCOMPARE(Totals(view), totalsEdited);

        // Saved, the edited day is the clean state: one step away marks it, back clears it.
        Press(view, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!doc->IsModified());
        QCOMPARE(FileBytes(doc->PathName()), edited);
        Undo(view);
        QVERIFY(doc->IsModified());
        Redo(view);
        QVERIFY(!doc->IsModified());
    }

    // A quick amount and Clear Meal, the other way a meal changes at once.
    void aQuickAmountAndClearMealUndoToTheFile()
    {
        QVERIFY(WriteSettingInt("Options", "Right Button", 0).ok()); // grams
        CDay day;
        day.Meal(MealSlot::Dinner).Append({164, 46});
        day.Meal(MealSlot::Dinner).Append({kCheddar, 28});
        day.Meal(MealSlot::Breakfast).Append({5, 28});
        CKelView* view = m_days->Open(day);
        CKelDoc* doc = view->Document();
        const QByteArray original = FileBytes(doc->PathName());
        ChooseMeal(view, MealSlot::Dinner);
        const QList<QImage> totalsBefore = Totals(view);
        ClickItem(Child<CFoodListBox>(view, "mealList"), 1);

        CPopupAnswers popups;
        ChooseTexts(popups, {QStringLiteral("500 g")});
        const QPoint surface(Layout().panel.left + 3, Layout().panel.top + 3);
        QVERIFY(view->childAt(surface) == nullptr);
        QTest::mouseClick(view, Qt::RightButton, {}, surface);
        QCOMPARE(int{doc->Day().Meal(MealSlot::Dinner)[1].amount}, 500);
        QCOMPARE(Action(cmd::kEditUndo)->text(), QStringLiteral("&Undo Change Amount of Cheddar cheese"));
        QVERIFY(TriggerCommand(m_days->Frame(), cmd::kEditClear));
        QCOMPARE(Action(cmd::kEditUndo)->text(), QStringLiteral("&Undo Clear Meal"));
        const QByteArray edited = Bytes(doc->Day());

        Undo(view);
        QCOMPARE(Action(cmd::kEditRedo)->text(), QStringLiteral("&Redo Clear Meal"));
        QCOMPARE(Child<CFoodListBox>(view, "mealList")->Items(),
                 MealListItems(doc->Day().Meal(MealSlot::Dinner)));
        // The amount comes back on its entry, selected and shown.
        Undo(view);
        QCOMPARE(Child<CFoodListBox>(view, "mealList")->CurrentRow(), 1);
        QCOMPARE(Child<QLineEdit>(view, "amountBox")->text(), QStringLiteral("28g"));
        QCOMPARE(Bytes(doc->Day()), original);
        QVERIFY(!doc->IsModified());
        QCOMPARE(Totals(view), totalsBefore);

        Redo(view, 2);
        QCOMPARE(Bytes(doc->Day()), edited);
        QVERIFY(doc->IsModified());
    }

    // Clear Meal keeps the rows of the meal list for its undo: each meal comes back with its own.
    void clearedMealsComeBackWithTheirOwnRows()
    {
        CDay day;
        day.Meal(MealSlot::Breakfast).Append({164, 46});
        day.Meal(MealSlot::Breakfast).Append({5, 28});
        day.Meal(MealSlot::Lunch).Append({kCheddar, 28});
        CKelView* view = m_days->Open(day);
        const CDay& now = view->Document()->Day();
        auto* list = Child<CFoodListBox>(view, "mealList");
        QVERIFY(TriggerCommand(m_days->Frame(), cmd::kEditClear));
        ChooseMeal(view, MealSlot::Lunch);
        QVERIFY(TriggerCommand(m_days->Frame(), cmd::kEditClear));
        Undo(view);
        QCOMPARE(list->Items(), MealListItems(now.Meal(MealSlot::Lunch)));
        Undo(view);
        QCOMPARE(MealShown(view), static_cast<int>(MealSlot::Breakfast));
        QCOMPARE(list->Items(), MealListItems(now.Meal(MealSlot::Breakfast)));
        Redo(view);
        QCOMPARE(list->Count(), 0);
        Undo(view);
        QCOMPARE(list->Items(), MealListItems(now.Meal(MealSlot::Breakfast)));
    }

    void aNewChangeAfterUndoDropsWhatCouldBeRedone()
    {
        CDay day;
        day.Meal(MealSlot::Breakfast).Append({5, 28});
        CKelView* view = m_days->Open(day);
        EatChosenFood(view);
        EatChosenFood(view);
        Undo(view);
        QVERIFY(Action(cmd::kEditRedo)->isEnabled());
        QTest::mouseClick(Child<QPushButton>(view, "deleteButton"), Qt::LeftButton); // nothing selected
        QVERIFY(Action(cmd::kEditRedo)->isEnabled());
        ClickItem(Child<CFoodListBox>(view, "mealList"), 0);
        QTest::mouseClick(Child<QPushButton>(view, "deleteButton"), Qt::LeftButton);
        QVERIFY(!Action(cmd::kEditRedo)->isEnabled());
        QCOMPARE(view->Document()->History()->count(), 2);
        // Ctrl+Y redoes as well, once there is something to redo.
        Undo(view);
        Press(view, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(view->Document()->Day().Meal(MealSlot::Breakfast).size(), std::size_t{1});
    }

    // Each day has its own history; the menu follows the active day window.
    void undoFollowsTheActiveDay()
    {
        CDay monday;
        monday.Meal(MealSlot::Lunch).Append({5, 28});
        CKelView* first = m_days->Open(monday);
        EatChosenFood(first);
        CKelView* second = m_days->Open(monday);
        QVERIFY(second != first);
        QVERIFY(!Action(cmd::kEditUndo)->isEnabled());
        Undo(second);
        QCOMPARE(first->Document()->Day().Meal(MealSlot::Breakfast).size(), std::size_t{1});
        m_days->Frame().MdiArea()->setActiveSubWindow(DayWindowOf(first));
        QTRY_VERIFY(Action(cmd::kEditUndo)->isEnabled());
        QVERIFY(Action(cmd::kEditUndo)->text().startsWith(QStringLiteral("&Undo Add ")));
        Undo(first);
        QVERIFY(first->Document()->Day().Meal(MealSlot::Breakfast).empty());
        QVERIFY(!first->Document()->IsModified());
    }

    // A mark set from outside the history (a day changed behind it) stays however far back undo
    // goes: no step leads back to the day on disk.
    void aMarkSetFromOutsideStaysThroughUndo()
    {
        CKelView* view = m_days->Open(CDay());
        CKelDoc* doc = view->Document();
        doc->SetModifiedFlag(true);
        EatChosenFood(view);
        Undo(view);
        QVERIFY(doc->IsModified());
        QVERIFY(DayWindowOf(view)->isWindowModified());
    }

    // A command that changes several meals is one step: its edits go back and come again together.
    void editsOfOneCommandUndoAsOneStep()
    {
        CDay day;
        day.Meal(MealSlot::Lunch).Append({5, 28});
        CKelView* view = m_days->Open(day);
        CKelDoc* doc = view->Document();
        const QByteArray original = Bytes(doc->Day());
        doc->History()->beginMacro(QStringLiteral("Copy Day"));
        for (const MealSlot slot : {MealSlot::Breakfast, MealSlot::Dinner})
            QVERIFY(view->ApplyEdit(QStringLiteral("Copy Meal"), [slot](CDayEditor& editor) {
                return editor.AddEntry(slot, {kCheddar, 28});
            }));
        doc->History()->endMacro();
        const QByteArray edited = Bytes(doc->Day());
        QCOMPARE(Action(cmd::kEditUndo)->text(), QStringLiteral("&Undo Copy Day"));
        Undo(view);
        QCOMPARE(Bytes(doc->Day()), original);
        QVERIFY(!doc->IsModified());
        Redo(view);
        QCOMPARE(Bytes(doc->Day()), edited);
        QCOMPARE(MealShown(view), static_cast<int>(MealSlot::Dinner));
    }

    void aFoodNamedWithAnAmpersandShowsIt()
    {
        CKelView* view = m_days->Open(CDay());
        CKelDoc* doc = view->Document();
        doc->Record(QStringLiteral("Add Ham & cheese"),
                    *doc->Editor().AddEntry(MealSlot::Breakfast, {5, 28}));
        QCOMPARE(Action(cmd::kEditUndo)->text(), QStringLiteral("&Undo Add Ham && cheese"));
    }

private:
    [[nodiscard]] QAction* Action(int command) const { return m_days->Frame().Action(command); }

    std::unique_ptr<CDayFrame> m_days;
};

QTEST_MAIN(UndoTest)
#include "undo_test.moc"
