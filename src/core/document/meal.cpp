/*
 * Changes a meal's vector of entries in place; positions and counts are used unchecked, so callers
 * must keep them in range.
 */
#include "core/document/meal.h"

#include <iterator>
#include <utility>

namespace mw {

void CMeal::Append(const CFood& entry)
{
    m_entries.push_back(entry);
}

void CMeal::InsertRun(std::size_t index, std::span<const CFood> entries)
{
    m_entries.insert(m_entries.begin() + static_cast<std::ptrdiff_t>(index), entries.begin(), entries.end());
}

void CMeal::RemoveAt(std::size_t index)
{
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
}

void CMeal::RemoveRun(std::size_t index, std::size_t count)
{
    const auto first = m_entries.begin() + static_cast<std::ptrdiff_t>(index);
    m_entries.erase(first, first + static_cast<std::ptrdiff_t>(count));
}

std::vector<CFood> CMeal::TakeAll()
{
    // The buffer itself goes to the caller without copying entries, and the meal can be filled
    // again at once.
    return std::exchange(m_entries, {});
}

void CMeal::Clear()
{
    m_entries.clear();
}

void CopyMealEntries(const CMeal& source, CMeal& destination)
{
    // Counted up front and indexed, so copying a meal into itself doubles it once.
    const std::size_t count = source.size();
    // Each entry is copied into a temporary first, so Append never gets a reference into a vector
    // it may reallocate.
    for (std::size_t i = 0; i < count; ++i)
        destination.Append(CFood(source[i]));
}

} // namespace mw
