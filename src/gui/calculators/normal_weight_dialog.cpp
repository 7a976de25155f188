/*
 * Shows a weight range that is recomputed at each change of height, sex or age group. The three
 * choices live in m_inputs: the spin button changes it through SetHeight and the radio buttons
 * through the handlers made by choose, and both paths end in ShowRange. The constructor fills the
 * controls from m_inputs before it connects these signals. Only accept writes the inputs to the
 * settings, so closing the dialog another way drops the changes.
 */
#include "gui/calculators/normal_weight_dialog.h"

#include <QButtonGroup>
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/strings/string_table.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"
#include "gui/dialogs/message_box.h"

namespace mw::gui {

// The controls are created in the initialiser list, which runs in the order the members are
// declared in the class. Qt's default Tab order follows creation, so moving those members would
// change it.
CNormalWeightDlg::CNormalWeightDlg(const CSettingsFile& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_inputs(ReadDesirableWeightInputs(settings)),
      m_heightText(new QLabel(this)), m_spin(new CSpinButton(this)),
      m_male(new QRadioButton(QStringLiteral("&Male"), this)),
      m_female(new QRadioButton(QStringLiteral("&Female"), this)),
      m_young(new QRadioButton(QStringLiteral("19 - 34"), this)),
      m_older(new QRadioButton(QStringLiteral("over 34"), this)), m_rangeText(new QLabel(this))
{
    setObjectName(QStringLiteral("normalWeightDialog"));
    setWindowTitle(QStringLiteral("NORMAL WEIGHT"));
    ApplyDialogColours(this);
    DialogUnits du(this);
    du.FitText(fontMetrics(), QStringLiteral("Normal Weight ( without clothes ):"), 134);
    // The widest texts the displays take: the tallest height and the heaviest range.
    du.FitText(fontMetrics(), QString::fromStdString(DesirableHeightText(kMaxHeightInches)), 92);
    du.FitText(fontMetrics(),
               QString::fromStdString(DesirableWeightText(
                   ComputeDesirableWeight(kMaxHeightInches, Sex::Male, WeightAgeGroup::Over34))),
               134);
    setFixedSize(du.Size(150, 127));

    auto frame = [this, &du](const char* name, int x, int y, int w, int h) {
        auto* box = new QFrame(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setFrameShape(QFrame::Box);
        PlaceControl(box, du, x, y, w, h);
        // The frame is created after the radio buttons it surrounds and would be stacked above
        // them. Lowering it keeps it from covering them and taking their clicks.
        box->lower();
    };
    auto text = [this, &du](const QString& s, const char* name, int x, int y, int w, int h) {
        auto* label = new QLabel(s, this);
        label->setObjectName(QString::fromLatin1(name));
        PlaceControl(label, du, x, y, w, h);
    };

    text(QStringLiteral("Your Height ( without shoes ):"), "heightLabel", 8, 6, 134, 8);
    m_heightText->setObjectName(QStringLiteral("heightText"));
    m_heightText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceControl(m_heightText, du, 8, 19, 92, 10);
    m_spin->setObjectName(QStringLiteral("heightSpin"));
    PlaceControl(m_spin, du, 108, 17, 28, 14);

    // Each radio pair is its own group, so choosing a sex leaves the age group alone.
    auto pair = [this](QRadioButton* first, QRadioButton* second, const char* name) {
        // A QButtonGroup is exclusive by default. Without the groups Qt would treat all four
        // buttons as one set, since they share the dialog as parent.
        auto* group = new QButtonGroup(this);
        group->setObjectName(QString::fromLatin1(name));
        group->addButton(first);
        group->addButton(second);
    };
    frame("sexFrame", 6, 36, 66, 38);
    text(QStringLiteral("Sex:"), "sexLabel", 10, 39, 40, 8);
    m_male->setObjectName(QStringLiteral("maleRadio"));
    PlaceControl(m_male, du, 14, 49, 54, 10);
    m_female->setObjectName(QStringLiteral("femaleRadio"));
    PlaceControl(m_female, du, 14, 60, 54, 10);
    pair(m_male, m_female, "sexGroup");

    // The frames run from x 6 to 72 and from 78 to 144, which leaves 6 units between them and at
    // both edges of the 150-unit dialog.
    frame("ageFrame", 78, 36, 66, 38);
    text(QStringLiteral("Age:"), "ageLabel", 82, 39, 40, 8);
    m_young->setObjectName(QStringLiteral("youngRadio"));
    PlaceControl(m_young, du, 86, 49, 54, 10);
    m_older->setObjectName(QStringLiteral("olderRadio"));
    PlaceControl(m_older, du, 86, 60, 54, 10);
    pair(m_young, m_older, "ageGroup");

    text(QStringLiteral("Normal Weight ( without clothes ):"), "rangeLabel", 8, 80, 134, 8);
    m_rangeText->setObjectName(QStringLiteral("rangeText"));
    m_rangeText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    PlaceControl(m_rangeText, du, 8, 91, 134, 10);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    PlaceControl(ok, du, 50, 107, 50, 14);
    connect(ok, &QPushButton::clicked, this, &CNormalWeightDlg::accept);

    // The controls were made in template order, which is the Tab order; the spin button takes
    // the focus first so Enter right after opening presses OK.
    CentreOverOwner(this);
    // This already shows the right range although no radio button is checked yet, because
    // ShowRange reads m_inputs and not the buttons.
    SetHeight(m_inputs.heightInches);
    (m_inputs.sex == Sex::Female ? m_female : m_male)->setChecked(true);
    (m_inputs.ageGroup == WeightAgeGroup::From19To34 ? m_young : m_older)->setChecked(true);

    m_spin->SetProperty(QString::fromUtf8(LoadString(kStrDelayProperty)), 150);
    m_spin->SetProperty(QStringLiteral("SpinOrientation"), 1);
    // The template's 16711935: red 255, green 0, blue 255. The spin button takes a QColor.
    m_spin->SetProperty(QStringLiteral("ForeColor"), QColor(255, 0, 255));
    m_spin->SetProperty(QStringLiteral("BorderThickness"), 1);
    m_spin->SetProperty(QStringLiteral("TdThickness"), 2);
    ShowRange();
    m_spin->setFocus();

    // Connected after the controls are filled, so the setChecked calls above do not run the
    // handlers below.
    connect(m_spin, &CSpinButton::spinUp, this,
            [this] { SetHeight(DesirableHeightStepUp(m_inputs.heightInches)); });
    connect(m_spin, &CSpinButton::spinDown, this,
            [this] { SetHeight(DesirableHeightStepDown(m_inputs.heightInches)); });
    // Wires one radio button to a small function that changes one field of m_inputs. The apply
    // parameter is auto because each lambda passed in has its own type.
    auto choose = [this](QRadioButton* button, auto apply) {
        connect(button, &QRadioButton::toggled, this, [this, apply](bool on) {
            // The button that loses the check emits toggled too; skipping it leaves one update per
            // choice.
            if (!on)
                return;
            apply(m_inputs);
            ShowRange();
        });
    };
    choose(m_male, [](DesirableWeightInputs& in) { in.sex = Sex::Male; });
    choose(m_female, [](DesirableWeightInputs& in) { in.sex = Sex::Female; });
    choose(m_young, [](DesirableWeightInputs& in) { in.ageGroup = WeightAgeGroup::From19To34; });
    choose(m_older, [](DesirableWeightInputs& in) { in.ageGroup = WeightAgeGroup::Over34; });
}

// Qt deletes the controls and button groups as children of the dialog.
CNormalWeightDlg::~CNormalWeightDlg() = default;

// Stores the height without checking its range. The callers pass either the height read from the
// settings or the result of a step function.
void CNormalWeightDlg::SetHeight(std::uint16_t heightInches)
{
    m_inputs.heightInches = heightInches;
    m_heightText->setText(QString::fromStdString(DesirableHeightText(heightInches)));
    ShowRange();
}

// Works the range out afresh from all three inputs, so it can follow any change in any order.
void CNormalWeightDlg::ShowRange()
{
    const DesirableWeightRange range =
        ComputeDesirableWeight(m_inputs.heightInches, m_inputs.sex, m_inputs.ageGroup);
    m_rangeText->setText(QString::fromStdString(DesirableWeightText(range)));
}

void CNormalWeightDlg::accept()
{
    // The status is held until the dialog has closed. The dialog's result is Accepted even if the
    // write failed.
    const Status stored = WriteDesirableWeightInputs(m_settings, m_inputs);
    QDialog::accept();
    // The dialog closes either way; a box over its owner says why the inputs were not kept.
    if (!stored)
        MessageBox::Warning(parentWidget(), QString::fromStdString(stored.error().message));
}

} // namespace mw::gui
