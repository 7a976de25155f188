/*
 * Turns an age, an ideal weight and an activity level into a daily energy need and amounts of
 * protein, carbohydrate and fat. Every spin signal goes through Step, which changes one field of
 * m_inputs in place, rewrites its label and calls ShowResults to compute all four figures again.
 * OK stores the inputs through accept, and RunCaloricNeedDialog tells its caller whether that
 * write was refused.
 */
#include "gui/calculators/caloric_need_dialog.h"

#include <algorithm>

#include <QLabel>
#include <QPushButton>

#include "core/calculators/caloric_need.h"
#include "core/format/number_format.h"
#include "core/strings/string_table.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/control_table.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"
#include "gui/dialogs/message_box.h"

namespace mw::gui {
namespace {

// Value displays end at one right edge; each spin button sits just beyond it.
constexpr int kLabelX = 10;
// The input values end at 86 + 20 = 106, which leaves 4 units before the spin buttons at 110.
constexpr int kValueX = 86;
constexpr int kValueWidth = 20;
constexpr int kSpinX = 110;
// Labels reach exactly to where the values begin: 86 - 10 = 76 units. Moving either column changes
// this width with it.
constexpr int kLabelWidth = kValueX - kLabelX;

// The three inputs 18 units apart, each with its spin button a little above its line; the
// nutrient rows framed on the right with their values in one column.
constexpr ControlRow kControls[] = {
    {ControlKind::Text, "", "Your age:", {kLabelX, 12, kLabelWidth, 8}},
    {ControlKind::RightText, "ageValue", "", {kValueX, 12, kValueWidth, 8}},
    {ControlKind::Custom, "ageSpin", "", {kSpinX, 9, 12, 14}, MakeControl<CSpinButton>},
    {ControlKind::Text, "", "Ideal weight (lbs.):", {kLabelX, 30, kLabelWidth, 8}},
    {ControlKind::RightText, "weightValue", "", {kValueX, 30, kValueWidth, 8}},
    {ControlKind::Custom, "weightSpin", "", {kSpinX, 27, 12, 14}, MakeControl<CSpinButton>},
    {ControlKind::Text, "", "Activity level:", {kLabelX, 48, kLabelWidth, 8}},
    {ControlKind::RightText, "activityValue", "", {kValueX, 48, kValueWidth, 8}},
    {ControlKind::Custom, "activitySpin", "", {kSpinX, 45, 12, 14}, MakeControl<CSpinButton>},
    {ControlKind::Text, "", "[ 1 = Sedentary to 10 = Strenuous ]", {kLabelX, 62, 140, 8}},
    {ControlKind::Text, "", "Daily caloric need:", {kLabelX, 86, kLabelWidth, 8}},
    {ControlKind::RightText, "energyValue", "", {kValueX, 86, kValueWidth, 8}},
    {ControlKind::Text, "", "kcalories", {kSpinX, 86, 40, 8}},
    {ControlKind::Group, "recommendedGroup", "Recommended intake", {164, 6, 158, 70}},
    {ControlKind::Text, "", "Protein:", {172, 24, 92, 8}},
    {ControlKind::RightText, "proteinValue", "", {266, 24, kValueWidth, 8}},
    {ControlKind::Text, "", "grams", {290, 24, 26, 8}},
    {ControlKind::Text, "", "Carbohydrate (minimum):", {172, 40, 92, 8}},
    {ControlKind::RightText, "carbohydrateValue", "", {266, 40, kValueWidth, 8}},
    {ControlKind::Text, "", "grams", {290, 40, 26, 8}},
    {ControlKind::Text, "", "Total Fat (Maximum):", {172, 56, 92, 8}},
    {ControlKind::RightText, "fatValue", "", {266, 56, kValueWidth, 8}},
    {ControlKind::Text, "", "grams", {290, 56, 26, 8}},
    {ControlKind::DefaultButton, "okButton", "OK", {141, 110, 50, 14}},
};

} // namespace

// `state` is kept as a reference for accept and has to outlive the dialog. m_inputs is not set in
// the initialiser list but loaded further down in the body.
CCaloricNeedDlg::CCaloricNeedDlg(const CSettingsFile& settings, AppState& state, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_state(state)
{
    setObjectName(QStringLiteral("caloricNeedDialog"));
    setWindowTitle(QStringLiteral("CALORIC NEED and NUTRIENT REQUIREMENTS"));
    ApplyDialogColours(this);
    DialogUnits du(this);
    // The longest text of each label column is given with its width. The 140 and 92 repeat numbers
    // in kControls and have to change together with them.
    du.FitText(fontMetrics(), QStringLiteral("Ideal weight (lbs.):"), kLabelWidth);
    du.FitText(fontMetrics(), QStringLiteral("[ 1 = Sedentary to 10 = Strenuous ]"), 140);
    du.FitText(fontMetrics(), QStringLiteral("Carbohydrate (minimum):"), 92);
    setFixedSize(du.Size(333, 135));

    const CDialogControls controls = BuildControls(this, du, kControls);
    m_age = controls.Get<QLabel>("ageValue");
    m_weight = controls.Get<QLabel>("weightValue");
    m_activity = controls.Get<QLabel>("activityValue");
    m_energy = controls.Get<QLabel>("energyValue");
    m_protein = controls.Get<QLabel>("proteinValue");
    m_carbohydrate = controls.Get<QLabel>("carbohydrateValue");
    m_fat = controls.Get<QLabel>("fatValue");
    auto* ageSpin = controls.Get<CSpinButton>("ageSpin");
    auto* weightSpin = controls.Get<CSpinButton>("weightSpin");
    // Only the weight button has its delay set. Its range is also by far the longest: 200 steps
    // from 100 to 300, against 45 for the age and 9 for the activity.
    weightSpin->SetProperty(QString::fromUtf8(LoadString(kStrDelayProperty)), 100);
    auto* activitySpin = controls.Get<CSpinButton>("activitySpin");
    connect(controls.Get<QPushButton>("okButton"), &QPushButton::clicked, this, &CCaloricNeedDlg::accept);

    // The limits, here 20 to 65 years, are written out in both the up and the down handler of an
    // input, so a new limit has to go into both.
    connect(ageSpin, &CSpinButton::spinUp, this, [this] { Step(m_inputs.age, 1, 20, 65, m_age); });
    connect(ageSpin, &CSpinButton::spinDown, this, [this] { Step(m_inputs.age, -1, 20, 65, m_age); });
    connect(weightSpin, &CSpinButton::spinUp, this,
            [this] { Step(m_inputs.weightPounds, 1, 100, 300, m_weight); });
    connect(weightSpin, &CSpinButton::spinDown, this,
            [this] { Step(m_inputs.weightPounds, -1, 100, 300, m_weight); });
    // The first 1 is the step and the second the lowest level; the down handler differs only in
    // the step.
    connect(activitySpin, &CSpinButton::spinUp, this,
            [this] { Step(m_inputs.activity, 1, 1, 10, m_activity); });
    connect(activitySpin, &CSpinButton::spinDown, this,
            [this] { Step(m_inputs.activity, -1, 1, 10, m_activity); });

    // Loading after the connections works because the handlers read m_inputs only when a button is
    // pressed. It has to come before the labels and ShowResults, which show what was loaded.
    m_inputs = LoadCaloricNeedInputs(m_settings);
    m_age->setText(QString::number(m_inputs.age));
    m_weight->setText(QString::number(m_inputs.weightPounds));
    m_activity->setText(QString::number(m_inputs.activity));
    ShowResults();
    CentreOverOwner(this);
    ageSpin->setFocus();
}

CCaloricNeedDlg::~CCaloricNeedDlg() = default;

// `value` refers to a field of m_inputs, so writing to it changes what ShowResults computes from.
// `display` has to be the label of that same field.
void CCaloricNeedDlg::Step(std::uint16_t& value, int step, std::uint16_t lowest, std::uint16_t highest,
                           QLabel* display)
{
    // Worked out in int, since std::clamp needs one common type and a step down from 0 must not
    // wrap. An age of 65 stepped up gives 66, is clamped back to 65 and counts as no move. A value
    // outside the range goes to the nearest end with its first step: 70 becomes 65 in either
    // direction.
    const int moved = std::clamp(value + step, int{lowest}, int{highest});
    if (moved == value)
        return;
    // The clamp keeps the result within 16-bit limits, so nothing is cut off here.
    value = static_cast<std::uint16_t>(moved);
    display->setText(QString::number(value));
    ShowResults();
}

// All four figures come from one result object, so they always belong to the same set of inputs.
// Callers have to change m_inputs first.
void CCaloricNeedDlg::ShowResults()
{
    const CNutrients need = ComputeRequirements({.ageYears = m_inputs.age,
                                                 .idealWeightPounds = m_inputs.weightPounds,
                                                 .activity = ActivityLevel{m_inputs.activity}});
    m_energy->setText(QString::fromStdString(FormatWhole(need.Energy())));
    m_protein->setText(QString::fromStdString(FormatWhole(need.Protein())));
    m_carbohydrate->setText(QString::fromStdString(FormatWhole(need.Carbohydrate())));
    m_fat->setText(QString::fromStdString(FormatWhole(need.Fat())));
}

void CCaloricNeedDlg::accept()
{
    // Both the settings and the running program's state are handed over, and only on OK. Esc skips
    // this method, so the steps made in the dialog are dropped.
    const Status stored = StoreCaloricNeedInputs(m_settings, m_state, m_inputs);
    // Has to be noted here because the dialog closes whether or not the write worked, so its
    // result code would not show a refusal.
    m_writeRefused = !stored;
    QDialog::accept();
    // The dialog closes either way; a box over its owner says why the inputs stayed as they were.
    if (!stored)
        MessageBox::Warning(parentWidget(), QString::fromStdString(stored.error().message));
}

// The dialog lives only for this call, so the flag is read before it goes out of scope.
bool RunCaloricNeedDialog(const CSettingsFile& settings, AppState& state, QWidget* owner)
{
    CCaloricNeedDlg dialog(settings, state, owner);
    (void)dialog.exec();
    // Also true after Esc, when nothing was written and the flag kept its initial false.
    return !dialog.WriteRefused();
}

} // namespace mw::gui
