/*
 * Reads personal foods: it parses the text of a record into a name and figures, walks the records
 * of a source, and looks up single foods by their index. The walks of PersonalFoodSource rest on
 * RecordCount and ReadRecord, except that names come straight from the whole text when the source
 * offers one. One installed source, held in a plain pointer, serves the free functions; the scope
 * class swaps it and puts it back, and the operation class brackets work on a source with
 * BeginOperation and EndOperation.
 */
#include "core/fooddb/personal_food.h"

#include <algorithm>
#include <array>

#include "core/fooddb/personal_food_text.h"

namespace mw {
namespace {

// Not owned: whoever installs a source keeps it alive until another, or null, takes its place.
// Null means there are no personal foods to read.
const PersonalFoodSource* g_personalSource = nullptr;

// A decimal field at record[pos], up to the next comma: blanks and tabs skipped, an optional
// sign, then digits up to the first other character; the rest of the field is not read. The value
// is a signed 16-bit number; digits beyond its range hold it at the limit rather than wrapping
// onto an unrelated amount. Returns the position of the comma after the field, or the end.
std::size_t ParseField(std::string_view record, std::size_t pos, std::int16_t& field)
{
    const std::size_t size = record.size();
    while (pos < size && (record[pos] == ' ' || record[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < size && (record[pos] == '+' || record[pos] == '-')) {
        negative = record[pos] == '-';
        ++pos;
    }
    // The running value is held at 32768, not 32767, so that a negative field can still reach
    // -32768. Held there, the next step is at most 327689 and cannot overflow. "40000" ends as
    // 32767 and "-40000" as -32768.
    std::int32_t value = 0;
    for (; pos < size && record[pos] >= '0' && record[pos] <= '9'; ++pos) {
        value = value * 10 + (record[pos] - '0');
        if (value > 32768)
            value = 32768;
    }
    field = negative ? static_cast<std::int16_t>(-value)
                     : static_cast<std::int16_t>(value > 32767 ? 32767 : value);
    // Whatever follows the digits is passed over, so "12.5" reads as 12.
    while (pos < size && record[pos] != ',')
        ++pos;
    return pos;
}

} // namespace

std::string_view PersonalFoodName(std::string_view record)
{
    // The first character is meant to be the opening quote; whatever it is, it is not read.
    const std::string_view rest = record.empty() ? record : record.substr(1);
    // Without a closing quote find gives npos, and the whole rest of the record is the name. The
    // result is a view into record and lives no longer than its characters.
    return rest.substr(0, rest.find('"'));
}

PersonalFood ParsePersonalFoodRecord(std::string_view record)
{
    PersonalFoodFigures figures = ParsePersonalFoodFigures(record);
    return {std::string(PersonalFoodName(record)), figures.nutrients, figures.pyramidGroup};
}

PersonalFoodFigures ParsePersonalFoodFigures(std::string_view record)
{
    return ParsePersonalFoodFigures(record, PersonalFoodName(record));
}

// The name must be the one PersonalFoodName gives for this record, because its length alone tells
// where the fields begin. In "Oats",40,150,5,27,3,1 with its quotes, close is 1 + 4 = 5 and the
// scan starts at the comma after it; the food weighs 40 g and its last field, 1, becomes pyramid
// group 0.
PersonalFoodFigures ParsePersonalFoodFigures(std::string_view record, std::string_view name)
{
    PersonalFoodFigures food;
    // Where the name ends: at its closing quote, or at the end of a record that has none.
    const std::size_t close = (record.empty() ? 0 : 1) + name.size();

    // Fields the record doesn't reach stay 0, and anything after the sixth is ignored.
    std::array<std::int16_t, 6> fields{};
    std::size_t count = 0;
    // Runs of commas count as one, so empty fields never shift the ones after them.
    const char* const data = record.data();
    const std::size_t size = record.size();
    for (std::size_t pos = close + 1; pos < size && count < fields.size();) {
        const char c = data[pos];
        if (c == ',') {
            ++pos;
        } else if (c >= '0' && c <= '9') {
            // Nearly every field is digits alone: taken without the blanks and signs.
            std::int32_t value = c - '0';
            for (++pos; pos < size && data[pos] >= '0' && data[pos] <= '9'; ++pos)
                value = std::min(value * 10 + (data[pos] - '0'), 32768);
            fields[count++] = static_cast<std::int16_t>(std::min(value, 32767));
            while (pos < size && data[pos] != ',')
                ++pos;
        } else {
            // A field of blanks alone lands here and takes its place as 0, unlike an empty one,
            // which the comma branch skips.
            pos = ParseField(record, pos, fields[count++]);
        }
    }

    // Negative amounts become 0 before the weight is tested, so a missing, zero or negative weight
    // is taken as 100 g.
    for (int n = 0; n < kNutrientCount; ++n)
        food.nutrients[n] = fields[static_cast<std::size_t>(n)] > 0 ? fields[static_cast<std::size_t>(n)] : 0;
    if (food.nutrients[kWeight] == 0)
        food.nutrients[kWeight] = 100; // then the values are per 100 g
    // The record counts pyramid groups from 1, the program from 0; any other number leaves
    // pyramidGroup at its default.
    if (fields[5] >= 1 && fields[5] <= kPyramidGroupCount)
        food.pyramidGroup = fields[5] - 1;
    return food;
}

// A record that can't be read is skipped and the walk goes on; only a visitor returning false ends
// it. The count is taken once, so records added meanwhile are not visited.
void PersonalFoodSource::ForEachRecord(const PersonalFoodVisitor& visit) const
{
    const std::uint16_t count = RecordCount();
    for (std::uint32_t r = 0; r < count; ++r) {
        const auto record = static_cast<std::uint16_t>(r);
        if (const auto food = ReadRecord(record); food && !visit(record, *food))
            return;
    }
}

void PersonalFoodSource::ForEachRecordToEnd(const PersonalFoodVisitor& visit) const
{
    ForEachRecord(visit);
}

void PersonalFoodSource::ForEachName(bool toEnd, const PersonalNameVisitor& visit) const
{
    // Holding the shared pointer keeps the text alive while the visitor is given names that point
    // into it.
    const std::shared_ptr<const CPersonalFoodText> text = Text();
    if (text == nullptr) {
        const auto parsed = [&](std::uint16_t record, const PersonalFood& food) {
            return visit(record, food.name);
        };
        if (toEnd)
            ForEachRecordToEnd(parsed);
        else
            ForEachRecord(parsed);
        return;
    }
    // The text may hold more or fewer records than were counted, so the walk is bound by both;
    // toEnd lifts the counted limit up to kMaxPersonalRecords.
    const std::size_t limit = toEnd ? kMaxPersonalRecords : RecordCount();
    const std::size_t count = std::min(limit, text->RecordCount());
    for (std::size_t r = 0; r < count; ++r) {
        if (!visit(static_cast<std::uint16_t>(r), PersonalFoodName(text->Record(r))))
            return;
    }
}

void PersonalFoodSource::ForEachRecordOf(const std::vector<bool>& wanted,
                                         const PersonalFoodVisitor& visit) const
{
    // Flags are indexed by record number, and those past the last record are ignored: with 5 flags
    // and 3 records only 0 - 2 are looked at.
    const std::size_t count = std::min<std::size_t>(wanted.size(), RecordCount());
    for (std::size_t r = 0; r < count; ++r) {
        if (!wanted[r])
            continue;
        if (const auto food = ReadRecord(static_cast<std::uint16_t>(r));
            food && !visit(static_cast<std::uint16_t>(r), *food))
            return;
    }
}

void PersonalFoodSource::ForEachFiguresOf(
    const std::vector<bool>& wanted,
    const std::function<void(std::uint16_t record, const PersonalFoodFigures&)>& visit) const
{
    const std::size_t count = std::min<std::size_t>(wanted.size(), RecordCount());
    for (std::size_t r = 0; r < count; ++r) {
        if (!wanted[r])
            continue;
        if (const auto figures = ReadFigures(static_cast<std::uint16_t>(r)))
            visit(static_cast<std::uint16_t>(r), *figures);
    }
}

void PersonalFoodSource::ForEachNamedFiguresOf(const std::vector<bool>& wanted,
                                               const PersonalNamedFiguresVisitor& visit) const
{
    // This visitor has no say in stopping, so the lambda returns true to keep the walk going.
    ForEachRecordOf(wanted, [&](std::uint16_t record, const PersonalFood& food) {
        visit(record, food.name, PersonalFoodFigures{food.nutrients, food.pyramidGroup});
        return true;
    });
}

std::optional<PersonalFoodFigures> PersonalFoodSource::ReadFigures(std::uint16_t record) const
{
    // The plain way reads the full record and drops the name.
    const auto food = ReadRecord(record);
    if (!food)
        return std::nullopt;
    return PersonalFoodFigures{food->nutrients, food->pyramidGroup};
}

std::shared_ptr<const CPersonalFoodText> PersonalFoodSource::Text() const
{
    // Null sends ForEachName through the records one by one.
    return nullptr;
}

std::shared_ptr<const CPersonalFoodPicks> PersonalFoodSource::Picks() const
{
    return nullptr;
}

void PersonalFoodSource::BeginOperation() const {}

void PersonalFoodSource::EndOperation() const {}

void SetPersonalFoodSource(const PersonalFoodSource* source)
{
    g_personalSource = source;
}

const PersonalFoodSource* GetPersonalFoodSource()
{
    return g_personalSource;
}

bool HasPersonalFoodDatabase()
{
    return g_personalSource != nullptr && g_personalSource->IsAvailable();
}

std::optional<PersonalFood> ReadPersonalFood(FoodIndex index)
{
    if (index < kFirstPersonalFood || g_personalSource == nullptr)
        return std::nullopt;
    // The index was checked against kFirstPersonalFood above, so the subtraction can't go below 0:
    // food 963 is record 2.
    const auto record = static_cast<std::uint16_t>(index - kFirstPersonalFood);
    if (record >= g_personalSource->RecordCount())
        return std::nullopt;
    return g_personalSource->ReadRecord(record);
}

std::optional<PersonalFoodFigures> ReadPersonalFoodFigures(FoodIndex index)
{
    if (index < kFirstPersonalFood || g_personalSource == nullptr)
        return std::nullopt;
    const auto record = static_cast<std::uint16_t>(index - kFirstPersonalFood);
    if (record >= g_personalSource->RecordCount())
        return std::nullopt;
    return g_personalSource->ReadFigures(record);
}

PersonalFoodOperation::PersonalFoodOperation() : PersonalFoodOperation(g_personalSource) {}

// The source is remembered, so EndOperation reaches the one that had BeginOperation even if
// another has been installed in between.
PersonalFoodOperation::PersonalFoodOperation(const PersonalFoodSource* source) : m_source(source)
{
    if (m_source != nullptr)
        m_source->BeginOperation();
}

PersonalFoodOperation::~PersonalFoodOperation()
{
    if (m_source != nullptr)
        m_source->EndOperation();
}

// The old pointer is saved before the body replaces it. Nested scopes must end in reverse order,
// or an outer source would be restored too early.
PersonalFoodSourceScope::PersonalFoodSourceScope(const PersonalFoodSource* source)
    : m_previous(g_personalSource)
{
    g_personalSource = source;
}

PersonalFoodSourceScope::~PersonalFoodSourceScope()
{
    g_personalSource = m_previous;
}

} // namespace mw
