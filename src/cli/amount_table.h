#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/fooddb/nutrients.h"

namespace mw::cli {

// The text tables of the commands: a label padded to kLabelWidth columns, then right-aligned
// columns of amounts, each kAmountWidth wide with a blank before all but the first.
inline constexpr std::size_t kLabelWidth = 52;
inline constexpr std::size_t kAmountWidth = 7;

// label is printable text, so valid UTF-8: one column per character, not per byte. A label as
// wide as the column or wider is followed by one blank.
void AppendLabel(std::string& out, std::string_view label);
// text right-aligned in width columns; text wider than that stands as it is.
void AppendRight(std::string& out, std::string_view text, std::size_t width);
void AppendRight(std::string& out, std::int64_t value, std::size_t width);
// The five amounts: weight, energy, protein, carbohydrate, fat.
void AppendAmounts(std::string& out, const CNutrients& n);
// The heads of the five amount columns.
[[nodiscard]] std::string AmountsHeader();

// The names of the five amounts where a machine reads them: CSV header fields.
inline constexpr std::array<std::string_view, kNutrientCount> kNutrientFieldNames = {
    "weight_g", "energy_kcal", "protein_g", "carbohydrate_g", "fat_g"};

} // namespace mw::cli
