#pragma once

#include <filesystem>

#include <QDialog>

#include "core/analysis/caloric_analysis.h"

class QKeyEvent;
class QMouseEvent;
class QPaintEvent;
class QString;

namespace mw::gui {

class CGraphControl;

// Where energy comes from, as two charts side by side in a window without a caption: the grams
// of protein, carbohydrate and fat on the left, their shares of the energy on the right. A
// typed character or a click anywhere closes it, as cancelled.
class CCaloricGraphDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CCaloricGraphDlg)

public:
    explicit CCaloricGraphDlg(const CaloricAnalysisCharts& charts, QWidget* parent = nullptr);
    ~CCaloricGraphDlg() override;

    [[nodiscard]] CGraphControl* GramsGraph() const { return m_grams; }
    [[nodiscard]] CGraphControl* SharesGraph() const { return m_shares; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ChartShares(const CaloricAnalysisCharts& charts);
    void ChartGrams(const CaloricAnalysisCharts& charts);

    CGraphControl* m_grams = nullptr;
    CGraphControl* m_shares = nullptr;
};

// The caloric analysis of a day's totals, of the entry selected in a day, and of a day file of
// the weight control plan, each run modally over `owner`. A day file that cannot be read charts
// zeros under its listed name.
void RunCaloricGraphForDay(const CNutrients& dayTotal, QWidget* owner);
void RunCaloricGraphForEntry(const CNutrients& entry, QWidget* owner);
void RunCaloricGraphForDayFile(const std::filesystem::path& file, const QString& listedName, QWidget* owner);

} // namespace mw::gui
