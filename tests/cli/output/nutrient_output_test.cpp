/*
 * Pins the amount columns: 7 characters for the weight, then a space and 7 for each other amount,
 * so 12345678 shifts the rest by one.
 */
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

} // namespace
} // namespace mw::cli
