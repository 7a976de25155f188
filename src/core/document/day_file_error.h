#pragma once

#include <filesystem>
#include <string_view>

#include "core/result.h"

namespace mw {

// The error the user is shown for a failed open, save or load of a day file, in the words
// of the file framework's message table; the path is made absolute for the message.
[[nodiscard]] Error DayFileError(ErrorKind kind, const std::filesystem::path& path);
// The same for a stream that is no file, such as standard input; name stands as it is given.
[[nodiscard]] Error DayStreamError(ErrorKind kind, std::string_view name);

} // namespace mw
