#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/result.h"
#include "core/settings/settings_file.h"

namespace mw {

// The program's settings file: the file named by MEALWRIGHT_SETTINGS when that is set,
// otherwise mealwright.INI in $XDG_CONFIG_HOME/mealwright (by default ~/.config/mealwright).
[[nodiscard]] std::filesystem::path SettingsFilePath();
// The file SettingsFilePath() names now, for callers that take the settings file as an argument.
[[nodiscard]] CSettingsFile ProgramSettingsFile();

// The program's four settings accesses, each on the file SettingsFilePath() names at the time
// of the call (see CSettingsFile). A write that fails changes nothing and returns the error
// for the caller to report; readers fall back on their defaults.
[[nodiscard]] std::int16_t ReadSettingInt(std::string_view section, std::string_view key,
                                          std::int16_t defaultValue);
[[nodiscard]] Status WriteSettingInt(std::string_view section, std::string_view key, std::int16_t value);
[[nodiscard]] std::string ReadSettingText(std::string_view section, std::string_view key,
                                          std::string_view defaultText);
[[nodiscard]] Status WriteSettingText(std::string_view section, std::string_view key, std::string_view text);

} // namespace mw
