/*
 * Turns the "Caloric Need" settings into the recommended daily intake, and loads and stores the
 * inputs of the dialog that fills them. The dialog's values travel through the file:
 * RequirementsFromSettings runs it while age or ideal weight is missing, then reads the settings
 * again. Storing inputs sets the shared requirementsChanged, and RefreshDailyRequirement answers
 * that flag by recomputing dailyRequirement and clearing it.
 */
#include "core/state/requirements.h"

#include <algorithm>

#include "core/calculators/caloric_need.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"

namespace mw {
namespace {

// The dialog holds its inputs unsigned, so a stored -1 is far above the range, not below it.
std::uint16_t ReadHeld(const CSettingsFile& settings, std::string_view key, std::uint16_t defaultValue,
                       std::uint16_t lowest, std::uint16_t highest)
{
    // For the age, a stored -1 turns into 65535 and is held to 65, while a stored 10 is raised to
    // 20.
    const auto stored = static_cast<std::uint16_t>(
        ReadSettingInt(settings, settings::kCaloricNeed, key, static_cast<std::int16_t>(defaultValue)));
    return std::clamp(stored, lowest, highest);
}

} // namespace

CaloricNeedInputs LoadCaloricNeedInputs(const CSettingsFile& settings)
{
    CaloricNeedInputs inputs;
    inputs.age = ReadHeld(settings, settings::kAge, 40, 20, 65);
    inputs.weightPounds = ReadHeld(settings, settings::kWeight, 180, 100, 300);
    inputs.activity = ReadHeld(settings, settings::kActivity, 5, 1, 10);
    return inputs;
}

Status StoreCaloricNeedInputs(const CSettingsFile& settings, const CaloricNeedInputs& inputs)
{
    const auto age = static_cast<std::int16_t>(inputs.age);
    const auto weight = static_cast<std::int16_t>(inputs.weightPounds);
    const auto activity = static_cast<std::int16_t>(inputs.activity);
    // The one weight goes under two keys: LoadCaloricNeedInputs reads back kWeight, while
    // StoredRequirements computes from kIdealWeight.
    for (const auto& [key, value] :
         {std::pair{settings::kAge, age}, std::pair{settings::kWeight, weight},
          std::pair{settings::kIdealWeight, weight}, std::pair{settings::kActivity, activity}}) {
        if (Status written = WriteSettingInt(settings, settings::kCaloricNeed, key, value); !written)
            return written;
    }
    SharedState().requirementsChanged = true;
    return {};
}

std::optional<CNutrients> StoredRequirements(const CSettingsFile& settings)
{
    const std::int16_t age = ReadSettingInt(settings, settings::kCaloricNeed, settings::kAge, 0);
    const std::int16_t idealWeight =
        ReadSettingInt(settings, settings::kCaloricNeed, settings::kIdealWeight, 0);
    const std::int16_t activity = ReadSettingInt(settings, settings::kCaloricNeed, settings::kActivity, 0);
    // A missing age or ideal weight reads as 0 and makes the requirements unknown. The activity is
    // not tested, because the clamp below gives a missing one a usable level.
    if (age == 0 || idealWeight == 0)
        return std::nullopt;
    // A missing activity, read as 0, becomes level 1; a stored -1 turns into 65535 and becomes
    // level 10.
    const auto level = std::clamp<std::uint16_t>(static_cast<std::uint16_t>(activity), 1, 10);
    return ComputeRequirements({.ageYears = static_cast<std::uint16_t>(age),
                                .idealWeightPounds = static_cast<std::uint16_t>(idealWeight),
                                .activity = ActivityLevel{level}});
}

CNutrients RequirementsFromSettings(const CSettingsFile& settings,
                                    const InsistentDialog& runCaloricNeedDialog)
{
    for (;;) {
        if (auto requirements = StoredRequirements(settings))
            return *requirements;
        // Asking again after false might go on without end, so the result is computed from
        // whatever loads, within the dialog's ranges. With nothing stored that means age 40, 180
        // lbs and activity 5.
        if (!runCaloricNeedDialog()) {
            const CaloricNeedInputs inputs = LoadCaloricNeedInputs(settings);
            return ComputeRequirements({.ageYears = inputs.age,
                                        .idealWeightPounds = inputs.weightPounds,
                                        .activity = ActivityLevel{inputs.activity}});
        }
    }
}

bool RefreshDailyRequirement(const CSettingsFile& settings, const InsistentDialog& runCaloricNeedDialog)
{
    AppState& state = SharedState();
    if (!state.requirementsChanged)
        return false;
    // A caloric need dialog opened on the way sets the flag again; what it stored is read here.
    state.dailyRequirement = RequirementsFromSettings(settings, runCaloricNeedDialog);
    // Has to follow the computation: if it were cleared before, a dialog run in between would
    // leave it set, and the next call would recompute without need.
    state.requirementsChanged = false;
    return true;
}

} // namespace mw
