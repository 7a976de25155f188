#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace mw::cli {

// A key as the program spells it: a literal of printable ASCII without a double quote or a
// backslash, which the compiler checks, so that it is written as it stands and never escaped.
class JsonKey final
{
public:
    consteval JsonKey(const char* key) : m_key(key)
    {
        for (const char c : m_key) {
            // Not a constant expression, so a key that would need escaping does not compile.
            if (c < 0x20 || c > 0x7E || c == '"' || c == '\\')
                throw "a JSON key must be printable ASCII without a quote or a backslash";
        }
    }

    [[nodiscard]] constexpr std::string_view Text() const { return m_key; }

private:
    std::string_view m_key;
};

// Builds one compact JSON text ({"a":1,"b":[2,3]}) with the commas placed for the caller.
class JsonWriter final
{
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(JsonKey key);

    JsonWriter& String(std::string_view value);
    JsonWriter& Int(std::int64_t value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    // 0 prints as 0; anything else with up to four decimals and at least one (1.0, 2.1739).
    JsonWriter& Decimal(double value);
    // The number a text the program shows starts with, in the digits it shows: "36.32" gives
    // 36.32, "5.8 times." 5.8 and ".0" 0.0. null when the text starts with no number ("", "NA ",
    // "? times."), so that a figure the program cannot show is never a made-up one.
    JsonWriter& ShownNumber(std::string_view text);
    // A whole value the caller has already written as JSON, placed as it stands: a row the program
    // writes tens of thousands of times is made in one piece.
    JsonWriter& Raw(std::string_view json);
    // The same, the value appended to the text by write(std::string&) in place.
    template <typename Write> JsonWriter& RawWith(Write&& write)
    {
        BeforeValue();
        write(m_text);
        return *this;
    }

    [[nodiscard]] const std::string& Text() const { return m_text; }
    // Writes the text so far to out and goes on as if it were still there, so that a long output
    // is never held whole.
    void Drain(std::ostream& out);

private:
    void BeforeValue();

    std::string m_text;
    std::vector<char> m_hasItems; // one per open container: whether it holds an item
    bool m_afterKey = false;
};

// text as a JSON string, quotes included, always valid UTF-8: control characters (DEL and C1 too)
// are escaped and each byte that is not valid UTF-8 becomes U+FFFD.
[[nodiscard]] std::string JsonEscape(std::string_view text);
// The same, appended to out.
void AppendJsonEscaped(std::string& out, std::string_view text);

// value as a JSON number at text, which has room for kJsonIntRoom bytes; returns its end. Made
// for rows of tens of thousands of small amounts: those up to five digits are written directly.
inline constexpr std::size_t kJsonIntRoom = 20;
inline char* WriteJsonInt(char* text, std::int64_t value)
{
    if (value < 0 || value > 99999)
        return std::to_chars(text, text + kJsonIntRoom, value).ptr;
    auto digits = static_cast<std::uint32_t>(value);
    const std::size_t length = digits < 10      ? 1
                               : digits < 100   ? 2
                               : digits < 1000  ? 3
                               : digits < 10000 ? 4
                                                : 5;
    char* const end = text + length;
    char* at = end;
    do {
        *--at = static_cast<char>('0' + digits % 10);
        digits /= 10;
    } while (digits != 0);
    return end;
}

} // namespace mw::cli
