#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/fooddb/nutrients.h"
#include "core/result.h"
#include "core/settings/settings_file.h"

namespace mw {

struct AppState;

// The inputs of the caloric need dialog, in its ranges: age 20 - 65 years, weight 100 - 300
// lbs, activity 1 - 10.
struct CaloricNeedInputs final
{
    std::uint16_t age = 40;
    std::uint16_t weightPounds = 180;
    std::uint16_t activity = 5;

    friend bool operator==(const CaloricNeedInputs&, const CaloricNeedInputs&) = default;
};

// "Caloric Need" as the dialog opens it: "Age" (default 40), "Weight" (default 180) and
// "Activity" (default 5), each held to the dialog's range.
[[nodiscard]] CaloricNeedInputs LoadCaloricNeedInputs(const CSettingsFile& settings);
// Confirms the dialog: writes "Age", "Weight", "Ideal Weight" (the weight again) and "Activity"
// in that order, then sets requirementsChanged. The first write the file refuses stops there
// and leaves the flag alone.
[[nodiscard]] Status StoreCaloricNeedInputs(const CSettingsFile& settings, AppState& state,
                                            const CaloricNeedInputs& inputs);

// The requirements of the stored "Age", "Ideal Weight" and "Activity", or nothing while "Age" or
// "Ideal Weight" is not stored (reads 0): then only the caloric need dialog can supply them.
// Age and ideal weight are used as stored; an edited "Activity" outside 1 - 10 is held to that
// range, since the formula would take 0 as 65535 levels.
[[nodiscard]] std::optional<CNutrients> StoredRequirements(const CSettingsFile& settings);

// A dialog the program runs again and again until the settings it asks for are stored. It
// returns false when the settings file refused what the user confirmed: asking again could not
// help, so the program goes on without them.
using InsistentDialog = std::function<bool()>;

// The requirements, running the caloric need dialog (however it closes) until age and ideal
// weight are stored, so a user who cancels sees it again. When the file refuses them, the
// requirements of the inputs the dialog opens with.
[[nodiscard]] CNutrients RequirementsFromSettings(const CSettingsFile& settings,
                                                  const InsistentDialog& runCaloricNeedDialog);

// What the % RDA column does before it shows the requirements: while requirementsChanged is set,
// dailyRequirement becomes RequirementsFromSettings and the flag is cleared. True when it did so.
bool RefreshDailyRequirement(const CSettingsFile& settings, AppState& state,
                             const InsistentDialog& runCaloricNeedDialog);

} // namespace mw
