#pragma once

#include <filesystem>
#include <string_view>

#include "core/result.h"

namespace mw {

// How the new settings file is written before it takes the old one's place.
enum class TemporaryKind
{
    // An unnamed file (O_TMPFILE) in the target's folder, given a name only once it is complete,
    // so a write killed before that leaves nothing; a named one where the file system refuses it.
    UnnamedWherePossible,
    // Always a named file, as on file systems without unnamed files.
    Named,
};

// The error of a failed settings write: why names the cause in a few words.
[[nodiscard]] Error SettingsWriteError(const std::filesystem::path& target, std::string_view why);

// Puts bytes in place of target in one step (a rename), creating its folder as needed, so that a
// crash leaves either the old file or the new one. The new file keeps the old one's permission
// bits, 0600 when there was none. Before writing, removes the leftovers of earlier writes that
// were killed (see RemoveStaleTemporaries).
[[nodiscard]] Status ReplaceSettingsFile(const std::filesystem::path& target, std::string_view bytes,
                                         TemporaryKind kind = TemporaryKind::UnnamedWherePossible);

// Temporary files are named "." + target's file name + ".tmp-" + the writer's process id + "-" +
// six letters or digits. This removes those of target that are regular files owned by this user
// and whose process no longer exists; anything else in the folder stays.
void RemoveStaleTemporaries(const std::filesystem::path& target);

} // namespace mw
