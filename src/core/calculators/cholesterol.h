#pragma once

#include <cstdint>
#include <string>

#include "core/calculators/sex.h"
#include "core/result.h"

namespace mw {

class CSettingsFile;

enum class LipidMeasure : int
{
    TotalCholesterol = 0,
    Ldl = 1,
    Hdl = 2,
    Triglyceride = 3,
};

enum class ReferenceLevel : int
{
    Bottom = 0,
    Middle = 1,
    Top = 2,
};

// Ratings in the order of their texts (strings 20074 - 20079).
enum class LipidRating : int
{
    Low = 0,
    BorderlineLow,
    Desirable,
    BorderlineHigh,
    High,
    VeryHigh,
};

inline constexpr int kCholesterolAgeGroupCount = 5; // "20 - 29" ... "60+"

// The age groups of the reference table, by their index 0 - 4. The functions below read an
// index beyond the last group as the last.
enum class CholesterolAgeGroup : std::uint16_t
{
    From20To29 = 0,
    From30To39 = 1,
    From40To49 = 2,
    From50To59 = 3,
    From60 = 4,
};

// The four measured values, mg/dl. A function that reads only some of them leaves the others
// to be omitted.
struct LipidValues final
{
    std::uint16_t totalCholesterol = 0;
    std::uint16_t ldl = 0;
    std::uint16_t hdl = 0;
    std::uint16_t triglyceride = 0;
};

// The reference value of a measure for sex, level and age group.
[[nodiscard]] std::uint16_t CholesterolReference(LipidMeasure measure, Sex sex, ReferenceLevel level,
                                                 CholesterolAgeGroup ageGroup);
[[nodiscard]] std::string CholesterolAgeGroupName(CholesterolAgeGroup ageGroup);

[[nodiscard]] LipidRating RateLipid(LipidMeasure measure, std::uint16_t value, CholesterolAgeGroup ageGroup);
[[nodiscard]] std::string LipidRatingText(LipidRating rating);

// Heart-disease risk from the ratio of total cholesterol to HDL.
[[nodiscard]] std::string HeartDiseaseRiskText(const LipidValues& values, Sex sex);
// LDL estimated from the other three values; never below 0.
[[nodiscard]] std::uint16_t EstimateLdl(const LipidValues& values);

[[nodiscard]] std::uint16_t LipidValue(const LipidValues& values, LipidMeasure measure);
void SetLipidValue(LipidValues& values, LipidMeasure measure, std::uint16_t value);

// One spin step of a measure's value, returned as the measure's new value. The values run from 1
// to 500; LDL and HDL stop at total cholesterol as well, but a lower total never moves them.
[[nodiscard]] std::uint16_t LipidStepUp(const LipidValues& values, LipidMeasure measure);
[[nodiscard]] std::uint16_t LipidStepDown(const LipidValues& values, LipidMeasure measure);

// What the cholesterol profile keeps between openings.
struct CholesterolProfile final
{
    Sex sex = Sex::Male;
    CholesterolAgeGroup ageGroup = CholesterolAgeGroup::From40To49;
    LipidValues values;
};

// The "Cholesterol Profile" section: "Sex" 1 is female, anything else male; an "Age Group" beyond
// the last reads as the last; a missing value is the "Mid" reference of the sex and age group read,
// a stored one is held to 1 - 500. Numbers are taken as unsigned, so a negative one is large.
[[nodiscard]] CholesterolProfile ReadCholesterolProfile(const CSettingsFile& settings);
// Writes "Sex", "Age Group", "TC", "LDL", "HDL" and "TRI" in that order, stopping at the first
// refused write and returning its error.
[[nodiscard]] Status WriteCholesterolProfile(const CSettingsFile& settings,
                                             const CholesterolProfile& profile);

} // namespace mw
