/*
 * Edits the meals of a day while keeping a running total for each meal and for the day. An edit
 * checks its arguments first, records the totals, changes the entries, moves the totals and
 * records them again, so a refusal leaves everything untouched. The returned DayEdit is what
 * Reverse later needs: its after side proves that the day still stands where the edit left it, and
 * its before side is put back. Totals are not recomputed after construction, so a change made to
 * the day behind the editor's back would leave them stale. The functions at the end name the steps
 * and choose the paste position.
 */
#include "core/document/day_edit.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/document/day_archive.h"
#include "core/fooddb/food_lookup.h"
#include "core/strings/string_table.h"

namespace mw {
namespace {

// Replaces the first "%1" only; a text without one comes back unchanged.
std::string WithNumber(int text, std::size_t number)
{
    std::string message(LoadString(text));
    if (const auto at = message.find("%1"); at != std::string::npos)
        message.replace(at, 2, std::to_string(number));
    return message;
}

Error DayFull()
{
    return {ErrorKind::DayFull, WithNumber(kStrDayFull, kMaxDayEntries)};
}

Error NoSuchEntry(std::size_t index)
{
    // Indexes count from 0 but the message counts from 1, so index 3 is reported as entry 4.
    return {ErrorKind::NothingToEdit, WithNumber(kStrNoSuchEntry, index + 1)};
}

Error NothingToEdit(int text)
{
    return {ErrorKind::NothingToEdit, std::string(LoadString(text))};
}

DayEdit NewEdit(DayEdit::Kind kind, MealSlot slot, std::size_t position)
{
    DayEdit edit;
    edit.kind = kind;
    edit.meal = slot;
    edit.position = position;
    return edit;
}

// Summed entry by entry with the clamping add, as a meal total is built.
CNutrients RunTotal(std::span<const CFood> entries)
{
    CNutrients total;
    for (const CFood& entry : entries)
        total.Add(GetFoodNutrients(entry.food, entry.amount));
    return total;
}

} // namespace

CDayEditor::CDayEditor(CDay& day) : m_day(&day)
{
    // The day total takes each entry directly rather than the finished meal totals. A meal without
    // entries keeps its zero total.
    for (const MealSlot slot : kAllMealSlots) {
        for (const CFood& entry : day.Meal(slot)) {
            const CNutrients n = GetFoodNutrients(entry.food, entry.amount);
            m_mealTotals[static_cast<std::size_t>(slot)].Add(n);
            m_dayTotal.Add(n);
        }
    }
}

const CNutrients& CDayEditor::MealTotal(MealSlot slot) const
{
    return m_mealTotals[static_cast<std::size_t>(slot)];
}

// Returns copies, so a snapshot taken before an edit does not move with the totals.
EditTotals CDayEditor::TotalsOf(MealSlot slot) const
{
    return {MealTotal(slot), m_dayTotal};
}

void CDayEditor::SetTotals(MealSlot slot, const EditTotals& totals)
{
    m_mealTotals[static_cast<std::size_t>(slot)] = totals.meal;
    m_dayTotal = totals.day;
}

Result<DayEdit> CDayEditor::AddEntry(MealSlot slot, const CFood& entry)
{
    // The meal's size is a valid position, one past the last entry, so the insertion appends.
    return InsertEntries(slot, m_day->Meal(slot).size(), std::span(&entry, 1));
}

Result<DayEdit> CDayEditor::InsertEntry(MealSlot slot, std::size_t position, const CFood& entry)
{
    return InsertEntries(slot, position, std::span(&entry, 1));
}

Result<DayEdit> CDayEditor::InsertEntries(MealSlot slot, std::size_t position, std::span<const CFood> entries)
{
    CMeal& meal = m_day->Meal(slot);
    if (entries.empty())
        return NothingToEdit(kStrClipboardEmpty);
    if (position > meal.size())
        return NoSuchEntry(position);
    // A day read from a hostile file may already hold more; it can still lose entries.
    const std::size_t count = m_day->EntryCount();
    // The first test keeps the unsigned subtraction from wrapping when the day is already over the
    // limit. With 32760 entries there is room for 4: a run of 4 passes and one of 5 is refused.
    if (count > kMaxDayEntries || entries.size() > kMaxDayEntries - count)
        return DayFull();

    DayEdit edit = NewEdit(DayEdit::Kind::Inserted, slot, position);
    // The entries are copied before the meal changes, and the insertion below reads the copy. A
    // caller's span may view this very meal, whose storage can move when it grows.
    edit.entries.assign(entries.begin(), entries.end());
    edit.nutrients = RunTotal(edit.entries);
    edit.before = TotalsOf(slot);
    meal.InsertRun(position, edit.entries);
    // Both totals take the run's sum in one step, the same value the edit records.
    m_mealTotals[static_cast<std::size_t>(slot)].Add(edit.nutrients);
    m_dayTotal.Add(edit.nutrients);
    edit.after = TotalsOf(slot);
    edit.dayEntriesAfter = count + entries.size();
    return edit;
}

Result<DayEdit> CDayEditor::ChangeAmount(MealSlot slot, std::size_t index, std::uint16_t amount)
{
    CMeal& meal = m_day->Meal(slot);
    if (index >= meal.size())
        return NoSuchEntry(index);

    CFood& entry = meal[index];
    DayEdit edit = NewEdit(DayEdit::Kind::AmountChanged, slot, index);
    edit.previousAmount = entry.amount;
    edit.before = TotalsOf(slot);
    // Must be looked up before the amount is overwritten, or the totals would lose the new
    // nutrients instead of the old.
    const CNutrients old = GetFoodNutrients(entry.food, entry.amount);
    entry.amount = amount;
    // Copied after the assignment, so it holds the new amount; LeftAsEditLeftIt compares the
    // meal's entry with it.
    edit.entries.push_back(entry);
    edit.nutrients = GetFoodNutrients(entry.food, amount);
    // Both totals lose the old nutrients before they gain the new ones, so a total held at a
    // limit comes out as the view computes it.
    CNutrients& mealTotal = m_mealTotals[static_cast<std::size_t>(slot)];
    mealTotal.Subtract(old);
    m_dayTotal.Subtract(old);
    mealTotal.Add(edit.nutrients);
    m_dayTotal.Add(edit.nutrients);
    edit.after = TotalsOf(slot);
    edit.dayEntriesAfter = m_day->EntryCount();
    return edit;
}

Result<DayEdit> CDayEditor::DeleteEntry(MealSlot slot, std::size_t index)
{
    CMeal& meal = m_day->Meal(slot);
    if (index >= meal.size())
        return NoSuchEntry(index);

    DayEdit edit = NewEdit(DayEdit::Kind::Removed, slot, index);
    // The entry and its nutrients have to be taken before RemoveAt, after which index names the
    // following entry or none.
    edit.entries.push_back(meal[index]);
    edit.nutrients = GetFoodNutrients(meal[index].food, meal[index].amount);
    edit.before = TotalsOf(slot);
    meal.RemoveAt(index);
    m_mealTotals[static_cast<std::size_t>(slot)].Subtract(edit.nutrients);
    m_dayTotal.Subtract(edit.nutrients);
    edit.after = TotalsOf(slot);
    edit.dayEntriesAfter = m_day->EntryCount();
    return edit;
}

Result<DayEdit> CDayEditor::ClearMeal(MealSlot slot)
{
    CMeal& meal = m_day->Meal(slot);
    if (meal.empty())
        return NothingToEdit(kStrMealEmpty);

    DayEdit edit = NewEdit(DayEdit::Kind::Removed, slot, 0);
    edit.before = TotalsOf(slot);
    // The meal total as the edits left it leaves the day, not a fresh sum of the entries.
    edit.nutrients = edit.before.meal;
    edit.entries = meal.TakeAll();
    m_dayTotal.Subtract(edit.nutrients);
    // Set to zero instead of subtracted. The snapshot in edit.before was taken earlier and still
    // holds the old total for Reverse.
    m_mealTotals[static_cast<std::size_t>(slot)] = CNutrients{};
    edit.after = TotalsOf(slot);
    edit.dayEntriesAfter = m_day->EntryCount();
    return edit;
}

bool CDayEditor::LeftAsEditLeftIt(const DayEdit& edit) const
{
    const CMeal& meal = m_day->Meal(edit.meal);
    // Only totals, the day's entry count and, below, the entries at the edit's position are
    // compared, not the whole day.
    if (TotalsOf(edit.meal) != edit.after || m_day->EntryCount() != edit.dayEntriesAfter)
        return false;
    const std::span<const CFood> entries = meal.Entries();
    switch (edit.kind) {
    case DayEdit::Kind::Inserted:
        // Checking the position first keeps the subtraction from wrapping, and the size test keeps
        // std::equal inside the meal: at position 2 of 5 entries, a run of at most 3 can match.
        return edit.position <= entries.size() && edit.entries.size() <= entries.size() - edit.position &&
               std::equal(edit.entries.begin(), edit.entries.end(), entries.begin() + edit.position);
    case DayEdit::Kind::Removed:
        // The removed entries are gone, so there is nothing to compare. The position may equal the
        // size, as after deleting the last entry.
        return !edit.entries.empty() && edit.position <= entries.size();
    case DayEdit::Kind::AmountChanged:
        return edit.entries.size() == 1 && edit.position < entries.size() &&
               entries[edit.position] == edit.entries.front();
    }
    return false;
}

// Builds the opposite edit from a copy of the given one, with the two sets of totals swapped. Its
// after side is then what the day holds on return, so the result can itself be passed to Reverse.
Result<DayEdit> CDayEditor::Reverse(const DayEdit& edit)
{
    if (!LeftAsEditLeftIt(edit))
        return Error{ErrorKind::EditOutOfTurn, std::string(LoadString(kStrEditOutOfTurn))};

    CMeal& meal = m_day->Meal(edit.meal);
    DayEdit again = edit;
    std::swap(again.before, again.after);
    switch (edit.kind) {
    case DayEdit::Kind::Inserted:
        meal.RemoveRun(edit.position, edit.entries.size());
        again.kind = DayEdit::Kind::Removed;
        // If 3 entries went in and left the day with 10, taking them out leaves 7.
        again.dayEntriesAfter = edit.dayEntriesAfter - edit.entries.size();
        break;
    case DayEdit::Kind::Removed:
        // The entry limit is not tested here: the count only returns to what it was before the
        // removal.
        meal.InsertRun(edit.position, edit.entries);
        again.kind = DayEdit::Kind::Inserted;
        again.dayEntriesAfter = edit.dayEntriesAfter + edit.entries.size();
        break;
    case DayEdit::Kind::AmountChanged: {
        CFood& entry = meal[edit.position];
        entry.amount = edit.previousAmount;
        again.entries.front() = entry;
        // The two amounts trade places: for a change from 100 to 150, the reversed edit holds the
        // entry at 100 and 150 as its previous amount.
        again.previousAmount = edit.entries.front().amount;
        again.nutrients = GetFoodNutrients(entry.food, entry.amount);
        break;
    }
    }
    // Restored from the record because clamping loses information: with a limit L, adding 100 to L
    // - 40 stops at L, and subtracting 100 again would give L - 100.
    SetTotals(edit.meal, edit.before);
    return again;
}

CFood OneServing(FoodIndex food)
{
    // The weight is written out as the amount instead of the 0 that also stands for one serving.
    return CFood(food, EntryGrams(food, 0));
}

namespace {

// What the lists show of the food before its serving label; a personal name keeps any "[".
std::string FoodNameOf(FoodIndex food)
{
    std::string text = GetFoodText(food);
    // Cuts everything through the first semicolon. The bracket is searched for only afterwards, so
    // one in the removed part cannot shorten the name.
    if (const std::size_t semicolon = text.find(';'); semicolon != std::string::npos)
        text.erase(0, semicolon + 1);
    if (const std::size_t bracket = text.find('['); IsBuiltinFood(food) && bracket != std::string::npos)
        text.erase(bracket);
    return text;
}

std::string Named(std::string verb, const DayEdit& edit)
{
    // An edit without entries leaves the verb alone, since front() needs at least one.
    if (!edit.entries.empty())
        verb += FoodNameOf(edit.entries.front().food);
    return verb;
}

} // namespace

std::string EditStepName(EditCommand command, const DayEdit& edit)
{
    // The command decides the wording because the edit's kind is not enough: deleting one entry
    // and clearing a meal are both recorded as Removed.
    switch (command) {
    case EditCommand::Add:
        return Named("Add ", edit);
    case EditCommand::ChangeAmount:
        return Named("Change Amount of ", edit);
    case EditCommand::Delete:
        return Named("Delete ", edit);
    case EditCommand::ClearMeal:
        return "Clear Meal";
    case EditCommand::CutMeal:
        return "Cut Meal";
    case EditCommand::PasteMeal:
        return "Paste Meal";
    }
    return {};
}

std::size_t PastePosition(std::optional<std::size_t> selected)
{
    // With entry 2 selected the paste starts at 3; with the last one selected the result equals
    // the meal's size, which InsertEntries accepts as appending.
    return selected ? *selected + 1 : 0;
}

} // namespace mw
