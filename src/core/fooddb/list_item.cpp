#include "core/fooddb/list_item.h"

#include <charconv>

#include <string>

#include "core/fooddb/food_lookup.h"

namespace mw {

std::string_view ListItem::Display() const
{
    const std::string_view all(text);
    const std::size_t semicolon = all.find(';');
    return semicolon == std::string_view::npos ? all : all.substr(semicolon + 1);
}

ListItem MakeListItem(FoodIndex food, std::string_view foodText, ServingLabel label)
{
    ListItem item{food, std::string(foodText)};
    const std::size_t bracket = item.text.find('[');
    if (label == ServingLabel::Dropped) {
        // A sorted list cuts every food text at its "[", a personal name holding one as well.
        if (bracket != std::string::npos)
            item.text.erase(bracket);
        return item;
    }
    // Only built-in texts carry a label; a failure text of a missing name has no "[".
    if (IsBuiltinFood(food) && bracket != std::string::npos) {
        item.text.insert(bracket, 1, ' ');
        item.text += ']';
    }
    return item;
}

ListItem MakeListItem(FoodIndex food, ServingLabel label)
{
    return MakeListItem(food, GetFoodText(food), label);
}

ListItem PersonalListItem(std::uint16_t record, std::string_view name)
{
    // A walk of the file stops at kMaxPersonalRecords, so the index always fits.
    const auto food = static_cast<FoodIndex>(kFirstPersonalFood + record);
    ListItem item{food, {}};
    AppendPersonalItemText(item.text, record, name);
    return item;
}

void AppendPersonalItemText(std::string& out, std::uint16_t record, std::string_view name)
{
    // A personal food's text carries no serving label, so its item is its text as it stands:
    // the index, ";" and the name.
    const auto food = static_cast<FoodIndex>(kFirstPersonalFood + record);
    char digits[8];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, food).ptr);
    out += ';';
    out += name;
}

std::optional<FoodIndex> ListItemFoodIndex(std::string_view text)
{
    std::uint32_t value = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + static_cast<std::uint32_t>(text[i] - '0');
        if (value > 65535)
            return std::nullopt;
    }
    if (i == 0 || i == text.size() || text[i] != ';')
        return std::nullopt;
    return static_cast<FoodIndex>(value);
}

} // namespace mw
