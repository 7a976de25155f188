/*
 * Finds a meal's name by adding its slot number to kStrMealNameBase, so the names must be stored
 * in slot order.
 */
#include "core/document/meal_slot.h"

#include "core/strings/string_table.h"

namespace mw {

std::string_view MealSlotName(MealSlot slot)
{
    return LoadString(kStrMealNameBase + static_cast<int>(slot));
}

} // namespace mw
