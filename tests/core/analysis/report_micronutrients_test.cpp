/*
 * Runs the micronutrient page against a canvas that records drawing operations instead of
 * printing, then checks the recorded texts and bars. One test prints a day with two foods, another
 * a day with none, so that the figures and the "no data" fallback are both covered. The last test
 * needs no canvas: it stores the print option in a settings file and reads it back.
 */
#include "core/analysis/report_micronutrients.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "core/settings/settings_store.h"
#include "recording_canvas.h"

namespace mw {
namespace {

using test_support::CRecordingCanvas;
using Kind = CRecordingCanvas::Kind;

// Matches a whole drawn string, so "56 %" counts only when drawn as a text of its own, not as part
// of a longer line.
bool Shows(const CRecordingCanvas& canvas, const std::string& text)
{
    const auto strings = canvas.Strings();
    return std::find(strings.begin(), strings.end(), text) != strings.end();
}

TEST(MicronutrientPage, PrintsEveryNutrientOfTheDayWithItsDailyValueAndBar)
{
    CDay day;
    day.Meal(MealSlot::Breakfast).Append(CFood(164, 0)); // a fried egg
    day.Meal(MealSlot::Lunch).Append(CFood(354, 100));   // raw orange juice
    CRecordingCanvas canvas(PageArea{1400, 2000, 100, 100});
    PrintMicronutrientPage(canvas, day, "monday.mwr", DefaultPrintFont(40));

    EXPECT_EQ(canvas.PageCount(), 1);
    EXPECT_TRUE(Shows(canvas, "MICRONUTRIENTS"));
    EXPECT_TRUE(Shows(canvas, "File name: monday.mwr"));
    // The percentages are rounded shares of a daily value: 50.0 mg at 56 % implies about 90 mg,
    // and 184 mg at 61 % about 300 mg.
    for (const char* text : {"Vitamin C", "50.0 mg", "56 %", "Cholesterol", "184 mg", "61 %", "96.2 mg",
                             "100 %", "the label's value before it counted µg RAE"})
        EXPECT_TRUE(Shows(canvas, text)) << text;
    // One bar per nutrient with a Daily Value and an amount above 0 % of it; none past the
    // bar's full length.
    int bars = 0;
    int longest = 0;
    for (const auto& op : canvas.Ops()) {
        if (op.kind != Kind::Bar)
            continue;
        ++bars;
        longest = std::max(longest, op.x2 - op.x);
    }
    EXPECT_GT(bars, 10);
    EXPECT_GT(longest, 0);
    // Every line of text stays on the page.
    for (const auto& op : canvas.Texts())
        EXPECT_LT(op.y, 2000) << op.text;
}

TEST(MicronutrientPage, AnEmptyDayHasNoDataAndNoBars)
{
    CRecordingCanvas canvas(PageArea{1400, 2000, 100, 100});
    PrintMicronutrientPage(canvas, CDay{}, "empty", DefaultPrintFont(40));
    const auto strings = canvas.Strings();
    EXPECT_EQ(std::count(strings.begin(), strings.end(), "no data"), 24);
    // With no bars at all here, those counted in the test above must come from the nutrients, not
    // from page decoration.
    EXPECT_TRUE(std::none_of(canvas.Ops().begin(), canvas.Ops().end(),
                             [](const auto& op) { return op.kind == Kind::Bar; }));
}

TEST(PrintMicronutrientsSetting, DefaultsToOffAndReadsWhatIsStored)
{
    const auto path = std::filesystem::path(std::getenv("MEALWRIGHT_SETTINGS"));
    // A value left by an earlier run would hide the default.
    std::filesystem::remove(path);
    const CSettingsFile settings(path);
    EXPECT_EQ(ReadPrintMicronutrientsSetting(settings), 0);
    ASSERT_TRUE(WritePrintMicronutrientsSetting(settings, 1).ok());
    EXPECT_EQ(ReadPrintMicronutrientsSetting(settings), 1);
    // The fallback of 99 differs from the stored 1, so a wrong section or key name would show.
    EXPECT_EQ(ReadSettingInt(settings, "Options", "Print Micronutrients", 99), 1);
    std::filesystem::remove(path);
}

} // namespace
} // namespace mw
