#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "core/files/file_calls.h"

namespace mw {

// Returned instead of an errno value when a write stored nothing without naming a cause.
inline constexpr int kNothingWritten = -1;

// Why a file could not be replaced: the errno value (kNotRegularFile for a target that is no
// regular file, kNothingWritten) and whether it failed before any new content was written.
struct ReplaceFailure final
{
    int err = 0;
    bool beforeWriting = false;
};

// How ReplaceFile makes a file that did not exist yet.
struct ReplaceOptions final
{
    // The permission bits of a new file, less the umask; a file that is replaced keeps its own.
    unsigned newFileMode = 0666;
};

// Replaces the file target, or makes it, with bytes in one step: they go into a new file beside
// it, flushed to disk, which is renamed over target only once it is complete and takes target's
// permission bits. On any failure target stays as it was and the new file is gone. Where the
// file system allows, the new file has no name until it is complete, so a process killed before
// that leaves nothing; new files that killed processes left under their names beside target are
// removed by its next replacement. A target that exists but is no regular file (a folder, a
// pipe, a device) is never replaced, nor is a read-only one, which a rename would replace.
// Every system call goes through calls.
[[nodiscard]] std::optional<ReplaceFailure> ReplaceFile(const std::filesystem::path& target,
                                                        std::span<const std::uint8_t> bytes,
                                                        CFileCalls& calls,
                                                        const ReplaceOptions& options = {});

// The cause of a failure in a few words: "it is not a regular file", "nothing could be written",
// or the system's words for the errno value.
[[nodiscard]] std::string ReplaceFailureText(int err);

} // namespace mw
