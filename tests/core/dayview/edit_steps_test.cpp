// Every command that edits a day, as the day view runs it, then the reverse of its edit: the day
// encodes to the same bytes and holds the same totals as before, and the reverse of that reverse
// gives back the edited day. And the names the undo history gives the steps.
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/dayview/entry_commands.h"
#include "core/dayview/food_list_commands.h"
#include "core/document/day_archive.h"
#include "core/document/day_edit.h"
#include "core/document/meal_clipboard.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/list_item.h"

namespace mw {
namespace {

constexpr FoodIndex kCheddar = 75;

struct Totals
{
    std::vector<CNutrients> meals;
    CNutrients day;

    friend bool operator==(const Totals&, const Totals&) = default;
};

Totals TotalsOf(const CDayEditor& editor)
{
    Totals t{{}, editor.DayTotal()};
    for (const MealSlot slot : kAllMealSlots)
        t.meals.push_back(editor.MealTotal(slot));
    return t;
}

std::vector<std::uint8_t> BytesOf(const CDay& day)
{
    Result<std::vector<std::uint8_t>> bytes = EncodeDay(day);
    EXPECT_TRUE(bytes) << bytes.error().message;
    return bytes ? std::move(bytes).value() : std::vector<std::uint8_t>{};
}

// Lunch: fried egg, beer, cheddar; dinner: cheerios, which the clipboard holds.
CDay LunchDay()
{
    CDay day;
    day.Meal(MealSlot::Lunch).Append(CFood(164, 46));
    day.Meal(MealSlot::Lunch).Append(CFood(42, 355));
    day.Meal(MealSlot::Lunch).Append(CFood(kCheddar, 28));
    day.Meal(MealSlot::Dinner).Append(CFood(5, 28));
    return day;
}

struct CommandCase
{
    const char* name;
    EditCommand command;
    std::function<std::optional<DayEdit>(CDayEditor&, CMealClipboard&)> run;
    std::string stepName;
};

void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

std::optional<DayEdit> EditOf(std::optional<EntryChange> change)
{
    return change ? std::optional(change->edit) : std::nullopt;
}

std::optional<DayEdit> EditOf(Result<DayEdit> edit)
{
    return edit ? std::optional(std::move(edit).value()) : std::nullopt;
}

class EachCommand : public ::testing::TestWithParam<CommandCase>
{
};

TEST_P(EachCommand, ThenItsReverseGivesTheSameBytesAndTotals)
{
    CDay day = LunchDay();
    CDayEditor editor(day);
    CMealClipboard clipboard;
    clipboard.CopyFrom(day.Meal(MealSlot::Dinner));
    const std::vector<std::uint8_t> before = BytesOf(day);
    const Totals totalsBefore = TotalsOf(editor);

    const std::optional<DayEdit> edit = GetParam().run(editor, clipboard);
    ASSERT_TRUE(edit);
    EXPECT_EQ(EditStepName(GetParam().command, *edit), GetParam().stepName);
    const std::vector<std::uint8_t> edited = BytesOf(day);
    const Totals totalsEdited = TotalsOf(editor);
    ASSERT_NE(edited, before);

    Result<DayEdit> undone = editor.Reverse(*edit);
    ASSERT_TRUE(undone) << undone.error().message;
    EXPECT_EQ(BytesOf(day), before);
    EXPECT_EQ(TotalsOf(editor), totalsBefore);
    ASSERT_TRUE(editor.Reverse(*undone));
    EXPECT_EQ(BytesOf(day), edited);
    EXPECT_EQ(TotalsOf(editor), totalsEdited);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EachCommand,
    ::testing::Values(
        CommandCase{"IEat", EditCommand::Add,
                    [](CDayEditor& e, CMealClipboard&) -> std::optional<DayEdit> {
                        Result<FoodAdded> added = AddSelectedFood(e, MealSlot::Lunch, MakeListItem(kCheddar));
                        return added ? std::optional(added->change.edit) : std::nullopt;
                    },
                    "Add Cheddar cheese"},
        CommandCase{"TypedAmount", EditCommand::ChangeAmount,
                    [](CDayEditor& e, CMealClipboard&) {
                        return EditOf(ApplyAmountText(e, MealSlot::Lunch, 2, "60"));
                    },
                    "Change Amount of Cheddar cheese"},
        CommandCase{
            "QuickAmount", EditCommand::ChangeAmount,
            [](CDayEditor& e, CMealClipboard&) {
                return EditOf(ApplyQuickAmount(e, MealSlot::Lunch, 1, {QuickAmount::Kind::Servings, 3}));
            },
            "Change Amount of Beer, light"},
        CommandCase{
            "Delete", EditCommand::Delete,
            [](CDayEditor& e, CMealClipboard&) { return EditOf(DeleteSelectedEntry(e, MealSlot::Lunch, 0)); },
            "Delete Eggs, cooked, fried"},
        CommandCase{"ClearMeal", EditCommand::ClearMeal,
                    [](CDayEditor& e, CMealClipboard&) { return EditOf(e.ClearMeal(MealSlot::Lunch)); },
                    "Clear Meal"},
        CommandCase{"Cut", EditCommand::CutMeal,
                    [](CDayEditor& e, CMealClipboard& c) { return EditOf(CutMeal(e, MealSlot::Lunch, c)); },
                    "Cut Meal"},
        CommandCase{
            "PasteAfterTheFirst", EditCommand::PasteMeal,
            [](CDayEditor& e, CMealClipboard& c) { return EditOf(PasteMeal(e, MealSlot::Lunch, 0, c)); },
            "Paste Meal"},
        CommandCase{"PasteFirst", EditCommand::PasteMeal,
                    [](CDayEditor& e, CMealClipboard& c) {
                        return EditOf(PasteMeal(e, MealSlot::Breakfast, std::nullopt, c));
                    },
                    "Paste Meal"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(EditStepName, NamesTheFoodWithoutItsServingLabel)
{
    DayEdit edit;
    EXPECT_EQ(EditStepName(EditCommand::Add, edit), "Add "); // no entry: the verb alone
    edit.entries = {CFood(5, 28), CFood(kCheddar, 28)};
    EXPECT_EQ(EditStepName(EditCommand::Delete, edit), "Delete Cheerios cereal");
    edit.entries = {CFood(9999, 1)}; // a food that is gone keeps its failure text
    EXPECT_EQ(EditStepName(EditCommand::Add, edit),
              "Add " + GetFoodText(9999).substr(GetFoodText(9999).find(';') + 1));
}

} // namespace
} // namespace mw
