#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fooddb/food_table.h"
#include "core/result.h"
#include "core/settings/settings_file.h"

namespace mw {

// Quick input: the popups that set the selected entry's amount in one step, the values their
// items stand for, and the options that choose which popup the mouse buttons open.

// A multiple of one serving. The factor is a 32-bit float and is multiplied as stored, so ".33"
// of a 300 g serving is trunc(300 x 0.33000001) = 99 g.
struct ServingFactor final
{
    std::string_view text;
    float factor = 0.0F;
};

inline constexpr std::array<ServingFactor, 12> ServingFactors = {{
    {".1", 0.1F},
    {".2", 0.2F},
    {".25", 0.25F},
    {".33", 0.33F},
    {".5", 0.5F},
    {".75", 0.75F},
    {"1", 1.0F},
    {"1.5", 1.5F},
    {"2", 2.0F},
    {"3", 3.0F},
    {"4", 4.0F},
    {"5", 5.0F},
}};
inline constexpr std::array<std::uint16_t, 10> GramAmounts = {10, 25, 50, 75, 100, 150, 200, 250, 300, 500};
// The ounce items are 1 to kOunceItems ounces.
inline constexpr int kOunceItems = 8;
inline constexpr double kGramsPerOunce = 28.35;

// Command numbers of the popup items: the serving factors from 32795 (row 0) to 32806 (row 11),
// k ounces 32814 + k for k = 1 - 8, the gram amounts from 32825 (row 0) to 32834 (row 9).
inline constexpr int kServingFactorCommandBase = 32795;
inline constexpr int kOunceCommandBase = 32814;
inline constexpr int kGramAmountCommandBase = 32825;

// One item of a quick-input popup: what kind of amount it sets and which one. row indexes
// ServingFactors or GramAmounts; for ounces it is the number of ounces, 1 - 8.
struct QuickAmount final
{
    enum class Kind
    {
        Servings,
        Ounces,
        Grams,
    };

    Kind kind = Kind::Servings;
    int row = 0;

    friend constexpr bool operator==(const QuickAmount&, const QuickAmount&) = default;
};

// The item a popup command number stands for; nullopt for every other number (32814, 32823 and
// 32824 included, which no item carries).
[[nodiscard]] std::optional<QuickAmount> QuickAmountOfCommand(int command);
// The command number of an item; the inverse of QuickAmountOfCommand.
[[nodiscard]] int QuickAmountCommand(QuickAmount item);

// The grams an item stands for with an entry of food: the factor times the weight of one serving
// of food (truncated; a result of 0 becomes 1), trunc(k x 28.35) for k ounces, or the gram
// amount. A serving factor of a large serving may need more than 16 bits (5 x 65535 g); the
// amount box then shows all its digits and the amount rule reads the first four.
[[nodiscard]] std::uint32_t QuickAmountGrams(QuickAmount item, FoodIndex food);

// An item as a popup menu shows it. Command 0 is an item without effect (the servings popup's
// closing " units").
struct PopupItem final
{
    std::string text;
    int command = 0;

    friend bool operator==(const PopupItem&, const PopupItem&) = default;
};

// The servings popup: the twelve factor texts (commands 32795 - 32806), then " units" (0).
[[nodiscard]] std::vector<PopupItem> ServingsPopupItems();
// The right button's popup in rightButtonMode: 0 the gram amounts ("10 g" ... "500 g"), 1 the
// ounces ("1 oz." ... "8 oz."), 2 the servings popup. A stored mode outside 0 - 2 offers no
// item, so the view opens no popup.
[[nodiscard]] std::vector<PopupItem> RightButtonPopupItems(std::int16_t rightButtonMode);

// A left button press on the view's own surface. A popup of the food list that took the click
// before leaves the left click disarmed: this press re-arms it and opens nothing. Otherwise the
// servings popup opens while leftQuickInput is 1.
struct LeftButtonPress final
{
    bool armedAfter = true;
    bool opensServingsPopup = false;

    friend constexpr bool operator==(const LeftButtonPress&, const LeftButtonPress&) = default;
};
[[nodiscard]] LeftButtonPress PressLeftButton(bool leftClickArmed, std::int16_t leftQuickInput);

// The Options menu's quick-input commands; never disabled.
enum class QuickInputOption : int
{
    RightGrams = 32900,
    RightOunces = 32901,
    RightServings = 32902,
    LeftQuickInput = 32903,
};
[[nodiscard]] std::optional<QuickInputOption> QuickInputOptionOfCommand(int command);

// The check mark: LeftQuickInput while leftQuickInput is 1; a right-button mode while it is the
// current rightButtonMode (so a stored mode outside 0 - 2 checks none).
[[nodiscard]] bool IsOptionChecked(QuickInputOption option, std::int16_t leftQuickInput,
                                   std::int16_t rightButtonMode);
// Runs an option command on the shared values: LeftQuickInput sets leftQuickInput to
// 1 - leftQuickInput and writes it to "Options" "Left Button QInput"; a right-button mode sets
// rightButtonMode to 0, 1 or 2 and writes it to "Options" "Right Button". The value changes for
// this run even when the file refuses the write, whose error is returned for the caller to report.
[[nodiscard]] Status ChooseQuickInputOption(const CSettingsFile& settings, QuickInputOption option,
                                            std::int16_t& leftQuickInput, std::int16_t& rightButtonMode);

} // namespace mw
