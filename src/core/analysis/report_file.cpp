#include "core/analysis/report_file.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <system_error>

#include <unistd.h>

#include "core/document/day_file.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// A write that stored nothing without naming a cause.
constexpr int kNoProgress = -1;

std::string FullPath(const fs::path& path)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    return (ec ? path : absolute.lexically_normal()).string();
}

Error WriteError(const fs::path& path, int err)
{
    ErrorKind kind = ErrorKind::WriteError;
    if (err == ENOENT || err == ENOTDIR || err == ENAMETOOLONG || err == ELOOP)
        kind = ErrorKind::FileNotFound;
    else if (err == EACCES || err == EPERM || err == EROFS || err == ETXTBSY)
        kind = ErrorKind::AccessDeniedWriting;
    else if (err == ENOSPC || err == EDQUOT || err == EFBIG)
        kind = ErrorKind::DiskFull;
    else if (err == kNotRegularFile || err == EISDIR)
        kind = ErrorKind::InvalidFilename;
    std::string why;
    if (err == kNotRegularFile)
        why = "it is not a regular file";
    else if (err == kNoProgress)
        why = "nothing could be written";
    else
        why = std::generic_category().message(err);
    return Error{kind, "Cannot write the report to " + FullPath(path) + ": " + why};
}

std::string TemporaryName(const fs::path& target)
{
    static unsigned long serial = 0;
    return "." + target.filename().string() + "." + std::to_string(::getpid()) + "-r" +
           std::to_string(++serial) + ".tmp";
}

unsigned PermissionsFor(const fs::file_status& status)
{
    if (!fs::exists(status))
        return 0666;
    return static_cast<unsigned>(status.permissions() & fs::perms::all);
}

// The new file until it takes the target's place; removed unless it got there.
class CReportTemporary final
{
public:
    explicit CReportTemporary(CFileCalls& calls) : m_calls(calls) {}
    CReportTemporary(const CReportTemporary&) = delete;
    CReportTemporary& operator=(const CReportTemporary&) = delete;
    ~CReportTemporary()
    {
        if (m_fd >= 0)
            static_cast<void>(m_calls.Close(m_fd));
        if (!m_path.empty())
            static_cast<void>(m_calls.Remove(m_path));
    }

    [[nodiscard]] int Create(const fs::path& target, unsigned mode)
    {
        const fs::path directory = target.parent_path().empty() ? fs::path(".") : target.parent_path();
        int err = EEXIST;
        for (int attempt = 0; attempt < 100 && err == EEXIST; ++attempt) {
            const std::string candidate = (directory / TemporaryName(target)).string();
            err = m_calls.CreateNew(candidate, mode, m_fd);
            if (err == 0)
                m_path = candidate;
        }
        return err;
    }

    [[nodiscard]] int WriteAll(std::span<const std::uint8_t> data)
    {
        while (!data.empty()) {
            std::size_t written = 0;
            if (const int err = m_calls.Write(m_fd, data, written); err != 0)
                return err;
            if (written == 0)
                return kNoProgress;
            data = data.subspan(std::min(written, data.size()));
        }
        return 0;
    }

    [[nodiscard]] int Finish()
    {
        if (const int err = m_calls.Sync(m_fd); err != 0)
            return err;
        const int err = m_calls.Close(m_fd);
        m_fd = -1;
        return err;
    }

    [[nodiscard]] int RenameTo(const fs::path& target)
    {
        const int err = m_calls.Rename(m_path, target.string());
        if (err == 0)
            m_path.clear();
        return err;
    }

private:
    CFileCalls& m_calls;
    std::string m_path;
    int m_fd = -1;
};

} // namespace

Status WriteReportFile(const fs::path& path, std::span<const std::uint8_t> bytes, CFileCalls& calls)
{
    const fs::path target = DayFileTarget(path);
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return WriteError(path, kNotRegularFile);
    // A rename would replace a read-only file; refuse it as writing into it would be refused.
    if (const int err = calls.CheckWritable(target.string()); err != 0)
        return WriteError(path, err);

    CReportTemporary temporary(calls);
    if (const int err = temporary.Create(target, PermissionsFor(status)); err != 0)
        return WriteError(path, err);
    if (const int err = temporary.WriteAll(bytes); err != 0)
        return WriteError(path, err);
    if (const int err = temporary.Finish(); err != 0)
        return WriteError(path, err);
    if (const int err = temporary.RenameTo(target); err != 0)
        return WriteError(path, err);
    calls.SyncDirectory(target.parent_path().empty() ? "." : target.parent_path().string());
    return {};
}

} // namespace mw
