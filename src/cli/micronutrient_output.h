#pragma once

#include <string>

#include "core/fooddb/micronutrients.h"

namespace mw::cli {

class CsvWriter;
class JsonWriter;

// How the commands print micronutrients. A nutrient without data is null in JSON and an empty
// field in CSV, never 0. Amounts have six significant digits; grams are whole.

// An amount as JSON and CSV write it.
void AppendMicronutrientAmount(std::string& out, double amount);
// {"fiber_g":…,…,"vitamin_b12_ug":…}: each a number or null.
void AppendMicronutrientObject(std::string& out, const MicronutrientValues& values);
// The two members "micronutrients":{…},"micronutrients_known_g":{…} of the object being written:
// the sums and the grams of the food whose figure is known.
void MicronutrientMembers(JsonWriter& json, const CMicronutrientSums& sums);
// The same appended to a row made in one piece, with a comma before them.
void AppendMicronutrientMembers(std::string& out, const CMicronutrientSums& sums);

// The keys as CSV heads, and the sums as one field each.
void MicronutrientHeads(CsvWriter& csv);
void MicronutrientFields(CsvWriter& csv, const CMicronutrientSums& sums);

} // namespace mw::cli
