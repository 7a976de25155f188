/*
 * Delivers a command number to a window as a Qt event, whose type is registered once, on first
 * use.
 */
#include "gui/actions/command_event.h"

#include <QCoreApplication>
#include <QWidget>

namespace mw::gui {

CCommandEvent::CCommandEvent(int command) : QEvent(EventType()), m_command(command) {}

QEvent::Type CCommandEvent::EventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void SendCommand(QWidget* sender, int command)
{
    // The stack will do: sendEvent delivers before it returns and takes no ownership.
    CCommandEvent event(command);
    QCoreApplication::sendEvent(sender->window(), &event);
}

} // namespace mw::gui
