#pragma once

class QWidget;

namespace mw::gui {

// Dialogs of the program are white with blue text.
void ApplyDialogColours(QWidget* dialog);

// Centres a dialog over its owner, or over the screen without one, never past the screen's
// top-left corner.
void CentreOverOwner(QWidget* dialog);

} // namespace mw::gui
