#include "core/state/caloric_equivalence.h"

#include "core/calculators/caloric_expenditure.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"

namespace mw {

std::string CaloricEquivalenceLine(const CSettingsFile& settings)
{
    const std::int32_t energy = SharedState().selectedEnergy;
    // Nothing selected: the line goes blank without reading the file.
    if (energy == -1)
        return {};
    const std::int16_t weight = ReadSettingInt(settings, settings::kCalExp, settings::kCurrentWeight, -1);
    const std::int16_t favourite =
        ReadSettingInt(settings, settings::kCalExp, settings::kFavoriteActivity, -1);
    return CaloricEquivalenceText(energy, weight, favourite);
}

void SetSelectedEnergy(std::int32_t kcal)
{
    SharedState().selectedEnergy = kcal;
}

} // namespace mw
