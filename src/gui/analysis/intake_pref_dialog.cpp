/*
 * Lets the user type a lower and an upper bound for four nutrients and stores them once they pass
 * a check. The eight fields share one array, the lower bounds first and the upper bounds after
 * them, so row r owns entries r and kIntakeRowCount + r; the constructor, ShowRow and accept all
 * depend on that layout. The constructor fills the rows from the stored preference or the
 * defaults, and a row's button puts the defaults back. Nothing is written before accept, whose
 * outcome reaches the caller through m_writeRefused.
 */
#include "gui/analysis/intake_pref_dialog.h"

#include <string>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/state/requirements.h"
#include "gui/calculators/caloric_need_dialog.h"
#include "gui/controls/command_button_3d.h"
#include "gui/dialogs/control_table.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"
#include "gui/dialogs/message_box.h"

namespace mw::gui {
namespace {

// Object names of the rows' fields and buttons begin with these, in row order.
constexpr std::array<const char*, kIntakeRowCount> kRowPrefixes = {"energy", "protein", "carbohydrate",
                                                                   "fat"};

// A row a nutrient, 16 units apart; the fields and buttons sit two units above their texts.
constexpr ControlRow kControls[] = {
    {ControlKind::Text, "", "My preferred daily intake of ", {12, 10, 110, 8}},
    {ControlKind::Text, "", "energy", {12, 28, 23, 8}},
    {ControlKind::Text, "", "is from", {66, 28, 23, 8}},
    {ControlKind::Text, "", "to", {150, 28, 8, 8}},
    {ControlKind::Text, "", "kcal", {217, 28, 15, 8}},
    {ControlKind::Edit, "energyFrom", "", {98, 26, 40, 12}},
    {ControlKind::Edit, "energyTo", "", {169, 26, 40, 12}},
    {ControlKind::Custom, "energyUseRda", "Use RDA", {245, 26, 40, 12}, MakeControl<C3dCommandButton>},
    {ControlKind::Text, "", "protein", {12, 44, 26, 8}},
    {ControlKind::Text, "", "is from", {66, 44, 23, 8}},
    {ControlKind::Text, "", "to", {150, 44, 8, 8}},
    {ControlKind::Text, "", "g", {217, 44, 11, 8}},
    {ControlKind::Edit, "proteinFrom", "", {98, 42, 40, 12}},
    {ControlKind::Edit, "proteinTo", "", {169, 42, 40, 12}},
    {ControlKind::Custom, "proteinUseRda", "Use RDA", {245, 42, 40, 12}, MakeControl<C3dCommandButton>},
    {ControlKind::Text, "", "carbohydrate", {12, 60, 44, 8}},
    {ControlKind::Text, "", "is from", {66, 60, 23, 8}},
    {ControlKind::Text, "", "to", {150, 60, 8, 8}},
    {ControlKind::Text, "", "g", {217, 60, 11, 8}},
    {ControlKind::Edit, "carbohydrateFrom", "", {98, 58, 40, 12}},
    {ControlKind::Edit, "carbohydrateTo", "", {169, 58, 40, 12}},
    {ControlKind::Custom, "carbohydrateUseRda", "Use RDA", {245, 58, 40, 12}, MakeControl<C3dCommandButton>},
    {ControlKind::Text, "", "total fat", {12, 76, 30, 8}},
    {ControlKind::Text, "", "is from", {66, 76, 23, 8}},
    {ControlKind::Text, "", "to", {150, 76, 8, 8}},
    {ControlKind::Text, "", "g", {217, 76, 11, 8}},
    {ControlKind::Edit, "fatFrom", "", {98, 74, 40, 12}},
    {ControlKind::Edit, "fatTo", "", {169, 74, 40, 12}},
    {ControlKind::Custom, "fatUseRda", "Use RDA", {245, 74, 40, 12}, MakeControl<C3dCommandButton>},
    {ControlKind::DefaultButton, "okButton", "OK", {128, 96, 50, 14}},
};

} // namespace

CIntakePrefDlg::CIntakePrefDlg(const CSettingsFile& settings, AppState& state, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_state(state)
{
    setObjectName(QStringLiteral("intakePreferenceDialog"));
    setWindowTitle(QStringLiteral("NUTRIENT INTAKE PREFERENCE"));
    ApplyDialogColours(this);
    DialogUnits du(this);
    // The widths are those of the same texts in kControls. Fitting comes before du.Size and
    // BuildControls, so that the window and its controls are laid out in the same units.
    du.FitText(fontMetrics(), QStringLiteral("carbohydrate"), 44);
    du.FitText(fontMetrics(), QStringLiteral("is from"), 23);
    setFixedSize(du.Size(306, 116));

    // Controls are found by name, prefix plus suffix: row 2 looks up "carbohydrateFrom",
    // "carbohydrateTo" and "carbohydrateUseRda". A name changed in kControls has to change in
    // kRowPrefixes too.
    const CDialogControls controls = BuildControls(this, du, kControls);
    for (int r = 0; r < kIntakeRowCount; ++r) {
        const std::string prefix = kRowPrefixes[static_cast<std::size_t>(r)];
        m_fields[static_cast<std::size_t>(r)] = controls.Get<QLineEdit>(prefix + "From");
        // With four rows, protein (row 1) has its lower bound in entry 1 and its upper bound in
        // entry 4 + 1 = 5.
        m_fields[static_cast<std::size_t>(kIntakeRowCount + r)] = controls.Get<QLineEdit>(prefix + "To");
        auto* useRda = controls.Get<C3dCommandButton>(prefix + "UseRda");
        // Focused, it takes Enter like the dialog's other push buttons.
        useRda->setAutoDefault(true);
        // Only the button's own row is refilled: what was typed into the others stays.
        connect(useRda, &C3dCommandButton::clicked, this, [this, r] {
            // Worked out at each click instead of being kept from the opening, so the row follows
            // the requirements as the settings hold them now.
            const IntakeRange defaults = Defaults();
            const auto i = static_cast<std::size_t>(r);
            ShowRow(r, defaults.from[i], defaults.to[i]);
        });
    }
    connect(controls.Get<QPushButton>("okButton"), &QPushButton::clicked, this, &CIntakePrefDlg::accept);

    // Defaults() is an argument and therefore runs even when a preference is stored, so the
    // caloric need dialog can open from within this constructor.
    const IntakeRange shown = LoadIntakePreference(m_settings, Defaults());
    for (std::size_t i = 0; i < kIntakeRowCount; ++i)
        ShowRow(static_cast<int>(i), shown.from[i], shown.to[i]);
    CentreOverOwner(this);
    m_fields[0]->setFocus();
}

CIntakePrefDlg::~CIntakePrefDlg() = default;

// Derives the ranges from the requirements in m_settings. The callback lets the reader run the
// caloric need dialog, so a call can block on user input and is more than a plain lookup.
IntakeRange CIntakePrefDlg::Defaults()
{
    // While this dialog is being built the caloric need dialog opens over its owner; later (the
    // requirements were removed from the file meanwhile) over this one.
    QWidget* owner = isVisible() ? this : parentWidget();
    return IntakeDefaults(RequirementsFromSettings(
        m_settings, [this, owner] { return RunCaloricNeedDialog(m_settings, m_state, owner); }));
}

// Replaces whatever the two fields held, typed text included, and stores nothing. Row 3, fat,
// writes entries 3 and 7.
void CIntakePrefDlg::ShowRow(int row, std::int16_t from, std::int16_t to)
{
    m_fields[static_cast<std::size_t>(row)]->setText(QString::number(from));
    m_fields[static_cast<std::size_t>(kIntakeRowCount + row)]->setText(QString::number(to));
}

// Checks first, then closes, then stores. A failed check returns before the other two, so the
// settings and the shared state stay untouched while the user corrects the field.
void CIntakePrefDlg::accept()
{
    // Filled in the order of m_fields, because badField comes back as an index into that array: 6
    // is 4 + 2, the upper bound of carbohydrate. A negative badField means that no field failed.
    IntakeFields fields;
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = m_fields[i]->text().toStdString();
    const IntakeFieldsCheck check = CheckIntakeFields(fields);
    if (check.badField >= 0) {
        // The dialog stays open with the offending field selected, ready to be typed over.
        QLineEdit* bad = m_fields[static_cast<std::size_t>(check.badField)];
        MessageBox::Warning(this, QString::fromStdString(check.message));
        bad->setFocus();
        bad->selectAll();
        return;
    }
    // The base class call closes the dialog. It is hidden by the time the store can fail, which is
    // why that warning goes over the parent and not over this dialog.
    QDialog::accept();
    const Status stored = StoreIntakePreference(m_settings, m_state, check.range);
    m_writeRefused = !stored;
    if (!stored)
        MessageBox::Warning(parentWidget(), QString::fromStdString(stored.error().message));
}

bool RunIntakePrefDialog(const CSettingsFile& settings, AppState& state, QWidget* owner)
{
    // The result of exec is dropped because only a refused write matters to the caller: cancelling
    // leaves m_writeRefused false and so returns true, just like a successful OK.
    CIntakePrefDlg dialog(settings, state, owner);
    (void)dialog.exec();
    return !dialog.WriteRefused();
}

} // namespace mw::gui
