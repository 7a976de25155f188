#include "cli/nutrient_output.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "cli/json_writer.h"

namespace mw::cli {
namespace {

TEST(NutrientOutput, AmountsStandRightAlignedAndAWideOneMovesTheRestOn)
{
    std::string row = "x";
    AppendAmounts(row, CNutrients(0, -1, 9999999, 12345678, std::numeric_limits<std::int32_t>::min()));
    EXPECT_EQ(row, "x      0      -1 9999999 12345678 -2147483648");
    EXPECT_EQ(AmountsHeader(), "   wt g    kcal  prot g  carb g   fat g");
    // Every width of digits the columns hold, written two at a time.
    row.clear();
    AppendAmounts(row, CNutrients(9, 10, 99, 100, 1234567));
    EXPECT_EQ(row, "      9      10      99     100 1234567");
    row.clear();
    AppendAmounts(row, CNutrients(999, 1000, 10000, 100000, 9999999));
    EXPECT_EQ(row, "    999    1000   10000  100000 9999999");
    for (const std::uint16_t grams : {0, 7, 42, 65535}) {
        char text[6];
        EXPECT_EQ(std::string(text, WriteRightAligned(text, grams, 6)),
                  std::string(6 - std::to_string(grams).size(), ' ') + std::to_string(grams));
    }
}

// Each amount at every width the short path writes, at the edges where it hands over to the long
// one, and the widest, written as the object of every JSON row.
TEST(NutrientOutput, ObjectWritesEveryAmountAsItsDecimal)
{
    const std::int32_t amounts[] = {0,
                                    9,
                                    10,
                                    99,
                                    100,
                                    999,
                                    1000,
                                    9999,
                                    10000,
                                    99999,
                                    100000,
                                    -1,
                                    -99999,
                                    123456789,
                                    std::numeric_limits<std::int32_t>::max(),
                                    std::numeric_limits<std::int32_t>::min()};
    for (const std::int32_t amount : amounts) {
        const std::string digits = std::to_string(amount);
        std::string object;
        AppendNutrientObject(object, CNutrients(amount, 1, amount, 22, amount));
        EXPECT_EQ(object, "{\"weight_g\":" + digits + ",\"energy_kcal\":1,\"protein_g\":" + digits +
                              ",\"carbohydrate_g\":22,\"fat_g\":" + digits + "}");
        char text[kJsonIntRoom];
        EXPECT_EQ(std::string(text, WriteJsonInt(text, amount)), digits);
    }
    const std::int32_t widest = std::numeric_limits<std::int32_t>::min();
    std::string object;
    AppendNutrientObject(object, CNutrients(widest, widest, widest, widest, widest));
    EXPECT_EQ(object.size(), 5 * 11 + std::string("{'weight_g':,'energy_kcal':,'protein_g':,"
                                                  "'carbohydrate_g':,'fat_g':}")
                                          .size());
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
