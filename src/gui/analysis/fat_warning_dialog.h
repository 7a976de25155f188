#pragma once

#include <cstdint>

#include <QDialog>

#include "core/settings/settings_file.h"
#include "core/state/app_state.h"

class QLabel;

namespace mw::gui {

class CSpinButton;

// Sets the share of energy from fat at which foods are flagged.
class CFatWarningDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CFatWarningDlg)

public:
    CFatWarningDlg(const CSettingsFile& settings, AppState& state, QWidget* parent = nullptr);
    ~CFatWarningDlg() override;

    [[nodiscard]] std::uint16_t Value() const { return m_value; }

    void accept() override;

private:
    void ShowValue();

    CSettingsFile m_settings;
    AppState& m_state;
    std::uint16_t m_value;
    QLabel* m_valueText = nullptr;
    CSpinButton* m_spin = nullptr;
};

} // namespace mw::gui
