/*
 * Joins the stored weight and favourite activity to the caloric equivalence calculation, and moves
 * the expenditure dialog's inputs between the settings file and CalExpInputs. The line and the
 * minutes read the file on every call, so a newly stored weight or favourite shows at the next
 * request. Loading clamps what it reads; storing writes the inputs and then marks the requirements
 * as changed.
 */
#include "core/state/caloric_equivalence.h"

#include <utility>

#include "core/calculators/caloric_expenditure.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"

namespace mw {

// LoadCalExpInputs clamps the stored row to this bound, so a change of kActivityCount alone stops
// the build.
static_assert(settings::kExpenditureActivity.highest == kActivityCount - 1);

std::string CaloricEquivalenceLine(const CSettingsFile& settings, const AppState& state)
{
    return CaloricEquivalenceLine(settings, state.selectedEnergy);
}

std::string CaloricEquivalenceLine(const CSettingsFile& settings, std::int32_t energy)
{
    // Nothing selected: the line goes blank without reading the file.
    if (energy == -1)
        return {};
    // Read with the unset value, not the default weight, so that no line is computed for a weight
    // the user never gave.
    const std::int16_t weight = ReadSettingOrUnset(settings, settings::kExpenditureWeight);
    const std::int16_t favourite = ReadSetting(settings, settings::kFavouriteActivity);
    return CaloricEquivalenceText(energy, weight, favourite);
}

std::optional<std::int32_t> CaloricEquivalenceMinutes(const CSettingsFile& settings, std::int32_t kcal)
{
    if (kcal == -1)
        return std::nullopt;
    const std::int16_t weight = ReadSettingOrUnset(settings, settings::kExpenditureWeight);
    const std::int16_t favourite = ReadSetting(settings, settings::kFavouriteActivity);
    return CaloricEquivalenceMinutes(kcal, weight, favourite);
}

void SetSelectedEnergy(AppState& state, std::int32_t kcal)
{
    state.selectedEnergy = kcal;
}

CalExpInputs LoadCalExpInputs(const CSettingsFile& settings)
{
    CalExpInputs inputs;
    inputs.weightPounds = ReadClamped(settings, settings::kExpenditureWeight);
    inputs.minutes = ReadClamped(settings, settings::kExpenditureMinutes);
    inputs.row = ReadClamped(settings, settings::kExpenditureActivity);
    return inputs;
}

Status StoreCalExpInputs(const CSettingsFile& settings, AppState& state, const CalExpInputs& inputs)
{
    for (const auto& [key, value] :
         {std::pair{settings::kExpenditureWeight, static_cast<std::int16_t>(inputs.weightPounds)},
          std::pair{settings::kExpenditureMinutes, static_cast<std::int16_t>(inputs.minutes)},
          std::pair{settings::kExpenditureActivity, static_cast<std::int16_t>(inputs.row)}}) {
        // Keys written before a refused one keep their new values in the file.
        if (Status written = WriteSetting(settings, key, value); !written)
            return written;
    }
    state.requirementsChanged = true;
    return {};
}

Status StoreFavoriteActivity(const CSettingsFile& settings, int row)
{
    return WriteSetting(settings, settings::kFavouriteActivity, static_cast<std::int16_t>(row));
}

} // namespace mw
