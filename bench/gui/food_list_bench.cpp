// The global search of a day window of 1280 x 900 over a personal food file of 200,000 records,
// of which a FoodIndex reaches the first 64,575: from the click on Global to the food list
// painted with what it found, as one user action.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QTemporaryDir>

#include "../fooddb/personal_fixture.h"
#include "core/fooddb/personal_food.h"
#include "core/fooddb/user_food_file.h"
#include "core/state/app_state.h"
#include "gui/actions/commands.h"
#include "gui/app/day_window.h"
#include "gui/app/main_frame.h"
#include "gui/app/program_run.h"
#include "gui/dayview/bitmap_button.h"
#include "gui/dayview/food_list_box.h"
#include "gui/dayview/kel_view.h"
#include "gui/dialogs/message_box.h"

namespace {

constexpr std::size_t kRecords = 200000;

const std::filesystem::path& LargestUserFoodFile()
{
    static const std::filesystem::path path = [] {
        const auto p = std::filesystem::temp_directory_path() / "mw-bench-view-userfood-200k.txt";
        mw::bench::WritePersonalFoodFile(p, kRecords);
        return p;
    }();
    return path;
}

// A frame on screen with one new day in search mode.
class SearchingDay
{
public:
    SearchingDay()
    {
        mw::gui::CKelView::ForgetRunLayout();
        qputenv("MEALWRIGHT_SETTINGS", m_dir.filePath(QStringLiteral("mealwright.INI")).toLocal8Bit());
        mw::gui::MessageBox::SetShowBoxes(false);
        m_frame.resize(1280, 900);
        m_frame.show();
        m_frame.NewDay();
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        auto* window = qobject_cast<mw::gui::CDayWindow*>(m_frame.MdiArea()->currentSubWindow());
        if (window == nullptr)
            std::abort();
        view = window->View();
        m_frame.RunCommand(mw::gui::cmd::kOptionsSearchFood);
        searchBox = view->findChild<QLineEdit*>(QStringLiteral("searchBox"));
        global = view->findChild<mw::gui::CBitmapButton*>(QStringLiteral("globalButton"));
        list = view->findChild<mw::gui::CFoodListBox*>(QStringLiteral("foodList"));
        if (searchBox == nullptr || global == nullptr || list == nullptr)
            std::abort();
    }

    // The click, and the list laid out and painted as the next frame shows it.
    void Search()
    {
        {
            const mw::PersonalFoodOperation action;
            global->click();
        }
        QCoreApplication::processEvents();
        list->viewport()->repaint();
    }

    mw::gui::CKelView* view = nullptr;
    QLineEdit* searchBox = nullptr;
    mw::gui::CBitmapButton* global = nullptr;
    mw::gui::CFoodListBox* list = nullptr;

private:
    QTemporaryDir m_dir;
    // The frame's run works on the temporary settings file.
    mw::gui::CProgramRun m_run{
        mw::CSettingsFile(m_dir.filePath(QStringLiteral("mealwright.INI")).toStdString())};
    mw::gui::CMainFrame m_frame{m_run};
};

// Arg: 0 "cheese" (a fifth of the records), 1 "!cheese" (the rest), 2 no match.
void BM_GlobalSearchInTheView(benchmark::State& state)
{
    static constexpr const char* kTexts[] = {"cheese", "!cheese", "qqqzzz"};
    const char* typed = kTexts[state.range(0)];
    const mw::CUserFoodFile file(LargestUserFoodFile());
    const mw::PersonalFoodSourceScope scope(&file);
    SearchingDay day;
    day.searchBox->setText(QString::fromLatin1(typed));
    for (auto _ : state) {
        day.Search();
        state.PauseTiming();
        // Every search starts from a short list, as after choosing a group.
        day.list->SetItems({});
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    day.Search();
    state.SetLabel(std::string(typed) + ", " + std::to_string(day.list->Count()) + " items, " +
                   std::to_string(file.RecordCount()) + " of " + std::to_string(kRecords) +
                   " records reachable");
}
BENCHMARK(BM_GlobalSearchInTheView)->ArgName("text")->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
