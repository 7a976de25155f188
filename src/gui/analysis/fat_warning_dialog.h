#pragma once

#include <cstdint>

#include <QDialog>

#include "core/settings/settings_file.h"

class QLabel;

namespace mw::gui {

class CSpinButton;

// Sets the share of energy from fat at which foods are flagged.
class CFatWarningDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CFatWarningDlg)

public:
    explicit CFatWarningDlg(const CSettingsFile& settings, QWidget* parent = nullptr);
    ~CFatWarningDlg() override;

    [[nodiscard]] std::uint16_t Value() const { return m_value; }

    void accept() override;

private:
    void ShowValue();

    CSettingsFile m_settings;
    std::uint16_t m_value;
    QLabel* m_valueText = nullptr;
    CSpinButton* m_spin = nullptr;
};

} // namespace mw::gui
