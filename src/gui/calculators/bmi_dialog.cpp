/*
 * Lets the user step a weight and a height and pick a sex, and shows the body mass index as text
 * and as the last of three bars in a graph. The inputs live in m_inputs, read from the settings at
 * construction. Each spin or radio signal runs a setter that changes m_inputs first and then calls
 * Recompute or UpdateGraph, which read it from there. Recompute ends in UpdateGraph, so the text
 * and the bar come from the same m_index. OK writes weight and height back, but not the sex.
 */
#include "gui/calculators/bmi_dialog.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/format/number_format.h"
#include "core/strings/string_table.h"
#include "gui/controls/graph_control.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/control_table.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"
#include "gui/dialogs/message_box.h"

namespace mw::gui {
namespace {

// These three stand in bar order. The labels, the legends, the colours and the values in
// UpdateGraph are all sent in this order, so a change to one list has to be made in the others.
const QString kAverage = QStringLiteral("Avg.");
const QString kObese = QStringLiteral("Obese");
const QString kYou = QStringLiteral("You");
// The template's arrow colour 16711935: red 255, green 0, blue 255. The spin button takes a QColor.
const QColor kArrowColour(255, 0, 255);

// The names are the keys the constructor passes to Get, so renaming a row means changing the
// lookup too. All rectangles lie within the 261 by 150 units of the window: the graph ends at 120
// + 135 = 255 across and 6 + 114 = 120 down, above the buttons at 128.
constexpr ControlRow kControls[] = {
    {ControlKind::Text, "weightLabel", "Your weight:", {8, 13, 50, 8}},
    {ControlKind::RightText, "weightText", "", {60, 13, 18, 8}},
    {ControlKind::Text, "weightUnit", "lbs.", {81, 13, 16, 8}},
    {ControlKind::Custom, "weightSpin", "", {100, 8, 12, 18}, MakeControl<CSpinButton>},
    {ControlKind::Text, "heightLabel", "Your height:", {8, 37, 50, 8}},
    {ControlKind::RightText, "heightText", "", {60, 37, 18, 8}},
    {ControlKind::Custom, "heightSpin", "", {100, 32, 12, 18}, MakeControl<CSpinButton>},
    {ControlKind::Frame, "sexFrame", "", {6, 58, 106, 38}},
    {ControlKind::Text, "sexLabel", "Sex:", {10, 61, 40, 8}},
    {ControlKind::Radio, "maleRadio", "&Male", {14, 71, 54, 10}},
    {ControlKind::Radio, "femaleRadio", "&Female", {14, 82, 54, 10}},
    {ControlKind::Text, "indexLabel", "Your BMI value:", {8, 106, 58, 8}},
    {ControlKind::Text, "indexText", "", {70, 106, 40, 8}},
    {ControlKind::Custom, "bmiGraph", "", {120, 6, 135, 114}, MakeControl<CGraphControl>},
    {ControlKind::DefaultButton, "okButton", "OK", {135, 128, 50, 14}},
    {ControlKind::Button, "printButton", "Print", {195, 128, 50, 14}},
};

} // namespace

CBmiDlg::CBmiDlg(const CSettingsFile& settings, CPrintContext& printing, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_inputs(ReadBmiInputs(settings))
{
    setObjectName(QStringLiteral("bmiDialog"));
    setWindowTitle(QStringLiteral("Body Mass Index"));
    ApplyDialogColours(this);
    DialogUnits du(this);
    // The widths 58 and 50 repeat those of indexLabel and weightLabel in kControls; texts and
    // widths have to agree in both places.
    du.FitText(fontMetrics(), QStringLiteral("Your BMI value:"), 58);
    du.FitText(fontMetrics(), QStringLiteral("Your weight:"), 50);
    setFixedSize(du.Size(261, 150));

    // The type given to Get has to match the row, such as CSpinButton for a row made with
    // MakeControl<CSpinButton>.
    const CDialogControls controls = BuildControls(this, du, kControls);
    m_weightText = controls.Get<QLabel>("weightText");
    m_weightSpin = controls.Get<CSpinButton>("weightSpin");
    m_heightText = controls.Get<QLabel>("heightText");
    m_heightSpin = controls.Get<CSpinButton>("heightSpin");
    m_male = controls.Get<QRadioButton>("maleRadio");
    m_female = controls.Get<QRadioButton>("femaleRadio");
    m_indexText = controls.Get<QLabel>("indexText");
    m_graph = controls.Get<CGraphControl>("bmiGraph");
    m_graph->SetPrintContext(&printing);
    connect(controls.Get<QPushButton>("okButton"), &QPushButton::clicked, this, &CBmiDlg::accept);
    connect(controls.Get<QPushButton>("printButton"), &QPushButton::clicked, this, &CBmiDlg::Print);

    // The first values are shown before any input signal is connected, so checking the radio
    // button here does not run SetSex; Recompute draws the graph instead.
    CentreOverOwner(this);
    m_weightText->setText(QString::number(m_inputs.body.weightPounds));
    m_heightText->setText(QString::fromStdString(FormatFeetInches(m_inputs.body.heightInches)));
    (m_inputs.sex == Sex::Female ? m_female : m_male)->setChecked(true);
    Recompute();
    for (CSpinButton* button : {m_weightSpin, m_heightSpin}) {
        button->SetProperty(QString::fromUtf8(LoadString(kStrDelayProperty)), 50);
        button->SetProperty(QStringLiteral("ForeColor"), kArrowColour);
    }
    m_graph->SetProperty(QStringLiteral("NumPoints"), 3);
    // One property is set three times in a row, once for each bar.
    for (const QString& label : {kAverage, kObese, kYou})
        m_graph->SetProperty(QStringLiteral("LabelText"), label);
    for (const QString& legend : {kAverage, kObese, kYou})
        m_graph->SetProperty(QStringLiteral("LegendText"), legend);
    for (int colour : {1, 8, 4})
        m_graph->SetProperty(QStringLiteral("ColorData"), colour);
    // Recompute already set this mode above, before the labels, legends and colours were given, so
    // it is set again now that they are in place.
    m_graph->SetProperty(QStringLiteral("DrawMode"), 3);
    // The first control in template order takes the focus, so Enter right after opening is OK.
    m_weightSpin->setFocus();

    // The value is read when the signal arrives, not when it is connected, so each step starts
    // from the current weight.
    connect(m_weightSpin, &CSpinButton::spinUp, this,
            [this] { SetWeight(BmiWeightStepUp(m_inputs.body.weightPounds)); });
    connect(m_weightSpin, &CSpinButton::spinDown, this,
            [this] { SetWeight(BmiWeightStepDown(m_inputs.body.weightPounds)); });
    connect(m_heightSpin, &CSpinButton::spinUp, this,
            [this] { SetHeight(BmiHeightStepUp(m_inputs.body.heightInches)); });
    connect(m_heightSpin, &CSpinButton::spinDown, this,
            [this] { SetHeight(BmiHeightStepDown(m_inputs.body.heightInches)); });
    // A change of sex toggles both buttons, one off and one on. Acting only on the one that goes
    // on makes SetSex run once for each change.
    connect(m_male, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetSex(Sex::Male);
    });
    connect(m_female, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            SetSex(Sex::Female);
    });
}

