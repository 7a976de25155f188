/*
 * Runs a dialog of four columns, one per lipid measure, above a risk line and a row with the age
 * group, the sex and the buttons. The working state is m_profile, read from the settings on
 * construction. Each handler changes m_profile first and then calls the Show methods, which read
 * it and rewrite the controls, so the controls are not read back. Build has to run before any Show
 * method, because it creates what they write to. Only accept writes the profile to the settings,
 * so closing the dialog another way drops the changes.
 */
#include "gui/calculators/cholesterol_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/strings/string_table.h"
#include "gui/controls/graph_control.h"
#include "gui/controls/spin_button.h"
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

// The order has to follow the numeric values of LipidMeasure: Build fills m_columns by position in
// this array, while ColumnOf indexes it by the enum value.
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
constexpr std::array<const char*, 4> kBarLabels = {"Bot", "Mid", "Top", "You"};
// Same order as the first three entries of kBarLabels, since ShowGraph sends these levels first
// and the user's own value last.
constexpr std::array<ReferenceLevel, 3> kLevels = {ReferenceLevel::Bottom, ReferenceLevel::Middle,
                                                   ReferenceLevel::Top};

// Four columns of 80 units, 4 apart, from x 6; below them the risk line and a row with the age
// group, the sex and the buttons.
constexpr int kColumnX = 6;
// Column i starts at 6 + 84 * i, that is at 6, 90, 174 and 258. The last one ends at 338, inside
// the dialog's 343 units.
constexpr int kColumnStep = 84;
constexpr int kColumnWidth = 80;
// The label runs from x 6 to 184 and the risk text from 186 to 337, so widening either also means
// moving things in Build.
constexpr int kRiskLabelWidth = 178;
constexpr int kRiskWidth = 151;

const QString kRiskLabel = QStringLiteral("Heart Disease Risk (based on ratio of Total Chol. to HDL):");
// The placeholders are as wide as the widest text each place shows.
const QString kRatingPlaceholder = QStringLiteral("BORDERLINE HIGH");
const QString kRiskPlaceholder = QStringLiteral("Very low (0.5 times average)");

// Joins the column's prefix and the role, so "ldl" and "Spin" give "ldlSpin". The names stay
// unique only while the prefixes differ.
QString ObjectName(const MeasureInfo& info, const char* role)
{
    return QString::fromUtf8(info.name) + QString::fromUtf8(role);
}

} // namespace

CCholesterolDlg::CCholesterolDlg(const CSettingsFile& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_profile(ReadCholesterolProfile(settings))
{
    setObjectName(QStringLiteral("cholesterolDialog"));
    setWindowTitle(QStringLiteral("Cholesterol Profile"));
    ApplyDialogColours(this);
    Build();

    m_ageGroup->setCurrentIndex(static_cast<int>(m_profile.ageGroup));
    (m_profile.sex == Sex::Female ? m_female : m_male)->setChecked(true);
    for (const MeasureInfo& info : kMeasures) {
        ShowValue(info.measure);
        ShowRating(info.measure);
    }
    ShowGraphs();
    ShowRisk();
    for (Column& column : m_columns)
        column.spin->SetProperty(QString::fromUtf8(LoadString(kStrDelayProperty)), kSpinDelay);

    // Wired after the controls are filled, so that filling them raises no event.
    connect(m_ageGroup, &QComboBox::currentIndexChanged, this, &CCholesterolDlg::SelectAgeGroup);
    // Checked by a click, its mnemonic or an arrow key from the other button.
    connect(m_male, &QRadioButton::toggled, this, [this](bool on) {
        // A change of sex toggles both buttons, one off and one on. Acting on the "on" signal
        // alone makes it one call of SelectSex.
        if (on)
            SelectSex(Sex::Male);
    });
    connect(m_female, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SelectSex(Sex::Female);
    });
    CentreOverOwner(this);
    m_columns.front().spin->setFocus();
}

// The controls are children of the dialog and Qt deletes them with it; the raw pointers in the
// class own nothing.
CCholesterolDlg::~CCholesterolDlg() = default;

