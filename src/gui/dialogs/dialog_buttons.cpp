/*
 * Builds an Ok and Cancel button box with the dialog's own wording, while the standard buttons
 * beneath keep the roles that drive the box's accepted and rejected signals.
 */
#include "gui/dialogs/dialog_buttons.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace mw::gui {
namespace {

void Caption(QPushButton* button, const ButtonText& text)
{
    button->setText(text.caption);
    button->setObjectName(text.objectName);
    button->setAccessibleName(text.accessibleName);
}

} // namespace

AcceptCancelButtons MakeAcceptCancelButtons(QWidget* parent, const ButtonText& accept,
                                            const ButtonText& cancel)
{
    AcceptCancelButtons buttons;
    // The box owns both buttons, so the pointers returned are valid only as long as it lives.
    buttons.box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, parent);
    buttons.accept = buttons.box->button(QDialogButtonBox::Ok);
    Caption(buttons.accept, accept);
    buttons.accept->setDefault(true);
    buttons.cancel = buttons.box->button(QDialogButtonBox::Cancel);
    Caption(buttons.cancel, cancel);
    return buttons;
}

} // namespace mw::gui
