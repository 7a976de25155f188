/*
 * Declares the dialog that turns a height, sex and age group into a weight range, holding the
 * inputs as its only state and the control pointers as a way to show them.
 */
#pragma once

#include <QDialog>

#include "core/calculators/desirable_weight.h"
#include "core/settings/settings_file.h"

class QLabel;
class QRadioButton;

namespace mw::gui {

class CSpinButton;

// The normal weight range for a height, sex and age group; OK stores the three inputs.
class CNormalWeightDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CNormalWeightDlg)

public:
    explicit CNormalWeightDlg(const CSettingsFile& settings, QWidget* parent = nullptr);
    ~CNormalWeightDlg() override;

    // The reference is valid only as long as the dialog; copy the inputs to keep them longer.
    [[nodiscard]] const DesirableWeightInputs& Inputs() const { return m_inputs; }

    void accept() override;

private:
    void SetHeight(std::uint16_t heightInches);
    void ShowRange();

    // The dialog's own object, so the caller's settings need not outlive it.
    CSettingsFile m_settings;
    DesirableWeightInputs m_inputs;
    QLabel* m_heightText = nullptr;
    CSpinButton* m_spin = nullptr;
    QRadioButton* m_male = nullptr;
    QRadioButton* m_female = nullptr;
    QRadioButton* m_young = nullptr;
    QRadioButton* m_older = nullptr;
    QLabel* m_rangeText = nullptr;
};

} // namespace mw::gui
