#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/fooddb/nutrients.h"

namespace mw {

// The caloric analysis: a pie of the shares of energy from protein, carbohydrate and fat, and
// a bar chart of their grams, each value as the chart takes it.
struct CaloricAnalysisCharts final
{
    std::string energyTitle;             // the energy and " calories", "1850 calories"
    std::array<float, 3> energyShares{}; // percent of the energy from protein, carbohydrate, fat
    std::string gramsTitle;              // "Nutrients from " and the subject
    std::array<float, 3> grams{};        // protein, carbohydrate, fat

    friend bool operator==(const CaloricAnalysisCharts&, const CaloricAnalysisCharts&) = default;
};

// The bars of the grams chart, in the order of its values.
inline constexpr std::array<std::string_view, 3> kCaloricGramsLabels = {"Protein", "Carbo.", "Fat"};

// Subjects of the grams chart for what the day view charts.
inline constexpr std::string_view kCaloricSubjectDay = "current day";
inline constexpr std::string_view kCaloricSubjectEntry = "food item";

// A chart value is the whole amount: totals beyond 16 bits chart at their size.
[[nodiscard]] float ChartValue(std::int32_t amount);

// The charts of `values` under the subject named in the grams chart's title.
[[nodiscard]] CaloricAnalysisCharts CaloricAnalysis(const CNutrients& values, std::string_view subject);
// A day's totals and a food entry's values, each under its subject.
[[nodiscard]] CaloricAnalysisCharts CaloricAnalysisOfDay(const CNutrients& dayTotal);
[[nodiscard]] CaloricAnalysisCharts CaloricAnalysisOfEntry(const CNutrients& entry);
// The totals of a day file, titled with the name the plan lists it under; a file that cannot
// be read charts zeros.
[[nodiscard]] CaloricAnalysisCharts CaloricAnalysisOfDayFile(const std::filesystem::path& file,
                                                             std::string_view listedName);

} // namespace mw
