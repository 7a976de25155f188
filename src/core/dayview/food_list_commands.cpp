/*
 * Turns each food list command into a value the view can apply: a FoodListChange that says what to
 * put in the list, what to select, which messages to show and whether the sorted state changes.
 * The list passed in is only read, so the caller has to put the new items in place. A member left
 * at nullopt means "keep what is there", which is not the same as an empty item vector, and a
 * nullopt result means the command has no effect. Adding a food is the exception: it edits the day
 * through the editor and then describes the new entry. The sort popup and SortNutrientOfCommand
 * share one numbering, so they must change together.
 */
#include "core/dayview/food_list_commands.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/fooddb/food_lookup.h"
#include "core/fooddb/food_search.h"
#include "core/fooddb/personal_food.h"
#include "core/format/number_format.h"
#include "core/strings/string_table.h"

namespace mw {
namespace {

// A food of a list being sorted and its amount of the sort nutrient per 100 g.
struct SortPair final
{
    FoodIndex food;
    std::int32_t value;
};

// The fills that empty the list end with the first item selected, when there is one, and the
// list not sorted.
FoodListChange Filled(std::vector<ListItem> items)
{
    FoodListChange change;
    // Must be read before the next line moves the items away.
    change.selectFirst = !items.empty();
    change.items = std::move(items);
    change.sorted = false;
    return change;
}

} // namespace

std::optional<bool> GroupOrderAfter(GroupOrderCommand command, bool groupOrderNormal)
{
    bool normal = true;
    switch (command) {
    case GroupOrderCommand::Normal:
        normal = true;
        break;
    case GroupOrderCommand::Reverse:
        normal = false;
        break;
    case GroupOrderCommand::Switch:
        normal = !groupOrderNormal;
        break;
    }
    if (normal == groupOrderNormal)
        return std::nullopt;
    return normal;
}

std::optional<FoodListChange> GlobalSearchChange(std::string_view typed, std::size_t capacity)
{
    const std::optional<SearchText> search = PrepareSearchText(typed);
    if (!search)
        return std::nullopt;
    std::vector<ListItem> items;
    // The callback refuses a match by returning false. With a capacity of 2, the third match finds
    // two items stored and is turned down, so the list keeps the first two.
    const GlobalSearchOutcome outcome = GlobalSearch(*search, [&](ListItem&& item) {
        if (items.size() >= capacity)
            return false;
        items.push_back(std::move(item));
        return true;
    });
    // Filled sets the items even when there are none, so a search without matches empties the
    // list.
    FoodListChange change = Filled(std::move(items));
    if (outcome.refused)
        change.messages.emplace_back(LoadString(kStrNotEnoughMemory));
    if (outcome.count == 0)
        change.messages.emplace_back(LoadString(kStrNoEntryFound));
    return change;
}

std::optional<FoodListChange> LocalFilterChange(const std::vector<ListItem>& list, std::string_view typed)
{
    if (list.empty())
        return std::nullopt;
    const std::optional<SearchText> search = PrepareSearchText(typed);
    if (!search)
        return std::nullopt;
    // The sorted member stays unset because filtering keeps the items' order: a sorted list is
    // still sorted after it.
    FoodListChange change;
    change.items = LocalFilter(list, *search);
    change.selectFirst = !change.items->empty();
    return change;
}

FoodListChange PersonalListChange()
{
    if (!HasPersonalFoodDatabase()) {
        // Only the message is set, so neither the list, its selection nor its sorted state
        // changes.
        FoodListChange change;
        change.messages.emplace_back(LoadString(kStrNoPersonalDatabase));
        return change;
    }
    return Filled(PersonalListItems());
}

FoodListChange FoodsListChange(const std::vector<FoodIndex>& foods, std::string_view none)
{
    if (foods.empty()) {
        FoodListChange change;
        change.messages.emplace_back(none);
        return change;
    }
    std::vector<ListItem> items;
    items.reserve(foods.size());
    for (const FoodIndex food : foods)
        items.push_back(MakeListItem(food));
    return Filled(std::move(items));
}

std::optional<NutrientIndex> SortNutrientOfCommand(int command)
{
    // Command 32837 gives 2, the second nutrient of the popup; 0 gives a negative number and fails
    // the range check.
    const int n = command - kSortCommandBase;
    if (n < kEnergy || n > kFat)
        return std::nullopt;
    return static_cast<NutrientIndex>(n);
}

std::vector<PopupItem> SortPopupItems(bool ascending)
{
    // The two heading lines carry command 0, which SortNutrientOfCommand maps to no nutrient.
    std::vector<PopupItem> lines;
    lines.push_back({std::string(LoadString(ascending ? kStrSortAscending : kStrSortDescending)), 0});
    lines.push_back({std::string(LoadString(kStrPer100Grams)), 0});
    for (int n = kEnergy; n <= kFat; ++n)
        lines.push_back({std::string(LoadString(kStrNutrientNameBase + n)), kSortCommandBase + n});
    return lines;
}

std::optional<FoodListChange> SortChange(const std::vector<ListItem>& list, NutrientIndex nutrient,
                                         bool ascending)
{
    const std::size_t m = list.size();
    if (m <= 1)
        return std::nullopt;
    FoodListChange change;
    // Each food's value is looked up once here, not again in every comparison. Falling order has
    // its own comparison because reversing a rising result would also reverse foods of equal
    // value.
    std::vector<SortPair> pairs;
    try {
        // Room for all m pairs is taken at once, so the loop below never reallocates. On failure
        // the change carries the message but no items.
        pairs.reserve(m);
    } catch (const std::bad_alloc&) {
        change.messages.push_back(SortMemoryMessage(m));
        return change;
    }
    for (const ListItem& item : list)
        pairs.push_back({item.food, GetFoodNutrients(item.food, 100)[nutrient]});
    // Stable, so that foods of equal value stay in the order the list had.
    if (ascending)
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const SortPair& a, const SortPair& b) { return a.value < b.value; });
    else
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const SortPair& a, const SortPair& b) { return a.value > b.value; });
    // Items are built anew from the food numbers, since the old texts may still hold serving
    // labels.
    std::vector<ListItem> items;
    items.reserve(m);
    for (const SortPair& pair : pairs)
        items.push_back(MakeListItem(pair.food, ServingLabel::Dropped));
    change.items = std::move(items);
    change.sorted = true;
    return change;
}

