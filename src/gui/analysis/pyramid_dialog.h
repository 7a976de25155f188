#pragma once

#include <array>

#include <QDialog>

#include "core/analysis/pyramid_analysis.h"
#include "core/document/day.h"
#include "core/fooddb/nutrients.h"

class QComboBox;
class QLabel;

namespace mw::gui {

class CFloodPanel;

// How a day fills the six groups of the food pyramid: a pyramid of bars that grow with the
// servings eaten, and for the group picked in the list its colour, the suggested servings and
// the servings eaten. It stores nothing; OK and Esc both just close it.
class CPyramidDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CPyramidDlg)

public:
    // dayTotals are the day's totals as its view shows them; their fat counts towards group 0.
    CPyramidDlg(const CDay& day, const CNutrients& dayTotals, QWidget* parent = nullptr);
    ~CPyramidDlg() override;

private:
    void Build();
    void ShowGroup(int group);

    CPyramidServings m_servings;
    std::array<CFloodPanel*, kPyramidPanelCount> m_panels{};
    CFloodPanel* m_sample = nullptr;
    QComboBox* m_groups = nullptr;
    QLabel* m_suggestion = nullptr;
    QLabel* m_eaten = nullptr;
};

} // namespace mw::gui
