#pragma once

#include <optional>

#include <QColor>

class QWidget;

namespace mw::gui {

// The platform's colour dialog, with a seam so a test can choose the colour in advance.
class ColorDialog final
{
public:
    // Opens the colour dialog over `owner` as the screen colour command wants it: fully opened,
    // its sixteen custom colours white, no colour chosen in advance. nullopt when the user cancels.
    [[nodiscard]] static std::optional<QColor> ChooseScreenColor(QWidget* owner);

    // Test seam: the next dialog is not shown and answers `colour` (nullopt for Cancel).
    static void SetNextColor(std::optional<QColor> colour);
    // Test seam: with dialogs off, a dialog nobody answered in advance cancels.
    static void SetShowDialogs(bool show);
};

} // namespace mw::gui
