#pragma once

#include <filesystem>

#include "core/result.h"

namespace mw {

// The error the user is shown for a failed open, save or load of a day file, in the words
// of the file framework's message table; the path is made absolute for the message.
[[nodiscard]] Error DayFileError(ErrorKind kind, const std::filesystem::path& path);

} // namespace mw
