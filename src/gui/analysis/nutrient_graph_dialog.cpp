/*
 * Charts one nutrient across a day's meals and redraws the chart when another is picked from the
 * list. m_nutrient is the shared state: the title and the data are made from it, SelectNutrient
 * changes it and accept stores it. The chart is driven through named properties, so the order of
 * the SetProperty calls matters. Closing with Esc skips accept and leaves the stored nutrient as
 * it was.
 */
#include "gui/analysis/nutrient_graph_dialog.h"

#include <QComboBox>
#include <QPushButton>

#include "gui/controls/graph_control.h"
#include "gui/dialogs/control_table.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"
#include "gui/dialogs/message_box.h"

namespace mw::gui {
namespace {

constexpr ControlRow kControls[] = {
    {ControlKind::Custom, "nutrientGraph", "", {20, 11, 222, 111}, MakeControl<CGraphControl>},
    {ControlKind::DropDown, "nutrientList", "", {20, 131, 103, 12}},
    {ControlKind::Button, "printButton", "Print", {153, 130, 35, 14}},
    {ControlKind::DefaultButton, "okButton", "OK", {207, 130, 35, 14}},
};

} // namespace

// The meal totals and settings are held as members of their own, but printing is kept as a
// reference and must outlive the dialog.
CNutrientGraphDlg::CNutrientGraphDlg(const CSettingsFile& settings, CPrintContext& printing,
                                     const MealTotals& meals, const QString& dayTitle, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_meals(meals), m_nutrient(ReadGraphNutrient(settings)),
      m_printing(printing)
{
    setObjectName(QStringLiteral("nutrientGraphDialog"));
    setWindowTitle(QStringLiteral("DietGraph"));
    ApplyDialogColours(this);
    Build();
    CentreOverOwner(this);

    for (int n = kWeight; n <= kFat; ++n)
        m_list->addItem(QString::fromStdString(GraphNutrientName(static_cast<NutrientIndex>(n))));
    // A nutrient's value serves as its line number here, and SelectNutrient casts the line
    // straight back. Both hold only while the list is filled in index order and kWeight is 0.
    m_list->setCurrentIndex(m_nutrient);

    m_graph->SetPrintSubject(dayTitle);
    m_graph->SetProperty(QStringLiteral("GraphType"), 2);
    m_graph->SetProperty(QStringLiteral("NumPoints"), kMealCount);
    m_graph->SetProperty(QStringLiteral("GraphTitle"),
                         QString::fromStdString(NutrientGraphTitle(m_nutrient)));
    // The reset goes ahead of the values here and in SelectNutrient, since SetGraphData sends
    // values only.
    m_graph->SetProperty(QStringLiteral("DataReset"), 1);
    for (MealSlot slot : kAllMealSlots)
        m_graph->SetProperty(QStringLiteral("LegendText"), QString::fromUtf8(MealSlotName(slot)));
    SetGraphData();

    // Wired once the list is filled, so that filling it draws nothing twice.
    connect(m_list, &QComboBox::currentIndexChanged, this, &CNutrientGraphDlg::SelectNutrient);
    m_list->setFocus();
}

CNutrientGraphDlg::~CNutrientGraphDlg() = default;

// Sets m_graph and m_list, which are null until then, so the constructor calls it before filling
// either.
void CNutrientGraphDlg::Build()
{
    const DialogUnits du(this);
    setFixedSize(du.Size(263, 152));

    const CDialogControls controls = BuildControls(this, du, kControls);
    m_graph = controls.Get<CGraphControl>("nutrientGraph");
    m_graph->SetPrintContext(&m_printing);
    m_list = controls.Get<QComboBox>("nutrientList");
    connect(controls.Get<QPushButton>("printButton"), &QPushButton::clicked, this, &CNutrientGraphDlg::Print);
    connect(controls.Get<QPushButton>("okButton"), &QPushButton::clicked, this, &CNutrientGraphDlg::accept);
}

// Hands over one value per call under the same property name. Their order has to match the legend
// texts, which the constructor sends once in the order of kAllMealSlots.
void CNutrientGraphDlg::SetGraphData()
{
    for (float value : NutrientGraphData(m_meals, m_nutrient))
        m_graph->SetProperty(QStringLiteral("GraphData"), value);
}

void CNutrientGraphDlg::SelectNutrient(int line)
{
    // A combo box reports -1 when it has no current line; the check keeps such a value from being
    // cast to a nutrient.
    if (line < kWeight || line > kFat)
        return;
    m_graph->SetProperty(QStringLiteral("DataReset"), 1);
    m_nutrient = static_cast<NutrientIndex>(line);
    m_graph->SetProperty(QStringLiteral("GraphTitle"),
                         QString::fromStdString(NutrientGraphTitle(m_nutrient)));
    SetGraphData();
    // Sent last, when the new title and data are in place.
    m_graph->SetProperty(QStringLiteral("DrawMode"), 3);
}

void CNutrientGraphDlg::Print()
{
    // The style is set before the DrawMode that follows it; the print context was already given to
    // the graph in Build.
    m_graph->SetProperty(QStringLiteral("PrintStyle"), 1);
    m_graph->SetProperty(QStringLiteral("DrawMode"), 5);
}

void CNutrientGraphDlg::accept()
{
    const Status stored = StoreGraphNutrient(m_settings, m_nutrient);
    QDialog::accept();
    // The dialog closes either way; a box over its owner says why the choice was not kept.
    if (!stored)
        MessageBox::Warning(parentWidget(), QString::fromStdString(stored.error().message));
}

} // namespace mw::gui
