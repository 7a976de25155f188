#include "cli/micronutrient_output.h"

#include <array>
#include <charconv>
#include <cmath>

#include "cli/csv_writer.h"
#include "cli/json_writer.h"

namespace mw::cli {
namespace {

// The texts every object repeats, made once: a day lists tens of thousands of entries.
struct Fragments final
{
    // "\"fiber_g\":", and for every later key with the comma before it.
    std::array<std::string, kMicronutrientCount> keys;
    std::string allNull; // the object of a sum that knows nothing
    std::string allZero; // its known grams
};

const Fragments& Parts()
{
    static const Fragments parts = [] {
        Fragments made;
        for (std::size_t i = 0; i < kMicronutrientCount; ++i) {
            // The keys are printable ASCII without quotes, as JSON keys must be.
            made.keys[i] = (i > 0 ? ",\"" : "\"") + std::string(MicronutrientInfos()[i].key) + "\":";
            made.allNull += made.keys[i] + "null";
            made.allZero += made.keys[i] + "0";
        }
        made.allNull = "{" + made.allNull + "}";
        made.allZero = "{" + made.allZero + "}";
        return made;
    }();
    return parts;
}

void AppendOptional(std::string& out, const std::optional<double>& amount)
{
    if (amount)
        AppendMicronutrientAmount(out, *amount);
    else
        out += "null";
}

void AppendSumsObject(std::string& out, const CMicronutrientSums& sums)
{
    const Fragments& parts = Parts();
    if (!sums.KnowsAny()) {
        out += parts.allNull;
        return;
    }
    out += '{';
    for (std::size_t i = 0; i < kMicronutrientCount; ++i) {
        out += parts.keys[i];
        AppendOptional(out, sums.Amount(static_cast<Micronutrient>(i)));
    }
    out += '}';
}

void AppendKnownGramsObject(std::string& out, const CMicronutrientSums& sums)
{
    const Fragments& parts = Parts();
    if (!sums.KnowsAny()) {
        out += parts.allZero;
        return;
    }
    char text[24];
    out += '{';
    for (std::size_t i = 0; i < kMicronutrientCount; ++i) {
        out += parts.keys[i];
        const auto grams = std::llround(sums.KnownGrams(static_cast<Micronutrient>(i)));
        out.append(text, std::to_chars(text, text + sizeof text, grams).ptr);
    }
    out += '}';
}

} // namespace

void AppendMicronutrientAmount(std::string& out, double amount)
{
    char text[32];
    out.append(text, std::to_chars(text, text + sizeof text, amount, std::chars_format::general, 6).ptr);
}

void AppendMicronutrientObject(std::string& out, const MicronutrientValues& values)
{
    const Fragments& parts = Parts();
    out += '{';
    for (std::size_t i = 0; i < kMicronutrientCount; ++i) {
        out += parts.keys[i];
        AppendOptional(out, values[i]);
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
