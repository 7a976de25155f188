#pragma once

#include <cstdint>

#include "core/result.h"
#include "core/settings/settings_file.h"

namespace mw {

struct AppState;

// The program-wide fat warning level (kept in the run's AppState): the share of energy from fat above which a
// food is flagged. A new day view starts it from the settings file as stored (unclamped); the fat warning
// dialog replaces it when confirmed.
[[nodiscard]] std::uint16_t FatWarningLevel(const AppState& state);
void SetFatWarningLevel(AppState& state, std::uint16_t level);

// "Options" / "Fat Warning Percent" as stored, default 30, taken without clamping.
[[nodiscard]] std::uint16_t ReadFatWarningSetting(const CSettingsFile& settings);
// The value the dialog starts from: the stored one, at most 99.
[[nodiscard]] std::uint16_t FatWarningDialogStart(const CSettingsFile& settings);
// Confirms the dialog's value: stores it and makes it the program-wide level. When the
// settings file refuses it, the level stays as it was, so program and file agree, and the
// error says why.
[[nodiscard]] Status ConfirmFatWarningLevel(const CSettingsFile& settings, AppState& state,
                                            std::uint16_t level);

// The dialog's arrows move the value by one inside 0 - 99.
[[nodiscard]] std::uint16_t FatWarningStepUp(std::uint16_t value);
[[nodiscard]] std::uint16_t FatWarningStepDown(std::uint16_t value);

// The two rules that compare a fat share (FatPercent) with the level; every caller takes the
// one of its place. The day view warns from the level on (at or above it); the printout marks
// an entry only above it.
[[nodiscard]] bool DayViewWarnsOfFat(std::uint16_t fatPercent, std::uint16_t level);
[[nodiscard]] bool PrintoutMarksFat(std::uint16_t fatPercent, std::uint16_t level);

} // namespace mw
