#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "core/files/file_calls.h"

namespace mw {

// Returned instead of an errno value when a write stored nothing without naming a cause.
inline constexpr int kNothingWritten = -1;
// Returned instead of an errno value when a symbolic link on the way to a file that is to be
// written belongs neither to this user nor to the owner of the folder that holds it.
inline constexpr int kUntrustedLink = -3;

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
    // Whether symbolic links on the way are followed (see FollowLinksForWriting); without it the
    // path is taken as it is.
    bool followLinks = false;
};

// The file that writing to path writes, with every symbolic link on the way resolved, in every
// folder: a link is followed only when it belongs to this user or to the owner of the folder
// that holds it, as the kernel's protected-symlinks setting allows in sticky folders, so that
// nobody can make another user's run write where the link points. Fails with kUntrustedLink,
// or ELOOP after too many links.
[[nodiscard]] int FollowLinksForWriting(const std::filesystem::path& path, std::filesystem::path& resolved);

// Replaces the file target, or makes it, with bytes in one step: they go into a new file beside
// it, flushed to disk, which is renamed over target only once it is complete and takes target's
// owner, group and permission bits. On any failure target stays as it was and the new file is
// gone. Where the file system allows, the new file has no name until it is complete, so a process
// killed before that leaves nothing; new files that killed processes left under their names beside
// target are removed by its next replacement. A target that exists but is no regular file (a
// folder, a pipe, a device) is never replaced, nor is a read-only one, which a rename would replace.
//
// Where the owner or the group cannot be kept (another user's file) or target has several hard
// links, a rename would take the file from its owner or from its other names; then target is
// written in place instead: its old content is first copied, flushed, to the hidden file
// ".NAME.old" beside it, and that copy is removed once the new content is on disk. A failure
// puts the old content back; a copy that a killed process left is put back by the next
// replacement or RecoverReplacedFile, so a whole old or new file is always there.
// Every system call goes through calls.
[[nodiscard]] std::optional<ReplaceFailure> ReplaceFile(const std::filesystem::path& target,
                                                        std::span<const std::uint8_t> bytes,
                                                        CFileCalls& calls,
                                                        const ReplaceOptions& options = {});

// Stores the bytes it is given at the end of the file being written; 0 or the errno value of a
// failure.
using ContentWrite = std::function<int(std::span<const std::uint8_t>)>;
// Makes a file's content, handing it to write piece by piece as it is made; 0 or the first
// failure, write's or its own (an errno value).
using ContentSource = std::function<int(const ContentWrite& write)>;
// The same with the content that source makes as it goes, so that a large file is never held in
// memory whole; a failure of source is one of the write, and target stays as it was.
[[nodiscard]] std::optional<ReplaceFailure> ReplaceFile(const std::filesystem::path& target,
                                                        const ContentSource& source, CFileCalls& calls,
                                                        const ReplaceOptions& options = {});
// Before path is read: puts back the old content that an interrupted in-place replacement left in
// its copy. Gives the path to read: path itself, or the copy while it cannot be put back (another
// process is replacing the file right now, or this one may not write it).
[[nodiscard]] std::filesystem::path RecoverReplacedFile(const std::filesystem::path& path, CFileCalls& calls);

// The cause of a failure in a few words: "it is not a regular file", "nothing could be written",
// "it goes through a symbolic link that another user owns", or the system's words for the errno value.
[[nodiscard]] std::string ReplaceFailureText(int err);

} // namespace mw
