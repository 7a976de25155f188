#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/document/meal.h"
#include "core/result.h"
#include "core/settings/settings_file.h"

namespace mw {

// The Cholesterol-Saturated Fat Index of the selected entry, as the day view offers it: on the
// status bar beside the caloric equivalence line, while "Options" "Show CSI" is 1.

// The index of the meal's selected entry at its amount; empty with no entry selected (or one the
// meal does not hold) and for a food without the index (GetFoodCsi).
[[nodiscard]] std::optional<double> SelectedEntryCsi(const CMeal& meal, std::optional<std::size_t> selected);

// The status bar's text: "CSI " and the index to one decimal ("CSI 12.4"), or empty while the
// flag is not 1 or there is no index to show.
[[nodiscard]] std::string CsiLine(std::int16_t showCsi, std::optional<double> csi);

// The menu command: the flag becomes 0 from 1 and 1 from anything else, and is written to
// "Options" "Show CSI". It changes for this run even when the file refuses the write, whose error
// is returned for the caller to report.
[[nodiscard]] Status ToggleShowCsi(const CSettingsFile& settings, std::int16_t& showCsi);

} // namespace mw
