#pragma once

#include <array>

#include <QDialog>

#include "core/settings/settings_file.h"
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
    explicit CIntakePrefDlg(const CSettingsFile& settings, QWidget* parent = nullptr);
    ~CIntakePrefDlg() override;

    void accept() override;

private:
    [[nodiscard]] IntakeRange Defaults();
    void ShowRow(int row, std::int16_t from, std::int16_t to);

    CSettingsFile m_settings;
    std::array<QLineEdit*, 2 * kIntakeRowCount> m_fields{};
};

// Runs the intake preference dialog modally over `owner`, however it closes; OK has stored the
// ranges and set the shared intakeLow and intakeHigh.
void RunIntakePrefDialog(const CSettingsFile& settings, QWidget* owner);

} // namespace mw::gui
