/*
 * Puts a report on disk through ReplaceFile and turns a failure's number into an Error naming the
 * file; finished bytes are wrapped as a source, so both overloads end in the same call.
 */
#include "core/analysis/report_file.h"

#include <cerrno>
#include <string>
#include <system_error>

#include "core/files/file_replace.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

std::string FullPath(const fs::path& path)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    // When no absolute path can be made, the path stays as given, so the message still names a
    // file.
    return (ec ? path : absolute.lexically_normal()).string();
}

Error WriteError(const fs::path& path, int err)
{
    // A number listed nowhere below, such as EIO, stays a plain WriteError.
    ErrorKind kind = ErrorKind::WriteError;
    if (err == ENOENT || err == ENOTDIR || err == ENAMETOOLONG)
        kind = ErrorKind::FileNotFound;
    else if (err == ELOOP)
        kind = ErrorKind::LinkLoop;
    else if (err == kUntrustedLink)
        kind = ErrorKind::UntrustedLink;
    else if (err == EACCES || err == EPERM || err == EROFS || err == ETXTBSY)
        kind = ErrorKind::AccessDeniedWriting;
    else if (err == ENOSPC || err == EDQUOT || err == EFBIG)
        kind = ErrorKind::DiskFull;
    else if (err == kNotRegularFile || err == EISDIR)
        kind = ErrorKind::InvalidFilename;
    return Error{kind, "Cannot write the report to " + FullPath(path) + ": " + ReplaceFailureText(err)};
}

} // namespace

Status WriteReportFile(const fs::path& path, std::span<const std::uint8_t> bytes, CFileCalls& calls)
{
    // The lambda holds only a view, so the bytes must live until ReplaceFile returns.
    return WriteReportFile(
        path, [bytes](const ContentWrite& write) { return write(bytes); }, calls);
}

Status WriteReportFile(const fs::path& path, const ContentSource& source, CFileCalls& calls)
{
    if (const auto failure = ReplaceFile(path, source, calls, ReplaceOptions{.followLinks = true}))
        return WriteError(path, failure->err);
    return {};
}

} // namespace mw
