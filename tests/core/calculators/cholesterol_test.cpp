/*
 * Checks the cholesterol calculations: reference values, ratings, heart disease risk, the LDL
 * estimate, stepping of values, and the profile kept in the settings file. The pure functions are
 * tested with fixed numbers, largely through tables of cases around the limits. The profile tests
 * use a temporary folder per test and write the file as plain text or through
 * WriteCholesterolProfile. The reference table links the two halves, since a value missing from
 * the file is filled from it by sex and age group.
 */
#include "core/calculators/cholesterol.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

#include "core/settings/settings_file.h"

namespace mw {
namespace {

constexpr Sex kMale = Sex::Male;
constexpr Sex kFemale = Sex::Female;

TEST(Cholesterol, MidReferenceOfMenInTheirFortiesAndItsRatings)
{
    // With nothing stored: male, "40 - 49", the "Mid" reference values.
    const CholesterolAgeGroup group = CholesterolAgeGroup::From40To49;
    // Fixes sex, level and age group so that only the measure varies below.
    const auto mid = [&](LipidMeasure m) {
        return CholesterolReference(m, kMale, ReferenceLevel::Middle, group);
    };
    const std::uint16_t tc = mid(LipidMeasure::TotalCholesterol);
    const std::uint16_t ldl = mid(LipidMeasure::Ldl);
    const std::uint16_t hdl = mid(LipidMeasure::Hdl);
    const std::uint16_t tri = mid(LipidMeasure::Triglyceride);
    EXPECT_EQ(tc, 207);
    EXPECT_EQ(ldl, 138);
    EXPECT_EQ(hdl, 44);
    EXPECT_EQ(tri, 123);
    EXPECT_EQ(LipidRatingText(RateLipid(LipidMeasure::TotalCholesterol, tc, group)), "BORDERLINE HIGH");
    EXPECT_EQ(LipidRatingText(RateLipid(LipidMeasure::Ldl, ldl, group)), "BORDERLINE HIGH");
    EXPECT_EQ(LipidRatingText(RateLipid(LipidMeasure::Hdl, hdl, group)), "BORDERLINE LOW");
    EXPECT_EQ(LipidRatingText(RateLipid(LipidMeasure::Triglyceride, tri, group)), "DESIRABLE");
    // The risk works on ten times the total divided by HDL, in whole numbers.
    EXPECT_EQ(HeartDiseaseRiskText({.totalCholesterol = tc, .hdl = hdl}, kMale), "Average"); // 2070 / 44 = 47
    // The last term is the triglyceride divided by 5.5: 123 / 5.5 = 22.4, cut to 22. The estimate
    // of 141 need not equal the table's 138.
    EXPECT_EQ(EstimateLdl({.totalCholesterol = tc, .hdl = hdl, .triglyceride = tri}), 141);  // 207 - 44 - 22
}

struct RatingCase
{
    const char* name;
    LipidMeasure measure;
    std::uint16_t value;
    // Changes the result only for total and LDL in these cases. 149 of triglyceride stays
    // desirable in the youngest group, where 20 more would make it borderline.
    CholesterolAgeGroup ageGroup;
    LipidRating want;
};

class LipidRatingTest : public ::testing::TestWithParam<RatingCase>
{
};

TEST_P(LipidRatingTest, Boundaries)
{
    const RatingCase& c = GetParam();
    EXPECT_EQ(RateLipid(c.measure, c.value, c.ageGroup), c.want);
}

using M = LipidMeasure;
using R = LipidRating;
using G = CholesterolAgeGroup;
// The cases sit at the edges of the bands: HDL 45 is still borderline and 46 desirable,
// triglyceride 149 is desirable and 150 borderline. For the youngest, a total of 185 counts as 205
// and an LDL of 140 as 160, one band higher than the plain number.
INSTANTIATE_TEST_SUITE_P(
    Table, LipidRatingTest,
    ::testing::Values(RatingCase{"TotalOfYoungestIsBorderlineHigh", M::TotalCholesterol, 185, G{0},
                                 R::BorderlineHigh}, // youngest group adds 20
                      RatingCase{"TotalDesirable", M::TotalCholesterol, 185, G{1}, R::Desirable},
                      RatingCase{"TotalHigh", M::TotalCholesterol, 240, G{3}, R::High},
                      RatingCase{"LdlOfYoungestIsHigh", M::Ldl, 140, G{0}, R::High},
                      RatingCase{"LdlDesirable", M::Ldl, 129, G{4}, R::Desirable},
                      RatingCase{"HdlLow", M::Hdl, 34, G{0}, R::Low},
                      RatingCase{"HdlBorderlineLow", M::Hdl, 45, G{0}, R::BorderlineLow},
                      RatingCase{"HdlDesirable", M::Hdl, 46, G{0}, R::Desirable},
                      RatingCase{"TriglycerideJustBelowBorderline", M::Triglyceride, 149, G{0}, R::Desirable},
                      RatingCase{"TriglycerideBorderlineHigh", M::Triglyceride, 150, G{0}, R::BorderlineHigh},
                      RatingCase{"TriglycerideHigh", M::Triglyceride, 250, G{2}, R::High},
                      RatingCase{"TriglycerideVeryHigh", M::Triglyceride, 500, G{2}, R::VeryHigh}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Cholesterol, RiskDependsOnSex)
{
    // Here r is 2000 / 45 = 44. The bands of women lie lower than those of men, so the same r can
    // give a woman the higher risk, as 33, 80 and 200 do below.
    EXPECT_EQ(HeartDiseaseRiskText({.totalCholesterol = 200, .hdl = 45}, kFemale), "Average"); // r = 44
    EXPECT_EQ(HeartDiseaseRiskText({.totalCholesterol = 200, .hdl = 45}, kMale), "Average");
    EXPECT_EQ(HeartDiseaseRiskText({.totalCholesterol = 200, .hdl = 60}, kFemale), "Low"); // r = 33
    EXPECT_EQ(HeartDiseaseRiskText({.totalCholesterol = 200, .hdl = 60}, kMale),
              "Very Low (0.5 times average)");
    // The smallest HDL with the largest total gives r = 5000, far into the open top band.
    EXPECT_EQ(HeartDiseaseRiskText({.totalCholesterol = 500, .hdl = 1}, kMale),
              "Very High (3 times average)");
    EXPECT_EQ(HeartDiseaseRiskText({.totalCholesterol = 240, .hdl = 30}, kFemale),
              "High (2+ times average)"); // r = 80
    EXPECT_EQ(HeartDiseaseRiskText({.totalCholesterol = 240, .hdl = 30}, kMale),
              "Moderate (2 times average)");
    EXPECT_EQ(HeartDiseaseRiskText({.totalCholesterol = 400, .hdl = 20}, kFemale),
              "Very High (3 times average)"); // r = 200
    EXPECT_EQ(HeartDiseaseRiskText({.totalCholesterol = 400, .hdl = 20}, kMale), "High (2+ times average)");
}

TEST(Cholesterol, ReferenceTableCorners)
{
    // The corners of the table show that sex, level and age group are looked up in the right
    // order; a swapped index would land on another number.
    EXPECT_EQ(
        CholesterolReference(M::TotalCholesterol, kMale, ReferenceLevel::Bottom, CholesterolAgeGroup{0}),
        153);
    EXPECT_EQ(CholesterolReference(M::Triglyceride, kFemale, ReferenceLevel::Top, CholesterolAgeGroup{4}),
              153);
    EXPECT_EQ(CholesterolReference(M::Hdl, kFemale, ReferenceLevel::Middle, CholesterolAgeGroup{3}), 61);
    // An enum with a fixed underlying type can hold a number that has no name, so the lookup has
    // to hold the group to the last row itself.
    EXPECT_EQ(CholesterolReference(M::Ldl, kFemale, ReferenceLevel::Top, CholesterolAgeGroup{9}),
              176); // beyond "60+" reads as it
    EXPECT_EQ(CholesterolAgeGroupName(CholesterolAgeGroup{0}), "20 - 29");
    EXPECT_EQ(CholesterolAgeGroupName(CholesterolAgeGroup{4}), "60+");
}

TEST(Cholesterol, LdlEstimateNeverGoesBelowZero)
{
    // The sum would be -40. In an unsigned 16-bit result that would wrap to 65496, so it is held
    // at zero.
    EXPECT_EQ(EstimateLdl({.totalCholesterol = 150, .hdl = 100, .triglyceride = 500}), 0); // 150 - 100 - 90
    // 1 / 5.5 is cut to 0, which leaves 500 - 1 = 499.
    EXPECT_EQ(EstimateLdl({.totalCholesterol = 500, .hdl = 1, .triglyceride = 1}), 499);
}

struct StepCase
{
    const char* name;
    LipidMeasure measure;
    // For LDL and HDL the total matters as well, because it is their upper limit.
    LipidValues values;
    std::uint16_t up;
    std::uint16_t down;
};

class LipidStepTest : public ::testing::TestWithParam<StepCase>
{
};

TEST_P(LipidStepTest, StepsWithinTheirLimits)
{
    const StepCase& c = GetParam();
    // Both calls start from the same values; the second does not continue from the result of the
    // first.
    EXPECT_EQ(LipidStepUp(c.values, c.measure), c.up);
    EXPECT_EQ(LipidStepDown(c.values, c.measure), c.down);
}

// Steps are 1 wide, between 1 and 500. For LDL at 170 with a total of 150, stepping up means
// min(171, 150) = 150, so the value drops, while stepping down gives 169 and ignores the total. An
// LDL of 0 goes to 1 in both directions.
INSTANTIATE_TEST_SUITE_P(
    Cholesterol, LipidStepTest,
    ::testing::Values(
        StepCase{"TotalInTheMiddle", M::TotalCholesterol, {.totalCholesterol = 207}, 208, 206},
        StepCase{"TotalAtTheEnds", M::TotalCholesterol, {.totalCholesterol = 500}, 500, 499},
        StepCase{"TotalAtOne", M::TotalCholesterol, {.totalCholesterol = 1}, 2, 1},
        StepCase{"LdlEqualToTotalStays", M::Ldl, {.totalCholesterol = 180, .ldl = 180}, 180, 179},
        StepCase{"LdlAboveALoweredTotalDropsToIt", M::Ldl, {.totalCholesterol = 150, .ldl = 170}, 150, 169},
        StepCase{
            "LdlEstimatedAtZeroRisesAndStepsDownToOne", M::Ldl, {.totalCholesterol = 150, .ldl = 0}, 1, 1},
        StepCase{"HdlBelowTotal", M::Hdl, {.totalCholesterol = 200, .hdl = 44}, 45, 43},
        StepCase{"HdlEqualToTotalStays", M::Hdl, {.totalCholesterol = 60, .hdl = 60}, 60, 59},
        StepCase{"TriglycerideIgnoresTotal",
                 M::Triglyceride,
                 {.totalCholesterol = 100, .triglyceride = 300},
                 301,
                 299},
        StepCase{"TriglycerideAtTheTop", M::Triglyceride, {.triglyceride = 500}, 500, 499}),
    [](const auto& param) { return std::string(param.param.name); });

class CholesterolProfileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "mw-cholesterol-XXXXXX").string();
        // mkdtemp replaces the X's in place and creates the folder, so it needs the string's own
        // writable buffer, and the final name is read from pattern afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        // With an error code, a failed cleanup does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // Only the path; the file does not exist until a test writes it.
    [[nodiscard]] std::filesystem::path File() const { return m_dir / "mealwright.INI"; }
    // Replaces the whole content, so keys of an earlier Put do not linger. The temporary stream
    // closes at the end of the statement, and the text is on file before the next read.
    void Put(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
    [[nodiscard]] std::string Get() const
    {
        // Binary mode keeps the bytes as they are, so line ends can be compared too.
        std::ifstream in(File(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path m_dir;
};

TEST_F(CholesterolProfileTest, MissingSectionReadsAsMenInTheirFortiesAtTheMiddle)
{
    const CholesterolProfile p = ReadCholesterolProfile(CSettingsFile(File()));
    EXPECT_EQ(p.sex, Sex::Male);
    EXPECT_EQ(p.ageGroup, CholesterolAgeGroup::From40To49);
    // The same four numbers as the "Mid" values of the first test: with no section, the defaults
    // come from the reference table.
    EXPECT_EQ(p.values.totalCholesterol, 207);
    EXPECT_EQ(p.values.ldl, 138);
    EXPECT_EQ(p.values.hdl, 44);
    EXPECT_EQ(p.values.triglyceride, 123);
}

TEST_F(CholesterolProfileTest, StoredValuesAreClampedAndMissingOnesFollowSexAndAge)
{
    // A woman in her twenties with the HDL missing gets that group's "Mid" HDL.
    Put("[Cholesterol Profile]\nSex=1\nAge Group=0\nTC=0\nLDL=600\nTRI=-3\n");
    CholesterolProfile p = ReadCholesterolProfile(CSettingsFile(File()));
    // Sex is coded 1 for female here and another number reads as male, whereas in the "[BMI]"
    // section 0 is female.
    EXPECT_EQ(p.sex, Sex::Female);
    EXPECT_EQ(p.ageGroup, CholesterolAgeGroup::From20To29);
    EXPECT_EQ(p.values.totalCholesterol, 1);
    // Each value is held to 1 to 500 by itself: LDL stays at 500 although the total has become 1.
    EXPECT_EQ(p.values.ldl, 500);
    EXPECT_EQ(p.values.hdl, 53);
    EXPECT_EQ(p.values.triglyceride, 500); // negative reads as a large unsigned value

    Put("[Cholesterol Profile]\nSex=2\nAge Group=7\n");
    p = ReadCholesterolProfile(CSettingsFile(File()));
    EXPECT_EQ(p.sex, Sex::Male);
    EXPECT_EQ(p.ageGroup, CholesterolAgeGroup::From60);
    // The missing total follows the corrected age group, so the group must be held to its range
    // before the table is used.
    EXPECT_EQ(p.values.totalCholesterol, 210);
    Put("[Cholesterol Profile]\nAge Group=-1\n");
    // -1 also reads as a large unsigned value and ends in the last group, not in the first.
    EXPECT_EQ(ReadCholesterolProfile(CSettingsFile(File())).ageGroup, CholesterolAgeGroup::From60);
}

TEST_F(CholesterolProfileTest, WritesTheSixKeysInOrderAndReadsThemBack)
{
    const CholesterolProfile written{
        .sex = Sex::Female,
        .ageGroup = CholesterolAgeGroup::From50To59,
        .values = {.totalCholesterol = 231, .ldl = 0, .hdl = 61, .triglyceride = 499}};
    ASSERT_TRUE(WriteCholesterolProfile(CSettingsFile(File()), written).ok());
    // The exact text fixes the order of the keys and the stored codes: female is 1, and the age
    // group is its position counted from 0, so 50 to 59 is 3.
    EXPECT_EQ(Get(), "[Cholesterol Profile]\nSex=1\nAge Group=3\nTC=231\nLDL=0\nHDL=61\nTRI=499\n");
    const CholesterolProfile read = ReadCholesterolProfile(CSettingsFile(File()));
    EXPECT_EQ(read.sex, Sex::Female);
    EXPECT_EQ(read.ageGroup, CholesterolAgeGroup::From50To59);
    EXPECT_EQ(read.values.ldl, 1); // an estimate of 0 is stored as shown and reads back held to 1
    EXPECT_EQ(read.values.triglyceride, 499);
}

TEST_F(CholesterolProfileTest, RefusedWriteReturnsTheError)
{
    // A folder in the file's place makes the write fail for root as well, which a read-only file
    // would not.
    std::filesystem::create_directory(File());
    const Status status = WriteCholesterolProfile(CSettingsFile(File()), CholesterolProfile{});
    // Fatal on purpose, since reading the error makes sense only when there is one.
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().kind, ErrorKind::WriteError);
    // The message names the file and why it was refused.
    EXPECT_NE(status.error().message.find(File().string()), std::string::npos) << status.error().message;
    EXPECT_NE(status.error().message.find("it is not a regular file"), std::string::npos)
        << status.error().message;
}

} // namespace
} // namespace mw
