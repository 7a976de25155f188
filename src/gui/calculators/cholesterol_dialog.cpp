/*
 * Builds the cholesterol profile dialog and keeps it in step with the profile being edited. The
 * constructor reads the profile from the settings, lets the build step create the controls and
 * look up their pointers, fills the displays and only then wires the combo box and radio buttons.
 * From there every handler follows one path: change m_profile first, then call the Show methods
 * whose inputs changed, which read the profile again rather than take a value. The calculations
 * themselves are calls to functions outside the dialog class. Nothing reaches the settings until
 * accept runs.
 */
#include "gui/calculators/cholesterol_dialog.h"

#include <string>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/strings/string_table.h"
#include "gui/controls/graph_control.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/control_table.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"
#include "gui/dialogs/message_box.h"

namespace mw::gui {
namespace {

constexpr int kSpinDelay = 5;

struct MeasureInfo
{
    LipidMeasure measure;
    const char* label;
    const char* name; // prefix of the column's object names
};

// The order is a rule, not a matter of taste. Build fills m_columns by position in this table,
// while ColumnOf indexes m_columns by the numeric value of LipidMeasure, so entry n must hold the
// measure whose value is n. The control table also takes the label of column n from entry n.
// Reordering one without the others would show a value under the wrong heading.
constexpr std::array<MeasureInfo, 4> kMeasures = {{
    {LipidMeasure::TotalCholesterol, "Total Cholesterol:", "tc"},
    {LipidMeasure::Ldl, "LDL Cholesterol:", "ldl"},
    {LipidMeasure::Hdl, "HDL Cholesterol:", "hdl"},
    {LipidMeasure::Triglyceride, "Triglyceride:", "tri"},
}};

// Palette indexes of the "Bot", "Mid", "Top" and "You" bars. For HDL a high value is the good one,
// so its colours run the other way.
constexpr std::array<int, 4> kBarColours = {2, 8, 12, 1};
constexpr std::array<int, 4> kHdlBarColours = {12, 8, 2, 1};
// Bar n takes its colour, label and value from position n of three sequences, so this order must
// match the colour arrays and kLevels, with the user's own value as the fourth.
constexpr std::array<const char*, 4> kBarLabels = {"Bot", "Mid", "Top", "You"};
constexpr std::array<ReferenceLevel, 3> kLevels = {ReferenceLevel::Bottom, ReferenceLevel::Middle,
                                                   ReferenceLevel::Top};

// Four columns of 80 units, 4 apart, from x 6; below them the risk line and a row with the age
// group, the sex and the buttons.
constexpr int kColumnX = 6;
constexpr int kColumnStep = 84;
constexpr int kColumnWidth = 80;
// The risk label runs from x 6 to 184 and its text starts at 186. With a width of 151 that text
// ends at 337, in line with the right edge of the Save button (282 + 55).
constexpr int kRiskLabelWidth = 178;
constexpr int kRiskWidth = 151;

// Used both for the control's text and for the measurement in Build, so that a changed wording is
// also measured.
constexpr const char* kRiskLabel = "Heart Disease Risk (based on ratio of Total Chol. to HDL):";
// The placeholders are as wide as the widest text each place shows.
constexpr const char* kRatingPlaceholder = "BORDERLINE HIGH";
constexpr const char* kRiskPlaceholder = "Very low (0.5 times average)";

// Column 3, for example, starts at 6 + 3 * 84 = 258 and ends at 338, which leaves 5 of the
// dialog's 343 units as the right margin.
constexpr int ColumnX(int column)
{
    return kColumnX + column * kColumnStep;
}

// Each column has its label, rating and graph, and under the graph its value, unit and spin
// button as one centred group. Only the columns' spin buttons take the focus, so listing the
// columns first puts them first in the Tab order, left to right.
constexpr ControlRow kControls[] = {
    {ControlKind::CentredText, "tcLabel", kMeasures[0].label, {ColumnX(0), 5, kColumnWidth, 8}},
    {ControlKind::CentredText, "tcRating", kRatingPlaceholder, {ColumnX(0), 14, kColumnWidth, 8}},
    {ControlKind::Custom, "tcGraph", "", {ColumnX(0), 24, kColumnWidth, 66}, MakeControl<CGraphControl>},
    {ControlKind::RightText, "tcValue", "9999", {ColumnX(0) + 12, 96, 20, 8}},
    {ControlKind::Text, "tcUnit", "mg/dl", {ColumnX(0) + 34, 96, 22, 8}},
    {ControlKind::Custom, "tcSpin", "", {ColumnX(0) + 58, 93, 10, 14}, MakeControl<CSpinButton>},
    {ControlKind::CentredText, "ldlLabel", kMeasures[1].label, {ColumnX(1), 5, kColumnWidth, 8}},
    {ControlKind::CentredText, "ldlRating", kRatingPlaceholder, {ColumnX(1), 14, kColumnWidth, 8}},
    {ControlKind::Custom, "ldlGraph", "", {ColumnX(1), 24, kColumnWidth, 66}, MakeControl<CGraphControl>},
    {ControlKind::RightText, "ldlValue", "9999", {ColumnX(1) + 12, 96, 20, 8}},
    {ControlKind::Text, "ldlUnit", "mg/dl", {ColumnX(1) + 34, 96, 22, 8}},
    {ControlKind::Custom, "ldlSpin", "", {ColumnX(1) + 58, 93, 10, 14}, MakeControl<CSpinButton>},
    {ControlKind::CentredText, "hdlLabel", kMeasures[2].label, {ColumnX(2), 5, kColumnWidth, 8}},
    {ControlKind::CentredText, "hdlRating", kRatingPlaceholder, {ColumnX(2), 14, kColumnWidth, 8}},
    {ControlKind::Custom, "hdlGraph", "", {ColumnX(2), 24, kColumnWidth, 66}, MakeControl<CGraphControl>},
    {ControlKind::RightText, "hdlValue", "9999", {ColumnX(2) + 12, 96, 20, 8}},
    {ControlKind::Text, "hdlUnit", "mg/dl", {ColumnX(2) + 34, 96, 22, 8}},
    {ControlKind::Custom, "hdlSpin", "", {ColumnX(2) + 58, 93, 10, 14}, MakeControl<CSpinButton>},
    {ControlKind::CentredText, "triLabel", kMeasures[3].label, {ColumnX(3), 5, kColumnWidth, 8}},
    {ControlKind::CentredText, "triRating", kRatingPlaceholder, {ColumnX(3), 14, kColumnWidth, 8}},
    {ControlKind::Custom, "triGraph", "", {ColumnX(3), 24, kColumnWidth, 66}, MakeControl<CGraphControl>},
    {ControlKind::RightText, "triValue", "9999", {ColumnX(3) + 12, 96, 20, 8}},
    {ControlKind::Text, "triUnit", "mg/dl", {ColumnX(3) + 34, 96, 22, 8}},
    {ControlKind::Custom, "triSpin", "", {ColumnX(3) + 58, 93, 10, 14}, MakeControl<CSpinButton>},
    {ControlKind::Text, "riskLabel", kRiskLabel, {6, 117, kRiskLabelWidth, 8}},
    {ControlKind::Text, "riskText", kRiskPlaceholder, {186, 117, kRiskWidth, 8}},
    {ControlKind::Text, "ageLabel", "Age:", {6, 138, 18, 8}},
    {ControlKind::DropDown, "ageGroupCombo", "", {26, 136, 48, 12}},
    {ControlKind::Radio, "maleRadio", "&Male", {90, 137, 36, 10}},
    {ControlKind::Radio, "femaleRadio", "&Female", {130, 137, 42, 10}},
    {ControlKind::Button, "estimateButton", "&Estimate my LDL", {206, 135, 70, 14}},
    {ControlKind::DefaultButton, "saveButton", "&Save", {282, 135, 55, 14}},
};

} // namespace

// The profile is read in the initialiser list, so it is complete before any control exists. Build
// has to come before the Show calls, because they write through pointers that are null until it
// has run.
CCholesterolDlg::CCholesterolDlg(const CSettingsFile& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_profile(ReadCholesterolProfile(settings))
{
    setObjectName(QStringLiteral("cholesterolDialog"));
    setWindowTitle(QStringLiteral("Cholesterol Profile"));
    ApplyDialogColours(this);
    Build();

    // The combo's items were added in the order of the enum's values, so the age group's number is
    // also its item index.
    m_ageGroup->setCurrentIndex(static_cast<int>(m_profile.ageGroup));
    (m_profile.sex == Sex::Female ? m_female : m_male)->setChecked(true);
    for (const MeasureInfo& info : kMeasures) {
        ShowValue(info.measure);
        ShowRating(info.measure);
    }
    // Drawing needs the sex and age group as well as the values, and takes all of them from
    // m_profile, not from the controls.
    ShowGraphs();
    ShowRisk();
    // The property's name comes from the string table, so it is looked up and converted from UTF-8
    // instead of being written here.
    for (Column& column : m_columns)
        column.spin->SetProperty(QString::fromUtf8(LoadString(kStrDelayProperty)), kSpinDelay);

    // Wired after the controls are filled, so that filling them raises no event.
    connect(m_ageGroup, &QComboBox::currentIndexChanged, this, &CCholesterolDlg::SelectAgeGroup);
    // Checked by a click, its mnemonic or an arrow key from the other button.
    connect(m_male, &QRadioButton::toggled, this, [this](bool on) {
        // A change of sex toggles both buttons, one off and one on. Acting on the one switched on
        // gives a single update for each change.
        if (on)
            SelectSex(Sex::Male);
    });
    connect(m_female, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SelectSex(Sex::Female);
    });
    CentreOverOwner(this);
    // The first column is total cholesterol, the first entry of kMeasures.
    m_columns.front().spin->setFocus();
}

CCholesterolDlg::~CCholesterolDlg() = default;

// Creates the controls and stores the pointers the other methods use. It sets no value from the
// profile; the constructor does that afterwards.
void CCholesterolDlg::Build()
{
    // The texts are all measured before du gives the dialog's size and places the controls, so
    // that both work from the same units. The widths passed here must stay equal to those in
    // kControls.
    DialogUnits du(this);
    du.FitText(fontMetrics(), QString::fromUtf8(kRiskLabel), kRiskLabelWidth);
    for (const MeasureInfo& info : kMeasures)
        du.FitText(fontMetrics(), QString::fromUtf8(info.label), kColumnWidth);
    du.FitText(fontMetrics(), QString::fromUtf8(kRatingPlaceholder), kColumnWidth);
    du.FitText(fontMetrics(), QString::fromUtf8(kRiskPlaceholder), kRiskWidth);
    // The lowest controls, the buttons, end at 135 + 14 = 149 units, so a height of 161 leaves 12
    // below them.
    setFixedSize(du.Size(343, 161));

    const CDialogControls controls = BuildControls(this, du, kControls);
    for (std::size_t i = 0; i < kMeasures.size(); ++i) {
        // The lookups join this prefix to a suffix: "ldl" + "Graph" finds the row named
        // "ldlGraph". Renaming a row in kControls therefore means changing the prefix or suffix
        // here too.
        const std::string prefix = kMeasures[i].name;
        Column& column = m_columns[i];
        column.rating = controls.Get<QLabel>(prefix + "Rating");
        column.graph = controls.Get<CGraphControl>(prefix + "Graph");
        column.value = controls.Get<QLabel>(prefix + "Value");
        column.spin = controls.Get<CSpinButton>(prefix + "Spin");
        // The lambdas hold a copy of the measure, since they run long after this loop has ended.
        const LipidMeasure measure = kMeasures[i].measure;
        connect(column.spin, &CSpinButton::spinUp, this, [this, measure] { Step(measure, true); });
        connect(column.spin, &CSpinButton::spinDown, this, [this, measure] { Step(measure, false); });
    }
    m_risk = controls.Get<QLabel>("riskText");
    m_ageGroup = controls.Get<QComboBox>("ageGroupCombo");
    // Index and enum value must stay equal: the constructor selects by the value, and
    // SelectAgeGroup casts the index back.
    for (int group = 0; group < kCholesterolAgeGroupCount; ++group)
        m_ageGroup->addItem(
            QString::fromStdString(CholesterolAgeGroupName(static_cast<CholesterolAgeGroup>(group))));
    m_male = controls.Get<QRadioButton>("maleRadio");
    m_female = controls.Get<QRadioButton>("femaleRadio");
    connect(controls.Get<QPushButton>("estimateButton"), &QPushButton::clicked, this,
            &CCholesterolDlg::EstimateLdlValue);
    connect(controls.Get<QPushButton>("saveButton"), &QPushButton::clicked, this, &CCholesterolDlg::accept);
}

// Valid only while the numeric values of LipidMeasure run from 0 to 3 in the order of kMeasures;
// the index is not checked.
CCholesterolDlg::Column& CCholesterolDlg::ColumnOf(LipidMeasure measure)
{
    return m_columns[static_cast<std::size_t>(measure)];
}

// Works out the next value from the whole set of values, stores it, and refreshes the one column
// plus the risk line. The other columns' displays are left as they are.
void CCholesterolDlg::Step(LipidMeasure measure, bool up)
{
    const std::uint16_t value =
        up ? LipidStepUp(m_profile.values, measure) : LipidStepDown(m_profile.values, measure);
    SetLipidValue(m_profile.values, measure, value);
    // The display follows every step, also one that only sets LDL or HDL down to a lowered total.
    ShowValue(measure);
    ShowRating(measure);
    ShowGraph(measure);
    ShowRisk();
}

void CCholesterolDlg::ShowValue(LipidMeasure measure)
{
    ColumnOf(measure).value->setText(QString::number(LipidValue(m_profile.values, measure)));
}

// The rating depends on the measure, its value and the age group, but not on the sex, which is why
// SelectSex leaves the ratings alone.
void CCholesterolDlg::ShowRating(LipidMeasure measure)
{
    const LipidRating rating = RateLipid(measure, LipidValue(m_profile.values, measure), m_profile.ageGroup);
    ColumnOf(measure).rating->setText(QString::fromStdString(LipidRatingText(rating)));
}

// Sends the complete chart again on each call. Colours, labels and values go out one at a time
// under a repeated property name, so only the order of the calls ties them to a bar.
void CCholesterolDlg::ShowGraph(LipidMeasure measure)
{
    CGraphControl* graph = ColumnOf(measure).graph;
    const auto& colours = measure == LipidMeasure::Hdl ? kHdlBarColours : kBarColours;
    graph->SetProperty(QStringLiteral("NumPoints"), 4);
    for (int colour : colours)
        graph->SetProperty(QStringLiteral("ColorData"), colour);
    for (const char* label : kBarLabels)
        graph->SetProperty(QStringLiteral("LabelText"), QString::fromUtf8(label));
    // Three reference values go first, chosen by sex and age group; the user's value follows as
    // the fourth, to match the "You" label.
    for (ReferenceLevel level : kLevels)
        graph->SetProperty(
            QStringLiteral("GraphData"),
            static_cast<double>(CholesterolReference(measure, m_profile.sex, level, m_profile.ageGroup)));
    graph->SetProperty(QStringLiteral("GraphData"),
                       static_cast<double>(LipidValue(m_profile.values, measure)));
    // Sent last, once all four points have their data.
    graph->SetProperty(QStringLiteral("DrawMode"), 3);
}

void CCholesterolDlg::ShowGraphs()
{
    for (const MeasureInfo& info : kMeasures)
        ShowGraph(info.measure);
}

// Takes the values and the sex, so both Step and SelectSex have to call it.
void CCholesterolDlg::ShowRisk()
{
    m_risk->setText(QString::fromStdString(HeartDiseaseRiskText(m_profile.values, m_profile.sex)));
}

void CCholesterolDlg::SelectAgeGroup(int index)
{
    // A combo box reports -1 when nothing is selected, which must not be cast to an age group.
    // Choosing the current group again needs no redraw.
    if (index < 0 || index == static_cast<int>(m_profile.ageGroup))
        return;
    m_profile.ageGroup = static_cast<CholesterolAgeGroup>(index);
    ShowGraphs();
    // Only total cholesterol and LDL are rated by age.
    ShowRating(LipidMeasure::TotalCholesterol);
    ShowRating(LipidMeasure::Ldl);
    ShowRisk();
}

// The reference values differ by sex, so all four graphs are redrawn, while the numbers and
// ratings stay as they are.
void CCholesterolDlg::SelectSex(Sex sex)
{
    if (sex == m_profile.sex)
        return;
    m_profile.sex = sex;
    ShowGraphs();
    ShowRisk();
}

// Replaces the LDL value in the profile with the estimate worked out from the current values. The
// displays then read the stored value back, so they show what the profile holds. The risk line is
// not refreshed, as its ratio uses total cholesterol and HDL.
void CCholesterolDlg::EstimateLdlValue()
{
    SetLipidValue(m_profile.values, LipidMeasure::Ldl, EstimateLdl(m_profile.values));
    ShowValue(LipidMeasure::Ldl);
    ShowRating(LipidMeasure::Ldl);
    ShowGraph(LipidMeasure::Ldl);
}

void CCholesterolDlg::accept()
{
    // The result is kept in a variable so the dialog can close first and report a failure
    // afterwards. Dismissing the dialog without Save does not come through here, so the edits are
    // then not written.
    const Status stored = WriteCholesterolProfile(m_settings, m_profile);
    QDialog::accept();
    // The dialog closes either way; a box over its owner says why the profile was not kept.
    if (!stored)
        MessageBox::Warning(parentWidget(), QString::fromStdString(stored.error().message));
}

} // namespace mw::gui
