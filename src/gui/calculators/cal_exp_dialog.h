#pragma once

#include <cstdint>

#include <QDialog>

#include "core/settings/settings_file.h"
#include "core/state/app_state.h"
#include "core/state/caloric_equivalence.h"

class QLabel;
class QListWidget;

namespace mw::gui {

class CSpinButton;

// Rates an activity: the kilocalories a body weight spends on it in a number of minutes and how
// often that burns a pound. Stores the weight the caloric equivalence line uses and the
// favourite activity it names.
class CCalExpDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CCalExpDlg)

public:
    CCalExpDlg(const CSettingsFile& settings, AppState& state, QWidget* parent = nullptr);
    ~CCalExpDlg() override;

    [[nodiscard]] const CalExpInputs& Inputs() const { return m_inputs; }
    // Whether OK met a settings file that refused the values.
    [[nodiscard]] bool WriteRefused() const { return m_writeRefused; }

    void accept() override;

private:
    void CreateControls();
    void StepWeight(int delta);
    void StepMinutes(int delta);
    void SetFavorite();
    void ShowResult();

    CSettingsFile m_settings;
    AppState& m_state;
    CalExpInputs m_inputs;
    bool m_writeRefused = false;
    QListWidget* m_activities = nullptr;
    QLabel* m_weightText = nullptr;
    QLabel* m_minutesText = nullptr;
    QLabel* m_kcalText = nullptr;
    QLabel* m_timesText = nullptr;
    CSpinButton* m_weightSpin = nullptr;
    CSpinButton* m_minutesSpin = nullptr;
};

// Runs the caloric expenditure dialog modally over `owner`, however it closes; false when the
// settings file refused what the user confirmed.
[[nodiscard]] bool RunCalExpDialog(const CSettingsFile& settings, AppState& state, QWidget* owner);

} // namespace mw::gui
