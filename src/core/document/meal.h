#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "core/document/food.h"

namespace mw {

// One meal: its entries in the order the user added them. Entries are held by value, so
// removing one or dropping the meal frees it and a copied meal never shares an entry.
class CMeal final
{
public:
    using const_iterator = std::vector<CFood>::const_iterator;

    [[nodiscard]] std::size_t size() const { return m_entries.size(); }
    [[nodiscard]] bool empty() const { return m_entries.empty(); }
    [[nodiscard]] const CFood& operator[](std::size_t i) const { return m_entries[i]; }
    [[nodiscard]] CFood& operator[](std::size_t i) { return m_entries[i]; }
    [[nodiscard]] const_iterator begin() const { return m_entries.begin(); }
    [[nodiscard]] const_iterator end() const { return m_entries.end(); }
    [[nodiscard]] std::span<const CFood> Entries() const { return m_entries; }

    void Append(const CFood& entry);
    // Copies of entries, in order, the first at index; index may equal size(). entries must not
    // view this meal.
    void InsertRun(std::size_t index, std::span<const CFood> entries);
    void RemoveAt(std::size_t index);
    // count entries from index on; index + count must not pass size().
    void RemoveRun(std::size_t index, std::size_t count);
    // Hands every entry over and leaves the meal empty.
    [[nodiscard]] std::vector<CFood> TakeAll();
    void Clear();

    friend bool operator==(const CMeal&, const CMeal&) = default;

private:
    std::vector<CFood> m_entries;
};

// Appends a copy of every entry of source to destination, in order; source may be destination.
void CopyMealEntries(const CMeal& source, CMeal& destination);

} // namespace mw
