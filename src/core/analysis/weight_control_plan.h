#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/calculators/weight_plan.h"
#include "core/fooddb/nutrients.h"

namespace mw {

// What the weight control plan shows, each exactly as its field shows it. The projection
// fields are empty while the plan holds no day.
struct WeightPlanTexts final
{
    std::string weight;      // lbs
    std::string activity;    // 1 - 10
    std::string maintenance; // kcal a day
    std::string count;       // days in the plan, "0" when empty
    std::string average;     // average energy intake a day
    std::string fatPercent;  // average share of energy from fat
    std::string label;       // "LOSE" or "GAIN"
    std::string perWeek;     // lbs
    std::string perMonth;
    std::string perQuarter;
    std::string projected; // the weight after the forecast's days, lbs
    std::string days;      // days of the forecast

    friend bool operator==(const WeightPlanTexts&, const WeightPlanTexts&) = default;
};

// A forecast from saved days: the day files in the order they were added (a file added twice
// counts twice), the sum of their day totals and the three inputs. The plan exists only while
// its dialog is open; nothing of it is stored.
class CWeightControlPlan final
{
public:
    // Reads the day totals of a plan entry; a file that cannot be read gives zero totals.
    using TotalsLoader = std::function<CNutrients(const std::string& fileName)>;

    // The inputs are held to their ranges. The loader defaults to reading the day file.
    explicit CWeightControlPlan(const WeightPlanInputs& inputs, TotalsLoader loader = {});

    // The count of days is 16 bits wide.
    static constexpr std::size_t kMaxEntries = 65535;

    // Appends the file and adds its day totals, each negative amount counted as 0. False,
    // changing nothing, when the plan already holds kMaxEntries days.
    [[nodiscard]] bool Add(const std::string& fileName);
    // Removes the entry at index and subtracts the file's totals as they read now, so a file
    // that changed since it was added leaves the difference in the sums. False, changing
    // nothing, when there is no such entry.
    bool Remove(std::size_t index);

    [[nodiscard]] const std::vector<std::string>& Entries() const { return m_entries; }
    [[nodiscard]] std::uint16_t Count() const { return static_cast<std::uint16_t>(m_entries.size()); }
    [[nodiscard]] const CNutrients& Totals() const { return m_totals; }
    // Each sum divided by the count, truncating; zeros while the plan is empty.
    [[nodiscard]] CNutrients Average() const;
    [[nodiscard]] std::uint16_t AverageFatPercent() const;

    [[nodiscard]] const WeightPlanInputs& Inputs() const { return m_inputs; }
    // Each value is held to its range.
    void SetWeight(std::uint16_t pounds);
    void SetActivity(std::uint16_t level);
    void SetDays(std::uint16_t days);

    [[nodiscard]] std::uint16_t Maintenance() const;
    // Maintenance against the average intake; meaningful only while the plan holds a day.
    [[nodiscard]] WeightProjection Projection() const;
    // Whole pounds after the forecast's days, never below 0.
    [[nodiscard]] std::int32_t ProjectedPounds() const;
    // The label shows "GAIN" from a projection of a gain on, "LOSE" before any projection and
    // from a projection of a loss on; emptying the plan leaves it as it was.
    [[nodiscard]] bool ShowsGain() const { return m_showsGain; }

    [[nodiscard]] WeightPlanTexts Texts() const;
    // Printing needs at least one day in the plan.
    [[nodiscard]] bool CanPrint() const { return !m_entries.empty(); }

private:
    void Project();

    WeightPlanInputs m_inputs;
    TotalsLoader m_loader;
    std::vector<std::string> m_entries;
    CNutrients m_totals;
    bool m_showsGain = false;
};

// The names in directory that match the day-file pattern ("*.mwr", letters of any case), whatever
// they name, sorted without regard to case (CaseBlindLess: "apple", "Banana", "Zeta", "épée");
// hidden files (a leading dot) are left out. Empty when the directory cannot be read.
[[nodiscard]] std::vector<std::string> DayFileNames(const std::filesystem::path& directory);
// The day files a plan can take from directory: those of DayFileNames that are regular files
// this process may write.
[[nodiscard]] std::vector<std::string> PlanDayFileNames(const std::filesystem::path& directory);

} // namespace mw
