/*
 * Maps a command to a modal dialog and reports whether the command was one it handles. The
 * dialogs' own results are dropped, so true does not mean that the user confirmed anything.
 */
#include "gui/analysis/tool_dialogs.h"

#include "gui/analysis/weight_plan_dialog.h"
#include "gui/actions/commands.h"
#include "gui/calculators/caloric_need_dialog.h"
#include "gui/calculators/cholesterol_dialog.h"
#include "gui/calculators/normal_weight_dialog.h"

namespace mw::gui {

bool RunToolDialog(int command, const CSettingsFile& settings, AppState& state, CPrintContext& printing,
                   QWidget* owner)
{
    switch (command) {
    // The braces give the dialog a scope of its own; without them the later case labels would jump
    // past its initialisation, which C++ forbids.
    case cmd::kToolsDesirableWeight: {
        CNormalWeightDlg dialog(settings, owner);
        (void)dialog.exec();
        return true;
    }
    case cmd::kToolsCaloricNeed:
        (void)RunCaloricNeedDialog(settings, state, owner);
        return true;
    case cmd::kToolsCholesterol: {
        CCholesterolDlg dialog(settings, owner);
        (void)dialog.exec();
        return true;
    }
    case cmd::kToolsWeightPlan:
        (void)RunWeightPlanDialog(settings, printing, owner);
        return true;
    default:
        return false;
    }
}

} // namespace mw::gui
