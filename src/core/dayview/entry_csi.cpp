#include "core/dayview/entry_csi.h"

#include <cstdio>

#include "core/fooddb/csi.h"

namespace mw {

std::optional<double> SelectedEntryCsi(const CMeal& meal, std::optional<std::size_t> selected)
{
    if (!selected || *selected >= meal.size())
        return std::nullopt;
    const CFood& entry = meal[*selected];
    return GetFoodCsi(entry.food, entry.amount);
}

std::string CsiLine(std::int16_t showCsi, std::optional<double> csi)
{
    if (showCsi != 1 || !csi)
        return {};
    char text[32];
    // An index is at most a few hundred; snprintf would cut anything longer.
    std::snprintf(text, sizeof text, "CSI %.1f", *csi);
    return text;
}

Status ToggleShowCsi(const CSettingsFile& settings, std::int16_t& showCsi)
{
    showCsi = showCsi == 1 ? 0 : 1;
    return WriteShowCsiSetting(settings, showCsi);
}

} // namespace mw
