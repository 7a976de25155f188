/*
 * Carries out the commands on the meal list's selected entry. Each one first checks the selection
 * against the meal, then has the editor change the day, and finally packs the edit together with
 * what the view shows next. A quick amount is turned into text and takes the same path as a typed
 * one, so both obey the same reading rules. The day itself is held by the editor, and a failed
 * edit comes back as nullopt, just like a missing selection.
 */
#include "core/dayview/entry_commands.h"

#include <utility>

#include "core/dayview/totals_panel.h"
#include "core/fooddb/food_lookup.h"

namespace mw {
namespace {

// The amount box is read through a buffer of four characters and a terminator.
constexpr std::size_t kAmountCharsRead = 4;
constexpr std::uint16_t kLargestAmount = 10000;
constexpr std::uint16_t kFallbackAmount = 100;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Lets a selection through only if it indexes an entry: in a meal of three, 2 passes and 3 gives
// nullopt. The callers index the meal with the result unchecked.
std::optional<std::size_t> HeldSelection(const CMeal& meal, std::optional<std::size_t> selected)
{
    if (!selected || *selected >= meal.size())
        return std::nullopt;
    return selected;
}

// The entry must be read after the edit, or the old amount would be shown. shown is filled on the
// first line, which makes reading its energy on the next one valid.
EntryChange ShownAfter(DayEdit edit, std::size_t selected, const CFood& entry)
{
    EntryChange change{std::move(edit), selected, DisplayOfEntry(entry), -1};
    change.selectedEnergy = change.shown->values.Energy();
    return change;
}

} // namespace

std::uint16_t AmountFromText(std::string_view boxText)
{
    const std::string_view read = boxText.substr(0, kAmountCharsRead);
    std::size_t at = 0;
    while (at < read.size() && IsBlank(read[at]))
        ++at;
    bool negative = false;
    if (at < read.size() && (read[at] == '+' || read[at] == '-')) {
        negative = read[at] == '-';
        ++at;
    }
    // At most four digits get here, so the number stays within 9999 and cannot overflow. Only a
    // negative one can therefore pass kLargestAmount: "-500" becomes 65036 and gives 100.
    int number = 0;
    for (; at < read.size() && IsDigit(read[at]); ++at)
        number = number * 10 + (read[at] - '0');
    // A negative number taken as unsigned 16 bits lands far above the largest amount.
    const auto amount = static_cast<std::uint16_t>(negative ? -number : number);
    return amount == 0 || amount > kLargestAmount ? kFallbackAmount : amount;
}

std::string AmountText(std::uint32_t grams)
{
    return std::to_string(grams) + 'g';
}

EntryDisplay DisplayOfEntry(const CFood& entry)
{
    return {GetFoodNutrients(entry.food, entry.amount), AmountText(entry.amount),
            ServingsText(GetServingCount(entry.food, entry.amount))};
}

std::optional<EntryDisplay> SelectedEntryDisplay(const CMeal& meal, std::optional<std::size_t> selected)
{
    const auto held = HeldSelection(meal, selected);
    if (!held)
        return std::nullopt;
    return DisplayOfEntry(meal[*held]);
}

std::optional<EntryChange> ApplyAmountText(CDayEditor& editor, MealSlot meal,
                                           std::optional<std::size_t> selected, std::string_view boxText)
{
    const auto held = HeldSelection(editor.Day().Meal(meal), selected);
    if (!held)
        return std::nullopt;
    Result<DayEdit> edit = editor.ChangeAmount(meal, *held, AmountFromText(boxText));
    if (!edit)
        return std::nullopt;
    // The meal is fetched again from the editor so that the entry carries its new amount.
    return ShownAfter(std::move(edit).value(), *held, editor.Day().Meal(meal)[*held]);
}

std::optional<EntryChange> ApplyQuickAmount(CDayEditor& editor, MealSlot meal,
                                            std::optional<std::size_t> selected, QuickAmount item)
{
    const CMeal& entries = editor.Day().Meal(meal);
    const auto held = HeldSelection(entries, selected);
    if (!held)
        return std::nullopt;
    // The food is looked up while the argument is built, before the edit. Going through text means
    // 12345 grams become "12345g" and are stored as 1234.
    return ApplyAmountText(editor, meal, held, AmountText(QuickAmountGrams(item, entries[*held].food)));
}

std::optional<EntryChange> DeleteSelectedEntry(CDayEditor& editor, MealSlot meal,
                                               std::optional<std::size_t> selected)
{
    const auto held = HeldSelection(editor.Day().Meal(meal), selected);
    if (!held)
        return std::nullopt;
    Result<DayEdit> edit = editor.DeleteEntry(meal, *held);
    if (!edit)
        return std::nullopt;
    // With the entry gone there is nothing to display, so selection and display are both empty and
    // the energy is -1.
    return EntryChange{std::move(edit).value(), std::nullopt, std::nullopt, -1};
}

} // namespace mw
