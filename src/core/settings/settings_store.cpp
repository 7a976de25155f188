/*
 * Locates the settings file from the environment and passes reads and writes of single keys on to
 * CSettingsFile. Calls without a file argument resolve the path anew each time, so a changed
 * environment variable counts from the next call on; the others work on the file they are handed.
 * Descriptor calls take section, key and fallback from the descriptor. Ranges are applied only
 * when reading, by ReadClamped and ReadInRange, while writes pass the value on unchecked.
 */
#include "core/settings/settings_store.h"

#include <algorithm>
#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace mw {
namespace {

std::filesystem::path ConfigHome()
{
    // A relative XDG_CONFIG_HOME is invalid and is ignored.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/')
        return xdg;
    // An empty HOME counts as unset, since joining .config to an empty path would give one
    // relative to the working directory.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
        return std::filesystem::path(home) / ".config";
    // getpwuid returns null when the user id has no entry. Its result lives in static storage that
    // a later call may overwrite, so the directory is copied into a path at once.
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
        return std::filesystem::path(user->pw_dir) / ".config";
    // With no home at all, the settings end up below the working directory.
    return ".";
}

} // namespace

std::filesystem::path SettingsFilePath()
{
    // An empty value counts as unset. Unlike XDG_CONFIG_HOME, a relative path is accepted as it
    // stands.
    if (const char* file = std::getenv("MEALWRIGHT_SETTINGS"); file != nullptr && file[0] != '\0')
        return file;
    return ConfigHome() / "mealwright" / "mealwright.INI";
}

CSettingsFile ProgramSettingsFile()
{
    return CSettingsFile(SettingsFilePath());
}

std::int16_t ReadSettingInt(std::string_view section, std::string_view key, std::int16_t defaultValue)
{
    return ProgramSettingsFile().ReadInt(section, key, defaultValue);
}

Status WriteSettingInt(std::string_view section, std::string_view key, std::int16_t value)
{
    return ProgramSettingsFile().WriteInt(section, key, value);
}

std::string ReadSettingText(std::string_view section, std::string_view key, std::string_view defaultText)
{
    return ProgramSettingsFile().ReadText(section, key, defaultText);
}

Status WriteSettingText(std::string_view section, std::string_view key, std::string_view text)
{
    return ProgramSettingsFile().WriteText(section, key, text);
}

std::int16_t ReadSettingInt(const CSettingsFile& settings, std::string_view section, std::string_view key,
                            std::int16_t defaultValue)
{
    return settings.ReadInt(section, key, defaultValue);
}

Status WriteSettingInt(const CSettingsFile& settings, std::string_view section, std::string_view key,
                       std::int16_t value)
{
    return settings.WriteInt(section, key, value);
}

std::string ReadSettingText(const CSettingsFile& settings, std::string_view section, std::string_view key,
                            std::string_view defaultText)
{
    return settings.ReadText(section, key, defaultText);
}

Status WriteSettingText(const CSettingsFile& settings, std::string_view section, std::string_view key,
                        std::string_view text)
{
    return settings.WriteText(section, key, text);
}

std::int16_t ReadSetting(const CSettingsFile& settings, const settings::IntSetting& setting)
{
    return settings.ReadInt(setting.section, setting.key, setting.defaultValue);
}

std::int16_t ReadSettingOrUnset(const CSettingsFile& settings, const settings::IntSetting& setting)
{
    return settings.ReadInt(setting.section, setting.key, setting.unset);
}

bool IsSettingGiven(const CSettingsFile& settings, const settings::IntSetting& setting)
{
    // A key that explicitly stores its unset value cannot be told from a missing one, so both
    // count as not given.
    return ReadSettingOrUnset(settings, setting) != setting.unset;
}

std::uint16_t ClampSetting(const settings::IntSetting& setting, std::int16_t value)
{
    // The cast comes before the clamp, so negative values end at the top of the range: with a
    // range of 100 to 300, -1 becomes 65535 and is held to 300, while 50 is raised to 100.
    return std::clamp(static_cast<std::uint16_t>(value), setting.lowest, setting.highest);
}

std::uint16_t ReadClamped(const CSettingsFile& settings, const settings::IntSetting& setting)
{
    return ClampSetting(setting, ReadSetting(settings, setting));
}

std::uint16_t ReadClamped(const CSettingsFile& settings, const settings::IntSetting& setting,
                          std::int16_t defaultValue)
{
    // The caller's default is clamped as well, so the result lies in the range even when the key
    // is missing.
    return ClampSetting(setting, settings.ReadInt(setting.section, setting.key, defaultValue));
}

std::int16_t ReadInRange(const CSettingsFile& settings, const settings::IntSetting& setting)
{
    const std::int16_t value = ReadSetting(settings, setting);
    const auto held = static_cast<std::uint16_t>(value);
    // An outlier gives the default, not the nearest bound as in ReadClamped. The default itself is
    // returned without a range check.
    return held >= setting.lowest && held <= setting.highest ? value : setting.defaultValue;
}

Status WriteSetting(const CSettingsFile& settings, const settings::IntSetting& setting, std::int16_t value)
{
    return settings.WriteInt(setting.section, setting.key, value);
}

std::string ReadSetting(const CSettingsFile& settings, const settings::TextSetting& setting)
{
    return settings.ReadText(setting.section, setting.key, setting.defaultText);
}

std::string ReadSettingOrUnset(const CSettingsFile& settings, const settings::TextSetting& setting)
{
    return settings.ReadText(setting.section, setting.key, setting.unset);
}

Status WriteSetting(const CSettingsFile& settings, const settings::TextSetting& setting,
                    std::string_view text)
{
    return settings.WriteText(setting.section, setting.key, text);
}

} // namespace mw
