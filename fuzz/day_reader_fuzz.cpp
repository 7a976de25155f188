// Feeds arbitrary bytes to the day-file reader. Beyond not crashing, a day it accepts must
// survive a write and a second read unchanged, and the second write must give the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "core/document/day_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto day = mw::DecodeDay(std::span(data, size));
    if (!day) {
        if (day.error().kind != mw::ErrorKind::UnexpectedFormat)
            std::abort();
        return 0;
    }
    const auto bytes = mw::EncodeDay(*day);
    if (!bytes) {
        // Only a day above the entry limit may be refused.
        if (day->EntryCount() <= mw::kMaxDayEntries)
            std::abort();
        return 0;
    }
    const auto again = mw::DecodeDay(*bytes);
    if (!again || !(*again == *day))
        std::abort();
    const auto bytesAgain = mw::EncodeDay(*again);
    if (!bytesAgain || *bytesAgain != *bytes)
        std::abort();
    return 0;
}
