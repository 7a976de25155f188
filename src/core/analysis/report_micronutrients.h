#pragma once

#include <cstdint>
#include <string_view>

#include "core/analysis/report_canvas.h"
#include "core/analysis/report_font.h"
#include "core/document/day.h"
#include "core/result.h"
#include "core/settings/settings_file.h"

namespace mw {

// The page the printed analysis ends with when asked for: "MICRONUTRIENTS", the day's title,
// then one line per nutrient with its amount, its share of the Daily Value as a figure and a bar
// (to 100 %), the share of the day's grams it covers and its note, and a footnote on the Daily
// Values. Prints on the canvas's current page, in the job's fonts.
void PrintMicronutrientPage(CReportCanvas& canvas, const CDay& day, std::string_view title,
                            const PrintFont& base);

// "Options" / "Print Micronutrients" as stored, default 0 (the analysis without the page).
[[nodiscard]] std::int16_t ReadPrintMicronutrientsSetting(const CSettingsFile& settings);
[[nodiscard]] Status WritePrintMicronutrientsSetting(const CSettingsFile& settings, std::int16_t flag);

} // namespace mw
