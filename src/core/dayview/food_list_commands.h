#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dayview/entry_commands.h"
#include "core/dayview/quick_input.h"
#include "core/document/day_edit.h"
#include "core/document/meal_slot.h"
#include "core/fooddb/food_table.h"
#include "core/fooddb/list_item.h"
#include "core/fooddb/nutrients.h"
#include "core/result.h"

namespace mw {

// The commands of the day view's food list, apart from the controls that show it: what each one
// leaves in the list, which messages it shows and what becomes of the sorted state. The state
// every day view shares (the group order, whether the list is sorted, the direction and nutrient
// of the sort) is passed in and handed back; nothing here keeps any.

// What a command did to the food list. The view puts the items into the list, selects the first
// if told to, then shows the messages in order, each in a box of its own, and finally sets the
// sorted state when there is one to set.
struct FoodListChange final
{
    // The list's items afterwards; nullopt leaves the list as it was.
    std::optional<std::vector<ListItem>> items;
    bool selectFirst = false;
    std::vector<std::string> messages;
    // The sorted state afterwards; nullopt leaves it (and the sort buttons) as they were.
    std::optional<bool> sorted;

    friend bool operator==(const FoodListChange&, const FoodListChange&) = default;
};

// The buttons Normal and Reverse, and the menu command that switches to the other order.
enum class GroupOrderCommand
{
    Normal,
    Reverse,
    Switch,
};
// The group order a command leads to (true: normal), or nullopt when the order it asks for is
// the one shown already and nothing happens. A change refills the group selector in the new
// order, selects its first line and fills the list with that group.
[[nodiscard]] std::optional<bool> GroupOrderAfter(GroupOrderCommand command, bool groupOrderNormal);

// The global search of the search box's text: the built-in foods by name, then the personal
// foods. The list is emptied and takes the matches, at most capacity of them: one more is
// refused, which shows "Not enough memory to display all items!" and ends the search with what
// it found so far. Nothing found shows "No entry found!" (after the other message when the very
// first match was refused). The list is not sorted afterwards. nullopt when the text is empty
// or "!" alone: nothing happens, the list stays as it is.
[[nodiscard]] std::optional<FoodListChange>
GlobalSearchChange(std::string_view typed, std::size_t capacity = std::numeric_limits<std::size_t>::max());

// The local filter: keeps the items of list that match the search box's text, in their order,
// by their text after the first ";" (the name and the serving label where there is one). Nothing
// left shows no message; the sorted state stays. nullopt when the list is empty or the text is
// empty or "!" alone.
[[nodiscard]] std::optional<FoodListChange> LocalFilterChange(const std::vector<ListItem>& list,
                                                              std::string_view typed);

// The personal list: every personal food counted at start-up, in file order, not sorted. With no
// personal food database the list stays as it is and "You don't have a personal food
// database!" is shown.
[[nodiscard]] FoodListChange PersonalListChange();
// The Recent and Favourites views: the items of foods, in that order, not sorted. With no foods
// the list stays as it is and `none` is shown.
[[nodiscard]] FoodListChange FoodsListChange(const std::vector<FoodIndex>& foods, std::string_view none);

// The sort popup's commands, one per nutrient from energy to total fat.
inline constexpr int kSortCommandBase = 32835;
// The nutrient of a sort command 32836 - 32839, or nullopt for any other command.
[[nodiscard]] std::optional<NutrientIndex> SortNutrientOfCommand(int command);

// The sort popup of the button of that direction: the title ("Sort ASCENDING:" or "Sort
// DESCENDING:") and "(per 100g of food)" without effect, then the nutrients "Energy", "Protein",
// "Carbohydrate" and "Total Fat" with the sort commands.
[[nodiscard]] std::vector<PopupItem> SortPopupItems(bool ascending);

// The sort of list by nutrient (energy to total fat) per 100 g of each food, rising when
// ascending, falling otherwise; foods of equal value keep their order in the list. The sorted
// items show the name alone (the food text up to its "["), and the list is sorted afterwards.
// A list of one item or none is not sorted: nullopt, nothing changes, the nutrient stays. Any
// other list makes nutrient the shared sort nutrient, even when the sort then fails for want of
// memory, which shows "Not enough memory to sort " m " items." and leaves the list as it was.
[[nodiscard]] std::optional<FoodListChange> SortChange(const std::vector<ListItem>& list,
                                                       NutrientIndex nutrient, bool ascending);
// The message of a sort of m items that could not get its memory.
[[nodiscard]] std::string SortMemoryMessage(std::size_t m);

// The nutrient popup a sorted list opens for its selected food: the sort nutrient's name
// followed by ":", and the food's amount of it per 100 g followed by a blank and its unit
// ("Total Fat:", "17 g").
[[nodiscard]] std::array<std::string, 2> SortedValuePopupLines(FoodIndex food, NutrientIndex sortNutrient);

// The meal list's item of a food added from the food list: a built-in food with its serving
// label, also when the food list showed it without one after a sort; any other food with the
// food list item's text as it is.
[[nodiscard]] ListItem MealListItemOf(const ListItem& foodListItem);

// A food of the food list added to a meal: the edit of the day and what the view shows after it,
// and the item the meal list appends.
struct FoodAdded final
{
    EntryChange change;
    ListItem mealItem;
};
// I Eat, or a double click in the food list, on the list's selected item (with nothing selected
// the view does nothing): one serving of its food joins the end of the meal. The new entry is
// selected and shown with one serving's nutrients, their weight in the amount box and "1 unit "
// as its servings. A day that holds the most entries a file can take refuses it. With an amount
// (the Recent view's, the amount last used) the entry has that amount and is shown with it.
[[nodiscard]] Result<FoodAdded> AddSelectedFood(CDayEditor& editor, MealSlot meal, const ListItem& selected,
                                                std::optional<std::uint16_t> amount = std::nullopt);

} // namespace mw
