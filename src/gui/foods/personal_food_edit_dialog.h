#pragma once

#include <array>

#include <QDialog>

#include "core/fooddb/personal_food_writer.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace mw::gui {

// One personal food to add or to rewrite: its name, serving weight, energy, protein,
// carbohydrate, fat and pyramid group. Each field is checked as it is typed, the reason it
// cannot be written shown beside it, and the confirming button is offered only when all can.
class CPersonalFoodEditDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CPersonalFoodEditDlg)

public:
    CPersonalFoodEditDlg(const PersonalFoodFields& food, const QString& title, QWidget* parent = nullptr);

    // The food as typed; only when every field can be written.
    [[nodiscard]] PersonalFoodFields Food() const { return m_food; }
    [[nodiscard]] bool CanWrite() const;

private:
    void Check();

    // The fields of the record line. Figures kept beside the record, outside the line, get rows
    // of their own after these, with their own checks.
    static constexpr int kFieldCount = 7;
    // In PersonalField order.
    std::array<QLineEdit*, kFieldCount> m_edits{};
    std::array<QLabel*, kFieldCount> m_problems{};
    QPushButton* m_ok = nullptr;
    PersonalFoodFields m_food;
};

} // namespace mw::gui
