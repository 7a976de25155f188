#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/fooddb/nutrients.h"

namespace mw {

// One parsed record of the personal food file.
struct PersonalFood final
{
    std::string name;
    CNutrients nutrients; // per serving; the weight is never 0
    std::optional<int> pyramidGroup; // 0 - 5, or none
};

// Where the lookups find personal foods. The program has one (the personal food file);
// tests may install their own.
class PersonalFoodSource
{
public:
    virtual ~PersonalFoodSource() = default;
    [[nodiscard]] virtual bool IsAvailable() const = 0;
    // The count taken when the source was opened; it never changes while it is in use.
    [[nodiscard]] virtual std::uint16_t RecordCount() const = 0;
    // Record r, 0 <= r < RecordCount(); nullopt when it can no longer be read.
    [[nodiscard]] virtual std::optional<PersonalFood> ReadRecord(std::uint16_t record) const = 0;
};

// The source the lookups use; nullptr (the default) means no personal foods.
void SetPersonalFoodSource(const PersonalFoodSource* source);
[[nodiscard]] const PersonalFoodSource* GetPersonalFoodSource();

} // namespace mw
