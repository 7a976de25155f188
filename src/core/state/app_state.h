#pragma once

#include <cstdint>
#include <optional>

#include "core/fooddb/nutrients.h"

namespace mw {

// The values one program run shares between its windows: the day views, the main frame and the
// dialogs they open. The run holds one and hands it to each of them; everything runs on the
// user-interface thread, so there is no locking.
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

    // The food list of every day view: the order of the group selector, and whether (and how) the
    // list shown is sorted by a nutrient per 100 g.
    bool groupOrderNormal = true;
    bool foodListSorted = false;
    bool sortAscending = false;
    NutrientIndex sortNutrient = kWeight;
    // The quick-input options as last read from "Options" by a starting day view, unchecked: a
    // left click opens the servings popup while leftQuickInput is 1; the right button offers
    // grams (0), ounces (1) or servings (2).
    std::int16_t leftQuickInput = 1;
    std::int16_t rightButtonMode = 0;
    // Cleared when a popup of the food list took the click that would open a quick-input popup.
    bool leftClickArmed = true;
    // "Options" "Show CSI" as last read by a starting day view or set by its command, unchecked:
    // 1 shows the Cholesterol-Saturated Fat Index of the selected entry.
    std::int16_t showCsi = 1;
    // The index of the entry last selected in a day view, beside selectedEnergy; empty for none.
    std::optional<double> selectedCsi;
};

} // namespace mw
