#pragma once

#include <optional>

namespace mw::gui {

// What the command router asks before any handler of the table: the active day's window, which
// passes the question on to its view.
class CCommandTarget
{
public:
    CCommandTarget() = default;
    virtual ~CCommandTarget() = default;
    CCommandTarget(const CCommandTarget&) = delete;
    CCommandTarget& operator=(const CCommandTarget&) = delete;

    // Whether it offers the command now.
    [[nodiscard]] virtual bool HandlesCommand(int command) const = 0;
    // Runs the command; false when it does not take it, which passes it on.
    virtual bool HandleCommand(int command) = 0;
    // The check mark of a command whose state it keeps; nullopt for the others.
    [[nodiscard]] virtual std::optional<bool> CommandChecked(int command) const = 0;
};

} // namespace mw::gui
