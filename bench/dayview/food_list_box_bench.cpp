// The meal list at the most entries a day can hold: filling it, then selecting and scrolling,
// each timed to its finished repaint.
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include "core/document/day_archive.h"
#include "core/fooddb/food_table.h"
#include "core/fooddb/list_item.h"
#include "gui/dayview/food_list_box.h"

namespace {

using mw::gui::CFoodListBox;

constexpr int kEntries = static_cast<int>(mw::kMaxDayEntries);

// A day's entries of the built-in foods in turn, so every text comes back many times.
std::vector<mw::ListItem> BuiltinEntries()
{
    std::vector<mw::ListItem> items;
    items.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i)
        items.push_back(mw::MakeListItem(static_cast<mw::FoodIndex>(i % mw::kBuiltinFoodCount)));
    return items;
}

// The same with every text different, so nothing measured can be reused.
std::vector<mw::ListItem> DistinctEntries()
{
    std::vector<mw::ListItem> items = BuiltinEntries();
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i].text += " #" + std::to_string(i);
    return items;
}

// The meal list's size in a day window of 1280 x 900.
void ShowList(CFoodListBox& list)
{
    list.resize(300, 420);
    list.show();
    QCoreApplication::processEvents();
}

// Lays out and paints what is on the screen, as the next frame would.
void Present(CFoodListBox& list)
{
    QCoreApplication::processEvents();
    list.viewport()->repaint();
}

void FillAndPaint(benchmark::State& state, const std::vector<mw::ListItem>& entries)
{
    CFoodListBox list;
    ShowList(list);
    for (auto _ : state) {
        list.SetItems(entries);
        Present(list);
        state.PauseTiming();
        list.Clear();
        Present(list);
        state.ResumeTiming();
    }
}

void BM_FillRepeatedFoodsAndPaint(benchmark::State& state)
{
    FillAndPaint(state, BuiltinEntries());
}
BENCHMARK(BM_FillRepeatedFoodsAndPaint)->Unit(benchmark::kMillisecond);

void BM_FillDistinctFoodsAndPaint(benchmark::State& state)
{
    FillAndPaint(state, DistinctEntries());
}
BENCHMARK(BM_FillDistinctFoodsAndPaint)->Unit(benchmark::kMillisecond);

// The way the view fills a list: item by item with redrawing off.
void BM_AppendEachWithRedrawOffAndPaint(benchmark::State& state)
{
    const std::vector<mw::ListItem> entries = BuiltinEntries();
    CFoodListBox list;
    ShowList(list);
    for (auto _ : state) {
        list.SetRedraw(false);
        for (const mw::ListItem& item : entries)
            list.AppendItem(item);
        list.SetRedraw(true);
        Present(list);
        state.PauseTiming();
        list.Clear();
        Present(list);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AppendEachWithRedrawOffAndPaint)->Unit(benchmark::kMillisecond);

// A filled, painted list of distinct texts, so the first measurement has been paid.
class FilledList
{
public:
    FilledList()
    {
        ShowList(list);
        list.SetItems(DistinctEntries());
        Present(list);
    }
    CFoodListBox list;
};

void BM_SelectFarItem(benchmark::State& state)
{
    FilledList filled;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, kEntries - 1);
    for (auto _ : state) {
        filled.list.SetCurrentRow(pick(random));
        Present(filled.list);
    }
}
BENCHMARK(BM_SelectFarItem)->Unit(benchmark::kMillisecond);

void BM_ScrollPage(benchmark::State& state)
{
    FilledList filled;
    QScrollBar* bar = filled.list.verticalScrollBar();
    for (auto _ : state) {
        if (bar->value() == bar->maximum())
            bar->setValue(0);
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        Present(filled.list);
    }
}
BENCHMARK(BM_ScrollPage)->Unit(benchmark::kMillisecond);

// Page Down as the user presses it: the selection moves a page and the list follows.
void BM_PageDownKey(benchmark::State& state)
{
    FilledList filled;
    filled.list.SetCurrentRow(0);
    for (auto _ : state) {
        if (filled.list.CurrentRow() == kEntries - 1)
            filled.list.SetCurrentRow(0);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QCoreApplication::sendEvent(&filled.list, &press);
        Present(filled.list);
    }
}
BENCHMARK(BM_PageDownKey)->Unit(benchmark::kMillisecond);

// A new width measures every item again.
void BM_ResizeWidth(benchmark::State& state)
{
    FilledList filled;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        filled.list.resize(wide ? 340 : 300, 420);
        Present(filled.list);
    }
}
BENCHMARK(BM_ResizeWidth)->Unit(benchmark::kMillisecond);

} // namespace
