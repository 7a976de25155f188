/*
 * Works out what the day view's selectors and meal list hold, as string numbers and list items.
 * The group selector is filled through the same line-to-group conversion that is offered for
 * reading a chosen line, so both calls need the same order flag. Nothing is kept here between
 * calls.
 */
#include "core/dayview/day_view_lists.h"

#include <algorithm>
#include <memory>

#include "core/document/meal_slot.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/personal_food_text.h"
#include "core/strings/string_table.h"

namespace mw {

std::array<int, 6> MealSelectorLines()
{
    // The array has six places, so kMealCount must not exceed 6; with a smaller count the rest
    // would stay 0.
    std::array<int, 6> lines{};
    for (int slot = 0; slot < kMealCount; ++slot)
        lines[static_cast<std::size_t>(slot)] = kStrMealNameBase + slot;
    return lines;
}

std::array<int, kFoodGroupCount> GroupSelectorLines(bool normalOrder)
{
    std::array<int, kFoodGroupCount> lines{};
    for (int line = 0; line < kFoodGroupCount; ++line)
        lines[static_cast<std::size_t>(line)] =
            kFoodGroupNameBase + FoodGroupOfSelectorLine(line, normalOrder);
    return lines;
}

int FoodGroupOfSelectorLine(int line, bool normalOrder)
{
    // Checked before mirroring, which would turn line -1 into group 30.
    if (line < 0 || line >= kFoodGroupCount)
        return -1;
    return normalOrder ? line : kFoodGroupCount - 1 - line;
}

std::vector<ListItem> MealListItems(const CMeal& meal)
{
    // A personal food's item is its name, which is read in place from the file's text rather
    // than parsing each record whole: a meal can hold tens of thousands of them.
    const PersonalFoodSource* source = GetPersonalFoodSource();
    const std::shared_ptr<const CPersonalFoodText> text = source != nullptr ? source->Text() : nullptr;
    // A record must lie below both counts to be read in place. Without a text the limit is 0 and
    // each entry goes through MakeListItem.
    const std::size_t inPlace = text ? std::min<std::size_t>(source->RecordCount(), text->RecordCount()) : 0;
    std::vector<ListItem> items;
    items.reserve(meal.size());
    for (const CFood& entry : meal) {
        // For a built-in food this wraps to a huge number, so record means something only once the
        // kFirstPersonalFood test below has passed.
        const std::size_t record = entry.food - std::size_t{kFirstPersonalFood};
        if (entry.food >= kFirstPersonalFood && record < inPlace)
            items.push_back(
                PersonalListItem(static_cast<std::uint16_t>(record), PersonalFoodName(text->Record(record))));
        else
            items.push_back(MakeListItem(entry.food, ServingLabel::Shown));
    }
    return items;
}

CNutrients LastEntryNutrients(const CDay& day)
{
    // Going backwards, the first meal with entries is the one that holds the day's last entry.
    for (auto slot = kAllMealSlots.rbegin(); slot != kAllMealSlots.rend(); ++slot) {
        const CMeal& meal = day.Meal(*slot);
        if (!meal.empty()) {
            const CFood& last = meal[meal.size() - 1];
            return GetFoodNutrients(last.food, last.amount);
        }
    }
    return {};
}

} // namespace mw
