/*
 * Shows how one day's servings fill the food pyramid, in a dialog of fixed size. The constructor
 * works out the servings once, lets Build create the controls, then fills the group list, sets up
 * the bars and connects the list to ShowGroup. Later picks only read m_servings again, so the bars
 * stay as the constructor left them. kPyramidPanels, kPanelNames, m_panels and the percentages
 * share one index and must keep the same order.
 */
#include "gui/analysis/pyramid_dialog.h"

#include <QColor>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "gui/controls/flood_panel.h"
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

// Used both to measure the text and to fill its label, so the two can't drift apart.
const QString kProfileNote = QStringLiteral("Your diet profile above should resemble a well-formed pyramid.");

QColor ToQColor(CRgb colour)
{
    return {colour.red, colour.green, colour.blue};
}

} // namespace

CPyramidDlg::CPyramidDlg(const CDay& day, const CNutrients& dayTotals, QWidget* parent)
    : QDialog(parent), m_servings(DayPyramidServings(day, dayTotals))
{
    setObjectName(QStringLiteral("pyramidDialog"));
    setWindowTitle(QStringLiteral("Food Pyramid Analysis"));
    ApplyDialogColours(this);
    // Has to come before anything below: until Build returns, the list, the panels and the labels
    // are null pointers.
    Build();

    // A line's index in the list is its group number, which ShowGroup takes straight from the
    // signal. Sorting the list or putting a line in front would show the wrong group.
    for (int group = 0; group < kPyramidGroupCount; ++group)
        m_groups->addItem(QString::fromStdString(PyramidGroupName(group)));

    const std::array<std::uint16_t, kPyramidPanelCount> percents = PyramidPanelPercents(m_servings);
    for (std::size_t i = 0; i < kPyramidPanels.size(); ++i) {
        const PyramidPanel& place = kPyramidPanels[i];
        CFloodPanel* panel = m_panels[i];
        // Colour goes by group and fill by panel, so two halves that show one group match in
        // colour.
        panel->SetProperty(QStringLiteral("FloodColor"), ToQColor(PyramidGroupColor(place.group)));
        panel->SetProperty(QStringLiteral("FloodType"), place.floodType);
        panel->SetProperty(QStringLiteral("FloodShowPct"), 0);
        panel->SetProperty(QStringLiteral("BevelWidth"), 0);
        panel->SetProperty(QStringLiteral("BorderWidth"), 0);
        panel->SetProperty(QStringLiteral("FloodPercent"), percents[i]);
    }
    m_sample->SetProperty(QStringLiteral("FloodType"), 5);
    m_sample->SetProperty(QStringLiteral("FloodShowPct"), 0);
    // The sample's fill stays at 90 whatever was eaten; ShowGroup changes its colour only.
    m_sample->SetProperty(QStringLiteral("FloodPercent"), 90);
    m_sample->SetProperty(QStringLiteral("BevelWidth"), 2);
    m_sample->SetProperty(QStringLiteral("Outline"), 1);

    const int opening = PyramidOpeningGroup(m_servings);
    m_groups->setCurrentIndex(opening);
    // The list isn't connected yet, so this call is what fills the sample colour and both texts
    // for the opening group.
    ShowGroup(opening);
    // Wired once the list is filled and placed, so that filling it shows nothing twice.
    connect(m_groups, &QComboBox::currentIndexChanged, this, &CPyramidDlg::ShowGroup);

    CentreOverOwner(this);
    m_groups->setFocus();
}

CPyramidDlg::~CPyramidDlg() = default;

void CPyramidDlg::Build()
{
    // The widths given here repeat those of the labels placed below, such as 204 for the note and
    // 59 for the colour label. Change both together.
    DialogUnits du(this);
    du.FitText(fontMetrics(), kProfileNote, 204);
    du.FitText(fontMetrics(), QStringLiteral("Food group color:"), 59);
    du.FitText(fontMetrics(), QStringLiteral("Suggestion:"), 40);
    du.FitText(fontMetrics(), QStringLiteral("You eat:"), 29);
    // The widest texts the two results take.
    du.FitText(fontMetrics(), QStringLiteral("6 - 11 servings"), 50);
    du.FitText(fontMetrics(), QStringLiteral("99.99 servings"), 54);
    setFixedSize(du.Size(310, 134));

    auto frame = [this, &du](const QString& title, const char* name, int x, int y, int w, int h) {
        auto* box = new QGroupBox(title, this);
        box->setObjectName(QString::fromLatin1(name));
        PlaceControl(box, du, x, y, w, h);
        // The pyramid's frame is created after its panels and would lie on top of them; lowering
        // it puts it behind.
        box->lower();
    };
    auto text = [this, &du](const QString& s, const char* name, int x, int y, int w, Qt::Alignment align) {
        auto* label = new QLabel(s, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(align | Qt::AlignVCenter);
        PlaceControl(label, du, x, y, w, 8);
        return label;
    };

    // Four rows of two halves that meet on the middle line.
    for (std::size_t i = 0; i < kPyramidPanels.size(); ++i) {
        // The half that fills from the right stands on the left, so both bars of a row grow
        // outwards from the middle line at x = 90.
        const bool left = kPyramidPanels[i].floodType == kFloodFromRight;
        // Two neighbouring entries make a row: i = 5 gives row 2, whose top is 14 + 22 * 2 = 58.
        const int row = static_cast<int>(i / 2);
        auto* panel = new CFloodPanel(this);
        panel->setObjectName(QString::fromLatin1(kPanelNames[i]));
        PlaceControl(panel, du, left ? 12 : 90, 14 + 22 * row, 78, 22);
        m_panels[i] = panel;
    }
    frame(QString(), "pyramidFrame", 7, 7, 166, 99);

    frame(QStringLiteral("Food Group"), "foodGroupBox", 183, 7, 122, 99);
    m_groups = new QComboBox(this);
    m_groups->setObjectName(QStringLiteral("groupList"));
    PlaceControl(m_groups, du, 188, 20, 111, 12);
    text(QStringLiteral("Food group color:"), "colorLabel", 190, 49, 59, Qt::AlignLeft);
    m_sample = new CFloodPanel(this);
    m_sample->setObjectName(QStringLiteral("groupColorPanel"));
    PlaceControl(m_sample, du, 267, 37, 31, 30);
    text(QStringLiteral("Suggestion:"), "suggestionLabel", 190, 75, 40, Qt::AlignLeft);
    m_suggestion = text(QString(), "suggestionText", 246, 75, 50, Qt::AlignRight);
    text(QStringLiteral("You eat:"), "eatenLabel", 190, 89, 29, Qt::AlignLeft);
    m_eaten = text(QString(), "eatenText", 242, 89, 54, Qt::AlignRight);

    text(kProfileNote, "profileNote", 7, 115, 204, Qt::AlignLeft);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    PlaceControl(ok, du, 235, 113, 50, 14);
    connect(ok, &QPushButton::clicked, this, &CPyramidDlg::accept);
}

void CPyramidDlg::ShowGroup(int group)
{
    // A combo box reports -1 when nothing is current; the check also keeps the index into
    // m_servings in range.
    if (group < 0 || group >= kPyramidGroupCount)
        return;
    m_sample->SetProperty(QStringLiteral("FloodColor"), ToQColor(PyramidGroupColor(group)));
    m_suggestion->setText(QString::fromStdString(PyramidSuggestion(group)));
    m_eaten->setText(QString::fromStdString(PyramidServingsText(m_servings[group])));
}

} // namespace mw::gui