CBmiDlg::~CBmiDlg() = default;

// Does no range check of its own: the spin handlers pass what the step functions return.
void CBmiDlg::SetWeight(std::uint16_t pounds)
{
    m_inputs.body.weightPounds = pounds;
    m_weightText->setText(QString::number(pounds));
    Recompute();
}

// The height stays in whole inches and becomes feet and inches only for display: 70 inches are 5
// feet 10.
void CBmiDlg::SetHeight(std::uint16_t inches)
{
    m_inputs.body.heightInches = inches;
    m_heightText->setText(QString::fromStdString(FormatFeetInches(inches)));
    Recompute();
}

// The index depends on the body size alone, so a new sex changes just the two reference bars and
// Recompute is not needed.
void CBmiDlg::SetSex(Sex sex)
{
    m_inputs.sex = sex;
    UpdateGraph();
}

// m_index has to be set before UpdateGraph, which takes the third bar from it.
void CBmiDlg::Recompute()
{
    m_index = BodyMassIndex(m_inputs.body);
    m_indexText->setText(QString::fromStdString(BodyMassIndexText(m_index)));
    UpdateGraph();
}

void CBmiDlg::UpdateGraph()
{
    const BmiReference reference = BmiReferenceFor(m_inputs.sex);
    // Set ahead of the values because this method runs again on every change and sends all three
    // bars each time.
    m_graph->SetProperty(QStringLiteral("DataReset"), 1);
    for (float bar : {reference.average, reference.obese, m_index})
        m_graph->SetProperty(QStringLiteral("GraphData"), bar);
    m_graph->SetProperty(QStringLiteral("DrawMode"), 3);
}

// Prints the bars UpdateGraph sent last, on the context the constructor gave the graph. The style
// is set first, since the draw mode comes last here as it does in UpdateGraph.
void CBmiDlg::Print()
{
    m_graph->SetProperty(QStringLiteral("PrintStyle"), 1);
    m_graph->SetProperty(QStringLiteral("DrawMode"), 5);
}

// The only place that writes the settings. Esc and the window's close button go through
// QDialog::reject and leave the stored figures alone.
void CBmiDlg::accept()
{
    const Status stored = WriteBmiBodySize(m_settings, m_inputs.body);
    QDialog::accept();
    // The dialog closes either way; a box over its owner says why the figures were not kept.
    if (!stored)
        MessageBox::Warning(parentWidget(), QString::fromStdString(stored.error().message));
}

} // namespace mw::gui
