#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "core/files/file_calls.h"

namespace mw::test_support {

// The real file system, except that one call fails with a chosen errno: every time it is made,
// or only `times` times after it succeeded `skip` times (the second write of a save is the one
// into the file itself). A failing write first stores half of what it is given, as a disk that
// fills up part-way would.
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
    OpenForWriting,
    SetOwner,
    Truncate,
    Link,
};

class FailingCalls final : public CFileCalls
{
public:
    FailingCalls(Call call, int err, int skip = 0, int times = -1)
        : m_call(call), m_err(err), m_skip(skip), m_times(times)
    {
    }

    int OpenForReading(const std::string& path, int& fd) override
    {
        return Fails(Call::OpenForReading) ? m_err : CFileCalls::OpenForReading(path, fd);
    }
    int Read(int fd, std::span<std::uint8_t> buffer, std::size_t& count) override
    {
        count = 0;
        return Fails(Call::Read) ? m_err : CFileCalls::Read(fd, buffer, count);
    }
    int CheckWritable(const std::string& path) override
    {
        return Fails(Call::CheckWritable) ? m_err : CFileCalls::CheckWritable(path);
    }
    // A failing named creation is only reached where unnamed files cannot be made.
    int CreateUnnamed(const std::string& directory, unsigned mode, int& fd) override
    {
        if (m_call == Call::CreateNew)
            return EOPNOTSUPP;
        return Fails(Call::CreateUnnamed) ? m_err : CFileCalls::CreateUnnamed(directory, mode, fd);
    }
    int CreateNew(const std::string& path, unsigned mode, int& fd) override
    {
        return Fails(Call::CreateNew) ? m_err : CFileCalls::CreateNew(path, mode, fd);
    }
    int LinkUnnamed(int fd, const std::string& path) override
    {
        return Fails(Call::LinkUnnamed) ? m_err : CFileCalls::LinkUnnamed(fd, path);
    }
    int OpenForWriting(const std::string& path, int& fd) override
    {
        return Fails(Call::OpenForWriting) ? m_err : CFileCalls::OpenForWriting(path, fd);
    }
    int Write(int fd, std::span<const std::uint8_t> data, std::size_t& count) override
    {
        if (!Fails(Call::Write))
            return CFileCalls::Write(fd, data, count);
        count = 0;
        if (m_wroteHalf || data.size() < 2)
            return m_err;
        m_wroteHalf = true;
        // The failure itself is the next call's.
        if (m_times >= 0)
            ++m_times;
        return CFileCalls::Write(fd, data.first(data.size() / 2), count);
    }
    int SetPermissions(int fd, unsigned mode) override
    {
        return Fails(Call::SetPermissions) ? m_err : CFileCalls::SetPermissions(fd, mode);
    }
    int SetOwner(int fd, unsigned uid, unsigned gid) override
    {
        return Fails(Call::SetOwner) ? m_err : CFileCalls::SetOwner(fd, uid, gid);
    }
    int Truncate(int fd, std::uint64_t size) override
    {
        return Fails(Call::Truncate) ? m_err : CFileCalls::Truncate(fd, size);
    }
    int Sync(int fd) override { return Fails(Call::Sync) ? m_err : CFileCalls::Sync(fd); }
    int Close(int fd) override
    {
        const int err = CFileCalls::Close(fd);
        return Fails(Call::Close) ? m_err : err;
    }
    int Rename(const std::string& from, const std::string& to) override
    {
        return Fails(Call::Rename) ? m_err : CFileCalls::Rename(from, to);
    }
    int Link(const std::string& from, const std::string& to) override
    {
        return Fails(Call::Link) ? m_err : CFileCalls::Link(from, to);
    }

private:
    // Whether this call of kind call fails; counts the calls of the chosen kind.
    bool Fails(Call call)
    {
        if (call != m_call)
            return false;
        if (m_skip > 0) {
            --m_skip;
            return false;
        }
        if (m_times == 0)
            return false;
        if (m_times > 0)
            --m_times;
        return true;
    }

    Call m_call;
    int m_err;
    int m_skip;
    int m_times;
    // Never reset, so one object stores at most one half, whichever descriptor it is for.
    bool m_wroteHalf = false;
};

} // namespace mw::test_support
