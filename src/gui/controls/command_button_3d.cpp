/*
 * Lets a push button be set by property name, and turns autoDefault off so that giving it the
 * focus does not make Enter press it in place of the dialog's default button.
 */
#include "gui/controls/command_button_3d.h"

namespace mw::gui {

C3dCommandButton::C3dCommandButton(QWidget* parent) : QPushButton(parent)
{
    setAutoDefault(false);
}

C3dCommandButton::C3dCommandButton(const QString& text, QWidget* parent) : QPushButton(text, parent)
{
    setAutoDefault(false);
}

C3dCommandButton::~C3dCommandButton() = default;

void C3dCommandButton::SetProperty(const QString& name, const QVariant& value)
{
    if (name == QLatin1String("Caption"))
        setText(value.toString());
    else if (name == QLatin1String("Enabled"))
        setEnabled(value.toInt() != 0);
}

} // namespace mw::gui
