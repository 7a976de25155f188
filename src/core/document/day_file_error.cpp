/*
 * Turns an error kind into the Error shown to the user: a fixed pattern is picked by kind, and its
 * %1 marker, where it has one, is replaced by a full path or a stream's name. Both public
 * functions share the pattern table and differ only in how the inserted text is made.
 */
#include "core/document/day_file_error.h"

#include <string>
#include <string_view>
#include <system_error>

namespace mw {
namespace {

std::string FullPath(const std::filesystem::path& path)
{
    // An empty path stays empty in the message instead of being resolved against the current
    // folder.
    if (path.empty())
        return {};
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // Normalising works on the text alone, so the file need not exist: /a/b/../day becomes /a/day.
    // When no absolute path can be had, the path is shown as given.
    return (ec ? path : absolute.lexically_normal()).string();
}

std::string WithPath(std::string_view pattern, const std::string& path)
{
    std::string text(pattern);
    // Only one marker is replaced, so a %1 within the inserted path itself stays as it is.
    if (const auto at = text.find("%1"); at != std::string::npos)
        text.replace(at, 2, path);
    return text;
}

std::string_view Pattern(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::CannotOpen:
        return "Failed to open document.";
    case ErrorKind::InvalidFilename:
        return "Invalid filename.";
    case ErrorKind::FailedToSave:
        return "Failed to save document.";
    case ErrorKind::UnexpectedFormat:
        return "Unexpected file format.";
    case ErrorKind::FileNotFound:
        return "%1\nCannot find this file.\nPlease verify that the correct path and file name are given.";
    case ErrorKind::AccessDeniedReading:
        return "Unable to read from %1, it is opened by someone else.";
    case ErrorKind::AccessDeniedWriting:
        return "Unable to write to %1, it is read-only or opened by someone else.";
    case ErrorKind::DiskFull:
        return "Destination disk drive is full.";
    // "occured" is the framework's own spelling; users and scripts see exactly this text.
    case ErrorKind::ReadError:
        return "An unexpected error occured while reading %1.";
    case ErrorKind::WriteError:
        return "An unexpected error occured while writing %1.";
    case ErrorKind::FileLocked:
        return "Unable to write to %1, another program is saving it. Please try again later.";
    case ErrorKind::LinkLoop:
        return "%1\nCannot follow this path: its symbolic links form a loop.";
    case ErrorKind::UntrustedLink:
        return "Unable to write to %1, it goes through a symbolic link that another user owns.";
    // These kinds have no text of their own here and share the fallback after the switch.
    case ErrorKind::InvalidArgument:
    case ErrorKind::DayFull:
    case ErrorKind::NothingToEdit:
    case ErrorKind::EditOutOfTurn:
        break;
    }
    return "Failed to open document.";
}

} // namespace

Error DayFileError(ErrorKind kind, const std::filesystem::path& path)
{
    return Error{kind, WithPath(Pattern(kind), FullPath(path))};
}

Error DayStreamError(ErrorKind kind, std::string_view name)
{
    return Error{kind, WithPath(Pattern(kind), std::string(name))};
}

} // namespace mw