std::string SortMemoryMessage(std::size_t m)
{
    return "Not enough memory to sort " + std::to_string(m) + " items.";
}

std::array<std::string, 2> SortedValuePopupLines(FoodIndex food, NutrientIndex sortNutrient)
{
    // The name and unit strings are both numbered by nutrient, so one index picks a matching pair.
    std::string name(LoadString(kStrNutrientNameBase + sortNutrient));
    name += ':';
    std::string amount = FormatWhole(GetFoodNutrients(food, 100)[sortNutrient]);
    amount += ' ';
    amount += LoadString(kStrUnitAbbrevBase + sortNutrient);
    return {std::move(name), std::move(amount)};
}

ListItem MealListItemOf(const ListItem& foodListItem)
{
    if (IsBuiltinFood(foodListItem.food))
        return MakeListItem(foodListItem.food, ServingLabel::Shown);
    return foodListItem;
}

Result<FoodAdded> AddSelectedFood(CDayEditor& editor, MealSlot meal, const ListItem& selected,
                                  std::optional<std::uint16_t> amount)
{
    const CFood entry = amount ? CFood(selected.food, *amount) : OneServing(selected.food);
    Result<DayEdit> edit = editor.AddEntry(meal, entry);
    // A refused entry returns here, before any display is built.
    if (!edit)
        return edit.error();
    // The nutrients the edit added are those of one serving; the amount box shows their weight.
    const CNutrients values = edit->nutrients;
    EntryDisplay shown = amount ? DisplayOfEntry(entry)
                                : EntryDisplay{values, FormatWhole(values.Weight()) + 'g',
                                               std::string(LoadString(kStrOneUnit))};
    // The entry was just appended, so the meal has at least one and the subtraction cannot wrap.
    const std::size_t last = editor.Day().Meal(meal).size() - 1;
    // The edit is moved out here; values was copied from it earlier, so its energy can still be
    // read.
    return FoodAdded{EntryChange{std::move(edit).value(), last, std::move(shown), values.Energy()},
                     MealListItemOf(selected)};
}

} // namespace mw
