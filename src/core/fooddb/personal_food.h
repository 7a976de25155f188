#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/fooddb/food_table.h"
#include "core/fooddb/nutrients.h"

namespace mw {

// One parsed record of the personal food file.
struct PersonalFood final
{
    std::string name;
    CNutrients nutrients;            // per serving; the weight is never 0
    std::optional<int> pyramidGroup; // 0 - 5, or none

    friend bool operator==(const PersonalFood&, const PersonalFood&) = default;
};

// Longest record of the personal food file, in characters after text-mode translation.
inline constexpr std::size_t kPersonalRecordLength = 118;
// Records past this one would need a FoodIndex above 65535, so no file yields more.
inline constexpr std::uint16_t kMaxPersonalRecords = 65535 - kFirstPersonalFood + 1;

// Parses one record as the file holds it (its line feed, if any, included).
[[nodiscard]] PersonalFood ParsePersonalFoodRecord(std::string_view record);

// Called once per record in file order; returning false stops the walk.
using PersonalFoodVisitor = std::function<bool(std::uint16_t record, const PersonalFood& food)>;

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
    // Visits the records 0 to RecordCount() - 1 that can still be read. Sources that can walk
    // their records in one pass override this; the default reads them one at a time.
    virtual void ForEachRecord(const PersonalFoodVisitor& visit) const;
    // Visits every record the source holds now, which may be more than RecordCount() when it
    // grew after it was opened, but never one beyond kMaxPersonalRecords.
    virtual void ForEachRecordToEnd(const PersonalFoodVisitor& visit) const;
};

// The source the lookups use; nullptr (the default) means no personal foods.
void SetPersonalFoodSource(const PersonalFoodSource* source);
[[nodiscard]] const PersonalFoodSource* GetPersonalFoodSource();

// True when a personal food database is installed and was found.
[[nodiscard]] bool HasPersonalFoodDatabase();

// The record of a personal FoodIndex below 961 + the record count; nullopt for any other index
// and for a record that can no longer be read.
[[nodiscard]] std::optional<PersonalFood> ReadPersonalFood(FoodIndex index);

// Installs a source for the lifetime of the guard and restores the previous one afterwards.
class PersonalFoodSourceScope final
{
public:
    explicit PersonalFoodSourceScope(const PersonalFoodSource* source);
    ~PersonalFoodSourceScope();
    PersonalFoodSourceScope(const PersonalFoodSourceScope&) = delete;
    PersonalFoodSourceScope& operator=(const PersonalFoodSourceScope&) = delete;

private:
    const PersonalFoodSource* m_previous;
};

} // namespace mw
