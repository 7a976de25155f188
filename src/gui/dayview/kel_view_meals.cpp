// The day view's meal commands: Cut, Copy, Paste and Clear Meal through the meal clipboard that
// all day windows share, and the search of the day for the entry lowest or highest in a nutrient.
#include "gui/dayview/kel_view.h"

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/document/journal_copy.h"
#include "core/document/meal_clipboard.h"
#include "core/fooddb/food_lookup.h"
#include "core/strings/string_table.h"
#include "gui/dayview/food_list_box.h"
#include "gui/dialogs/message_box.h"
#include "gui/dialogs/popup_menu.h"
#include "gui/document/kel_doc.h"

namespace mw::gui {
namespace {

// The find popup's item of a nutrient.
int FindItemCommand(FindNutrient nutrient)
{
    // The popup's numbers are this base plus the enumerator's value, so a nutrient of value 1 gets
    // 32939. OpenFindPopup turns a choice back into a nutrient through the same sum.
    constexpr int kFindItemBase = 32938;
    return kFindItemBase + static_cast<int>(nutrient);
}

void Tell(QWidget* view, const Error& error)
{
    MessageBox::Warning(view, QString::fromStdString(error.message));
}

} // namespace

// False covers both a command that is not one of these and one that cannot run at present.
// HandleMealCommand differs: it returns true for a known command even if nothing came of it.
bool CKelView::HandlesMealCommand(int command) const
{
    if (const std::optional<MealCommand> meal = MealCommandOfNumber(command))
        return IsMealCommandEnabled(*meal, m_document->Day().Meal(m_currentMeal), MealClipboard());
    if (command == kFindLowestCommand || command == kFindHighestCommand)
        return IsFindEnabled(DayTotal());
    return false;
}

// True means the command was consumed, whether or not it succeeded. Before TotalTheDay has set
// m_editor, every command is turned down.
bool CKelView::HandleMealCommand(int command)
{
    // A command that reaches the view while it could not run says why, or does nothing.
    if (!m_editor)
        return false;
    if (const std::optional<MealCommand> meal = MealCommandOfNumber(command)) {
        switch (*meal) {
        case MealCommand::Copy:
            CopyCurrentMeal();
            break;
        case MealCommand::Cut:
            CutCurrentMeal();
            break;
        case MealCommand::Clear:
            ClearCurrentMeal();
            break;
        case MealCommand::Paste:
            PasteIntoCurrentMeal();
            break;
        }
        return true;
    }
    if (command == kFindLowestCommand || command == kFindHighestCommand) {
        if (IsFindEnabled(DayTotal()))
            OpenFindPopup(command == kFindHighestCommand);
        return true;
    }
    return false;
}

// Only the clipboard is written, so no edit is recorded and nothing is redrawn.
void CKelView::CopyCurrentMeal()
{
    if (const Status copied = CopyMeal(m_document->Day().Meal(m_currentMeal), MealClipboard()); !copied)
        Tell(this, copied.error());
}

void CKelView::CutCurrentMeal()
{
    const MealSlot meal = m_currentMeal;
    // Filling the clipboard and emptying the meal happen inside one document edit, under one step
    // name. On an error the view stays as it was, because ShowClearedMeal runs only after success.
    const Result<DayEdit> cut =
        m_document->Edit(StepName(EditCommand::CutMeal, {}),
                         [meal](CDayEditor& editor) { return CutMeal(editor, meal, MealClipboard()); });
    if (!cut) {
        Tell(this, cut.error());
        return;
    }
    ShowClearedMeal();
}

void CKelView::ClearCurrentMeal()
{
    const MealSlot meal = m_currentMeal;
    const Result<DayEdit> cleared = m_document->Edit(
        StepName(EditCommand::ClearMeal, {}), [meal](CDayEditor& editor) { return editor.ClearMeal(meal); });
    if (!cleared) {
        Tell(this, cleared.error());
        return;
    }
    ShowClearedMeal();
}

void CKelView::ShowClearedMeal()
{
    // This comes first, while the list still holds the meal's rows; FillMealList is not called
    // here.
    KeepEmptiedRows();
    ClearEntryDisplay();
    RedrawColumn(1, MealTotal(m_currentMeal));
    RedrawColumn(2, DayTotal());
    DrawIntakeBars();
}

// One set of rows is kept at a time, so emptying another meal replaces the earlier set. Call it
// before the list is cleared or refilled, as ShowReplayedEdit does ahead of FillMealList.
void CKelView::KeepEmptiedRows()
{
    m_emptiedRows = std::make_unique<FoodListRows>(m_mealList->TakeRows());
}

// Lets FillMealList put kept rows back instead of building the items again, for instance when an
// undo restores a cleared meal. The match is by foods and their order, not by the meal they came
// from, and amounts are not compared. Rows that do not match stay kept for a later fill.
std::unique_ptr<FoodListRows> CKelView::TakeEmptiedRows(MealSlot meal)
{
    if (!m_emptiedRows)
        return nullptr;
    // A built-in food's item never changes; a personal one's follows its file.
    const std::vector<ListItem>& items = m_emptiedRows->items;
    const std::span<const CFood> entries = m_document->Day().Meal(meal).Entries();
    // The sizes are compared first because std::equal reads one entry for every item and would run
    // past the end of a shorter meal.
    const bool same =
        !items.empty() && items.size() == entries.size() &&
        std::equal(items.begin(), items.end(), entries.begin(), [](const ListItem& item, const CFood& entry) {
            return item.food == entry.food && IsBuiltinFood(entry.food);
        });
    // The move hands the rows to the caller and leaves m_emptiedRows null, so one set is put back
    // at most once.
    return same ? std::move(m_emptiedRows) : nullptr;
}

// A failure has already been shown to the user when this returns, so a caller may ignore the
// result.
Result<DayEdit> CKelView::ApplyEdit(const QString& what,
                                    const std::function<Result<DayEdit>(CDayEditor&)>& edit)
{
    Result<DayEdit> done = m_document->Edit(what, edit);
    if (!done) {
        Tell(this, done.error());
        return done;
    }
    // The meal it changed shows as an undo or redo would show it, with nothing selected.
    ShowChangedMeal(done->meal);
    return done;
}

void CKelView::ShowChangedMeal(MealSlot meal)
{
    if (!m_initialised)
        return;
    ClearEntryDisplay();
    // Setting the index from code does not emit activated, so the list has to be filled
    // explicitly. The index goes first because FillMealList takes m_currentMeal from it.
    m_mealSelector->setCurrentIndex(static_cast<int>(meal));
    FillMealList();
    RedrawColumn(1, MealTotal(m_currentMeal));
    RedrawColumn(2, DayTotal());
    DrawIntakeBars();
}

void CKelView::PasteIntoCurrentMeal()
{
    const MealSlot meal = m_currentMeal;
    // Read before the edit, since the refill after it leaves no entry selected.
    const std::optional<std::size_t> selected = SelectedEntry();
    (void)ApplyEdit(StepName(EditCommand::PasteMeal, {}), [meal, selected](CDayEditor& editor) {
        return PasteMeal(editor, meal, selected, MealClipboard());
    });
    m_iEat->setFocus(Qt::OtherFocusReason);
}

// Needs m_editor, so the day must have been totalled before. The edits are made directly on the
// editor and then recorded together under one name, unlike ApplyEdit, which goes through the
// document's Edit.
bool CKelView::CopyMealsFrom(const QString& what, const CDay& source, std::optional<MealSlot> only)
{
    Result<std::vector<DayEdit>> copied = AppendMealsFrom(*m_editor, source, only);
    if (!copied) {
        Tell(this, copied.error());
        m_iEat->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // A copied meal shows; a copied day leaves the meal shown as it was, and so does the undo.
    const CKelDoc::ShownMeals shown{.undone = m_currentMeal, .redone = only.value_or(m_currentMeal)};
    m_document->Record(what, std::move(copied).value(), shown);
    ShowChangedMeal(shown.redone);
    m_iEat->setFocus(Qt::OtherFocusReason);
    return true;
}

void CKelView::OpenFindPopup(bool highest)
{
    // The search state lives in two members between calls and is rebuilt into a DayFind each time.
    // Both are written back before the popup opens, so FindInDay sees the new direction, and it
    // stays set even if nothing is chosen.
    DayFind find{.findHighest = m_findHighest != 0, .lastFoundMeal = m_lastFoundMeal};
    find.SetDirection(highest);
    m_findHighest = find.findHighest ? 1 : 0;
    m_lastFoundMeal = static_cast<std::int16_t>(find.lastFoundMeal);

    // The title leads the items and does nothing. The items carry the numbers 32939 - 32942, which
    // the menus use for other commands: the choice comes back here and is never routed.
    std::vector<PopupItem> items{{std::string(LoadString(FindPopupTitleStringId(highest))), 0}};
    for (const FindNutrient nutrient : kFindNutrients)
        items.push_back(
            {std::string(LoadString(FindPopupItemStringId(nutrient))), FindItemCommand(nutrient)});
    // The popup opens at the list's left edge, halfway down: a top of 100 and a height of 60 give
    // y = 130 in the view, which is then mapped to the screen.
    const QRect list = m_mealList->geometry();
    const int chosen =
        PopupMenu::Run(this, {.items = items,
                              .at = mapToGlobal(QPoint(list.left(), list.top() + list.height() / 2)),
                              .alignment = PopupAlignment::Left});
    for (const FindNutrient nutrient : kFindNutrients)
        if (chosen != 0 && chosen == FindItemCommand(nutrient))
            FindInDay(nutrient);
}

void CKelView::FindInDay(FindNutrient nutrient)
{
    DayFind find{.findHighest = m_findHighest != 0, .lastFoundMeal = m_lastFoundMeal};
    const Result<DayPosition> found = find.Find(m_document->Day(), nutrient);
    if (!found) {
        Tell(this, found.error());
        return;
    }
    // Stored only after a successful find; a failed one leaves the search state and the shown meal
    // unchanged.
    m_lastFoundMeal = static_cast<std::int16_t>(find.lastFoundMeal);
    m_mealSelector->setCurrentIndex(static_cast<int>(found->meal));
    m_mealList->Clear();
    // Redrawing is off until the row is selected, so the filled list and its selection appear
    // together.
    m_mealList->SetRedraw(false);
    FillMealList();
    m_mealList->SetCurrentRow(static_cast<int>(found->entry));
    ShowSelectedEntry();
    m_mealList->SetRedraw(true);
    // Has to follow ShowSelectedEntry, which sets the box's text. With all of it selected, say
    // "150g", typing replaces the whole amount.
    m_amountBox->selectAll();
    m_amountBox->setFocus(Qt::OtherFocusReason);
}

} // namespace mw::gui
