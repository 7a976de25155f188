/*
 * Checks the desirable weight range, its display texts, the height steps and the stored inputs.
 * Parameter tables feed a height, sex and age group to ComputeDesirableWeight and compare pounds
 * and kilograms separately. The settings tests use a real file in the temporary directory: the
 * fixture picks the path, the test reads or writes it through CSettingsFile, and teardown removes
 * it. The ends of the height range, 57 and 80 inches, are tried in the range, text, settings and
 * step tests.
 */
#include "core/calculators/desirable_weight.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/settings/settings_file.h"

namespace mw {
namespace {

struct RangeCase
{
    const char* name;
    std::uint16_t height;
    Sex sex;
    WeightAgeGroup age;
    DesirableWeightRange want;
};

class DesirableWeightTest : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(DesirableWeightTest, RangeForHeightSexAndAgeGroup)
{
    const RangeCase& c = GetParam();
    const DesirableWeightRange r = ComputeDesirableWeight(c.height, c.sex, c.age);
    EXPECT_EQ(r.lowerPounds, c.want.lowerPounds);
    EXPECT_EQ(r.upperPounds, c.want.upperPounds);
    EXPECT_EQ(r.lowerKilograms, c.want.lowerKilograms);
    EXPECT_EQ(r.upperKilograms, c.want.upperKilograms);
}

constexpr auto kMale = Sex::Male;
constexpr auto kFemale = Sex::Female;
constexpr auto kYoung = WeightAgeGroup::From19To34;
constexpr auto kOlder = WeightAgeGroup::Over34;

// Scaling for women moves both bounds inward: 132 x 0.95 = 125.4 becomes 126, while 165 x 0.95 =
// 156.75 becomes 156. Kilograms are cut, not rounded, so 132 pounds, about 59.9 kg, gives 59. The
// lambda makes each name a test name, so names must be unique and contain no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, DesirableWeightTest,
    ::testing::Values(RangeCase{"Male68From19To34", 68, kMale, kYoung, {132, 165, 59, 74}},
                      RangeCase{"Female68From19To34", 68, kFemale, kYoung, {126, 156, 57, 70}},
                      RangeCase{"Male68Over34", 68, kMale, kOlder, {148, 180, 67, 81}},
                      // 180 x 0.95 falls just short of 171 in binary arithmetic
                      RangeCase{"Female68Over34", 68, kFemale, kOlder, {141, 170, 63, 77}},
                      RangeCase{"ShortestMaleFrom19To34", 57, kMale, kYoung, {90, 112, 40, 50}},
                      RangeCase{"TallestFemaleOver34", 80, kFemale, kOlder, {190, 230, 86, 104}}),
    [](const auto& param) { return std::string(param.param.name); });

// Centimetres are truncated: 68 x 2.54 = 172.72 shows as 172. The runs of spaces are part of the
// expected text.
TEST(DesirableWeight, Texts)
{
    EXPECT_EQ(DesirableHeightText(68), "5'8\"   or   172 cm.");
    EXPECT_EQ(DesirableHeightText(57), "4'9\"   or   144 cm.");
    EXPECT_EQ(DesirableHeightText(80), "6'8\"   or   203 cm.");
    EXPECT_EQ(DesirableWeightText(ComputeDesirableWeight(68, Sex::Male, WeightAgeGroup::Over34)),
              "148 - 180 lbs.    or    67 - 81 kg.");
}

struct StoredCase
{
    const char* name;
    // Null means that no file is created, which is how the defaults are reached.
    const char* file;
    std::uint16_t height;
    Sex sex;
    WeightAgeGroup age;
};

class DesirableWeightSettingsTest : public ::testing::TestWithParam<StoredCase>
{
protected:
    // Only picks a path and creates nothing. The random number keeps test processes that run at
    // once from sharing a file.
    void SetUp() override
    {
        std::random_device random;
        m_path = std::filesystem::temp_directory_path() / ("mw-weight-" + std::to_string(random()) + ".INI");
    }
    void TearDown() override { std::filesystem::remove(m_path); }

