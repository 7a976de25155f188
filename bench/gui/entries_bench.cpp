// The selected entry's commands in a day window of 1280 x 900 whose breakfast holds as many entries
// as a day file can, each timed from the click to the list and the panel painted as the next frame
// shows them, as one user action: I Eat adding the 32,764th entry, Amt. OK on the last entry of
// 32,764, and Delete of the last entry of 32,764; then Clear Meal of the 32,764 entries and the
// undo that brings them back, and what 1,000 steps of such a day keep in memory.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUndoStack>

#include "core/document/day_archive.h"
#include "core/document/day_file.h"
#include "core/fooddb/food_table.h"
#include "core/fooddb/personal_food.h"
#include "core/state/app_state.h"
#include "gui/actions/commands.h"
#include "gui/app/day_window.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_run.h"
#include "gui/dayview/food_list_box.h"
#include "gui/dayview/kel_view.h"
#include "gui/dialogs/message_box.h"
#include "gui/document/kel_doc.h"
#include "gui/platform/path_text.h"

namespace {

using Clock = std::chrono::steady_clock;

// The frame on screen with one day of `entries` breakfast entries of built-in foods in turn.
class FullDay
{
public:
    explicit FullDay(std::size_t entries)
    {
        mw::gui::CKelView::ForgetRunLayout();
        qputenv("MEALWRIGHT_SETTINGS", m_dir.filePath(QStringLiteral("mealwright.INI")).toLocal8Bit());
        mw::gui::MessageBox::SetShowBoxes(false);
        mw::CDay day;
        for (std::size_t i = 0; i < entries; ++i)
            day.Meal(mw::MealSlot::Breakfast)
                .Append({static_cast<mw::FoodIndex>(i % mw::kBuiltinFoodCount),
                         static_cast<std::uint16_t>(1 + i % 500)});
        const QString path = m_dir.filePath(QStringLiteral("full.mwr"));
        if (!mw::SaveDayFile(day, mw::gui::QStringToPath(path)))
            std::abort();
        m_frame.resize(1280, 900);
        m_frame.show();
        m_frame.OpenDay(path);
        Settle();
        auto* window = qobject_cast<mw::gui::CDayWindow*>(m_frame.MdiArea()->currentSubWindow());
        if (window == nullptr)
            std::abort();
        view = window->View();
        meals = view->findChild<mw::gui::CFoodListBox*>(QStringLiteral("mealList"));
        amount = view->findChild<QLineEdit*>(QStringLiteral("amountBox"));
        iEat = view->findChild<QPushButton*>(QStringLiteral("iEatButton"));
        amountOk = view->findChild<QPushButton*>(QStringLiteral("amountOkButton"));
        remove = view->findChild<QPushButton*>(QStringLiteral("deleteButton"));
        if (meals == nullptr || amount == nullptr || iEat == nullptr || amountOk == nullptr ||
            remove == nullptr || meals->Count() != static_cast<int>(entries))
            std::abort();
    }

    [[nodiscard]] std::size_t Entries() const
    {
        return view->Document()->Day().Meal(mw::MealSlot::Breakfast).size();
    }

