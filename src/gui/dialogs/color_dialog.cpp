#include "gui/dialogs/color_dialog.h"

#include <QColorDialog>

namespace mw::gui {
namespace {

// Whether a test has answered the next dialog, and how.
std::optional<std::optional<QColor>> g_nextColor;
bool g_showDialogs = true;

constexpr int kCustomColourCount = 16;

} // namespace

std::optional<QColor> ColorDialog::ChooseScreenColor(QWidget* owner)
{
    // The custom colours belong to the whole program in Qt; each opening starts them over.
    for (int i = 0; i < kCustomColourCount; ++i)
        QColorDialog::setCustomColor(i, Qt::white);
    if (g_nextColor) {
        const std::optional<QColor> answer = *g_nextColor;
        g_nextColor.reset();
        return answer;
    }
    if (!g_showDialogs)
        return std::nullopt;
    // Qt's dialog always shows its colour field and custom colours, which is what opening it fully
    // asks for; without a colour set in advance it starts at its own.
    QColorDialog dialog(owner);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

void ColorDialog::SetNextColor(std::optional<QColor> colour)
{
    g_nextColor = colour;
}

void ColorDialog::SetShowDialogs(bool show)
{
    g_showDialogs = show;
}

} // namespace mw::gui
