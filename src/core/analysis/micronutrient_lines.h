#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/fooddb/micronutrients.h"

namespace mw {

// One line of the nutrients pane: a nutrient of a sum, as the pane shows it.
struct MicronutrientLine final
{
    Micronutrient nutrient = Micronutrient::Fiber;
    std::string name;    // "Sodium"
    std::string amount;  // "1,840 mg", or "no data"
    std::string percent; // "80 %" of the Daily Value; empty without data or a Daily Value
    int bar = 0;         // the share of the Daily Value the bar fills, 0 - 100
    bool aboveUpperLevel = false;
    std::string coverage; // "96 %" of the grams; empty without data
    std::string note;     // what the Daily Value stands for, or that the amount passes the upper level
    std::string spoken;   // the whole line as one sentence, for a screen reader
};

// Every nutrient of sums in the order of the table, whole naming what sums covers ("the day").
[[nodiscard]] std::vector<MicronutrientLine> MicronutrientLines(const CMicronutrientSums& sums,
                                                                std::string_view whole);

} // namespace mw
