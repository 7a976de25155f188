/*
 * Reads and writes a CSV side file of micronutrient amounts for personal foods, and gives access
 * to the set in use. Reading passes the text through NextRecord, demands the exact header, and
 * keeps a row only if its numbers parse and its name is still the one recordName gives for that
 * record. FormatPersonalNutrients writes the same header and quoting, so its output suits the
 * parser. A PersonalNutrientsScope installs a set for its own lifetime, and
 * PersonalServingMicronutrients looks records up in whichever set is installed.
 */
#include "core/fooddb/personal_micronutrients.h"

#include <charconv>
#include <cmath>

namespace mw {
namespace {

// Not owned here: the installed set must outlive its scope. Null means none is installed.
const PersonalNutrients* g_nutrients = nullptr;

// The record number and the name, then one column for each micronutrient.
constexpr std::size_t kFieldCount = 2 + kMicronutrientCount;

// The fields of one CSV record from text at pos, which moves past its line end. A quote that
// never closes ends the text; false when the record is malformed (text after a closing quote).
bool NextRecord(std::string_view text, std::size_t& pos, std::vector<std::string>& fields)
{
    fields.clear();
    std::string field;
    bool ok = true;
    while (true) {
        // A quote opens a quoted field only as its first byte. Within it commas and line ends are
        // plain text, so 3,"a ""b"", c",1 gives three fields, the second being a "b", c.
        if (pos < text.size() && text[pos] == '"') {
            ++pos;
            while (pos < text.size()) {
                if (text[pos] == '"') {
                    if (pos + 1 < text.size() && text[pos + 1] == '"') {
                        field += '"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                field += text[pos++];
            }
            // A malformed record is still read to its line end, so the next call starts at the
            // next record and only this one is lost.
            if (pos < text.size() && text[pos] != ',' && text[pos] != '\r' && text[pos] != '\n')
                ok = false;
        }
        while (pos < text.size() && text[pos] != ',' && text[pos] != '\r' && text[pos] != '\n') {
            if (text[pos] == '"')
                ok = false;
            field += text[pos++];
        }
        fields.push_back(std::move(field));
        // A moved-from string has no promised content, so it is emptied before the next field.
        field.clear();
        // A comma promises another field, even at the end of the text: "1," gives "1" and an empty
        // field.
        if (pos < text.size() && text[pos] == ',') {
            ++pos;
            continue;
        }
        // Both tests are optional steps, so "\r\n", "\n" and a lone "\r" each end a record, as
        // does the end of the text.
        if (pos < text.size() && text[pos] == '\r')
            ++pos;
        if (pos < text.size() && text[pos] == '\n')
            ++pos;
        return ok;
    }
}

// An empty field is an amount not given, which differs from 0. ok is only ever lowered here, so
// the caller can carry one flag through a whole row.
std::optional<double> Amount(const std::string& field, bool& ok)
{
    if (field.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // from_chars also accepts "inf" and "nan", hence the isfinite test.
    if (error != std::errc{} || end != field.data() + field.size() || !std::isfinite(value) || value < 0) {
        ok = false;
        return std::nullopt;
    }
    return value;
}

void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// The parser compares this line exactly, so changing a key or the order of MicronutrientInfos
// makes files written before unreadable.
std::string HeaderLine()
{
    std::string header = "record,name";
    for (const MicronutrientInfo& info : MicronutrientInfos()) {
        header += ',';
        header += info.key;
    }
    return header;
}

} // namespace

std::filesystem::path PersonalNutrientsPath(const std::filesystem::path& userFoodPath)
{
    std::filesystem::path path = userFoodPath;
    // The side file lies in the same folder: "userfood.txt" gives "userfood.nutrients.csv".
    path.replace_filename(userFoodPath.stem().string() + ".nutrients.csv");
    return path;
}

PersonalNutrients ParsePersonalNutrients(std::string_view text, const RecordNameOf& recordName,
                                         std::string_view fileName)
{
    PersonalNutrients read;
    std::size_t pos = 0;
    std::vector<std::string> fields;
    std::string header;
    if (!NextRecord(text, pos, fields) || fields.size() != kFieldCount) {
        read.report = std::string(fileName) + ": not a file of personal food nutrients; it was ignored";
        return read;
    }
    // The header is compared after its fields are unquoted and joined again, so a program that put
    // quotes round the column names does no harm.
    for (const std::string& field : fields)
        header += (header.empty() ? "" : ",") + field;
    if (header != HeaderLine()) {
        read.report = std::string(fileName) + ": not a file of personal food nutrients; it was ignored";
        return read;
    }
    while (pos < text.size()) {
        const bool formed = NextRecord(text, pos, fields);
        if (fields.size() == 1 && fields[0].empty())
            continue; // a blank line
        bool ok = formed && fields.size() == kFieldCount;
        int record = -1;
        if (ok) {
            const auto [end, error] =
                std::from_chars(fields[0].data(), fields[0].data() + fields[0].size(), record);
            // The upper bound keeps kFirstPersonalFood + record within 65535, the largest 16-bit
            // food index; it also means the cast below loses nothing.
            ok = error == std::errc{} && end == fields[0].data() + fields[0].size() && record >= 0 &&
                 record < 65535 - kFirstPersonalFood + 1;
        }
        MicronutrientValues values;
        // Stops at the first bad amount; the row is then counted once as unreadable, and none of
        // its values are kept.
        for (std::size_t i = 0; ok && i < kMicronutrientCount; ++i)
            values[i] = Amount(fields[2 + i], ok);
        if (!ok) {
            ++read.unreadable;
            continue;
        }
        const auto number = static_cast<std::uint16_t>(record);
        const std::optional<std::string> name = recordName(number);
        // A record number alone is not enough: if the record now holds another food, the old
        // amounts would be shown for the wrong one.
        if (!name || *name != fields[1]) {
            ++read.mismatched;
            continue;
        }
        // When two accepted rows name the same record, the later one wins.
        read.byRecord[number] = values;
    }
    // With 2 mismatched rows and 1 unreadable, the report reads "2 rows name foods that are no
    // longer their records and 1 row cannot be read; they were ignored".
    if (read.mismatched > 0 || read.unreadable > 0) {
        read.report = std::string(fileName) + ": ";
        if (read.mismatched > 0)
            read.report += std::to_string(read.mismatched) +
                           (read.mismatched == 1 ? " row names a food that is no longer its record"
                                                 : " rows name foods that are no longer their records");
        if (read.mismatched > 0 && read.unreadable > 0)
            read.report += " and ";
        if (read.unreadable > 0)
            read.report += std::to_string(read.unreadable) +
                           (read.unreadable == 1 ? " row cannot be read" : " rows cannot be read");
        read.report += read.mismatched + read.unreadable == 1 ? "; it was ignored" : "; they were ignored";
    }
    return read;
}

PersonalNutrients ReadPersonalNutrients(const std::filesystem::path& path, const RecordNameOf& recordName,
                                        CFileCalls& calls)
{
    PersonalNutrients read;
    FileInfo info;
    if (calls.Inspect(path.string(), info) != 0)
        return read; // no side file: no nutrients, nothing to say
    int fd = -1;
    if (const int err = calls.OpenForReading(path.string(), fd); err != 0) {
        read.report = path.string() + ": cannot read the personal food nutrients: " + ReplaceFailureText(err);
        return read;
    }
    std::string text;
    std::array<std::uint8_t, 1 << 16> buffer;
    // Declared outside the loop because the end of the file and a failed read leave it the same
    // way, and are told apart only after the file is closed.
    int err = 0;
    while (true) {
        std::size_t count = 0;
        err = calls.Read(fd, buffer, count);
        if (err != 0 || count == 0)
            break;
        if (text.size() + count > kMaxPersonalNutrientsBytes) {
            (void)calls.Close(fd);
            read.report = path.string() + ": the personal food nutrients file is too large; it was ignored";
            return read;
        }
        text.append(reinterpret_cast<const char*>(buffer.data()), count);
    }
    (void)calls.Close(fd);
    // Text read before the error is dropped, since a partial file could pass for a complete one
    // with fewer rows.
    if (err != 0) {
        read.report = path.string() + ": cannot read the personal food nutrients: " + ReplaceFailureText(err);
        return read;
    }
    return ParsePersonalNutrients(text, recordName, path.string());
}

std::string FormatPersonalNutrients(std::span<const PersonalNutrientRow> rows)
{
    std::string text = HeaderLine() + "\r\n";
    // The shortest form of a double takes at most 24 characters, so to_chars cannot run out of
    // room.
    char number[32];
    for (const PersonalNutrientRow& row : rows) {
        text += std::to_string(row.record);
        text += ',';
        AppendQuoted(text, row.name);
        for (const auto& value : row.values) {
            text += ',';
            // to_chars without a precision writes the shortest digits that read back as the same
            // double. A missing value leaves its field empty, which Amount turns back into no
            // value.
            if (value)
                text.append(number, std::to_chars(number, number + sizeof number, *value).ptr);
        }
        text += "\r\n";
    }
    return text;
}

std::optional<ReplaceFailure> WritePersonalNutrients(const std::filesystem::path& path,
                                                     std::span<const PersonalNutrientRow> rows,
                                                     CFileCalls& calls)
{
    // ReplaceFile gets only a view of this text, so it has to stay alive until that call returns.
    const std::string text = FormatPersonalNutrients(rows);
    return ReplaceFile(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                       calls);
}

// Remembering the previous set lets scopes nest; they must end in the reverse order of their
// making, or an older pointer would be put back too early.
PersonalNutrientsScope::PersonalNutrientsScope(const PersonalNutrients* nutrients) : m_previous(g_nutrients)
{
    g_nutrients = nutrients;
}

PersonalNutrientsScope::~PersonalNutrientsScope()
{
    g_nutrients = m_previous;
}

const PersonalNutrients* InstalledPersonalNutrients()
{
    return g_nutrients;
}

const MicronutrientValues* PersonalServingMicronutrients(std::uint16_t record)
{
    // Null has two causes, no set installed or no row for this record, and callers cannot tell
    // them apart. A pointer returned leads into the installed set and is good only while that set
    // lives and keeps the entry.
    if (g_nutrients == nullptr)
        return nullptr;
    const auto found = g_nutrients->byRecord.find(record);
    return found != g_nutrients->byRecord.end() ? &found->second : nullptr;
}

} // namespace mw
