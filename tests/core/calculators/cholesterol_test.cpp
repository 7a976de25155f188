#include "core/calculators/cholesterol.h"

#include <string>

#include <gtest/gtest.h>

namespace mw {
namespace {

constexpr Sex kMale = Sex::Male;
constexpr Sex kFemale = Sex::Female;

TEST(Cholesterol, MidReferenceOfMenInTheirFortiesAndItsRatings)
{
    // With nothing stored: male, "40 - 49", the "Mid" reference values.
    const CholesterolAgeGroup group = CholesterolAgeGroup::From40To49;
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
    EXPECT_EQ(HeartDiseaseRiskText({.totalCholesterol = tc, .hdl = hdl}, kMale), "Average"); // 2070 / 44 = 47
    EXPECT_EQ(EstimateLdl({.totalCholesterol = tc, .hdl = hdl, .triglyceride = tri}), 141);  // 207 - 44 - 22
}

struct RatingCase
{
    const char* name;
    LipidMeasure measure;
    std::uint16_t value;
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
    EXPECT_EQ(HeartDiseaseRiskText({.totalCholesterol = 200, .hdl = 45}, kFemale), "Average"); // r = 44
    EXPECT_EQ(HeartDiseaseRiskText({.totalCholesterol = 200, .hdl = 45}, kMale), "Average");
    EXPECT_EQ(HeartDiseaseRiskText({.totalCholesterol = 200, .hdl = 60}, kFemale), "Low"); // r = 33
    EXPECT_EQ(HeartDiseaseRiskText({.totalCholesterol = 200, .hdl = 60}, kMale),
              "Very Low (0.5 times average)");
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
    EXPECT_EQ(
        CholesterolReference(M::TotalCholesterol, kMale, ReferenceLevel::Bottom, CholesterolAgeGroup{0}),
        153);
    EXPECT_EQ(CholesterolReference(M::Triglyceride, kFemale, ReferenceLevel::Top, CholesterolAgeGroup{4}),
              153);
    EXPECT_EQ(CholesterolReference(M::Hdl, kFemale, ReferenceLevel::Middle, CholesterolAgeGroup{3}), 61);
    EXPECT_EQ(CholesterolReference(M::Ldl, kFemale, ReferenceLevel::Top, CholesterolAgeGroup{9}),
              176); // beyond "60+" reads as it
    EXPECT_EQ(CholesterolAgeGroupName(CholesterolAgeGroup{0}), "20 - 29");
    EXPECT_EQ(CholesterolAgeGroupName(CholesterolAgeGroup{4}), "60+");
}

TEST(Cholesterol, LdlEstimateNeverGoesBelowZero)
{
    EXPECT_EQ(EstimateLdl({.totalCholesterol = 150, .hdl = 100, .triglyceride = 500}), 0); // 150 - 100 - 90
    EXPECT_EQ(EstimateLdl({.totalCholesterol = 500, .hdl = 1, .triglyceride = 1}), 499);
}

} // namespace
} // namespace mw
