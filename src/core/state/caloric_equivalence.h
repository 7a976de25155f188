#pragma once

#include <cstdint>
#include <string>

#include "core/settings/settings_file.h"

namespace mw {

// The main frame's caloric equivalence line for the shared selectedEnergy: how many minutes of
// the favourite activity ("CalExp" "Favorite Activity") burn it at the stored "CalExp"
// "Current Weight". Empty without a selected entry or a stored weight (an edited weight of 0 or
// less counts as none); the favourite hint without a valid favourite.
[[nodiscard]] std::string CaloricEquivalenceLine(const CSettingsFile& settings);

// What a day view does after its selection changes: it records the entry's energy (-1 for
// none) and then asks the main frame to rewrite the line.
void SetSelectedEnergy(std::int32_t kcal);

} // namespace mw
