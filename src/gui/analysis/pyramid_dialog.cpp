/*
 * Shows a day's servings as a pyramid of eight partly filled panels, with the details of one food
 * group beside it. The servings are worked out once, in the constructor's initialiser, and both
 * the panels and ShowGroup read them from m_servings. The panels are set up once and then left
 * alone; after opening, only the sample colour and the two result texts change, through ShowGroup.
 */
#include "gui/analysis/pyramid_dialog.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "gui/controls/flood_panel.h"
#include "gui/dialogs/control_table.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"

namespace mw::gui {
namespace {

// Object names of the panels in the order of kPyramidPanels: the top and bottom rows show one
// group in both halves, the middle rows one group in each.
constexpr std::array<const char*, kPyramidPanelCount> kPanelNames = {
    "fatsLeftPanel",  "fatsRightPanel", "milkPanel",      "meatPanel",
    "vegetablePanel", "fruitPanel",     "breadLeftPanel", "breadRightPanel",
};

// Shared by the control table and by the fitting in Build, so the width is measured on the very
// text that is shown.
constexpr const char* kProfileNote = "Your diet profile above should resemble a well-formed pyramid.";

// Four rows of two halves that meet on the middle line, the group's texts on the right.
constexpr ControlRow kControls[] = {
    {ControlKind::Custom, "fatsLeftPanel", "", {12, 14, 78, 22}, MakeControl<CFloodPanel>},
    {ControlKind::Custom, "fatsRightPanel", "", {90, 14, 78, 22}, MakeControl<CFloodPanel>},
    {ControlKind::Custom, "milkPanel", "", {12, 36, 78, 22}, MakeControl<CFloodPanel>},
    {ControlKind::Custom, "meatPanel", "", {90, 36, 78, 22}, MakeControl<CFloodPanel>},
    {ControlKind::Custom, "vegetablePanel", "", {12, 58, 78, 22}, MakeControl<CFloodPanel>},
    {ControlKind::Custom, "fruitPanel", "", {90, 58, 78, 22}, MakeControl<CFloodPanel>},
    {ControlKind::Custom, "breadLeftPanel", "", {12, 80, 78, 22}, MakeControl<CFloodPanel>},
    {ControlKind::Custom, "breadRightPanel", "", {90, 80, 78, 22}, MakeControl<CFloodPanel>},
    {ControlKind::Group, "pyramidFrame", "", {7, 7, 166, 99}},
    {ControlKind::Group, "foodGroupBox", "Food Group", {183, 7, 122, 99}},
    {ControlKind::DropDown, "groupList", "", {188, 20, 111, 12}},
    {ControlKind::Text, "colorLabel", "Food group color:", {190, 49, 59, 8}},
    {ControlKind::Custom, "groupColorPanel", "", {267, 37, 31, 30}, MakeControl<CFloodPanel>},
    {ControlKind::Text, "suggestionLabel", "Suggestion:", {190, 75, 40, 8}},
    {ControlKind::RightText, "suggestionText", "", {246, 75, 50, 8}},
    {ControlKind::Text, "eatenLabel", "You eat:", {190, 89, 29, 8}},
    {ControlKind::RightText, "eatenText", "", {242, 89, 54, 8}},
    {ControlKind::Text, "profileNote", kProfileNote, {7, 115, 204, 8}},
    {ControlKind::DefaultButton, "okButton", "OK", {235, 113, 50, 14}},
};

// Gives no alpha, which leaves the colour opaque by Qt's default.
QColor ToQColor(CRgb colour)
{
    return {colour.red, colour.green, colour.blue};
}

} // namespace

// Neither the day nor its totals are kept as members, so a dialog that is open does not follow
// later changes to the day.
CPyramidDlg::CPyramidDlg(const CDay& day, const CNutrients& dayTotals, QWidget* parent)
    : QDialog(parent), m_servings(DayPyramidServings(day, dayTotals))
{
    setObjectName(QStringLiteral("pyramidDialog"));
    setWindowTitle(QStringLiteral("Food Pyramid Analysis"));
    ApplyDialogColours(this);
    Build();

    // Added in group order, so a line number is a group number and the list's signal can go
    // straight to ShowGroup.
    for (int group = 0; group < kPyramidGroupCount; ++group)
        m_groups->addItem(QString::fromStdString(PyramidGroupName(group)));

    // Three sequences run in parallel here: percents, kPyramidPanels and m_panels, the last in the
    // order of kPanelNames. Index 2 is "milkPanel", so entry 2 of the other two must describe the
    // same panel; reordering one alone would put a group's colour or share in the wrong place.
    const std::array<std::uint16_t, kPyramidPanelCount> percents = PyramidPanelPercents(m_servings);
    for (std::size_t i = 0; i < kPyramidPanels.size(); ++i) {
        const PyramidPanel& place = kPyramidPanels[i];
        CFloodPanel* panel = m_panels[i];
        panel->SetProperty(QStringLiteral("FloodColor"), ToQColor(PyramidGroupColor(place.group)));
        panel->SetProperty(QStringLiteral("FloodType"), place.floodType);
        panel->SetProperty(QStringLiteral("FloodShowPct"), 0);
        panel->SetProperty(QStringLiteral("BevelWidth"), 0);
        panel->SetProperty(QStringLiteral("BorderWidth"), 0);
        panel->SetProperty(QStringLiteral("FloodPercent"), percents[i]);
    }
    // Only the properties that stay fixed are set here; the sample's colour comes from ShowGroup.
    // Its 90 percent is a constant and says nothing about the servings.
    m_sample->SetProperty(QStringLiteral("FloodType"), 5);
    m_sample->SetProperty(QStringLiteral("FloodShowPct"), 0);
    m_sample->SetProperty(QStringLiteral("FloodPercent"), 90);
    m_sample->SetProperty(QStringLiteral("BevelWidth"), 2);
    m_sample->SetProperty(QStringLiteral("Outline"), 1);

    const int opening = PyramidOpeningGroup(m_servings);
    m_groups->setCurrentIndex(opening);
    ShowGroup(opening);
    // Wired once the list is filled and placed, so that filling it shows nothing twice.
    connect(m_groups, &QComboBox::currentIndexChanged, this, &CPyramidDlg::ShowGroup);

    CentreOverOwner(this);
    m_groups->setFocus();
}

CPyramidDlg::~CPyramidDlg() = default;

// Creates the controls and looks them up by name. The constructor calls it first, since the panel
// and label pointers are null until it has run.
void CPyramidDlg::Build()
{
    DialogUnits du(this);
    // The widths passed to FitText are those the texts have in kControls, and fitting precedes
    // both the window size and the controls so that all use the same units.
    du.FitText(fontMetrics(), QString::fromUtf8(kProfileNote), 204);
    du.FitText(fontMetrics(), QStringLiteral("Food group color:"), 59);
    du.FitText(fontMetrics(), QStringLiteral("Suggestion:"), 40);
    du.FitText(fontMetrics(), QStringLiteral("You eat:"), 29);
    // The widest texts the two results take.
    du.FitText(fontMetrics(), QStringLiteral("6 - 11 servings"), 50);
    du.FitText(fontMetrics(), QStringLiteral("99.99 servings"), 54);
    // Leaves a margin around the outermost controls: the group box ends at 183 + 122 = 305 of 310
    // units, and the OK button at 113 + 14 = 127 of 134.
    setFixedSize(du.Size(310, 134));

    const CDialogControls controls = BuildControls(this, du, kControls);
    for (std::size_t i = 0; i < kPanelNames.size(); ++i)
        m_panels[i] = controls.Get<CFloodPanel>(kPanelNames[i]);
    m_groups = controls.Get<QComboBox>("groupList");
    m_sample = controls.Get<CFloodPanel>("groupColorPanel");
    m_suggestion = controls.Get<QLabel>("suggestionText");
    m_eaten = controls.Get<QLabel>("eatenText");
    connect(controls.Get<QPushButton>("okButton"), &QPushButton::clicked, this, &CPyramidDlg::accept);
}

void CPyramidDlg::ShowGroup(int group)
{
    // The list reports -1 when no line is current. Returning here keeps that out of the index into
    // m_servings and leaves the last group's details on show.
    if (group < 0 || group >= kPyramidGroupCount)
        return;
    m_sample->SetProperty(QStringLiteral("FloodColor"), ToQColor(PyramidGroupColor(group)));
    m_suggestion->setText(QString::fromStdString(PyramidSuggestion(group)));
    m_eaten->setText(QString::fromStdString(PyramidServingsText(m_servings[group])));
}

} // namespace mw::gui
