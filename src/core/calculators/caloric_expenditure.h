#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace mw {

inline constexpr int kActivityCount = 130;

// Kilocalories spent per 1100 pound-minutes, one per activity row (names: strings 500 + row).
[[nodiscard]] const std::array<std::uint16_t, kActivityCount>& ActivityTable();
[[nodiscard]] std::string ActivityName(int row);

// A person of `weightPounds` doing the activity of table row `row` for `minutes`.
struct ActivitySession final
{
    int row;
    std::uint16_t weightPounds;
    std::uint16_t minutes;
};

// kcal the session spends.
[[nodiscard]] std::int32_t CaloricExpenditure(const ActivitySession& session);
// How often the activity burns one pound of body weight: "5.8 times."; "? times." with no row.
[[nodiscard]] std::string RepetitionText(std::optional<int> row, std::int32_t kcal);

// The status-bar line for the selected entry: empty without an entry or a stored weight, the
// favourite hint without a valid favourite, else the minutes of the favourite that burn it.
// selectedEnergy -1 means no entry; currentWeight -1 means not set; favourite outside 0 - 129 none.
[[nodiscard]] std::string CaloricEquivalenceText(std::int32_t selectedEnergy, std::int32_t currentWeight,
                                                 std::int32_t favourite);
// The minutes that line names; nullopt when it names none (it is empty or the hint).
[[nodiscard]] std::optional<std::int32_t>
CaloricEquivalenceMinutes(std::int32_t selectedEnergy, std::int32_t currentWeight, std::int32_t favourite);

} // namespace mw
