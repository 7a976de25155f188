// The commands a day view takes before the frame does.
#include "gui/dayview/kel_view.h"

#include "core/dayview/view_background.h"
#include "gui/analysis/fat_warning_dialog.h"
#include "gui/analysis/intake_pref_dialog.h"
#include "gui/app/commands.h"
#include "gui/dialogs/color_dialog.h"
#include "gui/dialogs/message_box.h"

namespace mw::gui {

// Decides which commands a day view takes and carries them out: the food list commands, passed on
// to HandleFoodListCommand, and three options that each open a dialog. Both methods test for a
// food list command first and then use their own switch. The two switches name the same options,
// so a new one needs a case in each. A false result tells the caller that nothing was done here.
bool CKelView::HandlesCommand(int command) const
{
    if (IsFoodListCommand(command))
        return true;
    switch (command) {
    case cmd::kOptionsScreenColor:
    case cmd::kOptionsFatWarning:
    case cmd::kOptionsIntakePreference:
        return true;
    default:
        return false;
    }
}

bool CKelView::HandleCommand(int command)
{
    if (IsFoodListCommand(command)) {
        HandleFoodListCommand(command);
        return true;
    }
    switch (command) {
    case cmd::kOptionsScreenColor:
        ChooseScreenColour();
        return true;
    case cmd::kOptionsFatWarning: {
        // The panel keeps what it shows until its next change.
        CFatWarningDlg dialog(m_settings, window());
        (void)dialog.exec();
        return true;
    }
    case cmd::kOptionsIntakePreference:
        (void)RunIntakePrefDialog(m_settings, window());
        return true;
    default:
        return false;
    }
}

void CKelView::ChooseScreenColour()
{
    const std::optional<QColor> chosen = ColorDialog::ChooseScreenColor(this);
    if (!chosen)
        return;
    const CRgb rgb{static_cast<std::uint8_t>(chosen->red()), static_cast<std::uint8_t>(chosen->green()),
                   static_cast<std::uint8_t>(chosen->blue())};
    // A failed store only brings up its message; the view is repainted either way. When the dialog
    // gives no colour, neither the settings nor the view is touched.
    if (const Status stored = StoreViewBackground(m_settings, MakeColorRef(rgb)); !stored)
        MessageBox::Warning(this, QString::fromStdString(stored.error().message));
    // Every part of the view is painted again, the background first.
    update();
}

} // namespace mw::gui
