#pragma once

#include <cstdint>

namespace mw {

// The sex the desirable weight, body mass index and cholesterol tables are indexed by.
enum class Sex : std::uint8_t
{
    Female,
    Male,
};

// The settings sections store the sex in two encodings, each kept as the file has it.
// "BMI": 0 female, any other value male; the BMI calculator never writes it.
[[nodiscard]] Sex SexFromBmiSetting(std::int16_t stored);
// "Recommended Weight" and "Cholesterol Profile": 1 female, any other value male; written as 1 or 0.
[[nodiscard]] Sex SexFromFemaleFlagSetting(std::int16_t stored);
[[nodiscard]] std::int16_t FemaleFlagSettingFromSex(Sex sex);

} // namespace mw
