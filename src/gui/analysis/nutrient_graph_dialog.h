#pragma once

#include <QDialog>

#include "core/analysis/nutrient_graph.h"
#include "core/settings/settings_file.h"

class QComboBox;

namespace mw::gui {

class CGraphControl;
class CPrintContext;

// A pie of how the six meals of a day share the nutrient picked in the list, which can be
// printed. OK remembers the nutrient for the next opening.
class CNutrientGraphDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CNutrientGraphDlg)

public:
    // meals are the day's six meal totals as its view holds them; dayTitle names the day on the
    // printed chart, which prints on `printing`.
    CNutrientGraphDlg(const CSettingsFile& settings, CPrintContext& printing, const MealTotals& meals,
                      const QString& dayTitle, QWidget* parent = nullptr);
    ~CNutrientGraphDlg() override;

    void accept() override;

private:
    void Build();
    void SetGraphData();
    void SelectNutrient(int line);
    void Print();

    CSettingsFile m_settings;
    MealTotals m_meals;
    NutrientIndex m_nutrient;
    CPrintContext& m_printing;
    CGraphControl* m_graph = nullptr;
    QComboBox* m_list = nullptr;
};

} // namespace mw::gui
