/*
 * Lets the user step a percentage up and down with a spin button and stores it when OK is pressed.
 * The working value starts from FatWarningDialogStart and lives in m_value; the label merely
 * mirrors it, so each change of m_value is followed by ShowValue. Nothing reaches the settings
 * before accept, so closing the dialog any other way drops the steps taken.
 */
#include "gui/analysis/fat_warning_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "core/analysis/fat_warning.h"
#include "core/strings/string_table.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"
#include "gui/dialogs/message_box.h"

namespace mw::gui {

CFatWarningDlg::CFatWarningDlg(const CSettingsFile& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_value(FatWarningDialogStart(settings)),
      m_valueText(new QLabel(this)), m_spin(new CSpinButton(this))
{
    setObjectName(QStringLiteral("fatWarningDialog"));
    setWindowTitle(QStringLiteral("SET FAT WARNING LEVEL"));
    ApplyDialogColours(this);
    DialogUnits du(this);
    // Both texts are fitted before the first size is taken from du, so the window and the controls
    // placed in it are measured in the same units.
    du.FitText(fontMetrics(), QStringLiteral("Warn me when percentage of calories"), 124);
    du.FitText(fontMetrics(), QStringLiteral("from fat exceeds"), 55);
    setFixedSize(du.Size(195, 49));

    auto text = [this, &du](const QString& s, int x, int y, int w, int h) {
        auto* label = new QLabel(s, this);
        PlaceControl(label, du, x, y, w, h);
        return label;
    };
    text(QStringLiteral("Warn me when percentage of calories"), 5, 12, 124, 8);
    text(QStringLiteral("from fat exceeds"), 6, 27, 55, 8);
    m_valueText->setObjectName(QStringLiteral("fatValue"));
    m_valueText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceControl(m_valueText, du, 62, 27, 15, 8);
    text(QStringLiteral("%."), 81, 27, 9, 8);

    m_spin->setObjectName(QStringLiteral("fatSpin"));
    m_spin->SetProperty(QString::fromUtf8(LoadString(kStrDelayProperty)), 50);
    m_spin->SetProperty(QStringLiteral("SpinOrientation"), 1);
    PlaceControl(m_spin, du, 98, 23, 28, 14);
    // The step functions alone decide the next value; no limit is applied here or in accept.
    connect(m_spin, &CSpinButton::spinUp, this, [this] {
        m_value = FatWarningStepUp(m_value);
        ShowValue();
    });
    connect(m_spin, &CSpinButton::spinDown, this, [this] {
        m_value = FatWarningStepDown(m_value);
        ShowValue();
    });

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    PlaceControl(ok, du, 138, 23, 50, 14);
    connect(ok, &QPushButton::clicked, this, &CFatWarningDlg::accept);

    ShowValue();
    CentreOverOwner(this);
    m_spin->setFocus();
}

CFatWarningDlg::~CFatWarningDlg() = default;

void CFatWarningDlg::ShowValue()
{
    m_valueText->setText(QString::number(m_value));
}

// Writes m_value first and keeps the outcome, since the message can only follow once the dialog
// has closed. The box takes the parent as its owner because this window is hidden by then.
void CFatWarningDlg::accept()
{
    const Status stored = ConfirmFatWarningLevel(m_settings, m_value);
    QDialog::accept();
    // The dialog closes either way; a box over its owner says why the level stayed as it was.
    if (!stored)
        MessageBox::Warning(parentWidget(), QString::fromStdString(stored.error().message));
}

} // namespace mw::gui
