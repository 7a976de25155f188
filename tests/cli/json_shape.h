/*
 * Reduces one JSON text to a string of its keys and value types, so that a test can compare the
 * structure of an output without fixing its values. Of makes a parser for the length of one call,
 * and the private methods read forward from the shared position m_at without going back. Value
 * picks the kind of value from what stands at the position and calls itself for nested ones. A
 * nullopt at any depth is passed up and ends the parse.
 */
#pragma once

#include <cctype>
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace mw::cli::test_support {

// The shape of one JSON text, or nullopt when it is not valid JSON (RFC 8259, one value with
// blanks around it): "n" for a number, "s" a string, "b" true or false, "null"; an object is
// "{key:shape,...}" in its order; an array "[shape]" of its items, the distinct shapes joined by
// "|" in the order they first come, "[]" when it is empty. A number in quotes is a string.
class JsonShape final
{
public:
    static std::optional<std::string> Of(std::string_view text)
    {
        JsonShape parser(text);
        std::optional<std::string> shape = parser.Value();
        parser.Blanks();
        // Nothing but blanks may follow the value: in "[1] [2]" the position stops at the second
        // bracket, short of the end, and the text is refused.
        if (!shape || parser.m_at != text.size())
            return std::nullopt;
        return shape;
    }

private:
    explicit JsonShape(std::string_view text) : m_text(text) {}

    void Blanks()
    {
        while (m_at < m_text.size() &&
               std::string_view(" \t\r\n").find(m_text[m_at]) != std::string_view::npos)
            ++m_at;
    }
    bool Take(char c)
    {
        Blanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }
    // Matches at the position itself, without skipping blanks as Take does, so "- 1" is no number.
    // At the end of the text substr gives an empty view and the match fails; m_at must never pass
    // the size, or substr would throw.
    bool Word(std::string_view word)
    {
        if (m_text.substr(m_at, word.size()) != word)
            return false;
        m_at += word.size();
        return true;
    }
    std::size_t Digits()
    {
        const std::size_t from = m_at;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9')
            ++m_at;
        return m_at - from;
    }

    std::optional<std::string> String()
    {
        if (!Take('"'))
            return std::nullopt;
        std::string text;
        while (m_at < m_text.size() && m_text[m_at] != '"') {
            const char c = m_text[m_at++];
            // Without the cast, a byte from 0x80 up would be negative where char is signed and
            // would be refused as a control character.
            if (static_cast<unsigned char>(c) < 0x20)
                return std::nullopt;
            if (c != '\\') {
                text += c;
                continue;
            }
            if (m_at >= m_text.size())
                return std::nullopt;
            const char e = m_text[m_at++];
            if (e == 'u') {
                for (int i = 0; i < 4; ++i, ++m_at) {
                    if (m_at >= m_text.size() || !std::isxdigit(static_cast<unsigned char>(m_text[m_at])))
                        return std::nullopt;
                }
            } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
                return std::nullopt;
            }
            text += '?';
        }
        if (!Take('"'))
            return std::nullopt;
        return text;
    }

    std::optional<std::string> Number()
    {
        Word("-");
        // A zero must be the only digit before the point or exponent: "-0.5" takes the sign and
        // the 0, finds no further digit and goes on to ".5", while "01" fails on the 1.
        if (Word("0")) {
            if (Digits() > 0)
                return std::nullopt; // a leading zero
        } else if (Digits() == 0) {
            return std::nullopt;
        }
        if (Word(".") && Digits() == 0)
            return std::nullopt;
        if (Word("e") || Word("E")) {
            if (!Word("+"))
                Word("-");
            if (Digits() == 0)
                return std::nullopt;
        }
        return "n";
    }

    std::optional<std::string> Value()
    {
        Blanks();
        if (m_at >= m_text.size())
            return std::nullopt;
        const char c = m_text[m_at];
        if (c == '{') {
            ++m_at;
            std::string shape = "{";
            if (Take('}'))
                return shape + '}';
            do {
                const auto key = String();
                if (!key || !Take(':'))
                    return std::nullopt;
                const auto value = Value();
                if (!value)
                    return std::nullopt;
                // The shape is just "{" before the first member, so its size tells whether a comma
                // is due. A repeated key is written again, not merged.
                shape += (shape.size() > 1 ? "," : "") + *key + ':' + *value;
            } while (Take(','));
            return Take('}') ? std::optional(shape + '}') : std::nullopt;
        }
        if (c == '[') {
            ++m_at;
            std::string shape = "[";
            std::set<std::string> seen;
            if (Take(']'))
                return shape + ']';
            do {
                // A comma must be followed by another value: for "[1,]" this call meets the
                // bracket, falls through to Number and fails.
                const auto value = Value();
                if (!value)
                    return std::nullopt;
                // The insert comes first, so the set has size 1 at the first shape and no bar
                // precedes it. The items of [1,2,"x"] give n, n and s, which makes [n|s].
                if (seen.insert(*value).second)
                    shape += (seen.size() > 1 ? "|" : "") + *value;
            } while (Take(','));
            return Take(']') ? std::optional(shape + ']') : std::nullopt;
        }
        if (c == '"')
            return String() ? std::optional<std::string>("s") : std::nullopt;
        if (Word("true") || Word("false"))
            return "b";
        if (Word("null"))
            return "null";
        return Number();
    }

    std::string_view m_text;
    std::size_t m_at = 0;
};

} // namespace mw::cli::test_support
