/*
 * Turns CSV text into foods that can be written, plus a list of reasons for the rows that cannot.
 * The text is first split into rows of unquoted fields, then the header is matched against the
 * known column names, and the resulting positions are used to read every later row. A header
 * problem ends the parse with no foods, while a bad row only adds a problem and the next row is
 * still tried. Each row carries its starting line number from the split onward, so foods and
 * problems can both point back into the text.
 */
#include "core/fooddb/food_csv.h"

#include <algorithm>
#include <array>
#include <optional>

namespace mw {
namespace {

struct Row final
{
    std::size_t line = 0;
    std::vector<std::string> fields;
};

// Splits the text into rows as RFC 4180 reads it. A quote left open ends the split with a problem.
std::vector<Row> SplitRows(std::string_view text, std::vector<CsvProblem>& problems)
{
    std::vector<Row> rows;
    std::size_t line = 1;
    std::size_t pos = 0;
    while (pos < text.size()) {
        Row row{line, {}};
        std::string field;
        bool ended = false;
        while (!ended) {
            if (pos < text.size() && text[pos] == '"') {
                // An unclosed quote is reported at the line where it opens, which may be later
                // than the row's first line. The unfinished row is dropped; those before it are
                // returned.
                const std::size_t opened = line;
                ++pos;
                for (;;) {
                    if (pos >= text.size()) {
                        problems.push_back({opened, "a quoted field is not closed"});
                        return rows;
                    }
                    const char c = text[pos++];
                    if (c == '"') {
                        // A doubled quote stands for one and the field goes on: "a ""b""" in
                        // quotes gives a "b".
                        if (pos < text.size() && text[pos] == '"') {
                            field += '"';
                            ++pos;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n')
                        ++line;
                    field += c;
                }
                // Text after the closing quote up to the separator is kept, as most readers keep it.
            }
            // A carriage return ends the row only when a line feed follows; alone it is part of
            // the field. A quote that is not the field's first character is ordinary text too.
            while (pos < text.size() && text[pos] != ',' && text[pos] != '\n' &&
                   !(text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n'))
                field += text[pos++];
            row.fields.push_back(std::move(field));
            field.clear();
            if (pos >= text.size()) {
                ended = true;
            } else if (text[pos] == ',') {
                // The row is not ended here, so a comma at the very end of the text still yields a
                // last, empty field.
                ++pos;
            } else {
                pos += text[pos] == '\r' ? 2 : 1;
                ++line;
                ended = true;
            }
        }
        const bool blank = row.fields.size() == 1 && row.fields[0].empty();
        if (!blank)
            rows.push_back(std::move(row));
    }
    return rows;
}

// Only ASCII letters change; the bytes of longer UTF-8 characters pass through untouched.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The order matters: a position here is also cast to PersonalField, the name must come first, and
// the optional group last.
constexpr std::array<std::string_view, 7> kColumns = {"name",         "grams", "kcal", "protein",
                                                      "carbohydrate", "fat",   "group"};

} // namespace

FoodCsv ParseFoodCsv(std::string_view text)
{
    FoodCsv csv;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    const std::vector<Row> rows = SplitRows(text, csv.problems);
    if (rows.empty()) {
        if (csv.problems.empty())
            csv.problems.push_back({1, "the file has no header naming its columns"});
        return csv;
    }

    // Where each column stands; the group's is optional.
    std::array<std::optional<std::size_t>, kColumns.size()> where;
    const Row& header = rows.front();
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        const std::string name = Lower(Trimmed(header.fields[i]));
        for (std::size_t c = 0; c < kColumns.size(); ++c) {
            if (name != kColumns[c])
                continue;
            if (where[c]) {
                csv.problems.insert(csv.problems.begin(),
                                    {header.line, "the header names the column " + name + " twice"});
                return csv;
            }
            where[c] = i;
        }
    }
    for (std::size_t c = 0; c + 1 < kColumns.size(); ++c) {
        if (!where[c]) {
            csv.problems.insert(csv.problems.begin(), {header.line, "the header does not name the column " +
                                                                        std::string(kColumns[c])});
            return csv;
        }
    }

    std::vector<CsvProblem> rowProblems;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const Row& row = rows[r];
        // This check makes the positions found in the header valid indexes into the row; ignored
        // columns count as well.
        if (row.fields.size() != header.fields.size()) {
            rowProblems.push_back({row.line, "the row has " + std::to_string(row.fields.size()) +
                                                 " fields, the header " +
                                                 std::to_string(header.fields.size())});
            continue;
        }
        PersonalFoodFields food;
        food.name = std::string(Trimmed(row.fields[*where[0]]));
        std::string reason;
        int* numbers[] = {&food.grams, &food.kcal, &food.protein, &food.carbohydrate, &food.fat};
        for (std::size_t c = 1; c < kColumns.size() && reason.empty(); ++c) {
            const auto field = static_cast<PersonalField>(c);
            const std::string_view typed =
                where[c] ? std::string_view(row.fields[*where[c]]) : std::string_view{};
            std::optional<int> value;
            // The group is handled before the numbers because its position, 6, would index past
            // the five pointers.
            if (std::string problem = PersonalNumberProblem(field, typed, value); !problem.empty())
                reason = std::string(kColumns[c]) + ": " + problem;
            else if (field == PersonalField::Group)
                food.group = value;
            else
                *numbers[c - 1] = *value;
        }
        if (reason.empty())
            if (const auto problems = CheckPersonalFood(food); !problems.empty())
                reason = problems.front().reason;
        if (!reason.empty()) {
            rowProblems.push_back({row.line, std::move(reason)});
            continue;
        }
        csv.foods.push_back({row.line, std::move(food)});
    }
    // A quote left open stands after every row before it.
    rowProblems.insert(rowProblems.end(), csv.problems.begin(), csv.problems.end());
    csv.problems = std::move(rowProblems);
    return csv;
}

std::string CsvProblemText(const CsvProblem& problem)
{
    return "line " + std::to_string(problem.line) + ": " + problem.reason;
}

} // namespace mw
