/*
 * Gathers the machine's figures in one pass; memory that cannot be read shows as 0, a failed disk
 * query as nullopt.
 */
#include "gui/platform/system_info.h"

#include <sys/statvfs.h>

#include <fstream>
#include <string>

#include "core/format/system_info.h"

namespace mw::gui {
namespace {

std::uint64_t AvailableMemory()
{
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kb = 0;
    std::string unit;
    while (meminfo >> key >> kb >> unit) {
        // The kernel's kB here means 1024 bytes, so 2048 becomes 2097152.
        if (key == "MemAvailable:")
            return kb * 1024;
    }
    return 0;
}

} // namespace

SystemInfo ReadSystemInfo()
{
    SystemInfo info;
    info.freeMemoryBytes = AvailableMemory();
#if defined(__x86_64__) || defined(__i386__) || defined(__aarch64__)
    info.coprocessor = true;
#else
    info.coprocessor = false;
#endif
    struct statvfs fs
    {
    };
    // f_bavail leaves out blocks reserved for the superuser and is counted in units of f_frsize.
    if (statvfs(".", &fs) == 0)
        info.freeDiskBytes = ClusterBytes(fs.f_bavail, 1, static_cast<std::uint32_t>(fs.f_frsize));
    return info;
}

} // namespace mw::gui
