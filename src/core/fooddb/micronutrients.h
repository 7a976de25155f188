#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/fooddb/food_table.h"

namespace mw {

// Fibre, sugars, fats by kind, cholesterol, minerals and vitamins, in the order of the generated
// table's columns (data/make_micronutrient_table.py).
enum class Micronutrient : std::uint8_t
{
    Fiber,
    Sugars,
    SaturatedFat,
    MonounsaturatedFat,
    PolyunsaturatedFat,
    Cholesterol,
    Sodium,
    Potassium,
    Calcium,
    Iron,
    Magnesium,
    Zinc,
    Phosphorus,
    VitaminA,
    VitaminC,
    VitaminD,
    VitaminE,
    VitaminK,
    Thiamin,
    Riboflavin,
    Niacin,
    VitaminB6,
    Folate,
    VitaminB12,
};
inline constexpr std::size_t kMicronutrientCount = 24;

struct MicronutrientInfo final
{
    // The name of the amount in JSON and CSV: the nutrient and its unit ("sodium_mg").
    std::string_view key;
    std::string_view name; // as the program shows it: "Sodium"
    std::string_view unit; // "mg", "g", "µg" or "IU"
    // The adult Daily Value of the food label, in unit; empty for a nutrient without one.
    std::optional<double> dailyValue;
    // The adult tolerable upper intake level from all food, in unit; empty where there is none
    // or it concerns supplements only.
    std::optional<double> upperLevel;
    // What the Daily Value stands for where the label counts another measure; empty otherwise.
    std::string_view dailyValueNote;
};

[[nodiscard]] const std::array<MicronutrientInfo, kMicronutrientCount>& MicronutrientInfos();
[[nodiscard]] const MicronutrientInfo& InfoOf(Micronutrient nutrient);
// The nutrient whose key is key, or empty.
[[nodiscard]] std::optional<Micronutrient> MicronutrientByKey(std::string_view key);

// One amount per nutrient; empty means no data, which is never taken as 0.
using MicronutrientValues = std::array<std::optional<double>, kMicronutrientCount>;

struct MicronutrientRow final
{
    FoodIndex index;
    MicronutrientValues values; // one serving, as the food table's serving weighs
};

// One SR food of a built-in food and its grams in one serving.
struct UsdaSource final
{
    FoodIndex index;
    const char* ndb; // the SR food's five-digit NDB number
    double grams;
};

// The row of a built-in food; index must be below kBuiltinFoodCount.
[[nodiscard]] const MicronutrientRow& MicronutrientRowAt(FoodIndex index);
// The SR foods a built-in food's serving was made of; empty for any other food and for a built-in
// food made of none.
[[nodiscard]] std::span<const UsdaSource> UsdaSourcesOf(FoodIndex index);

// The nutrients of an entry's amount (0 means one serving, as EntryGrams says), scaled from the
// serving by the serving weight. A personal food has those of the installed side file
// (PersonalNutrientsScope), none without; a deleted food and a built-in food whose row holds no
// serving weight have none.
[[nodiscard]] MicronutrientValues GetFoodMicronutrients(FoodIndex index, std::uint16_t amount);

// Sums of entries' nutrients. An entry adds to a nutrient's sum only where its amount is known,
// and its grams to that nutrient's known grams, so that a sum says how much of the weight it
// covers.
class CMicronutrientSums final
{
public:
    void Add(const MicronutrientValues& values, double grams);
    void Add(const CMicronutrientSums& other);

    // The sum, or empty when no entry with grams knows the nutrient.
    [[nodiscard]] std::optional<double> Amount(Micronutrient nutrient) const;
    [[nodiscard]] double KnownGrams(Micronutrient nutrient) const;
    [[nodiscard]] double Grams() const { return m_grams; }
    // Whether any entry knows any of the nutrients.
    [[nodiscard]] bool KnowsAny() const;
    // Known grams as a share of all grams, 0 - 1; 0 when there are no grams.
    [[nodiscard]] double Coverage(Micronutrient nutrient) const;

private:
    std::array<double, kMicronutrientCount> m_amounts{};
    std::array<double, kMicronutrientCount> m_knownGrams{};
    std::array<bool, kMicronutrientCount> m_known{};
    double m_grams = 0;
};

// An amount as the program shows it: three significant digits, and whole numbers from 100 on with
// their thousands set off by commas ("1,840", "18.4", "0.184", "0.00446"); 0 shows "0".
[[nodiscard]] std::string FormatMicronutrientAmount(double amount);
// The amount's share of the nutrient's Daily Value in whole percent; empty without a Daily Value.
[[nodiscard]] std::optional<long> PercentOfDailyValue(Micronutrient nutrient, double amount);
// Whether the amount passes the nutrient's marked upper level.
[[nodiscard]] bool IsAboveUpperLevel(Micronutrient nutrient, double amount);
// One line of a sum, "sodium: 1,840 mg, 80 % DV, known for 96 % of the day's grams", whole being
// "the day", "the meal" or "the entry"; "sodium: no data" where no food knows the amount.
[[nodiscard]] std::string DescribeMicronutrientSum(Micronutrient nutrient, const CMicronutrientSums& sums,
                                                   std::string_view whole);

[[nodiscard]] constexpr std::size_t Column(Micronutrient nutrient)
{
    return static_cast<std::size_t>(nutrient);
}

} // namespace mw
