#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/document/day.h"
#include "core/document/food.h"
#include "core/document/meal_slot.h"
#include "core/fooddb/nutrients.h"
#include "core/result.h"

namespace mw {

// The total of the edited meal and the day total, as they stood on one side of an edit.
struct EditTotals final
{
    CNutrients meal;
    CNutrients day;

    friend bool operator==(const EditTotals&, const EditTotals&) = default;
};

// What one edit of a day did, with all it takes to take it back exactly: where it happened, the
// entries it put in or took out (or the amount it changed), and the totals before and after.
// Totals held at a 32-bit limit cannot be subtracted back to where they were, so taking an edit
// back restores the stored totals rather than computing them again.
struct DayEdit final
{
    enum class Kind
    {
        Inserted,      // entries went in at position
        Removed,       // entries came out from position on (one deleted, or a whole meal cleared)
        AmountChanged, // the entry at position got a new amount
    };

    Kind kind = Kind::Inserted;
    MealSlot meal = MealSlot::Breakfast;
    std::size_t position = 0;
    // Inserted or Removed: the entries, in meal order. AmountChanged: the entry as it is now.
    std::vector<CFood> entries;
    // AmountChanged: the amount the entry had before.
    std::uint16_t previousAmount = 0;
    // What the edit added to the totals or took from them: the looked-up nutrients of the entries
    // (for AmountChanged, of the entry at its new amount; for a cleared meal, the meal total).
    // The day view shows these as the selected entry's values.
    CNutrients nutrients;
    EditTotals before;
    EditTotals after;
    // Entries of the whole day after the edit; a day that has changed since no longer matches.
    std::size_t dayEntriesAfter = 0;

    friend bool operator==(const DayEdit&, const DayEdit&) = default;
};

// The only way a day view changes its day. Each operation changes the entries of one meal and
// moves that meal's total and the day total with the clamping add and subtract of CNutrients, as
// the view shows them; it returns the DayEdit that describes it, or refuses with the day left as
// it was. The totals start as the sum of every entry, added in order, and from then on follow
// the edits: once a total has been held at a 32-bit limit it is no longer a fresh sum of the
// entries, just as the totals panel then shows it.
//
// Limits: no operation lets the day hold more than kMaxDayEntries entries, the most a day file
// stores (which also keeps every meal within its count word); such an edit fails with DayFull.
// A position or index beyond the meal, clearing an empty meal and pasting no entries fail with
// NothingToEdit. Amounts are not checked: 0 stands for one serving, as everywhere.
class CDayEditor final
{
public:
    // The editor works on day in place; day must outlive it and change only through it.
    explicit CDayEditor(CDay& day);

    [[nodiscard]] const CDay& Day() const { return *m_day; }
    [[nodiscard]] const CNutrients& MealTotal(MealSlot slot) const;
    [[nodiscard]] const CNutrients& DayTotal() const { return m_dayTotal; }

    // Appends entry to the meal.
    [[nodiscard]] Result<DayEdit> AddEntry(MealSlot slot, const CFood& entry);
    // Inserts entry as the meal's entry number position (0 to the meal's size).
    [[nodiscard]] Result<DayEdit> InsertEntry(MealSlot slot, std::size_t position, const CFood& entry);
    // Inserts copies of entries in their order, the first as number position: a meal pasted. The
    // run's total is added to the meal total and the day total.
    [[nodiscard]] Result<DayEdit> InsertEntries(MealSlot slot, std::size_t position,
                                                std::span<const CFood> entries);
    // Gives entry number index a new amount: the nutrients of the old amount are subtracted from
    // the totals, then those of the new one added.
    [[nodiscard]] Result<DayEdit> ChangeAmount(MealSlot slot, std::size_t index, std::uint16_t amount);
    // Removes entry number index and subtracts its nutrients from the totals.
    [[nodiscard]] Result<DayEdit> DeleteEntry(MealSlot slot, std::size_t index);
    // Removes every entry of the meal, subtracts the meal total from the day total and sets the
    // meal total to zero.
    [[nodiscard]] Result<DayEdit> ClearMeal(MealSlot slot);

    // Takes edit back: the entries and both totals become what they were before it. Edits are
    // taken back in the reverse order they were made; one that does not match the day as it left
    // it fails with EditOutOfTurn. The result is the edit that makes it again, itself reversible.
    [[nodiscard]] Result<DayEdit> Reverse(const DayEdit& edit);

private:
    [[nodiscard]] EditTotals TotalsOf(MealSlot slot) const;
    void SetTotals(MealSlot slot, const EditTotals& totals);
    [[nodiscard]] bool LeftAsEditLeftIt(const DayEdit& edit) const;

    CDay* m_day;
    std::array<CNutrients, kMealCount> m_mealTotals{};
    CNutrients m_dayTotal;
};

// A new entry of one serving of food: its amount is the serving weight.
[[nodiscard]] CFood OneServing(FoodIndex food);

// The commands that edit a day, as the undo history names their steps.
enum class EditCommand
{
    Add,
    ChangeAmount,
    Delete,
    ClearMeal,
    CutMeal,
    PasteMeal,
};
// The name of the step that command made with edit: "Add Cheddar cheese", "Change Amount of
// Cheddar cheese", "Delete Cheddar cheese", "Clear Meal", "Cut Meal", "Paste Meal". The food is the
// edit's first entry, named without its serving label.
[[nodiscard]] std::string EditStepName(EditCommand command, const DayEdit& edit);

// Where a paste puts its entries: right after the selected entry, or first in the meal when
// nothing is selected.
[[nodiscard]] std::size_t PastePosition(std::optional<std::size_t> selected);

} // namespace mw
