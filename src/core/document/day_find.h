#pragma once

#include <array>
#include <cstddef>

#include "core/document/day.h"
#include "core/document/meal_slot.h"
#include "core/fooddb/nutrients.h"
#include "core/result.h"

namespace mw {

// Find food lowest or highest in a nutrient: the search of the whole day for its most extreme
// entry, stepping on through the meals on every repeat.

// The toolbar's two find commands, which open the find popup in their direction.
inline constexpr int kFindLowestCommand = 32936;
inline constexpr int kFindHighestCommand = 32937;

// Both find commands are enabled while the day total weighs something.
[[nodiscard]] bool IsFindEnabled(const CNutrients& dayTotal);

// What the find popup's items search for. The popup's items are no menu commands: they carry
// the numbers 32939 - 32942, which the menus and the toolbar use for commands of their own (the
// caloric equivalence line, the cholesterol-saturated fat index, the group order, the pyramid),
// so a view runs the find from the item it holds and never routes the number. The values are
// the NutrientIndex of each.
enum class FindNutrient : int
{
    Energy = kEnergy,
    Protein = kProtein,
    Carbohydrate = kCarbohydrate,
    Fat = kFat,
};
inline constexpr std::array<FindNutrient, 4> kFindNutrients = {FindNutrient::Energy, FindNutrient::Protein,
                                                               FindNutrient::Carbohydrate, FindNutrient::Fat};

// The popup's title (without effect) for the direction, and the text of each item.
[[nodiscard]] int FindPopupTitleStringId(bool findHighest);
[[nodiscard]] int FindPopupItemStringId(FindNutrient nutrient);

// An entry of the day.
struct DayPosition final
{
    MealSlot meal = MealSlot::Breakfast;
    std::size_t entry = 0;

    friend constexpr bool operator==(const DayPosition&, const DayPosition&) = default;
};

// What a day view remembers of its finds: the direction of the last find command and the meal
// of the last result (-1 before the first). Every new view starts afresh.
struct DayFind final
{
    bool findHighest = false;
    int lastFoundMeal = -1;

    // A find command's direction: when it changes, the next search starts with breakfast again.
    void SetDirection(bool highest);

    // Searches the day for the entry lowest (or highest) in nutrient, taking the meals from the
    // one after the last result on, round to it, and the entries of each in order; the first of
    // equal values wins, so repeats step through the meals that share the extreme value while a
    // strictly better value anywhere is always found. The result's meal becomes lastFoundMeal;
    // the view makes it the current meal and selects and shows the entry. A day without entries
    // fails with NothingToEdit and "There is no food in this file!", which also answers a day
    // none of whose values passes the starting bound of -2147483647 (highest) or 2147483647.
    [[nodiscard]] Result<DayPosition> Find(const CDay& day, FindNutrient nutrient);
};

} // namespace mw
