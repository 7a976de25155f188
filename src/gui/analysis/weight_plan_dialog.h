#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <QDialog>

#include "core/analysis/weight_control_plan.h"
#include "core/settings/settings_file.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace mw::gui {

class C3dCommandButton;
class CPrintContext;
class CSpinButton;

// A forecast of the user's weight from saved days: day files of a folder go into a plan, whose
// average intake against the energy that keeps the weight gives the change per week, month and
// quarter and the weight after a number of days. Any day of the plan can be charted. "&Done"
// stores weight, activity level and days; the plan itself is forgotten on closing.
class CWeightPlanDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CWeightPlanDlg)

public:
    // The day files are those of `directory`, read again whenever the plan needs their totals.
    CWeightPlanDlg(const CSettingsFile& settings, const std::filesystem::path& directory,
                   QWidget* parent = nullptr);
    ~CWeightPlanDlg() override;

    [[nodiscard]] const CWeightControlPlan& Plan() const { return m_plan; }
    // Whether the settings file refused what "&Done" confirmed.
    [[nodiscard]] bool WriteRefused() const { return m_writeRefused; }

    void accept() override;

Q_SIGNALS:
    // "&Print Plan" was pressed; the plan holds at least one day.
    void printPlanRequested(const CWeightControlPlan& plan);

private:
    void CreateControls();
    void SetUpSpin(CSpinButton* spin, int delay);
    void AddSelectedFile();
    void RemoveSelectedEntry();
    void ChartSelectedEntry();
    void SetWeight(std::uint16_t pounds);
    void SetActivity(std::uint16_t level);
    void SetDays(std::uint16_t days);
    void ShowInputs();
    void ShowPlan();
    void ShowDays();

    CSettingsFile m_settings;
    std::filesystem::path m_directory;
    // The names of the lines of the day file list, as the file system spells them.
    std::vector<std::string> m_fileNames;
    CWeightControlPlan m_plan;
    bool m_writeRefused = false;

    QLabel* m_weightText = nullptr;
    CSpinButton* m_weightSpin = nullptr;
    QLabel* m_activityText = nullptr;
    CSpinButton* m_activitySpin = nullptr;
    QLabel* m_maintenanceText = nullptr;
    QLabel* m_averageText = nullptr;
    QLabel* m_fatText = nullptr;
    QLabel* m_verbText = nullptr;
    QLabel* m_weekText = nullptr;
    QLabel* m_monthText = nullptr;
    QLabel* m_quarterText = nullptr;
    QLabel* m_countText = nullptr;
    QListWidget* m_planList = nullptr;
    C3dCommandButton* m_graphButton = nullptr;
    QListWidget* m_fileList = nullptr;
    QLabel* m_projectedText = nullptr;
    QLabel* m_daysText = nullptr;
    CSpinButton* m_daysSpin = nullptr;
    QPushButton* m_printButton = nullptr;
};

// Runs the weight control plan modally over `owner` on the day files of the current directory,
// however it closes. False when the settings file refused what "&Done" confirmed.
// "&Print Plan" prints on `printing`.
[[nodiscard]] bool RunWeightPlanDialog(const CSettingsFile& settings, CPrintContext& printing,
                                       QWidget* owner);

} // namespace mw::gui
