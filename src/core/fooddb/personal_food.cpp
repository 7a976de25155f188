#include "core/fooddb/personal_food.h"

#include <array>

namespace mw {
namespace {

const PersonalFoodSource* g_personalSource = nullptr;

// A decimal field: blanks and tabs skipped, an optional sign, then digits up to the first other
// character. The value is a signed 16-bit number; digits beyond its range hold it at the limit
// rather than wrapping onto an unrelated amount.
std::int16_t ParseField(std::string_view field)
{
    std::size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
        negative = field[i] == '-';
        ++i;
    }
    std::int32_t value = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = value * 10 + (field[i] - '0');
        if (value > 32768)
            value = 32768;
    }
    if (negative)
        return static_cast<std::int16_t>(-value);
    return static_cast<std::int16_t>(value > 32767 ? 32767 : value);
}

} // namespace

std::string_view PersonalFoodName(std::string_view record)
{
    // The first character is meant to be the opening quote; whatever it is, it is not read.
    const std::string_view rest = record.empty() ? record : record.substr(1);
    return rest.substr(0, rest.find('"'));
}

PersonalFood ParsePersonalFoodRecord(std::string_view record)
{
    PersonalFoodFigures figures = ParsePersonalFoodFigures(record);
    return {std::string(PersonalFoodName(record)), figures.nutrients, figures.pyramidGroup};
}

PersonalFoodFigures ParsePersonalFoodFigures(std::string_view record)
{
    PersonalFoodFigures food;
    const std::string_view name = PersonalFoodName(record);
    // Where the name ends: at its closing quote, or at the end of a record that has none.
    const std::size_t close = (record.empty() ? 0 : 1) + name.size();

    std::array<std::int16_t, 6> fields{};
    std::size_t count = 0;
    if (close < record.size()) {
        std::string_view tail = record.substr(close + 1);
        // Runs of commas count as one, so empty fields never shift the ones after them.
        while (count < fields.size()) {
            const std::size_t start = tail.find_first_not_of(',');
            if (start == std::string_view::npos)
                break;
            tail.remove_prefix(start);
            const std::size_t end = tail.find(',');
            fields[count++] = ParseField(tail.substr(0, end));
            if (end == std::string_view::npos)
                break;
            tail.remove_prefix(end);
        }
    }

    for (int n = 0; n < kNutrientCount; ++n)
        food.nutrients[n] = fields[static_cast<std::size_t>(n)] > 0 ? fields[static_cast<std::size_t>(n)] : 0;
    if (food.nutrients[kWeight] == 0)
        food.nutrients[kWeight] = 100; // then the values are per 100 g
    if (fields[5] >= 1 && fields[5] <= kPyramidGroupCount)
        food.pyramidGroup = fields[5] - 1;
    return food;
}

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

std::optional<PersonalFoodFigures> PersonalFoodSource::ReadFigures(std::uint16_t record) const
{
    const auto food = ReadRecord(record);
    if (!food)
        return std::nullopt;
    return PersonalFoodFigures{food->nutrients, food->pyramidGroup};
}

std::shared_ptr<const CPersonalFoodText> PersonalFoodSource::Text() const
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
