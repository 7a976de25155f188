#pragma once

#include <filesystem>
#include <string_view>

#include "core/files/file_calls.h"
#include "core/result.h"

namespace mw {

// The error of a failed settings write: why names the cause in a few words.
[[nodiscard]] Error SettingsWriteError(const std::filesystem::path& target, std::string_view why);

// Puts bytes in place of target in one step (see ReplaceFile), creating its folder as needed, so
// that a crash leaves either the old file or the new one. The new file keeps the old one's
// owner, group and permission bits, 0600 when there was none: settings are the user's own.
[[nodiscard]] Status ReplaceSettingsFile(const std::filesystem::path& target, std::string_view bytes,
                                         CFileCalls& calls);

} // namespace mw
