#pragma once

#include <QDialog>

#include "core/document/meal.h"
#include "core/fooddb/personal_food_writer.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace mw::gui {

// Edit > Save Meal as Food...: the name of the personal food a meal becomes, the servings it
// makes (1 unless changed) and its weight after cooking (the entries' grams unless changed).
// The food a serving makes is shown as it is typed, or why it cannot be made.
class CRecipeDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CRecipeDlg)

public:
    CRecipeDlg(const CMeal& meal, QWidget* parent = nullptr);

    // The food to write; only when the confirming button is offered.
    [[nodiscard]] const PersonalFoodFields& Food() const { return m_food; }

private:
    void Update();

    CMeal m_meal;
    QLineEdit* m_name;
    QSpinBox* m_servings;
    QSpinBox* m_cooked;
    QLabel* m_result;
    QPushButton* m_ok = nullptr;
    PersonalFoodFields m_food;
};

} // namespace mw::gui
