/*
 * Turns micronutrient sums into lines of finished text, one per nutrient in enum order. A nutrient
 * with no amount leaves the loop early, its percent, coverage and note empty and its bar 0.
 */
#include "core/analysis/micronutrient_lines.h"

#include <algorithm>
#include <cmath>

namespace mw {

std::vector<MicronutrientLine> MicronutrientLines(const CMicronutrientSums& sums, std::string_view whole)
{
    std::vector<MicronutrientLine> lines;
    lines.reserve(kMicronutrientCount);
    for (std::size_t i = 0; i < kMicronutrientCount; ++i) {
        const auto nutrient = static_cast<Micronutrient>(i);
        const MicronutrientInfo& info = InfoOf(nutrient);
        MicronutrientLine line;
        line.nutrient = nutrient;
        line.name = info.name;
        line.spoken = DescribeMicronutrientSum(nutrient, sums, whole);
        const auto amount = sums.Amount(nutrient);
        if (!amount) {
            line.amount = "no data";
            lines.push_back(std::move(line));
            continue;
        }
        line.amount = FormatMicronutrientAmount(*amount) + " " + std::string(info.unit);
        if (const auto percent = PercentOfDailyValue(nutrient, *amount)) {
            line.percent = std::to_string(*percent) + " %";
            // Only the bar is limited: 130 percent still reads "130 %" beside a bar of 100.
            line.bar = static_cast<int>(std::clamp<long>(*percent, 0, 100));
        }
        // Rounded down, so 99.6 shows as "99 %" and not as full coverage. The small addition makes
        // a product such as 28.999999999999996 count as 29.
        line.coverage =
            std::to_string(static_cast<long>(std::floor(sums.Coverage(nutrient) * 100 + 1e-9))) + " %";
        line.aboveUpperLevel = IsAboveUpperLevel(nutrient, *amount);
        if (line.aboveUpperLevel) {
            // Dereferencing upperLevel relies on IsAboveUpperLevel being true only for nutrients
            // that have one.
            line.note = "above the upper level of " + FormatMicronutrientAmount(*info.upperLevel) + " " +
                        std::string(info.unit);
            // Done before the Daily Value note is joined on below, so this step adds only the
            // warning to the spoken sentence.
            line.spoken += ", " + line.note;
        } else {
            line.note = std::string(info.dailyValueNote);
        }
        if (!info.dailyValueNote.empty() && line.aboveUpperLevel)
            line.note += "; " + std::string(info.dailyValueNote);
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace mw
