/*
 * Stands in for CFileCalls and hands its overridden calls on to the base class, so files are
 * really made, written and renamed. The call picked at construction returns the chosen errno
 * instead, every time it is made, usually without touching the file system. Write and Close depart
 * from this: they do real work before the error shows. Only Write keeps state between calls, so a
 * fresh object is needed for each scenario that tests a partial write.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/files/file_calls.h"

namespace mw::test_support {

// The real file system, except that one call fails with a chosen errno. A failing write
// first stores half of what it is given, as a disk that fills up part-way would.
enum class Call
{
    OpenForReading,
    Read,
    CheckWritable,
    CreateUnnamed,
    CreateNew,
    LinkUnnamed,
    Write,
    SetPermissions,
    Sync,
    Close,
    Rename,
};

class FailingCalls final : public CFileCalls
{
public:
    // err must be non-zero: 0 would report success for a call that was skipped.
    FailingCalls(Call call, int err) : m_call(call), m_err(err) {}

    int OpenForReading(const std::string& path, int& fd) override
    {
        // On the injected failure fd is left as the caller set it.
        return m_call == Call::OpenForReading ? m_err : CFileCalls::OpenForReading(path, fd);
    }
    int Read(int fd, std::span<std::uint8_t> buffer, std::size_t& count) override
    {
        // Cleared first so that an injected failure reports no bytes instead of a stale count.
        count = 0;
        return m_call == Call::Read ? m_err : CFileCalls::Read(fd, buffer, count);
    }
    int CheckWritable(const std::string& path) override
    {
        return m_call == Call::CheckWritable ? m_err : CFileCalls::CheckWritable(path);
    }
    // A failing named creation is only reached where unnamed files cannot be made.
    int CreateUnnamed(const std::string& directory, unsigned mode, int& fd) override
    {
        // Refusing the unnamed file here steers a caller with a fallback to CreateNew, where m_err
        // is then returned.
        if (m_call == Call::CreateNew)
            return EOPNOTSUPP;
        return m_call == Call::CreateUnnamed ? m_err : CFileCalls::CreateUnnamed(directory, mode, fd);
    }
    int CreateNew(const std::string& path, unsigned mode, int& fd) override
    {
        return m_call == Call::CreateNew ? m_err : CFileCalls::CreateNew(path, mode, fd);
    }
    int LinkUnnamed(int fd, const std::string& path) override
    {
        return m_call == Call::LinkUnnamed ? m_err : CFileCalls::LinkUnnamed(fd, path);
    }
    int Write(int fd, std::span<const std::uint8_t> data, std::size_t& count) override
    {
        if (m_call != Call::Write)
            return CFileCalls::Write(fd, data, count);
        count = 0;
        // Below two bytes the half would be empty, so the error comes at once.
        if (m_wroteHalf || data.size() < 2)
            return m_err;
        m_wroteHalf = true;
        // This call can succeed with a short count: of 9 bytes it passes on 4, and the caller's
        // next Write for the rest gets m_err.
        return CFileCalls::Write(fd, data.first(data.size() / 2), count);
    }
    int SetPermissions(int fd, unsigned mode) override
    {
        return m_call == Call::SetPermissions ? m_err : CFileCalls::SetPermissions(fd, mode);
    }
    int Sync(int fd) override { return m_call == Call::Sync ? m_err : CFileCalls::Sync(fd); }
    int Close(int fd) override
    {
        // The descriptor is really closed even when failure is injected, so the test does not leak
        // it.
        const int err = CFileCalls::Close(fd);
        return m_call == Call::Close ? m_err : err;
    }
    int Rename(const std::string& from, const std::string& to) override
    {
        return m_call == Call::Rename ? m_err : CFileCalls::Rename(from, to);
    }

private:
    Call m_call;
    int m_err;
    // Never reset, so one object stores at most one half, whichever descriptor it is for.
    bool m_wroteHalf = false;
};

} // namespace mw::test_support
