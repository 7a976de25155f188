#pragma once

#include <QDialog>

#include "core/settings/settings_file.h"
#include "core/state/app_state.h"
#include "core/state/requirements.h"

class QLabel;

namespace mw::gui {

class CSpinButton;

// Sets age, ideal weight and activity level and shows the daily requirements they give.
class CCaloricNeedDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CCaloricNeedDlg)

public:
    CCaloricNeedDlg(const CSettingsFile& settings, AppState& state, QWidget* parent = nullptr);
    ~CCaloricNeedDlg() override;

    [[nodiscard]] const CaloricNeedInputs& Inputs() const { return m_inputs; }
    // Whether the settings file refused what OK confirmed.
    [[nodiscard]] bool WriteRefused() const { return m_writeRefused; }

    void accept() override;

private:
    // Moves one input by a step within its range; shows it and the results only when it moved.
    void Step(std::uint16_t& value, int step, std::uint16_t lowest, std::uint16_t highest, QLabel* display);
    void ShowResults();

    CSettingsFile m_settings;
    AppState& m_state;
    CaloricNeedInputs m_inputs;
    bool m_writeRefused = false;
    QLabel* m_age = nullptr;
    QLabel* m_weight = nullptr;
    QLabel* m_activity = nullptr;
    QLabel* m_energy = nullptr;
    QLabel* m_protein = nullptr;
    QLabel* m_carbohydrate = nullptr;
    QLabel* m_fat = nullptr;
};

// Runs the caloric need dialog modally over `owner`, however it closes. False when the settings
// file refused what OK confirmed, so that asking again would not help.
[[nodiscard]] bool RunCaloricNeedDialog(const CSettingsFile& settings, AppState& state, QWidget* owner);

} // namespace mw::gui
