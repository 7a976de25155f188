#include "gui/analysis/caloric_graph_dialog.h"

#include <array>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "gui/controls/graph_control.h"
#include "gui/dialogs/control_table.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"

namespace mw::gui {
namespace {

// Protein, carbohydrate and fat keep one colour in both charts, so the pie's slices match the
// bars: dark blue, dark green and red of the graph palette.
constexpr std::array<int, 3> kNutrientColours = {1, 2, 12};

// The grams beside the energy shares, each chart reaching the window's edges.
constexpr ControlRow kControls[] = {
    {ControlKind::Custom, "gramsGraph", "", {0, 0, 140, 140}, MakeControl<CGraphControl>},
    {ControlKind::Custom, "sharesGraph", "", {150, 0, 140, 140}, MakeControl<CGraphControl>},
};

void Set(CGraphControl* graph, const char* name, const QVariant& value)
{
    graph->SetProperty(QString::fromLatin1(name), value);
}

// What the window's template gives each chart before it is filled: three points in the
// nutrients' colours, the pie with a legend naming them.
void PrepareChart(CGraphControl* graph, bool legend)
{
    Set(graph, "NumPoints", 3);
    for (int colour : kNutrientColours)
        Set(graph, "ColorData", colour);
    if (legend)
        for (std::string_view label : kCaloricGramsLabels)
            Set(graph, "LegendText", QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())));
}

} // namespace

CCaloricGraphDlg::CCaloricGraphDlg(const CaloricAnalysisCharts& charts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("caloricGraphDialog"));
    ApplyDialogColours(this);
    const DialogUnits du(this);
    setFixedSize(du.Size(290, 140));

    const CDialogControls controls = BuildControls(this, du, kControls);
    m_grams = controls.Get<CGraphControl>("gramsGraph");
    m_shares = controls.Get<CGraphControl>("sharesGraph");
    // The charts reach the window's edges; they give up a pixel there for its border.
    m_grams->setGeometry(m_grams->geometry().adjusted(1, 1, 0, -1));
    m_shares->setGeometry(m_shares->geometry().adjusted(0, 1, -1, -1));
    PrepareChart(m_grams, false);
    PrepareChart(m_shares, true);

    ChartShares(charts);
    ChartGrams(charts);
    connect(m_grams, &CGraphControl::clicked, this, &CCaloricGraphDlg::reject);
    connect(m_shares, &CGraphControl::clicked, this, &CCaloricGraphDlg::reject);
    CentreOverOwner(this);
}

CCaloricGraphDlg::~CCaloricGraphDlg() = default;

void CCaloricGraphDlg::ChartShares(const CaloricAnalysisCharts& charts)
{
    Set(m_shares, "GraphTitle", QString::fromStdString(charts.energyTitle));
    for (float share : charts.energyShares)
        Set(m_shares, "GraphData", share);
    Set(m_shares, "DrawMode", 3);
    Set(m_shares, "GraphType", 2);
    Set(m_shares, "GraphStyle", 4);
    Set(m_shares, "NumPoints", 3);
}

void CCaloricGraphDlg::ChartGrams(const CaloricAnalysisCharts& charts)
{
    Set(m_grams, "GraphTitle", QString::fromStdString(charts.gramsTitle));
    Set(m_grams, "GraphType", 3);
    Set(m_grams, "NumPoints", 3);
    Set(m_grams, "FontUse", 2);
    Set(m_grams, "FontSize", 200);
    for (std::string_view label : kCaloricGramsLabels)
        Set(m_grams, "LabelText", QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())));
    for (float grams : charts.grams)
        Set(m_grams, "GraphData", grams);
}

void CCaloricGraphDlg::keyPressEvent(QKeyEvent* event)
{
    // Keys that type a character close it; arrows, function keys and modifiers alone do not.
    if (!event->text().isEmpty()) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CCaloricGraphDlg::mousePressEvent(QMouseEvent* event)
{
    // A press on a chart comes here too; the chart closes the window on its own click.
    if (event->button() == Qt::LeftButton && childAt(event->position().toPoint()) == nullptr) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void CCaloricGraphDlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    // Without a caption the window keeps a thin border of its own.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

namespace {

void Run(const CaloricAnalysisCharts& charts, QWidget* owner)
{
    CCaloricGraphDlg dialog(charts, owner);
    (void)dialog.exec();
}

} // namespace

void RunCaloricGraphForDay(const CNutrients& dayTotal, QWidget* owner)
{
    Run(CaloricAnalysisOfDay(dayTotal), owner);
}

void RunCaloricGraphForEntry(const CNutrients& entry, QWidget* owner)
{
    Run(CaloricAnalysisOfEntry(entry), owner);
}

void RunCaloricGraphForDayFile(const std::filesystem::path& file, const QString& listedName, QWidget* owner)
{
    Run(CaloricAnalysisOfDayFile(file, listedName.toStdString()), owner);
}

} // namespace mw::gui
