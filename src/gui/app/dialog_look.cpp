/*
 * Gives a dialog its fixed colours and its starting place; the two functions share no state and
 * change only the dialog passed in. Placement reads the dialog's current size, so that has to be
 * settled before the call.
 */
#include "gui/app/dialog_look.h"

#include <algorithm>

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace mw::gui {

void ApplyDialogColours(QWidget* dialog)
{
    QPalette palette = dialog->palette();
    palette.setColor(QPalette::Window, QColor(255, 255, 255));
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    dialog->setPalette(palette);
    dialog->setAutoFillBackground(true);
}

void CentreOverOwner(QWidget* dialog)
{
    const QWidget* owner = dialog->parentWidget() != nullptr ? dialog->parentWidget()->window() : nullptr;
    QRect area;
    // A hidden owner counts as none.
    if (owner != nullptr && owner->isVisible())
        area = owner->frameGeometry();
    else if (const QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    else
        return;
    // For an owner frame at (100, 100) of 800 x 600 the centre is (499, 399), so a 400 x 300
    // dialog goes to (299, 249).
    QPoint topLeft = area.center() - QPoint(dialog->width() / 2, dialog->height() / 2);
    QRect screenArea;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        screenArea = screen->availableGeometry();
    topLeft.setX(std::max(topLeft.x(), screenArea.left()));
    topLeft.setY(std::max(topLeft.y(), screenArea.top()));
    dialog->move(topLeft);
}

} // namespace mw::gui
