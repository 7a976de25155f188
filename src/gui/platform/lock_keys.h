#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>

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

// Follows the X server's lock-key indicators: changed gets their states each time one of them
// changes, whichever program has the keyboard, for as long as the returned watch lives. nullptr
// where QueryLockState cannot tell them either.
[[nodiscard]] std::unique_ptr<QObject> WatchLockState(std::function<void(const LockState&)> changed);

// The states an event of the X connection reports when it is the keyboard extension's notice of
// changed indicators (xkbEventBase: the extension's first event code); nullopt for any other.
// event holds the 32 bytes of an X event.
[[nodiscard]] std::optional<LockState> LockStateOfEvent(const void* event, int xkbEventBase);

} // namespace mw::gui
