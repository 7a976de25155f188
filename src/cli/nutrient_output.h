#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/fooddb/nutrients.h"

namespace mw::cli {

class CsvWriter;
class JsonWriter;

// How the commands print the five amounts of CNutrients, in every output.

// The text tables of the commands: a label padded to kLabelWidth columns, then right-aligned
// columns of amounts, each kAmountWidth wide with a blank before all but the first.
inline constexpr std::size_t kLabelWidth = 52;
inline constexpr std::size_t kAmountWidth = 7;

// label is printable text, so valid UTF-8: one column per character, not per byte. A label as
// wide as the column or wider is followed by one blank.
void AppendLabel(std::string& out, std::string_view label);
// The same for a label already written at the end of out, from out[labelStart] on.
void PadLabel(std::string& out, std::size_t labelStart);
// text right-aligned in width columns; text wider than that stands as it is.
void AppendRight(std::string& out, std::string_view text, std::size_t width);
void AppendRight(std::string& out, std::int64_t value, std::size_t width);
// The five amounts: weight, energy, protein, carbohydrate, fat.
void AppendAmounts(std::string& out, const CNutrients& n);
// The columns of the usual row, every amount from 0 up to what its column holds, written at row
// for a row made in one piece: whether n is such a row, and the writing, which returns the end.
inline constexpr std::size_t kAmountColumnsSize = kNutrientCount * (kAmountWidth + 1) - 1;
[[nodiscard]] bool FitAmountColumns(const CNutrients& n);
char* WriteAmountColumns(char* row, const CNutrients& n);
// value right-aligned in width columns at at, width at least 5; returns the end.
char* WriteRightAligned(char* at, std::uint16_t value, std::size_t width);
// The heads of the five amount columns.
[[nodiscard]] std::string AmountsHeader();

// The names of the five amounts, the same in JSON and in CSV: the nutrient and its unit.
inline constexpr std::array<std::string_view, kNutrientCount> kNutrientFieldNames = {
    "weight_g", "energy_kcal", "protein_g", "carbohydrate_g", "fat_g"};

// The five amounts as one JSON object, each under its name.
void NutrientObject(JsonWriter& json, const CNutrients& n);
// The same object appended to out, for a row made in one piece (JsonWriter::Raw).
void AppendNutrientObject(std::string& out, const CNutrients& n);
// The room a key of the object takes as it is written: what comes before it, its quotes and ":",
// and some more, which the writing may overwrite.
inline constexpr std::size_t kNutrientKeyPieceRoom = 24;
// The room WriteNutrientObject needs at text, which is more than the object it writes.
inline constexpr std::size_t kNutrientObjectRoom = 160;
// The same object written at text, which has kNutrientObjectRoom bytes; returns its end.
char* WriteNutrientObject(char* text, const CNutrients& n);
// The shares of the energy from protein, carbohydrate and fat, as three members of the object
// being written: "protein_percent", "carbohydrate_percent", "fat_percent".
void EnergyShares(JsonWriter& json, const CNutrients& n);

// The amounts in a CSV header record, and the amounts as five fields.
void NutrientHeads(CsvWriter& csv);
void NutrientFields(CsvWriter& csv, const CNutrients& n);

} // namespace mw::cli
