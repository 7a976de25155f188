#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/result.h"
#include "core/settings/settings_file.h"
#include "core/settings/settings_keys.h"

namespace mw {

// The program's settings file: the file named by MEALWRIGHT_SETTINGS when that is set,
// otherwise mealwright.INI in $XDG_CONFIG_HOME/mealwright (by default ~/.config/mealwright).
[[nodiscard]] std::filesystem::path SettingsFilePath();

// The program's four settings accesses, each on the file SettingsFilePath() names at the time
// of the call (see CSettingsFile). A write that fails changes nothing and returns the error
// for the caller to report; readers fall back on their defaults.
[[nodiscard]] std::int16_t ReadSettingInt(std::string_view section, std::string_view key,
                                          std::int16_t defaultValue);
[[nodiscard]] Status WriteSettingInt(std::string_view section, std::string_view key, std::int16_t value);
[[nodiscard]] std::string ReadSettingText(std::string_view section, std::string_view key,
                                          std::string_view defaultText);
[[nodiscard]] Status WriteSettingText(std::string_view section, std::string_view key, std::string_view text);

// The file SettingsFilePath() names now, for code that is handed the settings file it works on
// (a dialog, a command) instead of finding it itself.
[[nodiscard]] CSettingsFile ProgramSettingsFile();

// The same four accesses on a given settings file.
[[nodiscard]] std::int16_t ReadSettingInt(const CSettingsFile& settings, std::string_view section,
                                          std::string_view key, std::int16_t defaultValue);
[[nodiscard]] Status WriteSettingInt(const CSettingsFile& settings, std::string_view section,
                                     std::string_view key, std::int16_t value);
[[nodiscard]] std::string ReadSettingText(const CSettingsFile& settings, std::string_view section,
                                          std::string_view key, std::string_view defaultText);
[[nodiscard]] Status WriteSettingText(const CSettingsFile& settings, std::string_view section,
                                      std::string_view key, std::string_view text);

// Every key the program uses is read and written through its descriptor (settings_keys.h).
// The value, or the key's default when the file, the section or the key is missing.
[[nodiscard]] std::int16_t ReadSetting(const CSettingsFile& settings, const settings::IntSetting& setting);
// The value, or the key's unset value when it is missing: for readers that tell a key never given
// a value from one that was.
[[nodiscard]] std::int16_t ReadSettingOrUnset(const CSettingsFile& settings,
                                              const settings::IntSetting& setting);
// Whether the key holds something other than its unset value.
[[nodiscard]] bool IsSettingGiven(const CSettingsFile& settings, const settings::IntSetting& setting);
// The value, taken unsigned, held to the key's range.
[[nodiscard]] std::uint16_t ReadClamped(const CSettingsFile& settings, const settings::IntSetting& setting);
// The same with a default that depends on other values.
[[nodiscard]] std::uint16_t ReadClamped(const CSettingsFile& settings, const settings::IntSetting& setting,
                                        std::int16_t defaultValue);
// A value already read, taken unsigned and held to the key's range.
[[nodiscard]] std::uint16_t ClampSetting(const settings::IntSetting& setting, std::int16_t value);
// The value when it lies in the key's range (taken unsigned), otherwise the key's default.
[[nodiscard]] std::int16_t ReadInRange(const CSettingsFile& settings, const settings::IntSetting& setting);
[[nodiscard]] Status WriteSetting(const CSettingsFile& settings, const settings::IntSetting& setting,
                                  std::int16_t value);

[[nodiscard]] std::string ReadSetting(const CSettingsFile& settings, const settings::TextSetting& setting);
[[nodiscard]] std::string ReadSettingOrUnset(const CSettingsFile& settings,
                                             const settings::TextSetting& setting);
[[nodiscard]] Status WriteSetting(const CSettingsFile& settings, const settings::TextSetting& setting,
                                  std::string_view text);

} // namespace mw
