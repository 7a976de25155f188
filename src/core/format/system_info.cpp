/*
 * Builds system-information lines from string-table texts and figures the caller supplies; nothing
 * here queries the machine. Both amount lines go through WithKilobytes.
 */
#include "core/format/system_info.h"

#include <cstdio>

#include "core/strings/string_table.h"

namespace mw {
namespace {

// The texts carry one "%lu" for the kilobytes.
std::string WithKilobytes(int textNumber, std::uint64_t bytes)
{
    const std::string pattern(LoadString(textNumber));
    // The shift drops any part kilobyte: 2047 bytes give 1.
    const std::string kb = std::to_string(bytes >> 10);
    const auto at = pattern.find("%lu");
    // A text without the placeholder yields the bare number.
    if (at == std::string::npos)
        return kb;
    return pattern.substr(0, at) + kb + pattern.substr(at + 3);
}

} // namespace

std::string FreeMemoryText(std::uint64_t freeBytes)
{
    return WithKilobytes(kStrMemoryFree, freeBytes);
}

std::string CoprocessorText(bool present)
{
    return std::string(LoadString(present ? kStrCoprocessor : kStrNoCoprocessor));
}

std::string FreeDiskText(std::optional<std::uint64_t> freeBytes)
{
    if (!freeBytes)
        return std::string(LoadString(kStrDiskUnavailable));
    return WithKilobytes(kStrDiskFree, *freeBytes);
}

std::uint64_t ClusterBytes(std::uint64_t clusters, std::uint32_t sectorsPerCluster,
                           std::uint32_t bytesPerSector)
{
    // Multiplying from the left keeps each product 64-bit; grouping the last two factors would
    // multiply them in 32 bits.
    return clusters * sectorsPerCluster * bytesPerSector;
}

} // namespace mw