// Creates and places the controls and wires the spin buttons and push buttons. The combo box and
// the radio buttons are left for the constructor to wire once it has filled them.
void CCholesterolDlg::Build()
{
    DialogUnits du(this);
    // The texts are fitted before du is first asked for a size or a position, so the fixed size
    // and all the controls are worked out from the same units.
    du.FitText(fontMetrics(), kRiskLabel, kRiskLabelWidth);
    for (const MeasureInfo& info : kMeasures)
        du.FitText(fontMetrics(), QString::fromUtf8(info.label), kColumnWidth);
    du.FitText(fontMetrics(), kRatingPlaceholder, kColumnWidth);
    du.FitText(fontMetrics(), kRiskPlaceholder, kRiskWidth);
    setFixedSize(du.Size(343, 161));

    // Returns the new label so that the caller can name it or keep it in a member. Labels whose
    // text never changes are only named.
    auto text = [this, &du](const QString& s, int x, int y, int w, int h, Qt::Alignment align) {
        auto* label = new QLabel(s, this);
        label->setAlignment(align | Qt::AlignVCenter);
        PlaceControl(label, du, x, y, w, h);
        return label;
    };

    // Only the spin buttons of the columns take the focus, so creating the columns first puts
    // them first in the Tab order, left to right.
    for (std::size_t i = 0; i < kMeasures.size(); ++i) {
        const MeasureInfo& info = kMeasures[i];
        Column& column = m_columns[i];
        const int x = kColumnX + static_cast<int>(i) * kColumnStep;
        text(QString::fromUtf8(info.label), x, 5, kColumnWidth, 8, Qt::AlignHCenter)
            ->setObjectName(ObjectName(info, "Label"));
        // The placeholder is replaced by ShowRating before the constructor ends; the value and
        // risk labels are filled the same way.
        column.rating = text(kRatingPlaceholder, x, 14, kColumnWidth, 8, Qt::AlignHCenter);
        column.rating->setObjectName(ObjectName(info, "Rating"));

        column.graph = new CGraphControl(this);
        column.graph->setObjectName(ObjectName(info, "Graph"));
        PlaceControl(column.graph, du, x, 24, kColumnWidth, 66);

        // Value, unit and spin button as one group centred under the graph.
        column.value = text(QStringLiteral("9999"), x + 12, 96, 20, 8, Qt::AlignRight);
        column.value->setObjectName(ObjectName(info, "Value"));
        text(QStringLiteral("mg/dl"), x + 34, 96, 22, 8, Qt::AlignLeft)
            ->setObjectName(ObjectName(info, "Unit"));
        column.spin = new CSpinButton(this);
        column.spin->setObjectName(ObjectName(info, "Spin"));
        // The group spans x + 12 to x + 68, which leaves 12 units free on either side of the
        // 80-unit column.
        PlaceControl(column.spin, du, x + 58, 93, 10, 14);
        // The lambdas outlive this loop, so they capture a copy of the enum value.
        const LipidMeasure measure = info.measure;
        connect(column.spin, &CSpinButton::spinUp, this, [this, measure] { Step(measure, true); });
        connect(column.spin, &CSpinButton::spinDown, this, [this, measure] { Step(measure, false); });
    }

    text(kRiskLabel, 6, 117, kRiskLabelWidth, 8, Qt::AlignLeft)->setObjectName(QStringLiteral("riskLabel"));
    m_risk = text(kRiskPlaceholder, 186, 117, kRiskWidth, 8, Qt::AlignLeft);
    m_risk->setObjectName(QStringLiteral("riskText"));

    text(QStringLiteral("Age:"), 6, 138, 18, 8, Qt::AlignLeft)->setObjectName(QStringLiteral("ageLabel"));
    m_ageGroup = new QComboBox(this);
    m_ageGroup->setObjectName(QStringLiteral("ageGroupCombo"));
    // Added in numeric order, so that an item's index equals its enum value. The constructor and
    // SelectAgeGroup both cast between the two.
    for (int group = 0; group < kCholesterolAgeGroupCount; ++group)
        m_ageGroup->addItem(
            QString::fromStdString(CholesterolAgeGroupName(static_cast<CholesterolAgeGroup>(group))));
    PlaceControl(m_ageGroup, du, 26, 136, 48, 12);

    // The two buttons are exclusive because they share a parent and belong to no QButtonGroup.
    // Another radio button placed directly in the dialog would join their set.
    m_male = new QRadioButton(QStringLiteral("&Male"), this);
    m_male->setObjectName(QStringLiteral("maleRadio"));
    PlaceControl(m_male, du, 90, 137, 36, 10);
    m_female = new QRadioButton(QStringLiteral("&Female"), this);
    m_female->setObjectName(QStringLiteral("femaleRadio"));
    PlaceControl(m_female, du, 130, 137, 42, 10);

    auto* estimate = new QPushButton(QStringLiteral("&Estimate my LDL"), this);
    estimate->setObjectName(QStringLiteral("estimateButton"));
    PlaceControl(estimate, du, 206, 135, 70, 14);
    connect(estimate, &QPushButton::clicked, this, &CCholesterolDlg::EstimateLdlValue);

    auto* save = new QPushButton(QStringLiteral("&Save"), this);
    save->setObjectName(QStringLiteral("saveButton"));
    // Enter presses Save, except while the estimate button has the focus: Qt makes push buttons in
    // a dialog autoDefault, so that one then answers Enter itself.
    save->setDefault(true);
    PlaceControl(save, du, 282, 135, 55, 14);
    connect(save, &QPushButton::clicked, this, &CCholesterolDlg::accept);
}

