/*
 * Turns a set of nutrient values into the titles and numbers of the two caloric charts. The day,
 * entry and day file variants differ only in where the values and the subject come from, and all
 * end in CaloricAnalysis.
 */
#include "core/analysis/caloric_analysis.h"

#include "core/document/day_file.h"
#include "core/format/number_format.h"

namespace mw {

float ChartValue(std::int32_t amount)
{
    // A float holds whole numbers exactly up to 16777216; larger ones may be rounded.
    return static_cast<float>(amount);
}

CaloricAnalysisCharts CaloricAnalysis(const CNutrients& values, std::string_view subject)
{
    CaloricAnalysisCharts charts;
    charts.energyTitle = FormatWhole(values.Energy()) + " calories";
    charts.energyShares = {ChartValue(values.ProteinPercent()), ChartValue(values.CarbPercent()),
                           ChartValue(values.FatPercent())};
    charts.gramsTitle = "Nutrients from ";
    charts.gramsTitle += subject;
    // Same order as kCaloricGramsLabels, which names the bars by position.
    charts.grams = {ChartValue(values.Protein()), ChartValue(values.Carbohydrate()),
                    ChartValue(values.Fat())};
    return charts;
}

CaloricAnalysisCharts CaloricAnalysisOfDay(const CNutrients& dayTotal)
{
    return CaloricAnalysis(dayTotal, kCaloricSubjectDay);
}

CaloricAnalysisCharts CaloricAnalysisOfEntry(const CNutrients& entry)
{
    return CaloricAnalysis(entry, kCaloricSubjectEntry);
}

CaloricAnalysisCharts CaloricAnalysisOfDayFile(const std::filesystem::path& file, std::string_view listedName)
{
    return CaloricAnalysis(LoadDayTotals(file), listedName);
}

} // namespace mw
