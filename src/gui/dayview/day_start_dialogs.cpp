#include "gui/dayview/day_start_dialogs.h"

#include <QPointer>
#include <QWidget>

#include "core/state/day_start.h"
#include "gui/analysis/intake_pref_dialog.h"
#include "gui/calculators/cal_exp_dialog.h"
#include "gui/calculators/caloric_need_dialog.h"

namespace mw::gui {

void RunDayStartDialogs(const CSettingsFile& settings, AppState& state, QWidget* owner)
{
    // The owner may close while a dialog is up (the program quits); then nothing more is asked.
    const QPointer<QWidget> alive(owner);
    auto insist = [&alive, &settings, &state](bool (*run)(const CSettingsFile&, AppState&, QWidget*)) {
        return [&alive, &settings, &state, run] {
            return !alive.isNull() && run(settings, state, alive.data());
        };
    };
    PrepareDayStart(settings, state,
                    {.caloricNeed = insist(&RunCaloricNeedDialog),
                     .intakePreference = insist(&RunIntakePrefDialog),
                     .caloricExpenditure = insist(&RunCalExpDialog)});
}

} // namespace mw::gui
