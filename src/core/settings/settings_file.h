#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/result.h"

namespace mw {

// One settings file in the profile text format: "[Section]" lines, each followed by
// "key=value" lines. Sections and keys match without regard to ASCII letter case; the first
// section of a name and the first key of a name in it are the ones that count. Every access
// opens the file anew, so two programs sharing it see each other's writes key by key.
//
// Lines that are neither a header nor hold a key (comments starting with ";", lines without
// "=", a "[" line without "]", binary junk) hold nothing and are written back unchanged. Only
// the first kMaxFileBytes of a file are read; a larger file is never rewritten.
class CSettingsFile final
{
public:
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
    static constexpr std::size_t kMaxTextLength = 259;

    explicit CSettingsFile(std::filesystem::path path);

    [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

    // The value's leading decimal number (an optional "-", then digits), held to the signed
    // 16-bit range; 0 when the value starts with anything else; the default when the file,
    // the section or the key is missing.
    [[nodiscard]] std::int16_t ReadInt(std::string_view section, std::string_view key,
                                       std::int16_t defaultValue) const;
    // The value text without surrounding blanks, or the default, at most kMaxTextLength bytes.
    [[nodiscard]] std::string ReadText(std::string_view section, std::string_view key,
                                       std::string_view defaultText) const;

    // Set the key, creating the directory, the file, the section and the key as needed, and
    // replace the file in one step so that it is never seen half written. A value ends at its
    // first line break, since a line break would start a new line of the file.
    [[nodiscard]] Status WriteInt(std::string_view section, std::string_view key, std::int16_t value) const;
    [[nodiscard]] Status WriteText(std::string_view section, std::string_view key,
                                   std::string_view text) const;

private:
    std::filesystem::path m_path;
};

} // namespace mw
