#pragma once

#include <Qt>

class QString;
class QWidget;

namespace mw::gui {

// A dialog's frame: a title bar with its caption, the window menu and a close button, and no
// minimise or maximise button. Without CustomizeWindowHint a window manager adds those two.
inline constexpr Qt::WindowFlags kDialogFrameFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                                     Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                     Qt::WindowCloseButtonHint;

// Dialogs of the program are white with blue text and have the dialog frame above; a dialog
// made without a frame keeps none. The platform's file, print, font and colour dialogs keep
// their own look.
void ApplyDialogColours(QWidget* dialog);

// The program's main window: the first visible top-level main window, nullptr while there is
// none (before start-up shows it, in tests without one).
[[nodiscard]] QWidget* ProgramFrame();

// Centres a window over `owner`'s window, or over the screen when the owner is null, hidden or
// minimised, and keeps it on the screen as far as it fits (never past the top-left corner).
void CentreOver(QWidget* window, const QWidget* owner);

// Centres a dialog over its owner (its parent's window, else the program's frame).
void CentreOverOwner(QWidget* dialog);

// Keeps a dialog centred over its owner while the owner's geometry settles: at start-up a
// window manager maximises the frame only after a box raised during start-up has been placed.
// Once the dialog is shown it follows every move and resize of the owner until it closes.
void KeepCentredOverOwner(QWidget* dialog);

// Centres a shown window over `owner` now and once more when the window manager has put its
// frame around it, which on X11 comes after the window is shown. Moves by the user stand.
void CentreOnceFramed(QWidget* window, QWidget* owner);

// The width a top-level window needs to show `caption` in full: the caption in the bold
// title-bar font, with room on either side for a title bar's three buttons, since window
// managers centre captions between the window icon and the buttons.
[[nodiscard]] int CaptionWidth(const QString& caption);

} // namespace mw::gui
