/*
 * Keeps a running sum of day totals for a changing list of days and works out weight forecasts
 * from it on request. Adding or removing a day loads that day's totals, moves the sum and then
 * refreshes the gain-or-loss flag, the one projection result that is stored. Averages, maintenance
 * and projected weight are computed anew at each call from the sum, the entry count and the
 * clamped inputs. Two directory listings at the end supply names of day files, the second
 * narrowing the first.
 */
#include "core/analysis/weight_control_plan.h"

#include <algorithm>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/document/day_file.h"
#include "core/files/file_calls.h"
#include "core/format/number_format.h"
#include "core/strings/case_folding.h"
#include "core/strings/string_table.h"

namespace mw {
namespace {

namespace fs = std::filesystem;

// A plan sum takes no negative amount: a bad day never lowers it.
CNutrients WithoutNegatives(CNutrients n)
{
    // Add and Remove both pass loaded totals through here, so an unchanged file takes off what it
    // put on: an amount of -5 goes in as 0 and comes out as 0.
    for (int i = 0; i < kNutrientCount; ++i)
        n[i] = std::max(n[i], 0);
    return n;
}

char Lower(char c)
{
    // Only A to Z are folded; the bytes of accented letters pass unchanged and must match exactly.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// '*' any run of characters, '?' any one; letters match in either case, as on the file
// systems the day files came from.
bool MatchesPattern(std::string_view name, std::string_view pattern)
{
    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // A star first stands for no characters; its place is kept so that a later mismatch
            // can come back to it.
            starAt = p++;
            resumeAt = n;
        } else if (starAt != std::string_view::npos) {
            // Let the last star take one more character and try again. For "a.b.mwr" against
            // "*.mwr", the first dot matches but "b" fails against "m", so matching resumes at "b"
            // and succeeds from the second dot.
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    // With the name used up, only stars may remain: "day" matches "day*" but not "day?".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

CWeightControlPlan::CWeightControlPlan(const WeightPlanInputs& inputs, TotalsLoader loader)
    : m_inputs(ClampPlanInputs(inputs)), m_loader(std::move(loader))
{
    // Add and Remove call the loader unchecked, and calling an empty std::function throws, so a
    // default is put in here.
    if (!m_loader)
        m_loader = [](const std::string& fileName) {
            return LoadDayTotals(fileName);
        };
}

bool CWeightControlPlan::Add(const std::string& fileName)
{
    if (m_entries.size() >= kMaxEntries)
        return false;
    m_entries.push_back(fileName);
    // The entry and its totals must both be in before Project, which divides the sum by the entry
    // count.
    m_totals.Add(WithoutNegatives(m_loader(fileName)));
    Project();
    return true;
}

bool CWeightControlPlan::Remove(std::size_t index)
{
    if (index >= m_entries.size())
        return false;
    // Copied because the erase destroys the stored string, and the loader still needs the name.
    const std::string fileName = m_entries[index];
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(index));
    m_totals.Subtract(WithoutNegatives(m_loader(fileName)));
    Project();
    return true;
}

CNutrients CWeightControlPlan::Average() const
{
    // The empty case is answered here to keep a count of 0 out of the division.
    return m_entries.empty() ? CNutrients{} : m_totals.Divide(Count());
}

std::uint16_t CWeightControlPlan::AverageFatPercent() const
{
    return Average().FatPercent();
}

void CWeightControlPlan::SetWeight(std::uint16_t pounds)
{
    // Maintenance depends on the weight, so the flag is refreshed after clamping.
    m_inputs.weightPounds = pounds;
    m_inputs = ClampPlanInputs(m_inputs);
    Project();
}

void CWeightControlPlan::SetActivity(std::uint16_t level)
{
    m_inputs.activity.value = level;
    m_inputs = ClampPlanInputs(m_inputs);
    Project();
}

void CWeightControlPlan::SetDays(std::uint16_t days)
{
    // The days move only the projected weight, which is worked out when it is shown.
    m_inputs.days = days;
    m_inputs = ClampPlanInputs(m_inputs);
}

std::uint16_t CWeightControlPlan::Maintenance() const
{
    return MaintenanceEnergy(m_inputs.weightPounds, m_inputs.activity);
}

WeightProjection CWeightControlPlan::Projection() const
{
    return ProjectWeightChange(Maintenance(), Average().Energy());
}

std::int32_t CWeightControlPlan::ProjectedPounds() const
{
    return ProjectedWeight({.weightPounds = m_inputs.weightPounds,
                            .difference = Projection().difference,
                            .days = m_inputs.days});
}

void CWeightControlPlan::Project()
{
    // An empty plan keeps the label it had.
    if (!m_entries.empty())
        m_showsGain = Projection().gain;
}

WeightPlanTexts CWeightControlPlan::Texts() const
{
    WeightPlanTexts t;
    t.weight = FormatUnsigned(m_inputs.weightPounds);
    t.activity = FormatUnsigned(m_inputs.activity.value);
    t.maintenance = FormatUnsigned(Maintenance());
    t.days = FormatUnsigned(m_inputs.days);
    t.count = FormatUnsigned(Count());
    // Taken from the stored flag, not a fresh projection, so an empty plan has a label too.
    t.label = ProjectionVerb(m_showsGain);
    if (m_entries.empty())
        return t;
    const CNutrients average = Average();
    const WeightProjection projection = Projection();
    t.average = FormatWhole(average.Energy());
    t.fatPercent = FormatUnsigned(average.FatPercent());
    t.perWeek = FormatTenths(projection.perWeek);
    t.perMonth = FormatTenths(projection.perMonth);
    t.perQuarter = FormatTenths(projection.perQuarter);
    t.projected = FormatTenths(static_cast<double>(ProjectedPounds()));
    return t;
}

std::vector<std::string> DayFileNames(const fs::path& directory)
{
    const std::string_view stored = LoadString(kStrDayFilePattern);
    // The fallback pattern still requires a dot in the name.
    const std::string_view pattern = stored.empty() ? std::string_view("*.*") : stored;
    std::vector<std::string> names;
    std::error_code ec;
    // The error code replaces exceptions: a failed open yields no names, and a failure midway
    // keeps those already read.
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.starts_with('.') && MatchesPattern(name, pattern))
            names.push_back(std::move(name));
    }
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end(), CaseBlindLess);
    return names;
}

std::vector<std::string> PlanDayFileNames(const fs::path& directory)
{
    std::vector<std::string> names = DayFileNames(directory);
    std::erase_if(names, [&directory](const std::string& name) {
        std::error_code ec;
        const fs::path path = directory / name;
        // A failed status query counts as not regular, and the write check runs only for regular
        // files.
        return !fs::is_regular_file(path, ec) || SystemFileCalls().CheckWritable(path.string()) != 0;
    });
    return names;
}

} // namespace mw
