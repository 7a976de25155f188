#pragma once

#include <cstdint>
#include <string>

#include "core/result.h"
#include "core/settings/settings_keys.h"

namespace mw {

class CSettingsFile;

// 3200 kcal of surplus or deficit make one pound of body weight.
inline constexpr std::int32_t kKcalPerPound = 3200;

// How active a person is, from 1 (least) to 10 (most).
struct ActivityLevel final
{
    std::uint16_t value;
};

// Energy that keeps the weight (lbs) at the activity level, kcal a day.
[[nodiscard]] std::uint16_t MaintenanceEnergy(std::uint16_t weightPounds, ActivityLevel activity);

struct WeightProjection final
{
    std::int32_t difference; // maintenance minus average intake, kcal a day
    bool gain;               // the average intake exceeds the maintenance energy
    double perWeek;          // pounds
    double perMonth;
    double perQuarter;
};

[[nodiscard]] WeightProjection ProjectWeightChange(std::uint16_t maintenance, std::int32_t averageEnergy);
struct ProjectionInput final
{
    std::uint16_t weightPounds;
    std::int32_t difference; // as in WeightProjection
    std::uint16_t days;
};

// The weight after `days` days of the plan, whole pounds; never below 0.
[[nodiscard]] std::int32_t ProjectedWeight(const ProjectionInput& input);
// "GAIN" when the plan gains weight (WeightProjection::gain), otherwise "LOSE".
[[nodiscard]] std::string ProjectionVerb(bool gain);

// The plan's three inputs and their ranges: weight 100 - 400 lbs, activity level 1 - 10 and a
// forecast of 7 - 365 days.
inline constexpr std::uint16_t kPlanMinWeightPounds = settings::kPlanWeight.lowest;
inline constexpr std::uint16_t kPlanMaxWeightPounds = settings::kPlanWeight.highest;
inline constexpr std::uint16_t kPlanMinActivity = settings::kPlanActivity.lowest;
inline constexpr std::uint16_t kPlanMaxActivity = settings::kPlanActivity.highest;
inline constexpr std::uint16_t kPlanMinDays = settings::kPlanDays.lowest;
inline constexpr std::uint16_t kPlanMaxDays = settings::kPlanDays.highest;

struct WeightPlanInputs final
{
    std::uint16_t weightPounds = 180;
    ActivityLevel activity{5};
    std::uint16_t days = 60;

    friend bool operator==(const WeightPlanInputs& a, const WeightPlanInputs& b)
    {
        return a.weightPounds == b.weightPounds && a.activity.value == b.activity.value && a.days == b.days;
    }
};

// Each input held to its range.
[[nodiscard]] WeightPlanInputs ClampPlanInputs(WeightPlanInputs inputs);

// "Weight Control Plan" as the plan opens on it: "Current Weight" (default 180), "Activity Level"
// (default 5) and "Days" (default 60), each stored value taken as unsigned, so a negative one
// opens at the top of its range, and held to its range.
[[nodiscard]] WeightPlanInputs ReadWeightPlanInputs(const CSettingsFile& settings);
// Stores "Current Weight", "Activity Level" and "Days" in that order; the first refused write
// ends it and is returned.
[[nodiscard]] Status WriteWeightPlanInputs(const CSettingsFile& settings, const WeightPlanInputs& inputs);

// The arrows move each input by one and stop at the ends of its range; a step at an end returns
// the value unchanged, and the plan then changes nothing else.
[[nodiscard]] std::uint16_t PlanWeightStepUp(std::uint16_t pounds);
[[nodiscard]] std::uint16_t PlanWeightStepDown(std::uint16_t pounds);
[[nodiscard]] std::uint16_t PlanActivityStepUp(std::uint16_t level);
[[nodiscard]] std::uint16_t PlanActivityStepDown(std::uint16_t level);
[[nodiscard]] std::uint16_t PlanDaysStepUp(std::uint16_t days);
[[nodiscard]] std::uint16_t PlanDaysStepDown(std::uint16_t days);

} // namespace mw