    // A click and what the next frame shows of it: the list laid out and painted.
    template <typename Click> double Timed(Click click)
    {
        const Clock::time_point start = Clock::now();
        {
            const mw::PersonalFoodOperation action;
            click();
        }
        QCoreApplication::processEvents();
        meals->viewport()->repaint();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    void SelectLast()
    {
        meals->SetCurrentRow(meals->Count() - 1);
        view->ShowSelectedEntry();
        Settle();
    }

    mw::gui::CKelView* view = nullptr;
    mw::gui::CFoodListBox* meals = nullptr;
    QLineEdit* amount = nullptr;
    QPushButton* iEat = nullptr;
    QPushButton* amountOk = nullptr;
    QPushButton* remove = nullptr;

private:
    static void Settle()
    {
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
    }

    QTemporaryDir m_dir;
    // The frame's run works on the temporary settings file.
    mw::gui::CProgramRun m_run{
        mw::CSettingsFile(m_dir.filePath(QStringLiteral("mealwright.INI")).toStdString())};
    mw::gui::CMainFrame m_frame{m_run};
};

// I Eat on the food list's first food: the meal list appends the entry and selects it. Delete
// takes it out again between the timed clicks.
void BM_AddFoodToAFullMeal(benchmark::State& state)
{
    FullDay day(mw::kMaxDayEntries - 1);
    for (auto _ : state) {
        state.SetIterationTime(day.Timed([&day] { day.iEat->click(); }));
        if (day.Entries() != mw::kMaxDayEntries) {
            state.SkipWithError("I Eat added no entry");
            break;
        }
        day.Timed([&day] { day.remove->click(); });
    }
    state.SetLabel(std::to_string(mw::kMaxDayEntries) + " entries after the click");
}
BENCHMARK(BM_AddFoodToAFullMeal)->UseManualTime()->Unit(benchmark::kMillisecond);

// Amt. OK on the last entry, alternating between two amounts.
void BM_ApplyAmountInAFullMeal(benchmark::State& state)
{
    FullDay day(mw::kMaxDayEntries);
    day.SelectLast();
    const QString amounts[] = {QStringLiteral("150"), QStringLiteral("250")};
    int turn = 0;
    for (auto _ : state) {
        day.amount->setText(amounts[turn]);
        turn = 1 - turn;
        state.SetIterationTime(day.Timed([&day] { day.amountOk->click(); }));
    }
    state.SetLabel(std::to_string(day.Entries()) + " entries, amount now " +
                   day.amount->text().toStdString());
}
BENCHMARK(BM_ApplyAmountInAFullMeal)->UseManualTime()->Unit(benchmark::kMillisecond);

// Delete of the last entry; the entry comes back between the timed clicks.
void BM_DeleteFromAFullMeal(benchmark::State& state)
{
    FullDay day(mw::kMaxDayEntries);
    for (auto _ : state) {
        day.SelectLast();
        state.SetIterationTime(day.Timed([&day] { day.remove->click(); }));
        if (day.Entries() != mw::kMaxDayEntries - 1) {
            state.SkipWithError("Delete removed no entry");
            break;
        }
        day.view->Document()->Day().Meal(mw::MealSlot::Breakfast).Append({5, 28});
        day.view->Document()->ContentChanged();
    }
}
BENCHMARK(BM_DeleteFromAFullMeal)->UseManualTime()->Unit(benchmark::kMillisecond);

// Clear Meal of the 32,764 entries, undone between the timed commands.
void BM_ClearAFullMeal(benchmark::State& state)
{
    FullDay day(mw::kMaxDayEntries);
    for (auto _ : state) {
        state.SetIterationTime(
            day.Timed([&day] { (void)day.view->HandleCommand(mw::gui::cmd::kEditClear); }));
        if (day.Entries() != 0) {
            state.SkipWithError("Clear Meal left entries");
            break;
        }
        day.Timed([&day] { (void)day.view->HandleCommand(mw::gui::cmd::kEditUndo); });
    }
}
BENCHMARK(BM_ClearAFullMeal)->UseManualTime()->Unit(benchmark::kMillisecond);

// Its undo: the 32,764 entries back in the meal list and the totals as they were.
void BM_UndoClearOfAFullMeal(benchmark::State& state)
{
    FullDay day(mw::kMaxDayEntries);
    for (auto _ : state) {
        day.Timed([&day] { (void)day.view->HandleCommand(mw::gui::cmd::kEditClear); });
        state.SetIterationTime(day.Timed([&day] { (void)day.view->HandleCommand(mw::gui::cmd::kEditUndo); }));
        if (day.Entries() != mw::kMaxDayEntries) {
            state.SkipWithError("Undo brought back no entries");
            break;
        }
    }
}
BENCHMARK(BM_UndoClearOfAFullMeal)->UseManualTime()->Unit(benchmark::kMillisecond);

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

// The history full: 1,000 steps, each Cut or Paste of the 32,764 entries, the most a step
// holds. The counter is what the program's resident memory grew by.
void BM_ThousandStepsOfAFullDay(benchmark::State& state)
{
    FullDay day(mw::kMaxDayEntries);
    const long before = ResidentKiB();
    for (auto _ : state) {
        for (int step = 0; step < 1000; step += 2) {
            (void)day.view->HandleCommand(mw::gui::cmd::kEditCut);
            (void)day.view->HandleCommand(mw::gui::cmd::kEditPaste);
        }
    }
    if (day.view->Document()->History()->count() != 1000 || day.Entries() != mw::kMaxDayEntries)
        state.SkipWithError("the history does not hold 1,000 steps");
    state.counters["grown_MiB"] = static_cast<double>(ResidentKiB() - before) / 1024.0;
}
BENCHMARK(BM_ThousandStepsOfAFullDay)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
