#include "cli/nutrient_output.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace mw::cli {
namespace {

TEST(NutrientOutput, AmountsStandRightAlignedAndAWideOneMovesTheRestOn)
{
    std::string row = "x";
    AppendAmounts(row, CNutrients(0, -1, 9999999, 12345678, std::numeric_limits<std::int32_t>::min()));
    EXPECT_EQ(row, "x      0      -1 9999999 12345678 -2147483648");
    EXPECT_EQ(AmountsHeader(), "   wt g    kcal  prot g  carb g   fat g");
}

// A label is padded by its characters, not its bytes, the two-byte ones standing anywhere
// against the eight bytes counted at a time.
TEST(NutrientOutput, LabelIsPaddedByItsCharacters)
{
    for (std::size_t plain = 0; plain <= 9; ++plain) {
        for (std::size_t accented = 0; accented <= 9; ++accented) {
            std::string label(plain, 'a');
            for (std::size_t i = 0; i < accented; ++i)
                label += "\xC3\xA9";
            std::string out;
            AppendLabel(out, label);
            EXPECT_EQ(out, label + std::string(kLabelWidth - plain - accented, ' '))
                << plain << ' ' << accented;
        }
    }
    std::string wide;
    AppendLabel(wide, std::string(kLabelWidth, 'w'));
    EXPECT_EQ(wide, std::string(kLabelWidth, 'w') + ' ');
}

} // namespace
} // namespace mw::cli
