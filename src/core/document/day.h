#pragma once

#include <array>
#include <cstddef>

#include "core/document/meal.h"
#include "core/document/meal_slot.h"

namespace mw {

// The content of a day: six meals in MealSlot order and nothing else. Title, path and the
// modified flag belong to the document shell that holds a CDay.
class CDay final
{
public:
    [[nodiscard]] const CMeal& Meal(MealSlot slot) const { return m_meals[Index(slot)]; }
    [[nodiscard]] CMeal& Meal(MealSlot slot) { return m_meals[Index(slot)]; }
    [[nodiscard]] const std::array<CMeal, kMealCount>& Meals() const { return m_meals; }

    [[nodiscard]] std::size_t EntryCount() const;
    void Clear();

    friend bool operator==(const CDay&, const CDay&) = default;

private:
    static constexpr std::size_t Index(MealSlot slot) { return static_cast<std::size_t>(slot); }

    std::array<CMeal, kMealCount> m_meals;
};

} // namespace mw
