#pragma once

#include <optional>

#include <sys/wait.h>
#include <unistd.h>

#include "core/document/recovery_owner.h"

namespace mw::test_support {

// A process that ran and has ended, its id reaped already: the owner that a killed program
// leaves in its recovery files. An empty identity when no child could be started.
inline ProcessIdentity EndedProcess()
{
    int ready[2];
    if (::pipe(ready) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        // Ends once the parent has looked at it and closed its end.
        ::close(ready[1]);
        char byte = 0;
        static_cast<void>(::read(ready[0], &byte, 1));
        ::_exit(0);
    }
    const std::optional<ProcessIdentity> identity = child > 0 ? RunningProcess(child) : std::nullopt;
    ::close(ready[1]);
    ::close(ready[0]);
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    return identity.value_or(ProcessIdentity{});
}

} // namespace mw::test_support
