// The totals panel's own repaints in a day window of 1280 x 900: one value column, the intake
// bars, and what showing a selected entry repaints. Each call paints and flushes at once.
#include <cstdlib>
#include <optional>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include "core/document/day_file.h"
#include "core/settings/settings_store.h"
#include "core/state/app_state.h"
#include "gui/app/day_window.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_run.h"
#include "gui/dayview/food_list_box.h"
#include "gui/dayview/kel_view.h"
#include "gui/platform/path_text.h"

namespace {

using mw::CNutrients;
using mw::gui::CKelView;

// A frame with one day of a few entries, on screen and painted: the first day window of a run,
// so it is maximised and its panel lies inside it.
class OpenDay
{
public:
    OpenDay()
    {
        CKelView::ForgetRunLayout();
        qputenv("MEALWRIGHT_SETTINGS", m_dir.filePath(QStringLiteral("mealwright.INI")).toLocal8Bit());
        mw::CDay day;
        for (const mw::FoodIndex food : {5, 120, 300, 410, 650})
            day.Meal(mw::MealSlot::Breakfast).Append({food, 0});
        const QString path = m_dir.filePath(QStringLiteral("day.mwr"));
        if (!mw::SaveDayFile(day, mw::gui::QStringToPath(path)))
            std::abort();
        m_frame.resize(1280, 900);
        m_frame.show();
        m_frame.OpenDay(path);
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        auto* window = qobject_cast<mw::gui::CDayWindow*>(m_frame.MdiArea()->currentSubWindow());
        if (window == nullptr)
            std::abort();
        view = window->View();
        const std::optional<mw::DayViewLayout>& layout = CKelView::RunLayout();
        if (!layout || layout->panel.bottom != view->height())
            std::abort();
        m_frame.Run().state.dailyRequirement = CNutrients(0, 2600, 60, 300, 80);
        m_frame.Run().state.intakeLow = CNutrients(0, 1800, 50, 250, 50);
        m_frame.Run().state.intakeHigh = CNutrients(0, 2200, 90, 350, 80);
    }

    CKelView* view = nullptr;

private:
    QTemporaryDir m_dir;
    // The frame's run works on the temporary settings file.
    mw::gui::CProgramRun m_run{
        mw::CSettingsFile(m_dir.filePath(QStringLiteral("mealwright.INI")).toStdString())};
    mw::gui::CMainFrame m_frame{m_run};
};

void BM_RedrawColumn(benchmark::State& state)
{
    OpenDay day;
    const CNutrients values(230, 444, 5, 7, 45);
    for (auto _ : state)
        day.view->RedrawColumn(static_cast<int>(state.range(0)), values);
}
BENCHMARK(BM_RedrawColumn)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_DrawIntakeBars(benchmark::State& state)
{
    OpenDay day;
    for (auto _ : state)
        day.view->DrawIntakeBars();
}
BENCHMARK(BM_DrawIntakeBars)->Unit(benchmark::kMicrosecond);

// Selecting an entry: its values, servings text, amount, fat icon and caloric equivalence.
void BM_ShowSelectedEntry(benchmark::State& state)
{
    OpenDay day;
    auto* meals = day.view->findChild<mw::gui::CFoodListBox*>(QStringLiteral("mealList"));
    int row = 0;
    for (auto _ : state) {
        meals->SetCurrentRow(row);
        day.view->ShowSelectedEntry();
        row = (row + 1) % meals->Count();
    }
}
BENCHMARK(BM_ShowSelectedEntry)->Unit(benchmark::kMicrosecond);

// The whole view as the window system asks for it.
void BM_FullPaint(benchmark::State& state)
{
    OpenDay day;
    for (auto _ : state)
        day.view->repaint();
}
BENCHMARK(BM_FullPaint)->Unit(benchmark::kMicrosecond);

} // namespace
