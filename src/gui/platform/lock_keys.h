#pragma once

#include <optional>

namespace mw::gui {

// The states of the three lock keys, as the status bar shows them.
struct LockState
{
    bool caps = false;
    bool num = false;
    bool scroll = false;
};

// Lock-key states from the X server when the program runs on one; nullopt elsewhere, or when the
// server has no keyboard extension.
[[nodiscard]] std::optional<LockState> QueryLockState();

} // namespace mw::gui
