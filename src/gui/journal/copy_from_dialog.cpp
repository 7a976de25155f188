/*
 * Asks for the day, and for a meal when one is passed in, from which entries are to be copied.
 * Whether the meal box exists is the dialog's only mode switch: the constructor creates it just
 * for a meal copy, and Meal() reads its absence as a day copy. The dialog copies nothing itself;
 * the caller reads Date() and Meal() after it is accepted.
 */
#include "gui/dialogs/dialog_buttons.h"
#include "gui/journal/copy_from_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dialogs/dialog_look.h"

namespace mw::gui {

CCopyFromDlg::CCopyFromDlg(const JournalDate& date, std::optional<MealSlot> meal, QWidget* parent)
    : QDialog(parent), m_date(new QDateEdit(QDate(date.year, date.month, date.day), this))
{
    setObjectName(meal ? QStringLiteral("copyMealFromDialog") : QStringLiteral("copyDayFromDialog"));
    setWindowTitle(meal ? QStringLiteral("Copy Meal From") : QStringLiteral("Copy Day From"));
    m_date->setObjectName(QStringLiteral("dateEdit"));
    m_date->setAccessibleName(QStringLiteral("Date"));
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // Typing and the calendar popup are both held to these bounds, so Date() needs no range check
    // of its own.
    m_date->setDateRange(QDate(kJournalFirstYear, 1, 1), QDate(kJournalLastYear, 12, 31));
    m_date->setCalendarPopup(true);

    auto* form = new QFormLayout;
    auto* dateLabel = new QLabel(QStringLiteral("&Date:"), this);
    dateLabel->setBuddy(m_date);
    form->addRow(dateLabel, m_date);
    if (meal) {
        m_meal = new QComboBox(this);
        m_meal->setObjectName(QStringLiteral("mealBox"));
        m_meal->setAccessibleName(QStringLiteral("Meal"));
        // Items are added in the order of the slot values, so an item's index is its MealSlot
        // number. Meal() relies on this when it casts the index back; sorting or leaving out items
        // would make it return the wrong meal.
        for (int m = 0; m < kMealCount; ++m) {
            const std::string_view name = MealSlotName(static_cast<MealSlot>(m));
            // The length is passed along because a string_view need not end in a null character.
            m_meal->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        }
        // Set after the items are in, as an empty combo box has no index to select.
        m_meal->setCurrentIndex(static_cast<int>(*meal));
        auto* mealLabel = new QLabel(QStringLiteral("&Meal:"), this);
        mealLabel->setBuddy(m_meal);
        form->addRow(mealLabel, m_meal);
    }

    QDialogButtonBox* buttons =
        MakeAcceptCancelButtons(
            this, {QStringLiteral("C&opy"), QStringLiteral("copyButton"), QStringLiteral("Copy")},
            {QStringLiteral("&Cancel"), QStringLiteral("cancelButton"), QStringLiteral("Cancel")})
            .box;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    ApplyDialogColours(this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

JournalDate CCopyFromDlg::Date() const
{
    const QDate date = m_date->date();
    return JournalDate{date.year(), date.month(), date.day()};
}

std::optional<MealSlot> CCopyFromDlg::Meal() const
{
    // m_meal stays null when the constructor got no meal, which is how a day copy is told apart.
    if (m_meal == nullptr)
        return std::nullopt;
    return static_cast<MealSlot>(m_meal->currentIndex());
}

} // namespace mw::gui
