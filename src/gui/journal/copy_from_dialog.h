#pragma once

#include <optional>

#include <QDialog>

#include "core/document/journal_date.h"
#include "core/document/meal_slot.h"

class QComboBox;
class QDateEdit;

namespace mw::gui {

// Edit > Copy Meal From... (a date and a meal) and File > Copy Day From... (a date): where the
// entries to copy come from.
class CCopyFromDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CCopyFromDlg)

public:
    // meal: the meal offered first, for Copy Meal From; nothing for Copy Day From.
    CCopyFromDlg(const JournalDate& date, std::optional<MealSlot> meal, QWidget* parent = nullptr);

    [[nodiscard]] JournalDate Date() const;
    // The meal chosen; nothing for Copy Day From.
    [[nodiscard]] std::optional<MealSlot> Meal() const;

private:
    QDateEdit* m_date;
    QComboBox* m_meal = nullptr;
};

} // namespace mw::gui
