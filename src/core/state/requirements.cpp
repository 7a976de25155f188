/*
 * Carries the caloric need inputs between the settings and the dialog, and turns what is stored
 * into the daily requirement kept in the app state. Storing raises requirementsChanged and
 * RefreshDailyRequirement consumes it, so the figures are computed again only after a change.
 * Inputs for the dialog are read clamped, while StoredRequirements reads them so that a missing
 * age or ideal weight can be told apart and the dialog run for it.
 */
#include "core/state/requirements.h"

#include "core/calculators/caloric_need.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"

namespace mw {

CaloricNeedInputs LoadCaloricNeedInputs(const CSettingsFile& settings)
{
    CaloricNeedInputs inputs;
    inputs.age = ReadClamped(settings, settings::kNeedAge);
    inputs.weightPounds = ReadClamped(settings, settings::kNeedWeight);
    inputs.activity = ReadClamped(settings, settings::kNeedActivity);
    return inputs;
}

Status StoreCaloricNeedInputs(const CSettingsFile& settings, AppState& state, const CaloricNeedInputs& inputs)
{
    // The dialog's ranges end at 300, so the narrowing loses nothing. One value type also gives
    // the four pairs below a common type, which the braced list needs.
    const auto age = static_cast<std::int16_t>(inputs.age);
    const auto weight = static_cast<std::int16_t>(inputs.weightPounds);
    const auto activity = static_cast<std::int16_t>(inputs.activity);
    for (const auto& [key, value] :
         {std::pair{settings::kNeedAge, age}, std::pair{settings::kNeedWeight, weight},
          std::pair{settings::kNeedIdealWeight, weight}, std::pair{settings::kNeedActivity, activity}}) {
        // Values written before a refusal stay in the file; nothing is rolled back.
        if (Status written = WriteSetting(settings, key, value); !written)
            return written;
    }
    state.requirementsChanged = true;
    return {};
}

std::optional<CNutrients> StoredRequirements(const CSettingsFile& settings)
{
    const std::int16_t age = ReadSettingOrUnset(settings, settings::kNeedAge);
    const std::int16_t idealWeight = ReadSettingOrUnset(settings, settings::kNeedIdealWeight);
    if (age == settings::kNeedAge.unset || idealWeight == settings::kNeedIdealWeight.unset)
        return std::nullopt;
    // A missing activity does not count as missing requirements: it is clamped into range like an
    // edited one.
    const std::uint16_t level =
        ClampSetting(settings::kNeedActivity, ReadSettingOrUnset(settings, settings::kNeedActivity));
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
        // True does not promise that anything was stored, so the loop reads the settings again.
        if (!runCaloricNeedDialog()) {
            // These reads are clamped, so there is a result even with nothing stored: 40 years,
            // 180 lbs, activity 5. The weight serves as the ideal weight, just as a confirmed
            // dialog would have stored it.
            const CaloricNeedInputs inputs = LoadCaloricNeedInputs(settings);
            return ComputeRequirements({.ageYears = inputs.age,
                                        .idealWeightPounds = inputs.weightPounds,
                                        .activity = ActivityLevel{inputs.activity}});
        }
    }
}

bool RefreshDailyRequirement(const CSettingsFile& settings, AppState& state,
                             const InsistentDialog& runCaloricNeedDialog)
{
    if (!state.requirementsChanged)
        return false;
    // A caloric need dialog opened on the way sets the flag again; what it stored is read here.
    state.dailyRequirement = RequirementsFromSettings(settings, runCaloricNeedDialog);
    // Cleared last, because a dialog run during the call above sets it; clearing it first would
    // make the next call compute the same figures again.
    state.requirementsChanged = false;
    return true;
}

} // namespace mw
