/*
 * Edits the fields of one food in a grid that is built from a table, one row per field. Every
 * change of text runs Check, which reads all the fields again, stores the good values in m_food,
 * writes the problems beside the fields and switches the OK button. That button's enabled state is
 * also what CanWrite reports, so m_food is fit to be read through Food only while the button is
 * enabled.
 */
#include "gui/dialogs/dialog_buttons.h"
#include "gui/foods/personal_food_edit_dialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/dialogs/dialog_look.h"

namespace mw::gui {
namespace {

// The texts of one row: the label with its shortcut letter, the name for screen readers and the
// object name.
struct FieldLook
{
    const char* label;
    const char* name; // accessible name
    const char* object;
};
// The order must match PersonalField, because Check casts the row number to it, and there must be
// kFieldCount entries. Name has to stay first and the group last, as both are handled apart from
// the plain numbers.
constexpr FieldLook kFields[] = {
    {"&Name:", "Name", "nameEdit"},
    {"Serving &weight (g):", "Serving weight", "gramsEdit"},
    {"&Energy (kcal):", "Energy", "kcalEdit"},
    {"&Protein (g):", "Protein", "proteinEdit"},
    {"&Carbohydrate (g):", "Carbohydrate", "carbohydrateEdit"},
    {"&Fat (g):", "Fat", "fatEdit"},
    {"Pyramid &group (1 - 6):", "Pyramid group", "groupEdit"},
};

} // namespace

CPersonalFoodEditDlg::CPersonalFoodEditDlg(const PersonalFoodFields& food, const QString& title,
                                           QWidget* parent)
    : QDialog(parent), m_food(food)
{
    setObjectName(QStringLiteral("personalFoodEditDialog"));
    setWindowTitle(title);
    auto* grid = new QGridLayout;
    // The plain numbers without the name, so row f shows numbers[f - 1]: row 1 shows grams from
    // numbers[0], row 5 shows fat from numbers[4]. The group, in row 6, may be absent and then
    // leaves its field empty.
    const int numbers[] = {food.grams, food.kcal, food.protein, food.carbohydrate, food.fat};
    for (int f = 0; f < kFieldCount; ++f) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(kFields[f].object));
        edit->setAccessibleName(QString::fromLatin1(kFields[f].name));
        if (f == 0)
            edit->setText(QString::fromStdString(food.name));
        else if (f < kFieldCount - 1)
            edit->setText(QString::number(numbers[f - 1]));
        else if (food.group)
            edit->setText(QString::number(*food.group));
        auto* label = new QLabel(QString::fromLatin1(kFields[f].label), this);
        label->setBuddy(edit);
        auto* problem = new QLabel(this);
        // The problem label is named after its field: gramsEdit gives gramsProblem.
        problem->setObjectName(QString::fromLatin1(kFields[f].object)
                                   .replace(QStringLiteral("Edit"), QStringLiteral("Problem")));
        problem->setAccessibleName(QString::fromLatin1(kFields[f].name) + QStringLiteral(" problem"));
        grid->addWidget(label, f, 0);
        grid->addWidget(edit, f, 1);
        grid->addWidget(problem, f, 2);
        m_edits[static_cast<std::size_t>(f)] = edit;
        m_problems[static_cast<std::size_t>(f)] = problem;
        // Connected after the text is set. Otherwise setText would run Check while m_ok and the
        // later fields are still null.
        connect(edit, &QLineEdit::textChanged, this, &CPersonalFoodEditDlg::Check);
    }
    m_edits[0]->setMinimumWidth(m_edits[0]->fontMetrics().averageCharWidth() * 40);

    const AcceptCancelButtons made = MakeAcceptCancelButtons(
        this, {QStringLiteral("&OK"), QStringLiteral("okButton"), QStringLiteral("OK")},
        {QStringLiteral("Cancel"), QStringLiteral("cancelButton"), QStringLiteral("Cancel")});
    QDialogButtonBox* buttons = made.box;
    m_ok = made.accept;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    ApplyDialogColours(this);
    // Acceptance is tested here again, so the dialog cannot close with a food that Check turned
    // down.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (CanWrite())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The first check marks the problems of the food as it was passed in; a new food is judged
    // before anything is typed.
    Check();
}

bool CPersonalFoodEditDlg::CanWrite() const
{
    return m_ok->isEnabled();
}

void CPersonalFoodEditDlg::Check()
{
    bool numbersOk = true;
    // Pointers into m_food with the same shift by one as in the constructor; the order of the two
    // arrays must agree.
    int* numbers[] = {&m_food.grams, &m_food.kcal, &m_food.protein, &m_food.carbohydrate, &m_food.fat};
    for (int f = 1; f < kFieldCount; ++f) {
        std::optional<int> value;
        const std::string problem = PersonalNumberProblem(
            static_cast<PersonalField>(f), m_edits[static_cast<std::size_t>(f)]->text().toStdString(), value);
        m_problems[static_cast<std::size_t>(f)]->setText(QString::fromStdString(problem));
        if (!problem.empty()) {
            numbersOk = false;
            // The member keeps its earlier value, so m_food may mix old and new figures until
            // every field passes.
            continue;
        }
        if (f == kFieldCount - 1)
            m_food.group = value;
        else
            *numbers[f - 1] = *value;
    }
    // The name comes after the numbers because its check is given the whole food, figures
    // included.
    m_food.name = m_edits[0]->text().toStdString();
    // The name's length counts only against numbers that can be written.
    std::string nameProblem = PersonalNameProblem(m_food);
    // The length problem is recognised by its wording, so this text must agree with the message of
    // PersonalNameProblem. Other name problems are shown even while a number is wrong.
    if (!numbersOk && nameProblem.find("too long") != std::string::npos)
        nameProblem.clear();
    m_problems[0]->setText(QString::fromStdString(nameProblem));
    m_ok->setEnabled(numbersOk && nameProblem.empty());
}

} // namespace mw::gui
