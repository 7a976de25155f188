#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/result.h"
#include "core/settings/settings_file.h"

namespace mw {

struct AppState;

// The main frame's caloric equivalence line for the run's selectedEnergy: how many minutes of
// the favourite activity ("CalExp" "Favorite Activity") burn it at the stored "CalExp"
// "Current Weight". Empty without a selected entry or a stored weight (an edited weight of 0 or
// less counts as none); the favourite hint without a valid favourite.
[[nodiscard]] std::string CaloricEquivalenceLine(const CSettingsFile& settings, const AppState& state);
// The same line for an entry of `kcal` (-1 for none) instead of the run's selected energy.
[[nodiscard]] std::string CaloricEquivalenceLine(const CSettingsFile& settings, std::int32_t kcal);
// The minutes that line names for `kcal`; nullopt when it names none.
[[nodiscard]] std::optional<std::int32_t> CaloricEquivalenceMinutes(const CSettingsFile& settings,
                                                                    std::int32_t kcal);

// What a day view does after its selection changes: it records the entry's energy (-1 for
// none) and then asks the main frame to rewrite the line.
void SetSelectedEnergy(AppState& state, std::int32_t kcal);

// The inputs of the caloric expenditure dialog, held as it holds them: weight 100 - 300 lbs,
// duration 10 - 180 minutes, the selected activity row (-1 while the list has no selection).
struct CalExpInputs final
{
    std::uint16_t weightPounds = 200;
    std::uint16_t minutes = 45;
    int row = 0;

    friend bool operator==(const CalExpInputs&, const CalExpInputs&) = default;
};

// "CalExp" as the dialog opens it: "Current Weight" (default 200), "Duration" (default 45) and
// "Activity" (default 0), each held to the dialog's range.
[[nodiscard]] CalExpInputs LoadCalExpInputs(const CSettingsFile& settings);
// Confirms the dialog: writes "Current Weight", "Duration" and "Activity" in that order, then
// sets requirementsChanged. The first write the file refuses stops there and leaves the flag.
[[nodiscard]] Status StoreCalExpInputs(const CSettingsFile& settings, AppState& state,
                                       const CalExpInputs& inputs);
// Stores `row` (-1 for none) as the favourite activity.
[[nodiscard]] Status StoreFavoriteActivity(const CSettingsFile& settings, int row);

} // namespace mw
