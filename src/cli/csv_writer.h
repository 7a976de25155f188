#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace mw::cli {

// Builds CSV text: fields separated by commas, each record ended by CR LF. A field holding a
// comma, a double quote, a CR or a line feed stands in double quotes, each of its quotes doubled.
// Text fields are printable text first (see PrintableText), line feeds kept: a name from outside
// cannot steer a terminal, and every field is valid UTF-8. A text field that starts with "=",
// "+", "-", "@", a tab or a CR stands in quotes after an apostrophe, so that a spreadsheet shows
// it rather than running it as a formula; numbers (Int) always stand bare.
class CsvWriter final
{
public:
    CsvWriter& Field(std::string_view text);
    CsvWriter& Int(std::int64_t value);
    CsvWriter& EndRecord();

    [[nodiscard]] const std::string& Text() const { return m_text; }
    // Writes the text so far to out and goes on as if it were still there, so that a long output
    // is never held whole.
    void Drain(std::ostream& out);

private:
    void BeforeField();

    std::string m_text;
    std::string m_field; // the printable text of the field being written
    bool m_inRecord = false;
};

} // namespace mw::cli
