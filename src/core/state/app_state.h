#pragma once

#include <cstdint>

#include "core/fooddb/nutrients.h"

namespace mw {

// The values one program run shares between its windows: the day views, the main frame and the
// dialogs they open. Everything runs on the user-interface thread, so there is no locking.
struct AppState final
{
    // The recommended daily intake, the reference of the day view's % RDA column.
    CNutrients dailyRequirement;
    // The preferred daily range of energy, protein, carbohydrate and total fat (slots 1 - 4).
    CNutrients intakeLow;
    CNutrients intakeHigh;
    // Set when the inputs of the requirements change; whoever shows them recomputes and clears it.
    bool requirementsChanged = false;
    // kcal of the food entry last selected in a day view; -1 for none.
    std::int32_t selectedEnergy = -1;
    // Share of energy from fat, in percent, from which a food is flagged.
    std::uint16_t fatWarningLevel = 30;
};

// The one instance of this program run.
[[nodiscard]] AppState& SharedState();
// Puts every value back to how a program run starts, for tests.
void ResetSharedState();

} // namespace mw
