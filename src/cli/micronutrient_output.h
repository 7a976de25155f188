#pragma once

#include <cstddef>
#include <string>

#include "core/fooddb/micronutrients.h"

namespace mw::cli {

class CsvWriter;
class JsonWriter;

// How the commands print micronutrients. A nutrient without data is null in JSON and an empty
// field in CSV, never 0. Amounts have six significant digits; grams are whole.

// The room an amount takes at most ("-2.22507e-308").
inline constexpr std::size_t kMicronutrientAmountRoom = 16;
// An amount as JSON and CSV write it: what std::to_chars writes in the general format with six
// significant digits, made without it for the amounts a day holds. Returns the end.
char* WriteMicronutrientAmount(char* at, double amount);
// The same appended to out.
void AppendMicronutrientAmount(std::string& out, double amount);
// {"fiber_g":…,…,"vitamin_b12_ug":…}: each a number or null.
void AppendMicronutrientObject(std::string& out, const MicronutrientValues& values);
// The two members "micronutrients":{…},"micronutrients_known_g":{…} of the object being written:
// the sums and the grams of the food whose figure is known.
void MicronutrientMembers(JsonWriter& json, const CMicronutrientSums& sums);
// The same members of one entry of grams whose nutrients are values, as sums of that entry alone
// would write them, appended to a row made in one piece with a comma before them.
void AppendEntryMicronutrientMembers(std::string& out, const MicronutrientValues& values, double grams);

// The keys as CSV heads, and the sums as one field each.
void MicronutrientHeads(CsvWriter& csv);
void MicronutrientFields(CsvWriter& csv, const CMicronutrientSums& sums);

} // namespace mw::cli
