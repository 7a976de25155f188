/*
 * Converts between exercise time and energy with one factor table. CaloricExpenditure goes from
 * weight and minutes to kcal, and CaloricEquivalenceMinutes inverts the same formula for a
 * favourite activity. The text functions wrap these figures for display and choose a hint, a
 * placeholder or an empty string when no figure exists.
 */
#include "core/calculators/caloric_expenditure.h"

#include "core/format/number_format.h"
#include "core/strings/string_table.h"

namespace mw {
namespace {

constexpr int kStrFavoriteHint = 20068;

// Ten rows a line, in the order of the activity list.
constexpr std::array<std::uint16_t, kActivityCount> kFactors = {
    67, 51, 32, 148, 48, 36, 69, 21,  19, 40, 111, 69, 30, 22,  12,  26,  93, 20, 29, 64, 70, 73,
    60, 19, 24, 41,  45, 29, 50, 32,  84, 25, 63,  72, 18, 12,  18,  11,  66, 30, 67, 31, 17, 31,
    66, 69, 21, 42,  33, 45, 14, 68,  55, 20, 38,  18, 97, 81,  82,  88,  98, 11, 56, 8,  71, 27,
    11, 31, 26, 20,  54, 39, 33, 89,  27, 35, 30,  72, 84, 126, 114, 104, 96, 67, 61, 37, 31, 54,
    16, 22, 18, 54,  42, 10, 59, 137, 71, 49, 138, 83, 35, 106, 44,  13,  84, 81, 78, 64, 61, 34,
    54, 85, 31, 15,  13, 15, 12, 22,  25, 40, 41,  40, 24, 48,  36,  46,  26, 29, 16, 14,
};

bool IsActivityRow(std::int32_t row)
{
    return row >= 0 && row < kActivityCount;
}

} // namespace

const std::array<std::uint16_t, kActivityCount>& ActivityTable()
{
    return kFactors;
}

std::string ActivityName(int row)
{
    return std::string(LoadString(kStrActivityNameBase + row));
}

std::int32_t CaloricExpenditure(const ActivitySession& session)
{
    // The cast makes the product unsigned 32-bit, which holds even 65535 x 65535; plain 16-bit
    // operands would promote to signed int.
    const std::uint32_t poundMinutes = static_cast<std::uint32_t>(session.weightPounds) * session.minutes;
    // Multiplying before dividing keeps the fraction until the end: 150 lbs for 30 minutes at row
    // 0 is 4500 x 67 / 1100 = 274. The row must be 0 - 129, as it is not checked here.
    return static_cast<std::int32_t>(poundMinutes) * kFactors[static_cast<std::size_t>(session.row)] / 1100;
}

std::string RepetitionText(std::optional<int> row, std::int32_t kcal)
{
    if (!row || kcal <= 0)
        return "? times.";
    // A pound counts as 3200 kcal, so 550 kcal gives 5.8. The test above also keeps zero out of
    // the divisor.
    return FormatTenths(3200.0 / kcal) + " times.";
}

std::optional<std::int32_t> CaloricEquivalenceMinutes(std::int32_t selectedEnergy, std::int32_t currentWeight,
                                                      std::int32_t favourite)
{
    // A weight of 0 or below can only come from an edited settings file; it is as good as unset.
    if (selectedEnergy == -1 || currentWeight <= 0 || !IsActivityRow(favourite))
        return std::nullopt;
    const std::int64_t divisor =
        static_cast<std::int64_t>(currentWeight) * kFactors[static_cast<std::size_t>(favourite)];
    // Truncation can lose a minute on the way back: 274 kcal at 150 lbs and row 0 is 301400 /
    // 10050 = 29, not 30. No factor is zero, so the divisor is positive.
    return static_cast<std::int32_t>(static_cast<std::int64_t>(selectedEnergy) * 1100 / divisor);
}

std::string CaloricEquivalenceText(std::int32_t selectedEnergy, std::int32_t currentWeight,
                                   std::int32_t favourite)
{
    // Testing these two conditions first means that an empty result below can only come from an
    // invalid favourite, which is what the hint is for.
    if (selectedEnergy == -1 || currentWeight <= 0)
        return {};
    const std::optional<std::int32_t> minutes =
        CaloricEquivalenceMinutes(selectedEnergy, currentWeight, favourite);
    if (!minutes)
        return std::string(LoadString(kStrFavoriteHint));
    return "Caloric equivalence: " + FormatWhole(*minutes) + " minutes of " + ActivityName(favourite);
}

} // namespace mw
