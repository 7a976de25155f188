/*
 * Checks the exact text CsvWriter builds: when a field is put in quotes, which bytes are replaced
 * and how records end. The parameterised test compares one whole record for each FieldCase, and
 * the last test covers numbers, an empty field and several records in one text.
 */
#include "cli/csv_writer.h"

#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace mw::cli {
namespace {

struct FieldCase
{
    // Also the last part of the test's name, so it must be unique among the cases and hold just
    // letters, digits and underscores.
    const char* name;
    std::string text;
    // The field as it stands in the record, with the enclosing quotes where the writer is to add
    // them.
    std::string csv;
};

// GoogleTest finds this by the argument type and prints the name instead of the bytes of the
// struct.
void PrintTo(const FieldCase& c, std::ostream* os)
{
    *os << c.name;
}

class CsvField : public ::testing::TestWithParam<FieldCase>
{
};

// Each field between two others, so that a quote or a comma it lets through shows in the record.
TEST_P(CsvField, ReadsBackAsOneField)
{
    CsvWriter csv;
    csv.Field("a").Field(GetParam().text).Field("z").EndRecord();
    EXPECT_EQ(csv.Text(), "a," + GetParam().csv + ",z\r\n");
}

// The apostrophe goes inside the quotes, and it is due even where the first byte is itself
// replaced: a tab before =1 gives "'?=1".
INSTANTIATE_TEST_SUITE_P(
    Texts, CsvField,
    ::testing::Values(FieldCase{"PlainTextStandsAsItIs", "Eggs [1 egg]", "Eggs [1 egg]"},
                      FieldCase{"EmptyText", "", ""}, FieldCase{"Comma", "Eggs, fried", "\"Eggs, fried\""},
                      FieldCase{"QuotesAreDoubled", "5\" pie \"x\"", "\"5\"\" pie \"\"x\"\"\""},
                      FieldCase{"OnlyAQuote", "\"", "\"\"\"\""},
                      FieldCase{"LineFeedIsKeptInQuotes", "two\nlines", "\"two\nlines\""},
                      FieldCase{"CarriageReturnAndControlsBecomeQuestionMarks", "a\r\x1B[2Jb", "a??[2Jb"},
                      FieldCase{"InvalidUtf8BecomesReplacementCharacters", "caf\xE9", "caf\xEF\xBF\xBD"},
                      FieldCase{"MultibyteTextPassesThrough", "cr\u00E8me, br\u00FBl\u00E9e",
                                "\"cr\u00E8me, br\u00FBl\u00E9e\""},
                      // A spreadsheet runs a cell that starts like this as a formula.
                      FieldCase{"FormulaGetsAnApostropheInQuotes", "=HYPERLINK(\"http://x\",\"y\")",
                                "\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\""},
                      FieldCase{"PlusCommand", "+cmd|' /C calc'!A0", "\"'+cmd|' /C calc'!A0\""},
                      FieldCase{"MinusSign", "-2+3", "\"'-2+3\""},
                      FieldCase{"AtSign", "@SUM(A1)", "\"'@SUM(A1)\""},
                      FieldCase{"LeadingTab", "\t=1", "\"'?=1\""},
                      FieldCase{"LeadingCarriageReturn", "\r=1", "\"'?=1\""},
                      FieldCase{"SignsInsideStandAsTheyAre", "a=b+c-d@e", "a=b+c-d@e"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(CsvWriter, RecordsEndInCrLfAndNumbersStandBare)
{
    CsvWriter csv;
    // A negative number gets neither quotes nor an apostrophe, unlike the text "-2+3" in the cases
    // above.
    csv.Field("x").Int(0).Int(-17).Int(std::numeric_limits<std::int64_t>::max()).EndRecord();
    // A record whose one field is empty is nothing but its line end, hence the two line ends in a
    // row at the close of the expected text.
    csv.Int(1).EndRecord().Field("").EndRecord();
    EXPECT_EQ(csv.Text(), "x,0,-17,9223372036854775807\r\n1\r\n\r\n");
}

} // namespace
} // namespace mw::cli
