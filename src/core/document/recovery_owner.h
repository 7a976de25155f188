#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mw {

// A process as it can be told apart from every other one, including a later process that was
// given the same id: its id, its start time in clock ticks since boot (field 22 of
// /proc/PID/stat) and the boot it ran in (/proc/sys/kernel/random/boot_id).
struct ProcessIdentity final
{
    std::int64_t pid = 0;
    std::uint64_t startTime = 0;
    std::string bootId;

    friend bool operator==(const ProcessIdentity&, const ProcessIdentity&) = default;
};

// What a /proc/PID/stat line tells: the state letter and the start time. The command name in
// parentheses may hold spaces and parentheses of its own, so the fields are counted from the
// last ')'. nullopt for a line that does not have them.
struct ProcessStat final
{
    char state = '?';
    std::uint64_t startTime = 0;
};
[[nodiscard]] std::optional<ProcessStat> ParseProcessStat(std::string_view line);

// This process; nullopt where /proc cannot tell (then no recovery file can be marked).
[[nodiscard]] const std::optional<ProcessIdentity>& CurrentProcess();

// The process that has the id pid now, as /proc shows it; nullopt when there is none, or only a
// zombie, which will never run again.
[[nodiscard]] std::optional<ProcessIdentity> RunningProcess(std::int64_t pid);

// Whether owner still runs: a process has its id, started at the same tick, in the same boot.
[[nodiscard]] bool IsProcessRunning(const ProcessIdentity& owner);

} // namespace mw
