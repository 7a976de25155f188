/*
 * Keeps the fat warning level in the settings file and in the running state, and compares fat
 * shares with it. Confirming a level writes the file first and the state second. The step
 * functions only compute the next value and store nothing.
 */
#include "core/analysis/fat_warning.h"

#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"

namespace mw {
namespace {

constexpr std::uint16_t kHighestLevel = settings::kFatWarningLevel.highest;

} // namespace

std::uint16_t FatWarningLevel(const AppState& state)
{
    return state.fatWarningLevel;
}

void SetFatWarningLevel(AppState& state, std::uint16_t level)
{
    state.fatWarningLevel = level;
}

// A stored -1 comes back as 65535.
std::uint16_t ReadFatWarningSetting(const CSettingsFile& settings)
{
    // Stored as a signed 16-bit number and used as an unsigned one.
    return static_cast<std::uint16_t>(ReadSetting(settings, settings::kFatWarningLevel));
}

std::uint16_t FatWarningDialogStart(const CSettingsFile& settings)
{
    return ReadClamped(settings, settings::kFatWarningLevel);
}

Status ConfirmFatWarningLevel(const CSettingsFile& settings, AppState& state, std::uint16_t level)
{
    auto stored = WriteSetting(settings, settings::kFatWarningLevel, static_cast<std::int16_t>(level));
    // The state follows only a successful write, so a refused one leaves the old level in force.
    if (stored)
        SetFatWarningLevel(state, level);
    return stored;
}

// A value already above the highest level is returned as it is, not pulled down.
std::uint16_t FatWarningStepUp(std::uint16_t value)
{
    return value < kHighestLevel ? static_cast<std::uint16_t>(value + 1) : value;
}

std::uint16_t FatWarningStepDown(std::uint16_t value)
{
    // Without the test, 0 would wrap to 65535.
    return value > 0 ? static_cast<std::uint16_t>(value - 1) : value;
}

bool DayViewWarnsOfFat(std::uint16_t fatPercent, std::uint16_t level)
{
    return fatPercent >= level;
}

bool PrintoutMarksFat(std::uint16_t fatPercent, std::uint16_t level)
{
    // With a level of 30, a share of 30 is not marked here, though DayViewWarnsOfFat is true for
    // it.
    return fatPercent > level;
}

} // namespace mw
