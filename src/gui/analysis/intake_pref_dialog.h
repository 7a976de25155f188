#pragma once

#include <array>

#include <QDialog>

#include "core/settings/settings_file.h"
#include "core/state/app_state.h"
#include "core/state/intake_preference.h"

class QLineEdit;

namespace mw::gui {

// Sets the preferred daily range of energy, protein, carbohydrate and total fat.
class CIntakePrefDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CIntakePrefDlg)

public:
    // The ranges offered around the requirements need them stored: until they are, the caloric
    // need dialog runs first, as often as it is cancelled.
    CIntakePrefDlg(const CSettingsFile& settings, AppState& state, QWidget* parent = nullptr);
    ~CIntakePrefDlg() override;

    // Whether the settings file refused what OK confirmed.
    [[nodiscard]] bool WriteRefused() const { return m_writeRefused; }

    void accept() override;

private:
    [[nodiscard]] IntakeRange Defaults();
    void ShowRow(int row, std::int16_t from, std::int16_t to);

    CSettingsFile m_settings;
    AppState& m_state;
    bool m_writeRefused = false;
    std::array<QLineEdit*, 2 * kIntakeRowCount> m_fields{};
};

// Runs the intake preference dialog modally over `owner`, however it closes; OK stores the
// ranges and sets the shared intakeLow and intakeHigh. False when the settings file refused what
// OK confirmed, so that asking again would not help.
[[nodiscard]] bool RunIntakePrefDialog(const CSettingsFile& settings, AppState& state, QWidget* owner);

} // namespace mw::gui
