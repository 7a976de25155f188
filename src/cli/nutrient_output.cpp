#include "cli/nutrient_output.h"

#include <algorithm>
#include <charconv>

#include "cli/csv_writer.h"
#include "cli/json_writer.h"

namespace mw::cli {

void AppendLabel(std::string& out, std::string_view label)
{
    const auto columns = static_cast<std::size_t>(std::count_if(
        label.begin(), label.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    out += label;
    out.append(columns < kLabelWidth ? kLabelWidth - columns : 1, ' ');
}

void AppendRight(std::string& out, std::string_view text, std::size_t width)
{
    if (text.size() < width)
        out.append(width - text.size(), ' ');
    out += text;
}

void AppendRight(std::string& out, std::int64_t value, std::size_t width)
{
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    AppendRight(out, std::string_view(digits, static_cast<std::size_t>(end - digits)), width);
}

void AppendAmounts(std::string& out, const CNutrients& n)
{
    for (int i = 0; i < kNutrientCount; ++i) {
        if (i > 0)
            out += ' ';
        AppendRight(out, n[i], kAmountWidth);
    }
}

std::string AmountsHeader()
{
    std::string header;
    for (const std::string_view head : {"wt g", "kcal", "prot g", "carb g", "fat g"}) {
        if (!header.empty())
            header += ' ';
        AppendRight(header, head, kAmountWidth);
    }
    return header;
}

void NutrientArray(JsonWriter& json, const CNutrients& n)
{
    json.BeginArray();
    for (int i = 0; i < kNutrientCount; ++i)
        json.Int(n[i]);
    json.EndArray();
}

void NutrientHeads(CsvWriter& csv)
{
    for (const std::string_view head : kNutrientFieldNames)
        csv.Field(head);
}

void NutrientFields(CsvWriter& csv, const CNutrients& n)
{
    for (int i = 0; i < kNutrientCount; ++i)
        csv.Int(n[i]);
}

} // namespace mw::cli
