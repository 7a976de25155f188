/*
 * Puts the settings bytes on disk through ReplaceFile. A failure at either step, making the folder
 * or replacing the file, comes back as one WriteError whose text names the file and the cause.
 */
#include "core/settings/settings_replace.h"

#include <cstdint>
#include <span>
#include <string>
#include <system_error>

#include "core/files/file_replace.h"
#include "core/strings/string_table.h"

namespace mw {

Error SettingsWriteError(const std::filesystem::path& target, std::string_view why)
{
    // In one pass, so that a "%2" in the file's name stays as it is.
    const std::string_view pattern = LoadString(kStrSettingsWriteFailed);
    std::string message;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A '%' that ends the pattern or is followed by another character is copied as it stands.
        if (pattern[i] == '%' && i + 1 < pattern.size() && (pattern[i + 1] == '1' || pattern[i + 1] == '2')) {
            message += pattern[i + 1] == '1' ? target.string() : std::string(why);
            ++i;
        } else {
            message += pattern[i];
        }
    }
    return Error{ErrorKind::WriteError, std::move(message)};
}

Status ReplaceSettingsFile(const std::filesystem::path& target, std::string_view bytes, CFileCalls& calls)
{
    // A bare file name has an empty parent path, so the current folder stands in for it.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that exists already makes create_directories return false without an error, so the
    // code is tested and not the result.
    if (ec)
        return SettingsWriteError(target, ec.message());
    const std::span<const std::uint8_t> content(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                                bytes.size());
    if (const auto failure = ReplaceFile(target, content, calls, ReplaceOptions{.newFileMode = 0600}))
        return SettingsWriteError(target, ReplaceFailureText(failure->err));
    return {};
}

} // namespace mw
