#include "core/analysis/pyramid_analysis.h"

#include <cmath>

#include "core/document/day_totals.h"
#include "core/format/number_format.h"
#include "core/strings/string_table.h"

namespace mw {
namespace {

struct GroupRow final
{
    PyramidRange range;
    CRgb colour;
};

constexpr std::array<GroupRow, kPyramidGroupCount> kGroups = {{
    {{0.0f, 2.5f}, {0, 0, 0}},
    {{2.0f, 3.0f}, {255, 251, 240}},
    {{2.0f, 3.0f}, {255, 0, 0}},
    {{3.0f, 5.0f}, {0, 128, 0}},
    {{2.0f, 4.0f}, {255, 255, 0}},
    {{6.0f, 11.0f}, {0, 0, 255}},
}};

const GroupRow& Row(int group)
{
    return kGroups.at(static_cast<std::size_t>(group));
}

// A bar's fill, truncated toward zero and held to 0 - 100. The bound keeps a count of millions
// of servings from overflowing the conversion to an integer.
std::uint16_t Percent(long double fill)
{
    if (!(fill > 0.0L))
        return 0;
    if (fill >= 100.0L)
        return 100;
    return static_cast<std::uint16_t>(fill);
}

} // namespace

PyramidRange PyramidRangeOf(int group)
{
    return Row(group).range;
}

CPyramidServings DayPyramidServings(const CDay& day, const CNutrients& dayTotals)
{
    CPyramidServings servings;
    for (const CMeal& meal : day.Meals())
        servings.Add(GetMealPyramidServings(meal));
    // 0.025 is a double; the sum is carried in extended precision and stored back as a float.
    servings[0] = static_cast<float>(static_cast<long double>(servings[0]) +
                                     static_cast<long double>(dayTotals.Fat()) * 0.025);
    return servings;
}

std::uint16_t PyramidGroupPercent(const CPyramidServings& servings, int group)
{
    // The count times 100 is rounded to a float before the next step; the scale factors are
    // floats too, so a count of exactly a tenth may land just below its whole percent.
    const float hundredfold = servings[group] * 100.0f;
    switch (group) {
    case 0: {
        const long double whole = std::trunc(static_cast<long double>(hundredfold));
        return Percent(std::trunc(whole / 20.0L));
    }
    case 5:
        return Percent(std::trunc(static_cast<long double>(0.05f) * hundredfold));
    default:
        return Percent(std::trunc(static_cast<long double>(hundredfold) * 0.1f));
    }
}

std::array<std::uint16_t, kPyramidPanelCount> PyramidPanelPercents(const CPyramidServings& servings)
{
    std::array<std::uint16_t, kPyramidPanelCount> percents{};
    for (std::size_t i = 0; i < kPyramidPanels.size(); ++i)
        percents[i] = PyramidGroupPercent(servings, kPyramidPanels[i].group);
    return percents;
}

bool IsPyramidGroupInRange(const CPyramidServings& servings, int group)
{
    const PyramidRange range = PyramidRangeOf(group);
    return !(servings[group] < range.low || servings[group] > range.high);
}

int PyramidOpeningGroup(const CPyramidServings& servings)
{
    for (int g = 0; g < kPyramidGroupCount; ++g) {
        if (!IsPyramidGroupInRange(servings, g))
            return g;
    }
    return 0;
}

std::string PyramidGroupName(int group)
{
    return std::string(LoadString(kStrPyramidGroupBase + group));
}

std::string PyramidSuggestion(int group)
{
    return std::string(LoadString(kStrPyramidAdviceBase + group));
}

CRgb PyramidGroupColor(int group)
{
    return Row(group).colour;
}

std::string PyramidServingsText(float servings)
{
    return FormatFourDigits(servings, 2, 0) + " servings";
}

} // namespace mw