// The index is not checked, so the enum value has to lie between 0 and 3.
CCholesterolDlg::Column& CCholesterolDlg::ColumnOf(LipidMeasure measure)
{
    return m_columns[static_cast<std::size_t>(measure)];
}

// Gets the next value from step functions that see all four values, because the limit of one
// measure can depend on another. Only this measure's column and the risk line are refreshed.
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

// The rating depends on the value and the age group but not on the sex, which is why SelectSex
// does not call this.
void CCholesterolDlg::ShowRating(LipidMeasure measure)
{
    const LipidRating rating = RateLipid(measure, LipidValue(m_profile.values, measure), m_profile.ageGroup);
    ColumnOf(measure).rating->setText(QString::fromStdString(LipidRatingText(rating)));
}

// Sends the bars as repeated settings of the same property, so the order of the calls decides
// which bar gets which colour, label and value. HDL sends the colours 12, 8, 2, 1 in place of 2,
// 8, 12, 1; the "You" bar has 1 in both.
void CCholesterolDlg::ShowGraph(LipidMeasure measure)
{
    CGraphControl* graph = ColumnOf(measure).graph;
    const auto& colours = measure == LipidMeasure::Hdl ? kHdlBarColours : kBarColours;
    // Has to equal the number of colours, labels and GraphData values sent below: three reference
    // levels plus the user's value.
    graph->SetProperty(QStringLiteral("NumPoints"), 4);
    for (int colour : colours)
        graph->SetProperty(QStringLiteral("ColorData"), colour);
    for (const char* label : kBarLabels)
        graph->SetProperty(QStringLiteral("LabelText"), QString::fromUtf8(label));
    for (ReferenceLevel level : kLevels)
        graph->SetProperty(
            QStringLiteral("GraphData"),
            static_cast<double>(CholesterolReference(measure, m_profile.sex, level, m_profile.ageGroup)));
    // The fourth value, which pairs with the "You" label and the last colour.
    graph->SetProperty(QStringLiteral("GraphData"),
                       static_cast<double>(LipidValue(m_profile.values, measure)));
    graph->SetProperty(QStringLiteral("DrawMode"), 3);
}

void CCholesterolDlg::ShowGraphs()
{
    for (const MeasureInfo& info : kMeasures)
        ShowGraph(info.measure);
}

void CCholesterolDlg::ShowRisk()
{
    m_risk->setText(QString::fromStdString(HeartDiseaseRiskText(m_profile.values, m_profile.sex)));
}

void CCholesterolDlg::SelectAgeGroup(int index)
{
    // QComboBox reports -1 when no item is selected, which must not be cast to an age group.
    if (index < 0 || index == static_cast<int>(m_profile.ageGroup))
        return;
    m_profile.ageGroup = static_cast<CholesterolAgeGroup>(index);
    // The reference bars of all four measures are looked up by age group, so every graph is
    // redrawn although just two ratings can change.
    ShowGraphs();
    // Only total cholesterol and LDL are rated by age.
    ShowRating(LipidMeasure::TotalCholesterol);
    ShowRating(LipidMeasure::Ldl);
    ShowRisk();
}

// The sex enters the reference bars and the risk text, so these two are refreshed and the ratings
// stay as they are.
void CCholesterolDlg::SelectSex(Sex sex)
{
    if (sex == m_profile.sex)
        return;
    m_profile.sex = sex;
    ShowGraphs();
    ShowRisk();
}

// Overwrites the LDL value, also one set by hand, with an estimate made from the current values.
// The risk line is left alone, as its ratio uses total cholesterol and HDL, which are not set
// here.
void CCholesterolDlg::EstimateLdlValue()
{
    SetLipidValue(m_profile.values, LipidMeasure::Ldl, EstimateLdl(m_profile.values));
    ShowValue(LipidMeasure::Ldl);
    ShowRating(LipidMeasure::Ldl);
    ShowGraph(LipidMeasure::Ldl);
}

void CCholesterolDlg::accept()
{
    // The result is kept until the dialog has closed. The dialog's result is Accepted even when
    // the write failed, so a caller cannot tell the two cases apart by it.
    const Status stored = WriteCholesterolProfile(m_settings, m_profile);
    QDialog::accept();
    // The dialog closes either way; a box over its owner says why the profile was not kept.
    if (!stored)
        MessageBox::Warning(parentWidget(), QString::fromStdString(stored.error().message));
}

} // namespace mw::gui
