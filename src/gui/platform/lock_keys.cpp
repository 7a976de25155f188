/*
 * Reads the lock keys from the X server through the display connection Qt already holds, giving up
 * with nullopt at the first step that fails.
 */
#include "gui/platform/lock_keys.h"

#include <dlfcn.h>

#include <QGuiApplication>

namespace mw::gui {

std::optional<LockState> QueryLockState()
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->display() == nullptr)
        return std::nullopt;
    using GetIndicatorState = int (*)(void*, unsigned int, unsigned int*);
    // Static, so the symbol is looked up once per process, and a failed lookup is remembered as
    // well.
    static auto* query = reinterpret_cast<GetIndicatorState>(dlsym(RTLD_DEFAULT, "XkbGetIndicatorState"));
    if (query == nullptr)
        return std::nullopt;
    constexpr unsigned int kUseCoreKeyboard = 0x0100;
    unsigned int state = 0;
    if (query(x11->display(), kUseCoreKeyboard, &state) != 0)
        return std::nullopt;
    return LockState{(state & 1U) != 0, (state & 2U) != 0, (state & 4U) != 0};
}

} // namespace mw::gui
