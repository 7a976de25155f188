#pragma once

#include <array>

#include <QDialog>

#include "core/calculators/cholesterol.h"
#include "core/settings/settings_file.h"

class QComboBox;
class QLabel;
class QRadioButton;

namespace mw::gui {

class CGraphControl;
class CSpinButton;

// Rates the four blood lipid values against the reference values of the user's sex and age group,
// judges the heart-disease risk and estimates LDL. "&Save" stores the profile in `settings`.
class CCholesterolDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CCholesterolDlg)

public:
    explicit CCholesterolDlg(const CSettingsFile& settings, QWidget* parent = nullptr);
    ~CCholesterolDlg() override;

    [[nodiscard]] const CholesterolProfile& Profile() const { return m_profile; }

    void accept() override;

private:
    // The controls of one measure's column.
    struct Column
    {
        QLabel* rating = nullptr;
        CGraphControl* graph = nullptr;
        QLabel* value = nullptr;
        CSpinButton* spin = nullptr;
    };

    void Build();
    void Step(LipidMeasure measure, bool up);
    void ShowValue(LipidMeasure measure);
    void ShowRating(LipidMeasure measure);
    void ShowGraph(LipidMeasure measure);
    void ShowGraphs();
    void ShowRisk();
    void SelectAgeGroup(int index);
    void SelectSex(Sex sex);
    void EstimateLdlValue();

    [[nodiscard]] Column& ColumnOf(LipidMeasure measure);

    CSettingsFile m_settings;
    CholesterolProfile m_profile;
    std::array<Column, 4> m_columns;
    QLabel* m_risk = nullptr;
    QComboBox* m_ageGroup = nullptr;
    QRadioButton* m_male = nullptr;
    QRadioButton* m_female = nullptr;
};

} // namespace mw::gui
