#pragma once

#include <QDialog>

#include "core/calculators/body_mass_index.h"
#include "core/settings/settings_file.h"

class QLabel;
class QRadioButton;

namespace mw::gui {

class CGraphControl;
class CPrintContext;
class CSpinButton;

// The body mass index of a weight and height, beside the average and the obesity mark of the
// user's sex in a bar graph that can be printed. OK stores weight and height.
class CBmiDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CBmiDlg)

public:
    // The chart prints on `printing`.
    CBmiDlg(const CSettingsFile& settings, CPrintContext& printing, QWidget* parent = nullptr);
    ~CBmiDlg() override;

    [[nodiscard]] const BmiInputs& Inputs() const { return m_inputs; }
    [[nodiscard]] float Index() const { return m_index; }

    void accept() override;

private:
    void SetWeight(std::uint16_t pounds);
    void SetHeight(std::uint16_t inches);
    void SetSex(Sex sex);
    void Recompute();
    void UpdateGraph();
    void Print();

    CSettingsFile m_settings;
    BmiInputs m_inputs;
    float m_index = 0;
    QLabel* m_weightText = nullptr;
    CSpinButton* m_weightSpin = nullptr;
    QLabel* m_heightText = nullptr;
    CSpinButton* m_heightSpin = nullptr;
    QRadioButton* m_male = nullptr;
    QRadioButton* m_female = nullptr;
    QLabel* m_indexText = nullptr;
    CGraphControl* m_graph = nullptr;
};

} // namespace mw::gui
