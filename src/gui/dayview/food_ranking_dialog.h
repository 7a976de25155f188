#pragma once

#include <optional>
#include <vector>

#include <QDialog>

#include "core/fooddb/food_table.h"
#include "core/fooddb/micronutrient_ranking.h"

class QComboBox;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace mw::gui {

// Foods Ranked by Nutrient: the built-in foods highest in a chosen nutrient, per serving, per
// 100 g or per 100 kcal, of one food group or all, with a least serving weight for the per-100
// rankings. Add puts the chosen food into the day (the caller does that with Chosen()).
class CFoodRankingDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CFoodRankingDialog)

public:
    explicit CFoodRankingDialog(QWidget* parent = nullptr);
    ~CFoodRankingDialog() override;

    // The food selected when the dialog was accepted.
    [[nodiscard]] std::optional<FoodIndex> Chosen() const { return m_chosen; }
    // The ranking the controls ask for.
    [[nodiscard]] RankingRequest Request() const;

    void accept() override;

private:
    void Rank();

    QComboBox* m_nutrient;
    QComboBox* m_basis;
    QComboBox* m_group;
    QSpinBox* m_minGrams;
    QListWidget* m_foods;
    QPushButton* m_add;
    std::vector<RankedFood> m_ranked;
    std::optional<FoodIndex> m_chosen;
};

} // namespace mw::gui
