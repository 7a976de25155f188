#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/fooddb/food_table.h"

namespace mw {

// Whether a built-in food's item carries its serving label: the lists of a food group, a search
// and a meal show it, a list sorted by a nutrient shows the name alone.
enum class ServingLabel
{
    Shown,
    Dropped,
};

// One item of the meal list or the food list: the food it stands for and the text it shows.
// The text is the decimal index, ";" and the display part:
//   built-in food           "5;Cheerios cereal [1 oz]"  (name, blank, "[", label, "]")
//   sorted by a nutrient     "73;Blue cheese"           (name alone)
//   personal food            "963;Trail mix"            (name alone, with or without a label)
//   food that is gone        "9999;Food has been deleted from personal database!"
// A food that is gone keeps its own index in food, while its text carries the 9999 of the
// failure text, so the index of an item is always food, never read back from the text.
struct ListItem final
{
    FoodIndex food = 0;
    std::string text;

    // What follows the first ";" of the text: the part the lists draw after their "-".
    [[nodiscard]] std::string_view Display() const;

    friend bool operator==(const ListItem&, const ListItem&) = default;
};

// The item of a food from its food text as GetFoodText gives it ("5;Cheerios cereal[1 oz",
// "963;Trail mix", a "9999;" failure text). Every item of the program is made here.
[[nodiscard]] ListItem MakeListItem(FoodIndex food, std::string_view foodText, ServingLabel label);
// The same, looking the food text up.
[[nodiscard]] ListItem MakeListItem(FoodIndex food, ServingLabel label = ServingLabel::Shown);
// The item of personal record `record` whose name a walk of the file has read already, so the
// record is not read a second time.
[[nodiscard]] ListItem PersonalListItem(std::uint16_t record, std::string_view name);
// The text of that item appended to out, for a caller that keeps many item texts in one string.
void AppendPersonalItemText(std::string& out, std::uint16_t record, std::string_view name);

// The FoodIndex an item's text starts with: decimal digits running up to the first ";". Anything
// else (no digits, no ";", another character before it, a number above 65535) is no item.
[[nodiscard]] std::optional<FoodIndex> ListItemFoodIndex(std::string_view text);

} // namespace mw
