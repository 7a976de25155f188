/*
 * Lets the user step the fat warning level up or down and stores it on OK. The constructor reads
 * the starting level from the settings, each spin signal replaces m_value and redraws it through
 * ShowValue, and accept hands the final value to ConfirmFatWarningLevel. Until then the steps
 * change only the dialog's own copy, so leaving by Escape stores nothing.
 */
#include "gui/analysis/fat_warning_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "core/analysis/fat_warning.h"
#include "core/strings/string_table.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/control_table.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"
#include "gui/dialogs/message_box.h"

namespace mw::gui {
namespace {

// The names are the keys the constructor looks controls up by, so rename them in both places. The
// fatValue text starts empty and is filled by ShowValue.
constexpr ControlRow kControls[] = {
    {ControlKind::Text, "", "Warn me when percentage of calories", {5, 12, 124, 8}},
    {ControlKind::Text, "", "from fat exceeds", {6, 27, 55, 8}},
    {ControlKind::RightText, "fatValue", "", {62, 27, 15, 8}},
    {ControlKind::Text, "", "%.", {81, 27, 9, 8}},
    {ControlKind::Custom, "fatSpin", "", {98, 23, 28, 14}, MakeControl<CSpinButton>},
    {ControlKind::DefaultButton, "okButton", "OK", {138, 23, 50, 14}},
};

} // namespace

CFatWarningDlg::CFatWarningDlg(const CSettingsFile& settings, AppState& state, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_state(state), m_value(FatWarningDialogStart(settings))
{
    setObjectName(QStringLiteral("fatWarningDialog"));
    setWindowTitle(QStringLiteral("SET FAT WARNING LEVEL"));
    ApplyDialogColours(this);
    DialogUnits du(this);
    // The widths 124 and 55 repeat those of the two text rows in kControls and must change with
    // them. Fitting comes before du is used to size the window and the controls.
    du.FitText(fontMetrics(), QStringLiteral("Warn me when percentage of calories"), 124);
    du.FitText(fontMetrics(), QStringLiteral("from fat exceeds"), 55);
    setFixedSize(du.Size(195, 49));

    const CDialogControls controls = BuildControls(this, du, kControls);
    m_valueText = controls.Get<QLabel>("fatValue");
    m_spin = controls.Get<CSpinButton>("fatSpin");
    m_spin->SetProperty(QString::fromUtf8(LoadString(kStrDelayProperty)), 50);
    m_spin->SetProperty(QStringLiteral("SpinOrientation"), 1);
    connect(m_spin, &CSpinButton::spinUp, this, [this] {
        m_value = FatWarningStepUp(m_value);
        ShowValue();
    });
    connect(m_spin, &CSpinButton::spinDown, this, [this] {
        m_value = FatWarningStepDown(m_value);
        ShowValue();
    });

    connect(controls.Get<QPushButton>("okButton"), &QPushButton::clicked, this, &CFatWarningDlg::accept);

    ShowValue();
    CentreOverOwner(this);
    m_spin->setFocus();
}

CFatWarningDlg::~CFatWarningDlg() = default;

void CFatWarningDlg::ShowValue()
{
    m_valueText->setText(QString::number(m_value));
}

void CFatWarningDlg::accept()
{
    // Stored before closing, with the result kept so that a failure can be reported once the
    // dialog has gone.
    const Status stored = ConfirmFatWarningLevel(m_settings, m_state, m_value);
    QDialog::accept();
    // The dialog closes either way; a box over its owner says why the level stayed as it was.
    if (!stored)
        MessageBox::Warning(parentWidget(), QString::fromStdString(stored.error().message));
}

} // namespace mw::gui
