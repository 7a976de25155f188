// The day view's selectors and lists: which foods and entries they hold, and what choosing one
// shows.
#include "gui/dayview/kel_view.h"

#include <memory>
#include <utility>

#include <QComboBox>
#include <QLineEdit>

#include "core/dayview/day_view_lists.h"
#include "core/dayview/entry_csi.h"
#include "core/dayview/totals_panel.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/food_search.h"
#include "core/format/number_format.h"
#include "core/state/app_state.h"
#include "gui/calculators/caloric_equivalence_notice.h"
#include "gui/dayview/bitmap_button.h"
#include "gui/dayview/food_list_box.h"
#include "gui/document/kel_doc.h"

namespace mw::gui {

void CKelView::FillFoodList()
{
    const int group = FoodGroupOfSelectorLine(m_groupSelector->currentIndex(), m_state.groupOrderNormal);
    if (group < 0)
        return;
    m_foodList->SetRedraw(false);
    m_recentAmounts.clear();
    m_showsFavourites = false;
    m_foodList->SetItems(GroupListItems(group));
    if (m_foodList->Count() > 0)
        m_foodList->SetCurrentRow(0);
    m_foodList->SetRedraw(true);
    SetSortedState(false);
}

void CKelView::SetSortedState(bool on)
{
    AppState& state = m_state;
    state.foodListSorted = on;
    CBitmapButton* current = state.sortAscending ? m_sortAscending : m_sortDescending;
    const auto currentButton =
        state.sortAscending ? DayViewButton::SortAscending : DayViewButton::SortDescending;
    current->SetBitmap(BitmapFor(currentButton, on));
    current->repaint();
    if (on) {
        CBitmapButton* other = state.sortAscending ? m_sortDescending : m_sortAscending;
        const auto otherButton =
            state.sortAscending ? DayViewButton::SortDescending : DayViewButton::SortAscending;
        other->SetBitmap(BitmapFor(otherButton, false));
        other->repaint();
    }
}

void CKelView::FillMealList()
{
    const int line = m_mealSelector->currentIndex();
    if (line >= 0 && line < kMealCount)
        m_currentMeal = static_cast<MealSlot>(line);
    m_mealList->Clear();
    ClearEntryDisplay();
    if (std::unique_ptr<FoodListRows> rows = TakeEmptiedRows(m_currentMeal))
        m_mealList->PutRows(std::move(*rows));
    else
        m_mealList->SetItems(MealListItems(m_document->Day().Meal(m_currentMeal)));
    RedrawColumn(1, MealTotal(m_currentMeal));
    NotifyCaloricEquivalence(-1);
}

void CKelView::ShowSelectedEntry()
{
    const int row = m_mealList->CurrentRow();
    const CMeal& meal = m_document->Day().Meal(m_currentMeal);
    if (row < 0 || static_cast<std::size_t>(row) >= meal.size())
        return;
    const CFood& entry = meal[static_cast<std::size_t>(row)];
    m_selectedValues = GetFoodNutrients(entry.food, entry.amount);
    // An amount of 0 stands for one serving; the box shows the grams it stands for.
    m_amountBox->setText(QString::fromStdString(FormatUnsigned(EntryGrams(entry.food, entry.amount))) +
                         QLatin1Char('g'));
    RedrawColumn(0, m_selectedValues);
    DrawServingText(QString::fromStdString(ServingsText(GetServingCount(entry.food, entry.amount))));
    UpdateFatIcon(m_selectedValues);
    NotifyCaloricEquivalence(m_selectedValues.Energy());
}

void CKelView::NotifyCaloricEquivalence(std::int32_t kcal)
{
    // The index of the selected entry goes to the frame with its energy.
    m_state.selectedCsi = SelectedEntryCsi(m_document->Day().Meal(m_currentMeal), SelectedEntry());
    gui::NotifyCaloricEquivalence(m_state, this, kcal);
}

CNutrients CKelView::MealTotal(MealSlot slot) const
{
    // Before the day is totalled the totals are zero, as the view's members start.
    return m_editor ? m_editor->MealTotal(slot) : CNutrients{};
}

CNutrients CKelView::DayTotal() const
{
    return m_editor ? m_editor->DayTotal() : CNutrients{};
}

void CKelView::TotalTheDay()
{
    // The editor totals every meal entry by entry with the clamping add; the selected-entry values
    // end as those of the day's last entry.
    m_document->TotalTheDay();
    m_editor = &m_document->Editor();
    m_selectedValues = LastEntryNutrients(m_document->Day());
}

void CKelView::ShowReplayedEdit(const DayEdit& done)
{
    if (!m_initialised)
        return;
    // A meal emptied again by a redo keeps its rows, as Clear Meal does.
    if (done.kind == DayEdit::Kind::Removed && done.meal == m_currentMeal &&
        m_document->Day().Meal(done.meal).empty())
        KeepEmptiedRows();
    m_mealSelector->setCurrentIndex(static_cast<int>(done.meal));
    FillMealList();
    RedrawColumn(2, DayTotal());
    // An entry that came back alone or got its amount back is selected and shown, as after I Eat
    // or Amt. OK; a meal that came back or lost entries shows with nothing selected, as after a
    // paste or a clear.
    const bool oneEntry = done.kind == DayEdit::Kind::AmountChanged ||
                          (done.kind == DayEdit::Kind::Inserted && done.entries.size() == 1);
    if (oneEntry && done.position < m_document->Day().Meal(done.meal).size()) {
        m_mealList->SetCurrentRow(static_cast<int>(done.position));
        ShowSelectedEntry();
    }
    DrawIntakeBars();
}

} // namespace mw::gui
