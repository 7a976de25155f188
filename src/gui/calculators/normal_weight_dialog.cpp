/*
 * Lets the user set a height, sex and age group and shows the matching weight range at once. The
 * constructor loads the stored inputs, builds the controls, fills them and only then connects the
 * events, so that filling them does not count as a choice. Each later event changes m_inputs and
 * recomputes the range from all three inputs. The inputs are written back only when accept runs.
 */
#include "gui/calculators/normal_weight_dialog.h"

#include <QButtonGroup>
#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/strings/string_table.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/control_table.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"
#include "gui/dialogs/message_box.h"

namespace mw::gui {
namespace {

// The rows are looked up by name in the constructor, so a name changed here must change there too.
// The height and range texts start empty and are filled before the constructor ends.
constexpr ControlRow kControls[] = {
    {ControlKind::Text, "heightLabel", "Your Height ( without shoes ):", {8, 6, 134, 8}},
    {ControlKind::RightText, "heightText", "", {8, 19, 92, 10}},
    {ControlKind::Custom, "heightSpin", "", {108, 17, 28, 14}, MakeControl<CSpinButton>},
    {ControlKind::Frame, "sexFrame", "", {6, 36, 66, 38}},
    {ControlKind::Text, "sexLabel", "Sex:", {10, 39, 40, 8}},
    {ControlKind::Radio, "maleRadio", "&Male", {14, 49, 54, 10}},
    {ControlKind::Radio, "femaleRadio", "&Female", {14, 60, 54, 10}},
    {ControlKind::Frame, "ageFrame", "", {78, 36, 66, 38}},
    {ControlKind::Text, "ageLabel", "Age:", {82, 39, 40, 8}},
    {ControlKind::Radio, "youngRadio", "19 - 34", {86, 49, 54, 10}},
    {ControlKind::Radio, "olderRadio", "over 34", {86, 60, 54, 10}},
    {ControlKind::Text, "rangeLabel", "Normal Weight ( without clothes ):", {8, 80, 134, 8}},
    {ControlKind::RightText, "rangeText", "", {8, 91, 134, 10}},
    {ControlKind::DefaultButton, "okButton", "OK", {50, 107, 50, 14}},
};

} // namespace

CNormalWeightDlg::CNormalWeightDlg(const CSettingsFile& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_inputs(ReadDesirableWeightInputs(settings))
{
    setObjectName(QStringLiteral("normalWeightDialog"));
    setWindowTitle(QStringLiteral("NORMAL WEIGHT"));
    ApplyDialogColours(this);
    DialogUnits du(this);
    // The widths 134 and 92 repeat those of the range and height rows in kControls and must change
    // with them. All measuring comes before du sizes the dialog and places the controls.
    du.FitText(fontMetrics(), QStringLiteral("Normal Weight ( without clothes ):"), 134);
    // The widest texts the displays take: the tallest height and the heaviest range.
    du.FitText(fontMetrics(), QString::fromStdString(DesirableHeightText(kMaxHeightInches)), 92);
    du.FitText(fontMetrics(),
               QString::fromStdString(DesirableWeightText(
                   ComputeDesirableWeight(kMaxHeightInches, Sex::Male, WeightAgeGroup::Over34))),
               134);
    // The age frame ends at 78 + 66 = 144 units, which leaves a right margin of 6, equal to the
    // left margin of the sex frame.
    setFixedSize(du.Size(150, 127));

    const CDialogControls controls = BuildControls(this, du, kControls);
    m_heightText = controls.Get<QLabel>("heightText");
    m_spin = controls.Get<CSpinButton>("heightSpin");
    m_male = controls.Get<QRadioButton>("maleRadio");
    m_female = controls.Get<QRadioButton>("femaleRadio");
    m_young = controls.Get<QRadioButton>("youngRadio");
    m_older = controls.Get<QRadioButton>("olderRadio");
    m_rangeText = controls.Get<QLabel>("rangeText");
    // Each radio pair is its own group, so choosing a sex leaves the age group alone.
    auto pair = [this](QRadioButton* first, QRadioButton* second, const char* name) {
        // The dialog is the group's parent and deletes it; the group does not own the buttons.
        auto* group = new QButtonGroup(this);
        group->setObjectName(QString::fromLatin1(name));
        group->addButton(first);
        group->addButton(second);
    };
    pair(m_male, m_female, "sexGroup");
    pair(m_young, m_older, "ageGroup");
    connect(controls.Get<QPushButton>("okButton"), &QPushButton::clicked, this, &CNormalWeightDlg::accept);

    // The controls were made in template order, which is the Tab order; the spin button takes
    // the focus first so Enter right after opening presses OK.
    CentreOverOwner(this);
    // Needs both text labels, as it also shows the range. That range is already right, because the
    // sex and age group come from m_inputs and not from the radio buttons checked next.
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

    // The lambda reads the height when the button is pressed, so each step starts from the result
    // of the last one.
    connect(m_spin, &CSpinButton::spinUp, this,
            [this] { SetHeight(DesirableHeightStepUp(m_inputs.heightInches)); });
    connect(m_spin, &CSpinButton::spinDown, this,
            [this] { SetHeight(DesirableHeightStepDown(m_inputs.heightInches)); });
    // Connects one radio button to the change it makes in m_inputs. The change is captured by
    // copy, because it is called after this helper has returned.
    auto choose = [this](QRadioButton* button, auto apply) {
        connect(button, &QRadioButton::toggled, this, [this, apply](bool on) {
            // Choosing one button of a pair also switches the other off. Skipping that signal
            // leaves one update per choice.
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

CNormalWeightDlg::~CNormalWeightDlg() = default;

// The one place that changes the height, so the stored number, its text and the range cannot drift
// apart. It does no range check of its own; the height comes from the stored inputs or a step
// function.
void CNormalWeightDlg::SetHeight(std::uint16_t heightInches)
{
    m_inputs.heightInches = heightInches;
    m_heightText->setText(QString::fromStdString(DesirableHeightText(heightInches)));
    ShowRange();
}

// Recomputes from m_inputs every time and keeps no earlier result, so callers must store their
// change before calling it.
void CNormalWeightDlg::ShowRange()
{
    const DesirableWeightRange range =
        ComputeDesirableWeight(m_inputs.heightInches, m_inputs.sex, m_inputs.ageGroup);
    m_rangeText->setText(QString::fromStdString(DesirableWeightText(range)));
}

void CNormalWeightDlg::accept()
{
    // Writing comes before closing, and the result is held for the message that may follow.
    // Leaving the dialog by another way than OK skips this write.
    const Status stored = WriteDesirableWeightInputs(m_settings, m_inputs);
    QDialog::accept();
    // The dialog closes either way; a box over its owner says why the inputs were not kept.
    if (!stored)
        MessageBox::Warning(parentWidget(), QString::fromStdString(stored.error().message));
}

} // namespace mw::gui
