#include "cli/csv_writer.h"

#include <algorithm>
#include <charconv>
#include <ostream>

#include "cli/printable_text.h"

namespace mw::cli {
namespace {

// A spreadsheet runs a cell that starts with one of these as a formula, whatever the quotes.
bool StartsLikeAFormula(std::string_view text)
{
    return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

} // namespace

void CsvWriter::BeforeField()
{
    if (m_inRecord)
        m_text += ',';
    m_inRecord = true;
}

CsvWriter& CsvWriter::Field(std::string_view text)
{
    BeforeField();
    const bool formula = StartsLikeAFormula(text);
    // Nearly every field is printable ASCII without a comma or a quote, and stands as it is.
    const auto plain = [](char c) {
        return c >= 0x20 && c < 0x7F && c != ',' && c != '"';
    };
    if (!formula && std::all_of(text.begin(), text.end(), plain)) {
        m_text += text;
        return *this;
    }
    m_field.clear();
    AppendPrintableText(m_field, text, LineBreaks::Keep);
    // Printable text holds no CR; a line feed, a comma or a quote needs the quotes.
    if (!formula && std::none_of(m_field.begin(), m_field.end(),
                                 [](char c) { return c == ',' || c == '"' || c == '\n'; })) {
        m_text += m_field;
        return *this;
    }
    m_text += '"';
    // The apostrophe, as spreadsheet-safe exporters write it: the cell shows the text, not a result.
    if (formula)
        m_text += '\'';
    for (const char c : m_field) {
        if (c == '"')
            m_text += '"';
        m_text += c;
    }
    m_text += '"';
    return *this;
}

CsvWriter& CsvWriter::Int(std::int64_t value)
{
    BeforeField();
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    m_text.append(buf, end);
    return *this;
}

void CsvWriter::Drain(std::ostream& out)
{
    out << m_text;
    m_text.clear();
}

CsvWriter& CsvWriter::EndRecord()
{
    m_text += "\r\n";
    m_inRecord = false;
    return *this;
}

} // namespace mw::cli
