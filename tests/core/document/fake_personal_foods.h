#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/fooddb/personal_food.h"

namespace mw {

// Personal foods held in memory, record r being food 961 + r, for tests that install it as the
// lookups' source.
class FakePersonalFoods final : public PersonalFoodSource
{
public:
    FakePersonalFoods() = default;
    explicit FakePersonalFoods(std::vector<PersonalFood> foods) : m_foods(std::move(foods)) {}

    bool IsAvailable() const override { return true; }
    std::uint16_t RecordCount() const override { return static_cast<std::uint16_t>(m_foods.size()); }
    std::optional<PersonalFood> ReadRecord(std::uint16_t record) const override { return m_foods.at(record); }

    std::vector<PersonalFood> m_foods;
};

} // namespace mw
