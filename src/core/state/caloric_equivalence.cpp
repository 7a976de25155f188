#include "core/state/caloric_equivalence.h"

#include <algorithm>
#include <utility>

#include "core/calculators/caloric_expenditure.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"

namespace mw {
namespace {

// The dialog holds its values unsigned, so a stored -1 is far above a range, not below it.
std::uint16_t ReadHeld(const CSettingsFile& settings, std::string_view key, std::uint16_t defaultValue,
                       std::uint16_t lowest, std::uint16_t highest)
{
    const auto stored = static_cast<std::uint16_t>(
        ReadSettingInt(settings, settings::kCalExp, key, static_cast<std::int16_t>(defaultValue)));
    return std::clamp(stored, lowest, highest);
}

} // namespace

std::string CaloricEquivalenceLine(const CSettingsFile& settings)
{
    return CaloricEquivalenceLine(settings, SharedState().selectedEnergy);
}

std::string CaloricEquivalenceLine(const CSettingsFile& settings, std::int32_t energy)
{
    // Nothing selected: the line goes blank without reading the file.
    if (energy == -1)
        return {};
    const std::int16_t weight = ReadSettingInt(settings, settings::kCalExp, settings::kCurrentWeight, -1);
    const std::int16_t favourite =
        ReadSettingInt(settings, settings::kCalExp, settings::kFavoriteActivity, -1);
    return CaloricEquivalenceText(energy, weight, favourite);
}

std::optional<std::int32_t> CaloricEquivalenceMinutes(const CSettingsFile& settings, std::int32_t kcal)
{
    if (kcal == -1)
        return std::nullopt;
    const std::int16_t weight = ReadSettingInt(settings, settings::kCalExp, settings::kCurrentWeight, -1);
    const std::int16_t favourite =
        ReadSettingInt(settings, settings::kCalExp, settings::kFavoriteActivity, -1);
    return CaloricEquivalenceMinutes(kcal, weight, favourite);
}

void SetSelectedEnergy(std::int32_t kcal)
{
    SharedState().selectedEnergy = kcal;
}

CalExpInputs LoadCalExpInputs(const CSettingsFile& settings)
{
    CalExpInputs inputs;
    inputs.weightPounds = ReadHeld(settings, settings::kCurrentWeight, 200, 100, 300);
    inputs.minutes = ReadHeld(settings, settings::kDuration, 45, 10, 180);
    inputs.row = ReadHeld(settings, settings::kActivity, 0, 0, kActivityCount - 1);
    return inputs;
}

Status StoreCalExpInputs(const CSettingsFile& settings, const CalExpInputs& inputs)
{
    for (const auto& [key, value] :
         {std::pair{settings::kCurrentWeight, static_cast<std::int16_t>(inputs.weightPounds)},
          std::pair{settings::kDuration, static_cast<std::int16_t>(inputs.minutes)},
          std::pair{settings::kActivity, static_cast<std::int16_t>(inputs.row)}}) {
        if (Status written = WriteSettingInt(settings, settings::kCalExp, key, value); !written)
            return written;
    }
    SharedState().requirementsChanged = true;
    return {};
}

Status StoreFavoriteActivity(const CSettingsFile& settings, int row)
{
    return WriteSettingInt(settings, settings::kCalExp, settings::kFavoriteActivity,
                           static_cast<std::int16_t>(row));
}

} // namespace mw