    // Binary mode keeps a newline as one byte on Windows. The temporary stream closes when the
    // statement ends, so the text can be read straight afterwards.
    void Put(const char* text) const { std::ofstream(m_path, std::ios::binary) << text; }
    [[nodiscard]] std::string Bytes() const
    {
        std::ostringstream out;
        out << std::ifstream(m_path, std::ios::binary).rdbuf();
        return out.str();
    }

    std::filesystem::path m_path;
};

TEST_P(DesirableWeightSettingsTest, OpensOnTheStoredInputs)
{
    const StoredCase& c = GetParam();
    if (c.file != nullptr)
        Put(c.file);
    const DesirableWeightInputs in = ReadDesirableWeightInputs(CSettingsFile(m_path));
    EXPECT_EQ(in.heightInches, c.height);
    EXPECT_EQ(in.sex, c.sex);
    EXPECT_EQ(in.ageGroup, c.age);
}

// Heights are clamped to 57 to 80. A negative one lands at the top, as -3 would when taken as the
// unsigned 16-bit value 65533. Age 0 is the older group and 7 the younger, while only 1 of the
// tried sex values gives female.
INSTANTIATE_TEST_SUITE_P(
    Table, DesirableWeightSettingsTest,
    ::testing::Values(
        StoredCase{"NoFile", nullptr, 68, kMale, kOlder},
        StoredCase{"TooTallIsTallest", "[Recommended Weight]\nHeight=90\n", 80, kMale, kOlder},
        StoredCase{"TooShortIsShortest", "[Recommended Weight]\nHeight=40\n", 57, kMale, kOlder},
        StoredCase{"NegativeIsTallest", "[Recommended Weight]\nHeight=-3\n", 80, kMale, kOlder},
        StoredCase{"OneIsFemaleAnyAgeIsYoung", "[recommended weight]\nSex=1\nAge=7\n", 68, kFemale, kYoung},
        StoredCase{"OtherSexIsMale", "[Recommended Weight]\nSex=2\nAge=0\nHeight=70\n", 70, kMale, kOlder}),
    [](const auto& param) { return std::string(param.param.name); });

// The second write must replace the three values in place; comparing all bytes also catches
// appended or reordered keys.
TEST_F(DesirableWeightSettingsTest, StoresHeightAgeAndSexInThatOrder)
{
    const CSettingsFile settings(m_path);
    ASSERT_TRUE(WriteDesirableWeightInputs(settings, {72, Sex::Female, WeightAgeGroup::From19To34}).ok());
    EXPECT_EQ(Bytes(), "[Recommended Weight]\nHeight=72\nAge=1\nSex=1\n");
    ASSERT_TRUE(WriteDesirableWeightInputs(settings, {57, Sex::Male, WeightAgeGroup::Over34}).ok());
    EXPECT_EQ(Bytes(), "[Recommended Weight]\nHeight=57\nAge=0\nSex=0\n");
}

TEST_F(DesirableWeightSettingsTest, RefusedWriteIsReturnedAndStoresNothing)
{
    std::filesystem::create_directory(m_path);
    const Status s =
        WriteDesirableWeightInputs(CSettingsFile(m_path), {70, Sex::Male, WeightAgeGroup::Over34});
    // The directory stood in the way of the file. Removing it fails with an exception if anything
    // was created inside, which backs up the claim that nothing is stored.
    std::filesystem::remove(m_path);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().kind, ErrorKind::WriteError);
    EXPECT_EQ(s.error().message,
              "Cannot write the settings file " + m_path.string() + ": it is not a regular file.");
}

TEST(DesirableWeight, HeightStepsStopAtTheEnds)
{
    EXPECT_EQ(DesirableHeightStepUp(79), 80);
    EXPECT_EQ(DesirableHeightStepUp(80), 80);
    EXPECT_EQ(DesirableHeightStepDown(58), 57);
    EXPECT_EQ(DesirableHeightStepDown(57), 57);
}

} // namespace
} // namespace mw
