#include "core/document/recovery_owner.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace mw {
namespace {

// The first line of a small file under /proc, without its line break; empty when unreadable.
std::string ReadProcLine(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "re");
    if (file == nullptr)
        return {};
    // A stat line is a few hundred bytes; a command name is at most 64 of them.
    std::array<char, 4096> buffer{};
    const std::size_t count = std::fread(buffer.data(), 1, buffer.size() - 1, file);
    std::fclose(file);
    std::string line(buffer.data(), count);
    if (const std::size_t end = line.find('\n'); end != std::string::npos)
        line.resize(end);
    return line;
}

const std::string& BootId()
{
    static const std::string id = ReadProcLine("/proc/sys/kernel/random/boot_id");
    return id;
}

} // namespace

std::optional<ProcessStat> ParseProcessStat(std::string_view line)
{
    const std::size_t close = line.rfind(')');
    if (close == std::string_view::npos)
        return std::nullopt;
    // After the name: field 3 (the state) ... field 22 (the start time).
    std::string_view rest = line.substr(close + 1);
    ProcessStat stat;
    for (int field = 3; field <= 22; ++field) {
        const std::size_t begin = rest.find_first_not_of(' ');
        if (begin == std::string_view::npos)
            return std::nullopt;
        rest.remove_prefix(begin);
        const std::size_t end = std::min(rest.find(' '), rest.size());
        const std::string_view value = rest.substr(0, end);
        if (field == 3) {
            if (value.size() != 1)
                return std::nullopt;
            stat.state = value[0];
        }
        if (field == 22) {
            const auto [at, err] = std::from_chars(value.data(), value.data() + value.size(), stat.startTime);
            if (err != std::errc{} || at != value.data() + value.size())
                return std::nullopt;
        }
        rest.remove_prefix(end);
    }
    return stat;
}

std::optional<ProcessIdentity> RunningProcess(std::int64_t pid)
{
    if (pid <= 0 || BootId().empty())
        return std::nullopt;
    const std::optional<ProcessStat> stat =
        ParseProcessStat(ReadProcLine("/proc/" + std::to_string(pid) + "/stat"));
    // A zombie (Z) or a process being torn down (X) has stopped for good.
    if (!stat || stat->state == 'Z' || stat->state == 'X')
        return std::nullopt;
    return ProcessIdentity{pid, stat->startTime, BootId()};
}

const std::optional<ProcessIdentity>& CurrentProcess()
{
    static const std::optional<ProcessIdentity> self = RunningProcess(::getpid());
    return self;
}

bool IsProcessRunning(const ProcessIdentity& owner)
{
    const std::optional<ProcessIdentity> now = RunningProcess(owner.pid);
    return now && *now == owner;
}

} // namespace mw
