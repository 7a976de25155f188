#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mw::cli {

// Builds one compact JSON text ({"a":1,"b":[2,3]}) with the commas placed for the caller.
class JsonWriter final
{
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);

    JsonWriter& String(std::string_view value);
    JsonWriter& Int(std::int64_t value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    // 0 prints as 0; anything else with up to four decimals and at least one (1.0, 2.1739).
    JsonWriter& Decimal(double value);
    // The shortest text that reads back as the same float (11, 0.07, 0.50285715); 0 when not
    // finite.
    JsonWriter& Float(float value);

    [[nodiscard]] const std::string& Text() const { return m_text; }

private:
    void BeforeValue();

    std::string m_text;
    std::vector<bool> m_hasItems; // one per open container
    bool m_afterKey = false;
};

// text as a JSON string, quotes included, always valid UTF-8: control characters (DEL and C1 too)
// are escaped and each byte that is not valid UTF-8 becomes U+FFFD.
[[nodiscard]] std::string JsonEscape(std::string_view text);

} // namespace mw::cli
