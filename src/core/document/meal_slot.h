#pragma once

#include <array>
#include <string_view>

namespace mw {

// The six meals of a day, in the order they are shown, stored and totalled.
enum class MealSlot : int
{
    Breakfast = 0,
    MorningSnack = 1,
    Lunch = 2,
    AfternoonSnack = 3,
    Dinner = 4,
    EveningSnack = 5,
};
inline constexpr int kMealCount = 6;

inline constexpr std::array<MealSlot, kMealCount> kAllMealSlots = {
    MealSlot::Breakfast,      MealSlot::MorningSnack, MealSlot::Lunch,
    MealSlot::AfternoonSnack, MealSlot::Dinner,       MealSlot::EveningSnack,
};

// The meal's name from the string table ("BREAKFAST" ... "SNACK - Evening").
[[nodiscard]] std::string_view MealSlotName(MealSlot slot);

} // namespace mw
