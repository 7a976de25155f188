#include "cli/csv_writer.h"

#include <charconv>
#include <ostream>

#include "cli/printable_text.h"

namespace mw::cli {

void CsvWriter::BeforeField()
{
    if (m_inRecord)
        m_text += ',';
    m_inRecord = true;
}

CsvWriter& CsvWriter::Field(std::string_view text)
{
    BeforeField();
    m_field.clear();
    AppendPrintableText(m_field, text, LineBreaks::Keep);
    if (m_field.find_first_of(",\"\r\n") == std::string::npos) {
        m_text += m_field;
        return *this;
    }
    m_text += '"';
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
