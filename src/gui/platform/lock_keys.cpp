#include "gui/platform/lock_keys.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include <dlfcn.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>

namespace mw::gui {
namespace {

constexpr unsigned int kUseCoreKeyboard = 0x0100;
constexpr unsigned long kIndicatorStateNotifyMask = 1UL << 4;
constexpr unsigned char kIndicatorStateNotify = 4;
// Where an indicator notice holds the lit indicators, one bit each.
constexpr std::size_t kIndicatorStateOffset = 12;

LockState StateOfIndicators(std::uint32_t lit)
{
    return {(lit & 1U) != 0, (lit & 2U) != 0, (lit & 4U) != 0};
}

// The Xlib display of the program's X connection; nullptr when it runs on none.
void* XDisplay()
{
    auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->display() : nullptr;
}

template <typename Function> Function* XFunction(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

// Hands the keyboard extension's indicator notices to changed as the connection delivers them.
class CLockStateWatch final : public QObject, public QAbstractNativeEventFilter
{
public:
    CLockStateWatch(int xkbEventBase, std::function<void(const LockState&)> changed)
        : m_xkbEventBase(xkbEventBase), m_changed(std::move(changed))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    Q_DISABLE_COPY_MOVE(CLockStateWatch)
    ~CLockStateWatch() override = default; // the filter takes itself out of the application

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) override
    {
        if (eventType == "xcb_generic_event_t")
            if (const std::optional<LockState> state = LockStateOfEvent(message, m_xkbEventBase))
                m_changed(*state);
        return false; // the toolkit still sees the notice
    }

private:
    int m_xkbEventBase;
    std::function<void(const LockState&)> m_changed;
};

} // namespace

std::optional<LockState> QueryLockState()
{
    void* display = XDisplay();
    if (display == nullptr)
        return std::nullopt;
    using GetIndicatorState = int(void*, unsigned int, unsigned int*);
    static auto* query = XFunction<GetIndicatorState>("XkbGetIndicatorState");
    if (query == nullptr)
        return std::nullopt;
    unsigned int state = 0;
    if (query(display, kUseCoreKeyboard, &state) != 0)
        return std::nullopt;
    return StateOfIndicators(state);
}

std::unique_ptr<QObject> WatchLockState(std::function<void(const LockState&)> changed)
{
    void* display = XDisplay();
    if (display == nullptr || QCoreApplication::instance() == nullptr)
        return nullptr;
    using QueryExtension = int(void*, int*, int*, int*, int*, int*);
    using SelectEvents = int(void*, unsigned int, unsigned long, unsigned long);
    using Flush = int(void*);
    static auto* queryExtension = XFunction<QueryExtension>("XkbQueryExtension");
    static auto* selectEvents = XFunction<SelectEvents>("XkbSelectEvents");
    static auto* flush = XFunction<Flush>("XFlush");
    if (queryExtension == nullptr || selectEvents == nullptr || flush == nullptr)
        return nullptr;
    int opcode = 0;
    int eventBase = 0;
    int errorBase = 0;
    int major = 1; // the version of the extension asked for, and the one the server has
    int minor = 0;
    if (queryExtension(display, &opcode, &eventBase, &errorBase, &major, &minor) == 0)
        return nullptr;
    // Only the indicator notices are asked for: the toolkit's own choice of the extension's
    // events stays as it is.
    if (selectEvents(display, kUseCoreKeyboard, kIndicatorStateNotifyMask, kIndicatorStateNotifyMask) == 0)
        return nullptr;
    (void)flush(display);
    return std::make_unique<CLockStateWatch>(eventBase, std::move(changed));
}

std::optional<LockState> LockStateOfEvent(const void* event, int xkbEventBase)
{
    // The top bit of the code marks an event another client sent; the extension's events give
    // their own kind in the byte after it.
    const auto* bytes = static_cast<const unsigned char*>(event);
    if (xkbEventBase <= 0 || (bytes[0] & 0x7FU) != static_cast<unsigned int>(xkbEventBase) ||
        bytes[1] != kIndicatorStateNotify)
        return std::nullopt;
    std::uint32_t lit = 0;
    std::memcpy(&lit, bytes + kIndicatorStateOffset, sizeof lit);
    return StateOfIndicators(lit);
}

} // namespace mw::gui
