// The day view's food list: the group order, search and group mode, the global search and the
// local filter, the personal list, the sort by a nutrient and its popups, and I Eat. What each
// command leaves in the list comes from the core; the view shows it. The order of the groups and
// the state of the sort belong to every day view of the run at once (its AppState).
#include "gui/dayview/kel_view.h"

#include <initializer_list>
#include <string>
#include <utility>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "core/dayview/day_view_lists.h"
#include "core/dayview/food_list_commands.h"
#include "core/document/journal.h"
#include "core/document/journal_foods.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"
#include "core/strings/string_table.h"
#include "gui/actions/commands.h"
#include "gui/document/journal_day.h"
#include "gui/document/kel_doc.h"
#include "gui/dayview/bitmap_button.h"
#include "gui/dayview/food_list_box.h"
#include "gui/dialogs/message_box.h"
#include "gui/dialogs/popup_menu.h"
#include "gui/dialogs/wait_cursor.h"
#include "gui/platform/path_text.h"

namespace mw::gui {
namespace {

// The popups of the sort open at the food list's left edge, half way down, on the screen.
QPoint FoodListPopupPoint(const CFoodListBox& list)
{
    // The point is worked out in the list's own coordinates and then moved to the screen: a list
    // 300 high gives (0, 150) before the mapping.
    return list.mapToGlobal(QPoint(0, list.height() / 2));
}

// Group mode and search mode show their controls in the same place.
void SwapControls(std::initializer_list<QWidget*> hidden, std::initializer_list<QWidget*> shown)
{
    // Hiding comes first, so the two sets are not shown over each other in the place they share.
    for (QWidget* control : hidden)
        control->hide();
    for (QWidget* control : shown)
        control->show();
}

} // namespace

// Joins the food list's controls to their actions. Global and Search run the same search, and a
// double click does the same as I Eat. The lambdas drop the arguments of the signals, and passing
// this as the context ends the connections with the view.
void CKelView::ConnectFoodList()
{
    connect(m_normal, &QAbstractButton::clicked, this,
            [this] { ChangeGroupOrder(GroupOrderCommand::Normal); });
    connect(m_reverse, &QAbstractButton::clicked, this,
            [this] { ChangeGroupOrder(GroupOrderCommand::Reverse); });
    connect(m_global, &QAbstractButton::clicked, this, [this] { SearchGlobally(); });
    connect(m_search, &QAbstractButton::clicked, this, [this] { SearchGlobally(); });
    connect(m_local, &QAbstractButton::clicked, this, [this] { FilterLocally(); });
    connect(m_sortAscending, &QAbstractButton::clicked, this, [this] { OpenSortPopup(true); });
    connect(m_sortDescending, &QAbstractButton::clicked, this, [this] { OpenSortPopup(false); });
    connect(m_foodList, &CFoodListBox::selectionChanged, this, [this] { ShowSortedValue(); });
    connect(m_foodList, &CFoodListBox::itemDoubleClicked, this, [this] { AddSelectedFood(); });
    connect(m_iEat, &QAbstractButton::clicked, this, [this] { AddSelectedFood(); });
}

// This list must match the switch in HandleFoodListCommand. HandleCommand returns true for
// whatever is accepted here, so a command missing from that switch would be swallowed without
// doing anything.
bool CKelView::IsFoodListCommand(int command)
{
    switch (command) {
    case cmd::kOptionsSearchFood:
    case cmd::kOptionsShowGroups:
    case cmd::kOptionsPersonalFoods:
    case cmd::kOptionsRecentFoods:
    case cmd::kOptionsFavouriteFoods:
    case cmd::kOptionsMarkFavourite:
    case cmd::kOptionsReverseGroups:
        return true;
    default:
        return false;
    }
}

void CKelView::HandleFoodListCommand(int command)
{
    switch (command) {
    case cmd::kOptionsSearchFood:
        ShowSearchMode();
        break;
    case cmd::kOptionsShowGroups:
        ShowGroupMode();
        break;
    case cmd::kOptionsPersonalFoods:
        ShowPersonalFoods();
        break;
    case cmd::kOptionsRecentFoods:
        ShowRecentFoods();
        break;
    case cmd::kOptionsFavouriteFoods:
        ShowFavouriteFoods();
        break;
    case cmd::kOptionsMarkFavourite:
        MarkFavouriteFood();
        break;
    case cmd::kOptionsReverseGroups:
        ChangeGroupOrder(GroupOrderCommand::Switch);
        break;
    default:
        break;
    }
}

void CKelView::ChangeGroupOrder(GroupOrderCommand command)
{
    AppState& state = m_state;
    // An empty result means the order stays as it is, so neither the selector nor the food list is
    // filled again.
    const std::optional<bool> normal = GroupOrderAfter(command, state.groupOrderNormal);
    if (!normal)
        return;
    state.groupOrderNormal = *normal;
    // The two buttons get opposite flags, so exactly one is drawn for the order in force.
    m_normal->SetBitmap(BitmapFor(DayViewButton::Normal, *normal));
    m_reverse->SetBitmap(BitmapFor(DayViewButton::Reverse, !*normal));
    m_normal->repaint();
    m_reverse->repaint();
    // Painting is held back while the lines are replaced, so the selector is not seen half filled.
    m_groupSelector->setUpdatesEnabled(false);
    m_groupSelector->clear();
    for (int text : GroupSelectorLines(*normal)) {
        m_groupSelector->addItem(QString::fromUtf8(LoadString(text)));
        // Whatever group was chosen before, the selector ends on its first line, and the food list
        // is filled after that.
        m_groupSelector->setCurrentIndex(0);
    }
    m_groupSelector->setUpdatesEnabled(true);
    m_groupSelector->update();
    FillFoodList();
}

void CKelView::ShowSearchMode()
{
    SwapControls({m_groupSelector, m_normal, m_reverse}, {m_searchBox, m_global, m_local});
    m_searchBox->setText(QString::fromUtf8(LoadString(kStrSearchPrompt)));
    // The prompt is selected so that the first key typed replaces it.
    m_searchBox->selectAll();
    m_searchBox->setFocus(Qt::OtherFocusReason);
}

void CKelView::ShowGroupMode()
{
    SwapControls({m_searchBox, m_global, m_local}, {m_groupSelector, m_normal, m_reverse});
    // The list may still hold the results of a search, so it is filled again for the group
    // selector.
    FillFoodList();
}

void CKelView::ShowFoodListItems(FoodListChange& change)
{
    // A change may carry only messages; the list and everything remembered about it then stay as
    // they are.
    if (!change.items)
        return;
    // New items end both the Recent and the Favourites view. ShowRecentFoods and
    // ShowFavouriteFoods therefore set their own state after this call; set earlier, it would be
    // lost here.
    m_recentAmounts.clear();
    m_showsFavourites = false;
    m_foodList->SetRedraw(false);
    m_foodList->SetItems(std::move(*change.items));
    // A moved-from optional still counts as holding a value, so it is reset. A second call with
    // the same change then does nothing.
    change.items.reset();
    if (change.selectFirst)
        m_foodList->SetCurrentRow(0);
    m_foodList->SetRedraw(true);
}

// Runs after ShowFoodListItems, so the list already has its new content when a warning appears.
// The sort state is touched only if the change says something about it.
void CKelView::FinishFoodListChange(const FoodListChange& change)
{
    for (const std::string& message : change.messages)
        MessageBox::Warning(this, QString::fromStdString(message));
    if (change.sorted)
        SetSortedState(*change.sorted);
}

void CKelView::SearchGlobally()
{
    std::optional<FoodListChange> change;
    {
        // The wait cursor lasts until the end of this block, so it is gone before FinishSearch can
        // open a warning. The change is declared outside the block to outlive it.
        const CWaitCursor wait;
        change = GlobalSearchChange(m_searchBox->text().toStdString());
        if (change)
            ShowFoodListItems(*change);
    }
    if (change)
        FinishSearch(*change);
}

void CKelView::FilterLocally()
{
    std::optional<FoodListChange> change;
    {
        const CWaitCursor wait;
        // The filter starts from what the list holds now, not from all foods, so a second filter
        // works on the result of the first.
        change = LocalFilterChange(m_foodList->Items(), m_searchBox->text().toStdString());
        if (change)
            ShowFoodListItems(*change);
    }
    if (change)
        FinishSearch(*change);
}

void CKelView::FinishSearch(const FoodListChange& change)
{
    // Ready for the next text, which replaces the last one as it is typed.
    m_searchBox->selectAll();
    m_searchBox->setFocus(Qt::OtherFocusReason);
    FinishFoodListChange(change);
}

void CKelView::ShowPersonalFoods()
{
    FoodListChange change = PersonalListChange();
    ShowFoodListItems(change);
    FinishFoodListChange(change);
}

void CKelView::ShowRecentFoods()
{
    std::vector<RecentFood> recent;
    {
        const CWaitCursor wait;
        // A journal that cannot be listed leaves recent empty and goes on exactly like a journal
        // without foods.
        if (const auto listing = ListJournal(QStringToPath(JournalFolderPath())); listing.ok())
            recent = RecentFoods(*listing);
    }
    std::vector<FoodIndex> foods;
    foods.reserve(recent.size());
    for (const RecentFood& food : recent)
        foods.push_back(food.food);
    FoodListChange change = FoodsListChange(foods, "No food has been eaten in the journal yet.");
    ShowFoodListItems(change);
    // A change without messages means the recent foods are on show. Their amounts are remembered
    // only now, because ShowFoodListItems has just cleared the old ones; AddSelectedFood looks
    // them up.
    if (change.messages.empty()) {
        for (const RecentFood& food : recent)
            m_recentAmounts.emplace(food.food, food.amount);
    }
    FinishFoodListChange(change);
}

void CKelView::ShowFavouriteFoods()
{
    FoodListChange change =
        FoodsListChange(ParseFavouriteFoods(ReadSetting(m_settings, settings::kFavouriteFoods)),
                        "You have no favourite foods yet.");
    ShowFoodListItems(change);
    // Set after ShowFoodListItems, which clears the flag. If there is a message instead of a list,
    // the view does not count as showing favourites.
    m_showsFavourites = change.messages.empty();
    FinishFoodListChange(change);
}

void CKelView::MarkFavouriteFood()
{
    const int row = m_foodList->CurrentRow();
    if (row < 0)
        return;
    // The favourites are read from the settings each time, with no copy kept in the view, so the
    // change is made to what is stored now.
    std::vector<FoodIndex> foods = ParseFavouriteFoods(ReadSetting(m_settings, settings::kFavouriteFoods));
    (void)ToggleFavouriteFood(foods, m_foodList->Item(row).food);
    if (const Status written =
            WriteSetting(m_settings, settings::kFavouriteFoods, FormatFavouriteFoods(foods));
        !written.ok()) {
        MessageBox::Warning(this, QString::fromStdString(written.error().message));
        // When nothing could be written, the list on show is left alone, as it still matches the
        // stored favourites.
        return;
    }
    // The Favourites view shown follows at once; one left empty stays as it was.
    if (m_showsFavourites && !foods.empty())
        ShowFavouriteFoods();
}

void CKelView::OpenSortPopup(bool ascending)
{
    // Set before the popup opens, since SortFoodList reads it. The direction stays set even if no
    // nutrient is chosen.
    m_state.sortAscending = ascending;
    const int command = PopupMenu::Run(
        this, {SortPopupItems(ascending), FoodListPopupPoint(*m_foodList), PopupAlignment::Left});
    if (const std::optional<NutrientIndex> nutrient = SortNutrientOfCommand(command))
        SortFoodList(*nutrient);
}

void CKelView::SortFoodList(NutrientIndex nutrient)
{
    AppState& state = m_state;
    // Sorts the items now in the list, so the results of a search or filter can be sorted too.
    // With no change returned, the earlier nutrient is kept.
    std::optional<FoodListChange> change = SortChange(m_foodList->Items(), nutrient, state.sortAscending);
    if (!change)
        return;
    // Set before the list is filled: a change of selection calls ShowSortedValue, which reads this
    // nutrient.
    state.sortNutrient = nutrient;
    ShowFoodListItems(*change);
    FinishFoodListChange(*change);
}

void CKelView::ShowSortedValue()
{
    AppState& state = m_state;
    if (!state.foodListSorted)
        return;
    // The click that chose the food must not also open a quick-input popup.
    state.leftClickArmed = false;
    const int row = m_foodList->CurrentRow();
    // The selection can also change to no row at all, and then there is no value to show.
    if (row < 0)
        return;
    // Both lines carry command 0 and the result of the popup is dropped, so it only displays the
    // value and starts nothing.
    const auto lines = SortedValuePopupLines(m_foodList->Item(row).food, state.sortNutrient);
    (void)PopupMenu::Run(
        this, {{{lines[0], 0}, {lines[1], 0}}, FoodListPopupPoint(*m_foodList), PopupAlignment::Right});
}

void CKelView::AddSelectedFood()
{
    const int row = m_foodList->CurrentRow();
    if (row < 0)
        return;
    // This refers to an item inside the food list, so AddFoodItem must not refill that list while
    // it is using it.
    const ListItem& item = m_foodList->Item(row);
    // Amounts are present only while the recent foods are on show. A food remembered with 150 is
    // added with 150 as its recent amount; from another list it is added without one.
    const auto recent = m_recentAmounts.find(item.food);
    AddFoodItem(item, recent != m_recentAmounts.end() ? std::optional(recent->second) : std::nullopt);
}

void CKelView::AddFoodItem(const ListItem& item, std::optional<std::uint16_t> recent)
{
    // The mw:: is needed: inside the class, the plain name would find the member AddSelectedFood,
    // which takes no arguments.
    Result<FoodAdded> added = mw::AddSelectedFood(*m_editor, m_currentMeal, item, recent);
    if (!added) {
        MessageBox::Warning(this, QString::fromStdString(added.error().message));
        // After a failure nothing is recorded and the meal list keeps its rows.
        return;
    }
    const EntryChange& change = added->change;
    m_document->Record(StepName(EditCommand::Add, change.edit), change.edit);
    // Only the list item is moved out of the result; change still refers to the other part, which
    // the lines below go on reading.
    m_mealList->AppendItem(std::move(added->mealItem));
    // The new entry becomes the selected one: with three rows after the append, that is row 2.
    // ApplyAmount and DeleteEntry then act on it.
    m_mealList->SetCurrentRow(m_mealList->Count() - 1);
    const EntryDisplay& shown = *change.shown;
    // Set before the fat icon and column 0 are drawn from it, and kept for the entry graph.
    m_selectedValues = shown.values;
    UpdateFatIcon(m_selectedValues);
    m_amountBox->setText(QString::fromStdString(shown.amountText));
    RedrawColumn(0, m_selectedValues);
    DrawServingText(QString::fromStdString(shown.servingsText));
    RedrawColumn(1, MealTotal(m_currentMeal));
    RedrawColumn(2, DayTotal());
    NotifyCaloricEquivalence(change.selectedEnergy);
    DrawIntakeBars();
}

} // namespace mw::gui
