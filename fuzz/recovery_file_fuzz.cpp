// Feeds arbitrary bytes to the recovery-file decoder. A record it accepts must encode to the
// very bytes it came from (the layout has no slack) and decode again to the same record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/document/recovery_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> input(data, size);
    const auto record = mw::DecodeRecovery(input);
    if (!record) {
        if (record.error().kind != mw::ErrorKind::UnexpectedFormat)
            std::abort();
        return 0;
    }
    const auto bytes = mw::EncodeRecovery(*record);
    if (!bytes || !std::equal(bytes->begin(), bytes->end(), input.begin(), input.end()))
        std::abort();
    const auto again = mw::DecodeRecovery(*bytes);
    if (!again || !(*again == *record))
        std::abort();
    return 0;
}
