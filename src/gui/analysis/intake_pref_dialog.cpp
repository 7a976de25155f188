/*
 * Edits a from and a to value for each nutrient row, and hands the typed text to CheckIntakeFields
 * and then StoreIntakePreference on OK. The fields start from the stored preference, with ranges
 * computed from the requirements as the fallback, and a row's button puts those computed values
 * back. Computing them may open the caloric need dialog, even while the constructor is still
 * running. RunIntakePrefDialog wraps the modal run and reports only whether a confirmed write was
 * refused.
 */
#include "gui/analysis/intake_pref_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/state/requirements.h"
#include "gui/calculators/caloric_need_dialog.h"
#include "gui/controls/command_button_3d.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"
#include "gui/dialogs/message_box.h"

namespace mw::gui {
namespace {

// Widths are in dialog units, like the other coordinates passed to PlaceControl.
struct RowTexts
{
    const char* name;
    int nameWidth;
    const char* unit;
    int unitWidth;
    const char* objectPrefix; // of the row's fields and button
};

// The order of the rows is the order of the from and to arrays of IntakeRange, because the row
// number indexes both.
constexpr std::array<RowTexts, kIntakeRowCount> kRows{{{"energy", 23, "kcal", 15, "energy"},
                                                       {"protein", 26, "g", 11, "protein"},
                                                       {"carbohydrate", 44, "g", 11, "carbohydrate"},
                                                       {"total fat", 30, "g", 11, "fat"}}};

} // namespace

CIntakePrefDlg::CIntakePrefDlg(const CSettingsFile& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("intakePreferenceDialog"));
    setWindowTitle(QStringLiteral("NUTRIENT INTAKE PREFERENCE"));
    ApplyDialogColours(this);
    DialogUnits du(this);
    du.FitText(fontMetrics(), QStringLiteral("carbohydrate"), 44);
    du.FitText(fontMetrics(), QStringLiteral("is from"), 23);
    setFixedSize(du.Size(306, 116));

    auto text = [this, &du](const QString& s, int x, int y, int w) {
        auto* label = new QLabel(s, this);
        PlaceControl(label, du, x, y, w, 8);
        return label;
    };
    text(QStringLiteral("My preferred daily intake of "), 12, 10, 110);
    // r counts from 1 because it also sets the vertical position: row 2, protein, has its texts at
    // 12 + 32 = 44 and its fields at 42. Array positions therefore use r - 1.
    for (int r = 1; r <= kIntakeRowCount; ++r) {
        const RowTexts& row = kRows[static_cast<std::size_t>(r - 1)];
        const int textY = 12 + 16 * r;
        const int fieldY = 10 + 16 * r;
        text(QString::fromUtf8(row.name), 12, textY, row.nameWidth);
        text(QStringLiteral("is from"), 66, textY, 23);
        text(QStringLiteral("to"), 150, textY, 8);
        text(QString::fromUtf8(row.unit), 217, textY, row.unitWidth);
        auto field = [this, &du, fieldY](int index, const QString& name, int x) {
            auto* edit = new QLineEdit(this);
            edit->setObjectName(name);
            PlaceControl(edit, du, x, fieldY, 40, 12);
            m_fields[static_cast<std::size_t>(index)] = edit;
        };
        const QString prefix = QString::fromUtf8(row.objectPrefix);
        // m_fields holds the from fields of the rows first and the to fields after them. With four
        // rows, protein (r = 2) gets 1 for its from field and 4 + 2 - 1 = 5 for its to field.
        // ShowRow and accept depend on this layout.
        field(r - 1, prefix + QStringLiteral("From"), 98);
        field(kIntakeRowCount + r - 1, prefix + QStringLiteral("To"), 169);
        auto* useRda = new C3dCommandButton(QStringLiteral("Use RDA"), this);
        useRda->setObjectName(prefix + QStringLiteral("UseRda"));
        // Focused, it takes Enter like the dialog's other push buttons.
        useRda->setAutoDefault(true);
        PlaceControl(useRda, du, 245, fieldY, 40, 12);
        // Only the button's own row is refilled: what was typed into the others stays.
        connect(useRda, &C3dCommandButton::clicked, this, [this, r] {
            const IntakeRange defaults = Defaults();
            const auto i = static_cast<std::size_t>(r - 1);
            ShowRow(r - 1, defaults.from[i], defaults.to[i]);
        });
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    PlaceControl(ok, du, 128, 96, 50, 14);
    connect(ok, &QPushButton::clicked, this, &CIntakePrefDlg::accept);

    // Defaults() is evaluated before the load, so the requirements are needed even if a preference
    // is already stored. ShowRow writes into the fields, which is why this follows the loop that
    // creates them.
    const IntakeRange shown = LoadIntakePreference(m_settings, Defaults());
    for (std::size_t i = 0; i < kIntakeRowCount; ++i)
        ShowRow(static_cast<int>(i), shown.from[i], shown.to[i]);
    CentreOverOwner(this);
    m_fields[0]->setFocus();
}

CIntakePrefDlg::~CIntakePrefDlg() = default;

// Turns the current requirements into ranges, reading the settings anew on each call.
// RequirementsFromSettings repeats the caloric need dialog until age and ideal weight are stored;
// a false result from the callback means the file refused them and ends the repetition.
IntakeRange CIntakePrefDlg::Defaults()
{
    // While this dialog is being built the caloric need dialog opens over its owner; later (the
    // requirements were removed from the file meanwhile) over this one.
    QWidget* owner = isVisible() ? this : parentWidget();
    return IntakeDefaults(RequirementsFromSettings(
        m_settings, [this, owner] { return RunCaloricNeedDialog(m_settings, owner); }));
}

// Expects a row counted from 0, unlike r in the constructor, and replaces whatever was typed in
// both fields.
void CIntakePrefDlg::ShowRow(int row, std::int16_t from, std::int16_t to)
{
    m_fields[static_cast<std::size_t>(row)]->setText(QString::number(from));
    m_fields[static_cast<std::size_t>(kIntakeRowCount + row)]->setText(QString::number(to));
}

// Nothing is stored unless the whole set of fields passes the check. A failed check returns before
// QDialog::accept, which keeps the dialog and the typed text in place.
void CIntakePrefDlg::accept()
{
    IntakeFields fields;
    // The texts are copied in the layout of m_fields, so badField can be used directly as an index
    // into m_fields; a negative badField means that the check found no fault.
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
    QDialog::accept();
    const Status stored = StoreIntakePreference(m_settings, check.range);
    // Set after QDialog::accept but still in time for RunIntakePrefDialog: exec() returns only
    // once this handler has finished, including the message box.
    m_writeRefused = !stored;
    if (!stored)
        MessageBox::Warning(parentWidget(), QString::fromStdString(stored.error().message));
}

bool RunIntakePrefDialog(const CSettingsFile& settings, QWidget* owner)
{
    CIntakePrefDlg dialog(settings, owner);
    (void)dialog.exec();
    // A cancelled dialog also gives true, since m_writeRefused keeps its initial false when accept
    // never gets as far as the write.
    return !dialog.WriteRefused();
}

} // namespace mw::gui
