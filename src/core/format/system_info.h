#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mw {

// The About box's system lines. Amounts are bytes; the texts show whole kilobytes, truncated.
[[nodiscard]] std::string FreeMemoryText(std::uint64_t freeBytes);
[[nodiscard]] std::string CoprocessorText(bool present);
// nullopt when the free space could not be found out.
[[nodiscard]] std::string FreeDiskText(std::optional<std::uint64_t> freeBytes);
// Free space of a drive counted in clusters; 64-bit so that large disks do not wrap.
[[nodiscard]] std::uint64_t ClusterBytes(std::uint64_t clusters, std::uint32_t sectorsPerCluster,
                                         std::uint32_t bytesPerSector);

} // namespace mw
