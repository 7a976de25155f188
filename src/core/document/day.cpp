/*
 * Counting and clearing walk the fixed array of meals; Clear empties each, removing none.
 */
#include "core/document/day.h"

namespace mw {

std::size_t CDay::EntryCount() const
{
    std::size_t count = 0;
    for (const CMeal& meal : m_meals)
        count += meal.size();
    return count;
}

void CDay::Clear()
{
    for (CMeal& meal : m_meals)
        meal.Clear();
}

} // namespace mw
