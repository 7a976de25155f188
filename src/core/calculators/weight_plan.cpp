/*
 * Estimates the energy that maintains a weight, and turns the gap between it and average intake
 * into weight change over time. The output of MaintenanceEnergy is meant for ProjectWeightChange,
 * whose signed difference has the same sense as the one ProjectedWeight takes: positive means
 * eating less than is needed, so weight falls. The remaining functions clamp, step, read and write
 * the plan inputs within shared bounds.
 */
#include "core/calculators/weight_plan.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "core/settings/settings_store.h"

namespace mw {
namespace {

std::uint16_t StepUp(std::uint16_t value, std::uint16_t high)
{
    // Comparing before adding rules out wrapping at 65535, and a value already above the bound is
    // pulled back to it.
    return value < high ? static_cast<std::uint16_t>(value + 1) : high;
}

std::uint16_t StepDown(std::uint16_t value, std::uint16_t low)
{
    return value > low ? static_cast<std::uint16_t>(value - 1) : low;
}

} // namespace

std::uint16_t MaintenanceEnergy(std::uint16_t weightPounds, ActivityLevel activity)
{
    // 12.0 and 0.1 are single-precision constants: 0.1f is a little above 0.1, so
    // 180 lbs at activity 1 still comes out at 1944.
    const auto steps = static_cast<std::uint16_t>(activity.value - 1);
    // The activity must be at least 1, since 0 would wrap the step count to 65535. Each level adds
    // two thirds to the factor: activity 5 gives about 11.67, and 180 lbs then needs 2520 kcal.
    const long double perPound = static_cast<long double>(steps) * 6.0 * 0.1111111111111111 + 9.0;
    const long double kcal = perPound * weightPounds * 12.0f * 0.1f;
    return static_cast<std::uint16_t>(static_cast<std::int64_t>(kcal));
}

WeightProjection ProjectWeightChange(std::uint16_t maintenance, std::int32_t averageEnergy)
{
    WeightProjection p{};
    p.difference = static_cast<std::int32_t>(maintenance) - averageEnergy;
    p.gain = p.difference < 0;
    // The rates use the magnitude, so they are never negative and the direction is carried by the
    // gain flag alone. A difference of zero counts as no gain.
    const long double m = std::llabs(p.difference);
    // 0.0003125 is 1 / 3200, pounds per kcal: a difference of 500 either way is 1.09375 lbs a
    // week.
    p.perWeek = static_cast<double>(m * 7.0 * 0.0003125);
    p.perMonth = static_cast<double>(m * 30.0 * 0.0003125);
    p.perQuarter = static_cast<double>(m * 90.0 * 0.0003125);
    return p;
}

std::int32_t ProjectedWeight(const ProjectionInput& input)
{
    // The negated divisor turns a positive difference into a loss. Division truncates toward zero,
    // so an unfinished pound counts in neither direction, and 64 bits keep the product from
    // overflowing.
    const std::int64_t change = static_cast<std::int64_t>(input.difference) * input.days / -kKcalPerPound;
    const std::int64_t weight = input.weightPounds + change;
    // A loss larger than the starting weight ends at 0: 100 lbs with a change of -120 returns 0.
    return weight < 0 ? 0 : static_cast<std::int32_t>(weight);
}

std::string ProjectionVerb(bool gain)
{
    return gain ? "GAIN" : "LOSE";
}

WeightPlanInputs ClampPlanInputs(WeightPlanInputs inputs)
{
    // The parameter is a copy, so the caller's inputs stay as they were.
    inputs.weightPounds = std::clamp(inputs.weightPounds, kPlanMinWeightPounds, kPlanMaxWeightPounds);
    inputs.activity.value = std::clamp(inputs.activity.value, kPlanMinActivity, kPlanMaxActivity);
    inputs.days = std::clamp(inputs.days, kPlanMinDays, kPlanMaxDays);
    return inputs;
}

WeightPlanInputs ReadWeightPlanInputs(const CSettingsFile& settings)
{
    WeightPlanInputs inputs;
    inputs.weightPounds = ReadClamped(settings, settings::kPlanWeight);
    inputs.activity.value = ReadClamped(settings, settings::kPlanActivity);
    inputs.days = ReadClamped(settings, settings::kPlanDays);
    return inputs;
}

Status WriteWeightPlanInputs(const CSettingsFile& settings, const WeightPlanInputs& inputs)
{
    const std::pair<const settings::IntSetting&, std::uint16_t> values[] = {
        {settings::kPlanWeight, inputs.weightPounds},
        {settings::kPlanActivity, inputs.activity.value},
        {settings::kPlanDays, inputs.days},
    };
    // Values are stored as given, without clamping. A refusal stops the loop and leaves the
    // earlier entries written.
    for (const auto& [setting, value] : values) {
        if (Status written = WriteSetting(settings, setting, static_cast<std::int16_t>(value)); !written)
            return written;
    }
    return {};
}

std::uint16_t PlanWeightStepUp(std::uint16_t pounds)
{
    return StepUp(pounds, kPlanMaxWeightPounds);
}

std::uint16_t PlanWeightStepDown(std::uint16_t pounds)
{
    return StepDown(pounds, kPlanMinWeightPounds);
}

std::uint16_t PlanActivityStepUp(std::uint16_t level)
{
    return StepUp(level, kPlanMaxActivity);
}

std::uint16_t PlanActivityStepDown(std::uint16_t level)
{
    return StepDown(level, kPlanMinActivity);
}

std::uint16_t PlanDaysStepUp(std::uint16_t days)
{
    return StepUp(days, kPlanMaxDays);
}

std::uint16_t PlanDaysStepDown(std::uint16_t days)
{
    // Only the lower bound is checked, so a count above the maximum comes down a day at a time
    // instead of jumping to the maximum.
    return StepDown(days, kPlanMinDays);
}

} // namespace mw
