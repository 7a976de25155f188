#include "cli/micronutrient_output.h"

#include <charconv>
#include <cmath>

#include "cli/csv_writer.h"
#include "cli/json_writer.h"

namespace mw::cli {
namespace {

void AppendKey(std::string& out, std::size_t i)
{
    if (i > 0)
        out += ',';
    out += '"';
    out += MicronutrientInfos()[i].key; // printable ASCII without quotes, as JSON keys must be
    out += "\":";
}

void AppendOptional(std::string& out, const std::optional<double>& amount)
{
    if (amount)
        AppendMicronutrientAmount(out, *amount);
    else
        out += "null";
}

} // namespace

void AppendMicronutrientAmount(std::string& out, double amount)
{
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, amount, std::chars_format::general, 6).ptr);
}

void AppendMicronutrientObject(std::string& out, const MicronutrientValues& values)
{
    out += '{';
    for (std::size_t i = 0; i < kMicronutrientCount; ++i) {
        AppendKey(out, i);
        AppendOptional(out, values[i]);
    }
    out += '}';
}

static void AppendSumsObject(std::string& out, const CMicronutrientSums& sums)
{
    out += '{';
    for (std::size_t i = 0; i < kMicronutrientCount; ++i) {
        AppendKey(out, i);
        AppendOptional(out, sums.Amount(static_cast<Micronutrient>(i)));
    }
    out += '}';
}

static void AppendKnownGramsObject(std::string& out, const CMicronutrientSums& sums)
{
    char text[24];
    out += '{';
    for (std::size_t i = 0; i < kMicronutrientCount; ++i) {
        AppendKey(out, i);
        const auto grams = std::llround(sums.KnownGrams(static_cast<Micronutrient>(i)));
        out.append(text, std::to_chars(text, text + sizeof text, grams).ptr);
    }
    out += '}';
}

void MicronutrientMembers(JsonWriter& json, const CMicronutrientSums& sums)
{
    json.Key("micronutrients").RawWith([&](std::string& out) { AppendSumsObject(out, sums); });
    json.Key("micronutrients_known_g").RawWith([&](std::string& out) { AppendKnownGramsObject(out, sums); });
}

void AppendMicronutrientMembers(std::string& out, const CMicronutrientSums& sums)
{
    out += ",\"micronutrients\":";
    AppendSumsObject(out, sums);
    out += ",\"micronutrients_known_g\":";
    AppendKnownGramsObject(out, sums);
}

void MicronutrientHeads(CsvWriter& csv)
{
    for (const MicronutrientInfo& info : MicronutrientInfos())
        csv.Field(info.key);
}

void MicronutrientFields(CsvWriter& csv, const CMicronutrientSums& sums)
{
    std::string text;
    for (std::size_t i = 0; i < kMicronutrientCount; ++i) {
        text.clear();
        if (const auto amount = sums.Amount(static_cast<Micronutrient>(i)))
            AppendMicronutrientAmount(text, *amount);
        csv.Field(text);
    }
}

} // namespace mw::cli
