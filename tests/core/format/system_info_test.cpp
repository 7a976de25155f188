#include <gtest/gtest.h>

#include "core/format/system_info.h"

namespace mw {
namespace {

TEST(SystemInfo, KilobytesAreTruncated)
{
    EXPECT_EQ(FreeMemoryText(16384000), "16000 KB Free");
    EXPECT_EQ(FreeMemoryText(1023), "0 KB Free");
    EXPECT_EQ(FreeDiskText(ClusterBytes(1000, 4, 512)), "2000 KB Free");
}

TEST(SystemInfo, LargeDisksDoNotWrap)
{
    // 8 TiB free: a 32-bit byte count would wrap to a small number.
    const std::uint64_t clusters = 8ULL * 1024 * 1024 * 1024 * 1024 / 4096;
    EXPECT_EQ(FreeDiskText(ClusterBytes(clusters, 8, 512)), "8589934592 KB Free");
}

TEST(SystemInfo, MissingFactsHaveTheirTexts)
{
    EXPECT_EQ(FreeDiskText(std::nullopt), "Unavailable");
    EXPECT_EQ(CoprocessorText(false), "Not present");
    EXPECT_EQ(CoprocessorText(true), "Present");
}

} // namespace
} // namespace mw
