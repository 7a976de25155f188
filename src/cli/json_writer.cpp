/*
 * Builds JSON by appending to one string. BeforeValue runs ahead of each key and value and places
 * the comma, using m_afterKey and the innermost entry of m_hasItems. Begin calls push an entry and
 * End calls pop it, so they must pair up and nest. Drain empties only the text and keeps that
 * state, so output can leave in pieces.
 */
#include "cli/json_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "cli/printable_text.h"

namespace mw::cli {

std::string JsonEscape(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    AppendJsonEscaped(out, text);
    return out;
}

void AppendJsonEscaped(std::string& out, std::string_view text)
{
    out += '"';
    while (!text.empty()) {
        // Printable ASCII other than the two escaped characters, nearly all a name holds, is taken
        // a run at a time.
        const std::size_t plain = PlainAsciiRun(text, '"', '\\');
        if (plain > 0) {
            out += text.substr(0, plain);
            text.remove_prefix(plain);
            continue;
        }
        const std::size_t length = Utf8SequenceLength(text);
        // Only the one bad byte is replaced and skipped, so valid text right behind it is kept.
        if (length == 0) {
            out += kReplacementCharacter;
            text.remove_prefix(1);
            continue;
        }
        const std::string_view sequence = text.substr(0, length);
        text.remove_prefix(length);
        if (sequence == "\"") {
            out += "\\\"";
        } else if (sequence == "\\") {
            out += "\\\\";
        } else if (sequence == "\n") {
            out += "\\n";
        } else if (sequence == "\r") {
            out += "\\r";
        } else if (sequence == "\t") {
            out += "\\t";
        } else if (const char32_t code = Utf8CodePoint(sequence); IsControlCodePoint(code)) {
            // DEL and C1 are legal in JSON, but escaped they cannot reach a terminal raw.
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(code));
            out += buf;
        } else {
            out += sequence;
        }
    }
    out += '"';
}

void JsonWriter::Drain(std::ostream& out)
{
    out << m_text;
    m_text.clear();
}

void JsonWriter::BeforeValue()
{
    // Key has already placed the comma and the colon, so its value needs neither. The flag is
    // cleared so that the next item gets its comma.
    if (m_afterKey) {
        m_afterKey = false;
        return;
    }
    // At the top level no container is open, and no comma is written.
    if (!m_hasItems.empty()) {
        if (m_hasItems.back() != 0)
            m_text += ',';
        m_hasItems.back() = 1;
    }
}

JsonWriter& JsonWriter::BeginObject()
{
    BeforeValue();
    m_text += '{';
    m_hasItems.push_back(0);
    return *this;
}

JsonWriter& JsonWriter::EndObject()
{
    m_text += '}';
    m_hasItems.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray()
{
    BeforeValue();
    m_text += '[';
    m_hasItems.push_back(0);
    return *this;
}

JsonWriter& JsonWriter::EndArray()
{
    m_text += ']';
    m_hasItems.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(JsonKey key)
{
    BeforeValue();
    m_text += '"';
    m_text += key.Text();
    m_text += "\":";
    m_afterKey = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view value)
{
    BeforeValue();
    AppendJsonEscaped(m_text, value);
    return *this;
}

JsonWriter& JsonWriter::Int(std::int64_t value)
{
    BeforeValue();
    char buf[24];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    m_text.append(buf, end);
    return *this;
}

JsonWriter& JsonWriter::Raw(std::string_view json)
{
    BeforeValue();
    m_text += json;
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value)
{
    BeforeValue();
    m_text += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null()
{
    BeforeValue();
    m_text += "null";
    return *this;
}

JsonWriter& JsonWriter::Decimal(double value)
{
    BeforeValue();
    // JSON has no form for NaN or infinity, so they become 0; negative zero loses its sign here
    // too.
    if (value == 0.0 || !std::isfinite(value)) {
        m_text += '0';
        return *this;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", value);
    std::string s = buf;
    // Drops trailing zeros but keeps the digit after the point: "2.5000" becomes 2.5 and "1.0000"
    // becomes 1.0.
    while (s.size() > 2 && s.back() == '0' && s[s.size() - 2] != '.')
        s.pop_back();
    m_text += s;
    return *this;
}

JsonWriter& JsonWriter::ShownNumber(std::string_view text)
{
    BeforeValue();
    const auto isDigit = [](char c) {
        return c >= '0' && c <= '9';
    };
    std::size_t digits = 0;
    while (digits < text.size() && isDigit(text[digits]))
        ++digits;
    std::size_t end = digits;
    std::size_t decimals = 0;
    if (end < text.size() && text[end] == '.') {
        while (end + 1 + decimals < text.size() && isDigit(text[end + 1 + decimals]))
            ++decimals;
        // Steps over the point even when no digit follows it, so "5." is read as 5.
        end += 1 + decimals;
    }
    // A number must end the text or be followed by a space: "5.8 times." passes, while "12kg" and
    // "-3" give null.
    if (digits + decimals == 0 || (end < text.size() && text[end] != ' ')) {
        m_text += "null";
        return *this;
    }
    // JSON wants one digit before a point and no leading zero before another digit.
    std::size_t first = 0;
    // Stops at the last whole digit, so "007" becomes 7 and "0.5" keeps its zero. For ".5" there
    // is no whole digit, and a 0 is supplied.
    while (first + 1 < digits && text[first] == '0')
        ++first;
    if (digits == 0)
        m_text += '0';
    m_text += text.substr(first, digits - first);
    if (decimals > 0) {
        m_text += '.';
        m_text += text.substr(digits + 1, decimals);
    }
    return *this;
}

} // namespace mw::cli
