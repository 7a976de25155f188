/*
 * Checks the body mass index texts, the reference values by sex, the stored inputs and the step
 * functions of weight and height. The settings tests write a small file, or none, under a random
 * temporary name and read it back through CSettingsFile. Weights from 50 to 400 lbs and heights
 * from 48 to 85 inches are the limits in both reading and stepping.
 */
#include "core/calculators/body_mass_index.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/settings/settings_file.h"

namespace mw {
namespace {

struct BmiCase
{
    const char* name;
    std::uint16_t weight, height;
    const char* text;
};

class BodyMassIndexTest : public ::testing::TestWithParam<BmiCase>
{
};

TEST_P(BodyMassIndexTest, IndexTextOfWeightAndHeight)
{
    const BmiCase& c = GetParam();
    // The text carries four significant digits, not a fixed number of decimals: 122.1 and 4.866
    // are both complete, and 20.60 loses its trailing zero.
    EXPECT_EQ(BodyMassIndexText(BodyMassIndex({.weightPounds = c.weight, .heightInches = c.height})), c.text);
}

INSTANTIATE_TEST_SUITE_P(Table, BodyMassIndexTest,
                         ::testing::Values(BmiCase{"Obese", 225, 66, "36.32"},
                                           BmiCase{"Average", 150, 66, "24.21"},
                                           BmiCase{"Overweight", 180, 70, "25.83"},
                                           BmiCase{"TrailingZeroIsDropped", 120, 64, "20.6"},
                                           BmiCase{"HeaviestAndShortestKeepsFourDigits", 400, 48, "122.1"},
                                           BmiCase{"LightestAndTallestKeepsFourDigits", 50, 85, "4.866"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(BodyMassIndex, ReferenceBarsBySex)
{
    EXPECT_FLOAT_EQ(BmiReferenceFor(Sex::Male).average, 22.7f);
    EXPECT_FLOAT_EQ(BmiReferenceFor(Sex::Male).obese, 26.1f);
    EXPECT_FLOAT_EQ(BmiReferenceFor(Sex::Female).average, 22.1f);
    EXPECT_FLOAT_EQ(BmiReferenceFor(Sex::Female).obese, 25.2f);
    EXPECT_FLOAT_EQ(BmiReferenceFor(SexFromBmiSetting(7)).average, 22.7f); // any non-zero sex is male
}

struct StoredCase
{
    const char* name;
    // Null means that no settings file is created, unlike a file with missing keys.
    const char* file;
    BmiInputs want;
};

class BmiSettingsTest : public ::testing::TestWithParam<StoredCase>
{
protected:
    void SetUp() override
    {
        // Only a name is chosen here; the file appears when a test writes it.
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() / ("mw-bmi-" + std::to_string(random()) + ".INI");
    }
    // Removing a file that does not exist is no error, which the "NoFile" case relies on.
    void TearDown() override { std::filesystem::remove(m_path); }

    std::filesystem::path m_path;
};

TEST_P(BmiSettingsTest, OpensOnTheStoredInputs)
{
    const StoredCase& c = GetParam();
    if (c.file != nullptr)
        std::ofstream(m_path, std::ios::binary) << c.file;
    // Values outside the limits move to the nearer end. A negative one ends at the top, as -1
    // taken as unsigned is huge. Missing keys give 225 lbs, 66 inches and male, and the section
    // name matches in either case.
    const BmiInputs in = ReadBmiInputs(CSettingsFile(m_path));
    EXPECT_EQ(in.body.weightPounds, c.want.body.weightPounds);
    EXPECT_EQ(in.body.heightInches, c.want.body.heightInches);
    EXPECT_EQ(in.sex, c.want.sex);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BmiSettingsTest,
    ::testing::Values(
        StoredCase{"NoFile", nullptr, {{225, 66}, Sex::Male}},
        StoredCase{"BelowTheRanges", "[BMI]\nWeight=10\nHeight=47\nSex=0\n", {{50, 48}, Sex::Female}},
        StoredCase{"AboveTheRanges", "[BMI]\nWeight=401\nHeight=86\nSex=5\n", {{400, 85}, Sex::Male}},
        StoredCase{"NegativeIsTheTop", "[BMI]\nWeight=-1\nHeight=-60\n", {{400, 85}, Sex::Male}},
        StoredCase{"InRange", "[bmi]\nWeight=182\nHeight=70\n", {{182, 70}, Sex::Male}}),
    [](const auto& param) { return std::string(param.param.name); });

// The fixture takes parameters, but a TEST_F runs without one, so GetParam must not be called in
// this body.
TEST_F(BmiSettingsTest, StoresWeightThenHeightAndNeverTheSex)
{
    std::ofstream(m_path, std::ios::binary) << "[BMI]\nSex=0\n";
    ASSERT_TRUE(WriteBmiBodySize(CSettingsFile(m_path), {150, 70}).ok());
    std::ostringstream out;
    out << std::ifstream(m_path, std::ios::binary).rdbuf();
    // The comparison covers the whole file: the existing Sex line keeps its place and value, and
    // the new keys follow it.
    EXPECT_EQ(out.str(), "[BMI]\nSex=0\nWeight=150\nHeight=70\n");
}

TEST(BodyMassIndex, StepsStayInTheirRanges)
{
    // Weight moves by 5 and height by 1. Near an end the step is cut short: 398 + 5 would pass
    // 400, and 52 - 5 would fall below 50.
    EXPECT_EQ(BmiWeightStepUp(225), 230);
    EXPECT_EQ(BmiWeightStepUp(400), 400);
    EXPECT_EQ(BmiWeightStepUp(398), 400); // a hand-edited weight off the grid
    EXPECT_EQ(BmiWeightStepDown(55), 50);
    EXPECT_EQ(BmiWeightStepDown(52), 50);
    EXPECT_EQ(BmiWeightStepDown(50), 50);
    EXPECT_EQ(BmiHeightStepUp(84), 85);
    EXPECT_EQ(BmiHeightStepUp(85), 85);
    EXPECT_EQ(BmiHeightStepDown(49), 48);
    EXPECT_EQ(BmiHeightStepDown(48), 48);
}

} // namespace
} // namespace mw
