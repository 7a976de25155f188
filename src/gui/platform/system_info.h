#pragma once

#include <cstdint>
#include <optional>

namespace mw::gui {

// What the About box reports about the machine.
struct SystemInfo final
{
    std::uint64_t freeMemoryBytes = 0;
    bool coprocessor = true;
    std::optional<std::uint64_t> freeDiskBytes; // nullopt when the query failed
};

// Free memory from the kernel, the FPU (always there on the machines we build for) and the
// space left on the current directory's file system.
[[nodiscard]] SystemInfo ReadSystemInfo();

} // namespace mw::gui
