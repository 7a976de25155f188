#pragma once

#include <cstdint>
#include <string>

namespace mw {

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

// The reference value of a measure for sex (0 male, 1 female), level and age group (0 - 4).
[[nodiscard]] std::uint16_t CholesterolReference(LipidMeasure measure, std::uint16_t sex,
                                                 ReferenceLevel level, std::uint16_t ageGroup);
[[nodiscard]] std::string CholesterolAgeGroupName(std::uint16_t ageGroup);

[[nodiscard]] LipidRating RateLipid(LipidMeasure measure, std::uint16_t value, std::uint16_t ageGroup);
[[nodiscard]] std::string LipidRatingText(LipidRating rating);

// Heart-disease risk from the ratio of total cholesterol to HDL.
[[nodiscard]] std::string HeartDiseaseRiskText(std::uint16_t totalCholesterol, std::uint16_t hdl,
                                               std::uint16_t sex);
// LDL estimated from the other three values; never below 0.
[[nodiscard]] std::uint16_t EstimateLdl(std::uint16_t totalCholesterol, std::uint16_t hdl,
                                        std::uint16_t triglyceride);

} // namespace mw
