/*
 * Ties the quick-input popups to amounts of food and runs the menu commands that configure them.
 * The popup builders number their items through QuickAmountCommand; a chosen number goes back
 * through QuickAmountOfCommand, and the resulting item through QuickAmountGrams. Nothing is kept
 * between calls: the arming flag and the two option values belong to the caller, who passes them
 * in and, for an option command, has one changed by reference.
 */
#include "core/dayview/quick_input.h"

#include "core/fooddb/food_lookup.h"
#include "core/settings/settings_keys.h"
#include "core/settings/settings_store.h"
#include "core/strings/string_table.h"

namespace mw {
namespace {

constexpr int kServingRows = static_cast<int>(ServingFactors.size());
constexpr int kGramRows = static_cast<int>(GramAmounts.size());

// The end is exclusive: first 32795 with count 12 accepts 32795 to 32806 and rejects 32807.
bool InRange(int value, int first, int count)
{
    return value >= first && value < first + count;
}

} // namespace

std::optional<QuickAmount> QuickAmountOfCommand(int command)
{
    if (InRange(command, kServingFactorCommandBase, kServingRows))
        return QuickAmount{QuickAmount::Kind::Servings, command - kServingFactorCommandBase};
    // The range starts one above the base because row holds the number of ounces, not an index:
    // 32815 gives 1 and 32822 gives 8.
    if (InRange(command, kOunceCommandBase + 1, kOunceItems))
        return QuickAmount{QuickAmount::Kind::Ounces, command - kOunceCommandBase};
    if (InRange(command, kGramAmountCommandBase, kGramRows))
        return QuickAmount{QuickAmount::Kind::Grams, command - kGramAmountCommandBase};
    return std::nullopt;
}

// The row is not checked, so it must fit its kind: Servings with row 30 would give 32825, the
// number of the first gram item.
int QuickAmountCommand(QuickAmount item)
{
    switch (item.kind) {
    case QuickAmount::Kind::Servings:
        return kServingFactorCommandBase + item.row;
    case QuickAmount::Kind::Ounces:
        return kOunceCommandBase + item.row;
    case QuickAmount::Kind::Grams:
        return kGramAmountCommandBase + item.row;
    }
    return 0;
}

std::uint32_t QuickAmountGrams(QuickAmount item, FoodIndex food)
{
    switch (item.kind) {
    case QuickAmount::Kind::Servings: {
        // The float factor widened as stored, the product carried in extended precision.
        const long double factor = ServingFactors.at(static_cast<std::size_t>(item.row)).factor;
        // An amount of 0 asks for one serving, so Weight() is the weight of a single serving.
        const std::int32_t serving = GetFoodNutrients(food, 0).Weight();
        const auto grams = static_cast<std::uint32_t>(factor * serving);
        // An entry amount of 0 stands for a whole serving, so a tiny share must not end as 0: .1
        // of a 5 g serving truncates from 0.5 to 0 and is raised to 1 g.
        return grams == 0 ? 1 : grams;
    }
    case QuickAmount::Kind::Ounces:
        // The cast drops the fraction: 3 ounces are 85.05 and give 85, 8 ounces are 226.8 and give
        // 226.
        return static_cast<std::uint32_t>(static_cast<long double>(item.row) * kGramsPerOunce);
    case QuickAmount::Kind::Grams:
        // at() throws std::out_of_range for a row outside the table, as it does for the serving
        // factors above.
        return GramAmounts.at(static_cast<std::size_t>(item.row));
    }
    return 0;
}

std::vector<PopupItem> ServingsPopupItems()
{
    std::vector<PopupItem> items;
    items.reserve(ServingFactors.size() + 1);
    for (int row = 0; row < kServingRows; ++row)
        items.push_back({std::string(ServingFactors[static_cast<std::size_t>(row)].text),
                         QuickAmountCommand({QuickAmount::Kind::Servings, row})});
    // Command 0 lies in none of the ranges QuickAmountOfCommand tests, so choosing this item
    // yields no amount.
    items.push_back({std::string(LoadString(kStrUnits)), 0});
    return items;
}

std::vector<PopupItem> RightButtonPopupItems(std::int16_t rightButtonMode)
{
    std::vector<PopupItem> items;
    switch (rightButtonMode) {
    case 0:
        for (int row = 0; row < kGramRows; ++row)
            items.push_back({std::to_string(GramAmounts[static_cast<std::size_t>(row)]) + " g",
                             QuickAmountCommand({QuickAmount::Kind::Grams, row})});
        break;
    case 1:
        for (int k = 1; k <= kOunceItems; ++k)
            items.push_back({std::to_string(k) + " oz.", QuickAmountCommand({QuickAmount::Kind::Ounces, k})});
        break;
    case 2:
        items = ServingsPopupItems();
        break;
    default:
        break;
    }
    return items;
}

LeftButtonPress PressLeftButton(bool leftClickArmed, std::int16_t leftQuickInput)
{
    if (!leftClickArmed)
        return {true, false};
    // Only exactly 1 opens the popup; a stored 5 counts as off, the same test as in
    // IsOptionChecked.
    return {true, leftQuickInput == 1};
}

std::optional<QuickInputOption> QuickInputOptionOfCommand(int command)
{
    // The cast is reached only for listed numbers, which keeps the later subtraction of RightGrams
    // within 0 to 2 for the right-button options.
    switch (command) {
    case static_cast<int>(QuickInputOption::RightGrams):
    case static_cast<int>(QuickInputOption::RightOunces):
    case static_cast<int>(QuickInputOption::RightServings):
    case static_cast<int>(QuickInputOption::LeftQuickInput):
        return static_cast<QuickInputOption>(command);
    default:
        return std::nullopt;
    }
}

bool IsOptionChecked(QuickInputOption option, std::int16_t leftQuickInput, std::int16_t rightButtonMode)
{
    if (option == QuickInputOption::LeftQuickInput)
        return leftQuickInput == 1;
    // The mode is the distance from RightGrams: 32902 - 32900 = 2, the servings case of
    // RightButtonPopupItems. The three right-button enumerators must therefore stay consecutive
    // and in the order of those cases.
    return rightButtonMode == static_cast<int>(option) - static_cast<int>(QuickInputOption::RightGrams);
}

Status ChooseQuickInputOption(const CSettingsFile& settings, QuickInputOption option,
                              std::int16_t& leftQuickInput, std::int16_t& rightButtonMode)
{
    if (option == QuickInputOption::LeftQuickInput) {
        // As stored, unchecked: a 5 read from the file toggles to -4.
        leftQuickInput = static_cast<std::int16_t>(1 - leftQuickInput);
        return WriteSetting(settings, settings::kLeftQuickInput, leftQuickInput);
    }
    rightButtonMode =
        static_cast<std::int16_t>(static_cast<int>(option) - static_cast<int>(QuickInputOption::RightGrams));
    return WriteSetting(settings, settings::kRightButtonMode, rightButtonMode);
}

} // namespace mw
