#pragma once

#include <QEvent>

class QWidget;

namespace mw::gui {

// A command number sent to a window, as choosing a menu item would run it; the main frame runs
// the commands that reach it this way.
class CCommandEvent final : public QEvent
{
public:
    explicit CCommandEvent(int command);

    [[nodiscard]] static QEvent::Type EventType();
    [[nodiscard]] int Command() const { return m_command; }

private:
    int m_command;
};

// Runs `command` in `sender`'s top-level window before returning.
void SendCommand(QWidget* sender, int command);

} // namespace mw::gui
