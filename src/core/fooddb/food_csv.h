#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/fooddb/personal_food_writer.h"

namespace mw {

// Foods read from a CSV file for the personal food file: a header that names the columns name,
// grams, kcal, protein, carbohydrate, fat and optionally group, in any order and any case (other
// columns are ignored), then one food a row. Fields follow RFC 4180: separated by commas, rows
// ended by a line feed or a carriage return and line feed, a field in double quotes may hold
// commas, line breaks and doubled quotes. The text is UTF-8, a byte order mark at its start
// skipped. Blank rows are skipped.
struct CsvFood final
{
    std::size_t line = 0; // where the row starts, from 1
    PersonalFoodFields food;
};
struct CsvProblem final
{
    std::size_t line = 0;
    std::string reason;
};
struct FoodCsv final
{
    std::vector<CsvFood> foods;
    std::vector<CsvProblem> problems; // in line order
};

// Every row that makes a food that can be written, and the reason for each that does not. A
// header that lacks a column, or a quote left open, is a problem that no row after it escapes.
[[nodiscard]] FoodCsv ParseFoodCsv(std::string_view text);

// "line 3: the name is empty".
[[nodiscard]] std::string CsvProblemText(const CsvProblem& problem);

} // namespace mw
