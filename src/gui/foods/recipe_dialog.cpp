/*
 * Turns a meal into one personal food and shows what a serving would hold while the user types.
 * The constructor fills the fields and connects them; a change in a field then runs Update, which
 * works out the food again from the dialog's own copy of the meal, shows it or the reason it
 * cannot be made, and sets the confirming button to match. The caller reads the result from m_food
 * once the dialog is accepted.
 */
#include "gui/dialogs/dialog_buttons.h"
#include "gui/foods/recipe_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/document/day_totals.h"
#include "core/document/recipe.h"
#include "gui/dialogs/dialog_look.h"

namespace mw::gui {

CRecipeDlg::CRecipeDlg(const CMeal& meal, QWidget* parent)
    : QDialog(parent), m_meal(meal), m_name(new QLineEdit(this)), m_servings(new QSpinBox(this)),
      m_cooked(new QSpinBox(this)), m_result(new QLabel(this))
{
    setObjectName(QStringLiteral("recipeDialog"));
    setWindowTitle(QStringLiteral("Save Meal as Food"));
    m_name->setObjectName(QStringLiteral("nameEdit"));
    m_name->setAccessibleName(QStringLiteral("Name"));
    m_servings->setObjectName(QStringLiteral("servingsBox"));
    m_servings->setAccessibleName(QStringLiteral("Servings"));
    m_servings->setRange(1, 999);
    m_servings->setValue(1);
    m_cooked->setObjectName(QStringLiteral("cookedBox"));
    m_cooked->setAccessibleName(QStringLiteral("Weight after cooking"));
    m_cooked->setRange(1, 999999);
    m_cooked->setSuffix(QStringLiteral(" g"));
    // The range has to be set before the value: a new QSpinBox runs from 0 to 99, so a meal of 450
    // g would be cut to 99. A total of 0 is raised to 1, the lowest weight the box takes.
    m_cooked->setValue(std::max(GetMealTotals(meal).Weight(), 1));
    m_result->setObjectName(QStringLiteral("resultLabel"));
    m_result->setAccessibleName(QStringLiteral("One serving"));

    auto* form = new QFormLayout;
    const auto row = [&](const QString& text, QWidget* field) {
        auto* label = new QLabel(text, this);
        label->setBuddy(field);
        form->addRow(label, field);
    };
    row(QStringLiteral("&Name:"), m_name);
    row(QStringLiteral("&Servings:"), m_servings);
    row(QStringLiteral("&Weight after cooking:"), m_cooked);
    form->addRow(m_result);

    const AcceptCancelButtons made = MakeAcceptCancelButtons(
        this, {QStringLiteral("Sa&ve"), QStringLiteral("saveButton"), QStringLiteral("Save")},
        {QStringLiteral("Cancel"), QStringLiteral("cancelButton"), QStringLiteral("Cancel")});
    QDialogButtonBox* buttons = made.box;
    m_ok = made.accept;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    ApplyDialogColours(this);
    // The button state is checked again here, so an accepted signal cannot close the dialog while
    // Update reports a problem.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (m_ok->isEnabled())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected only now, since Update uses m_ok and would meet a null pointer if the first values
    // set it off. The direct call below gives the label and the button their state before any
    // typing.
    connect(m_name, &QLineEdit::textChanged, this, &CRecipeDlg::Update);
    connect(m_servings, &QSpinBox::valueChanged, this, &CRecipeDlg::Update);
    connect(m_cooked, &QSpinBox::valueChanged, this, &CRecipeDlg::Update);
    Update();
}

void CRecipeDlg::Update()
{
    const auto food =
        RecipeFromMeal(m_meal, m_name->text().toStdString(), m_servings->value(), m_cooked->value());
    // Two checks in turn: the recipe itself may fail, and a food that was made may still have a
    // name that is refused. An empty text means that neither objected.
    std::string problem = food ? PersonalNameProblem(*food) : food.error().message;
    // After a failure m_food keeps the last food made, so it matches the fields only while the
    // button is enabled.
    if (food)
        m_food = *food;
    if (problem.empty()) {
        m_result->setText(
            QStringLiteral("One serving: %1 g, %2 kcal, protein %3 g, carbohydrate %4 g, fat %5 g")
                .arg(m_food.grams)
                .arg(m_food.kcal)
                .arg(m_food.protein)
                .arg(m_food.carbohydrate)
                .arg(m_food.fat));
    } else {
        m_result->setText(QString::fromStdString(problem));
    }
    m_ok->setEnabled(problem.empty());
}

} // namespace mw::gui
