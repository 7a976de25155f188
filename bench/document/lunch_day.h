#pragma once

#include <cstddef>

#include "core/document/day.h"

namespace mw::bench {

// A day whose lunch holds `entries` built-in foods, one after the other through the table, of
// 100 g each; the other meals are empty.
[[nodiscard]] CDay DayWithOneMealOf(std::size_t entries);

} // namespace mw::bench
