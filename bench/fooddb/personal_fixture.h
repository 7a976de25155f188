#pragma once

#include <cstddef>
#include <filesystem>

#include "core/document/day.h"

namespace mw::bench {

// Writes a personal food file of records typical records (names of two words and a number, six
// fields, CR LF line ends), the same for every run.
void WritePersonalFoodFile(const std::filesystem::path& path, std::size_t records);

// A day of entries personal foods drawn at random from the first records of the personal file,
// spread over the six meals, each with its own amount.
[[nodiscard]] CDay PersonalFoodDay(std::size_t entries, std::size_t records);

// A day of entries built-in foods spread over the six meals, the same for every run.
[[nodiscard]] CDay BuiltinFoodDay(std::size_t entries);

// Saves a fixture day; a failure is told on the error stream, naming the file.
[[nodiscard]] bool SaveFixtureDay(const CDay& day, const std::filesystem::path& path);

} // namespace mw::bench
