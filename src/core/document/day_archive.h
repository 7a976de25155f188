#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/document/day.h"
#include "core/result.h"

namespace mw {

// The archive numbers the "CFood" class 1 and the entries 2, 3, ...; an object number must
// stay below 0x7FFF, which leaves room for this many entries in one file.
inline constexpr std::size_t kMaxDayEntries = 32764;

// The longest prefix of a file the reader can consume: six counts of 65535 entries, each in
// the 15-byte first form. Anything after it is never looked at.
inline constexpr std::size_t kMaxDayFileBytes = 6 * 2 + 6 * std::size_t{65535} * 15;

// The day as the bytes of a day file: six meal blocks, no header. Fails with
// UnexpectedFormat when the day holds more than kMaxDayEntries entries.
[[nodiscard]] Result<std::vector<std::uint8_t>> EncodeDay(const CDay& day);

// Reads six meal blocks from the start of bytes; whatever follows the sixth is ignored.
// Every malformed or short image fails with UnexpectedFormat; food and amount values are
// taken as they are.
[[nodiscard]] Result<CDay> DecodeDay(std::span<const std::uint8_t> bytes);

} // namespace mw
