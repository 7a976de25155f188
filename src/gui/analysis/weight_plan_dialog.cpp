/*
 * Lets the user assemble a plan from day files and shows the weight it leads to. m_plan holds the
 * inputs and entries and supplies the display texts; handlers change it first and then refresh the
 * labels through ShowInputs, ShowPlan or ShowDays. Each list mirrors a sequence row by row,
 * m_fileList that of m_fileNames and m_planList that of m_plan.Entries(), so both sides must
 * change together. Printing leaves the dialog as a signal that RunWeightPlanDialog connects. Done
 * writes the inputs, not the entries.
 */
#include "gui/analysis/weight_plan_dialog.h"

#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/document/day_file.h"
#include "core/strings/string_table.h"
#include "gui/analysis/caloric_graph_dialog.h"
#include "gui/controls/command_button_3d.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/control_table.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"
#include "gui/dialogs/message_box.h"
#include "gui/platform/path_text.h"
#include "gui/printing/print_service.h"
#include "gui/resources/resources.h"

namespace mw::gui {
namespace {

// For display only. The plan and the file access work with the original name, so a shown text must
// not be turned back into a path.
QString Shown(const std::string& fileName)
{
    return ShownPath(BytesToQString(fileName));
}

// Reads the text as UTF-8, which suits the plan's own texts; file names go through Shown instead.
void Show(QLabel* label, const std::string& text)
{
    label->setText(QString::fromStdString(text));
}

// In the order of the template, which is also the Tab order. The left column holds the user's
// status and the projection, the right one the plan, the day files and the buttons; the
// forecast's sentence runs along the bottom.
constexpr ControlRow kControls[] = {
    {ControlKind::Group, "statusGroup", "Current Status", {6, 2, 168, 80}},
    {ControlKind::Text, "", "Your weight", {14, 16, 50, 8}},
    {ControlKind::RightText, "weightText", "", {64, 16, 18, 8}},
    {ControlKind::Text, "", "lbs.", {86, 16, 16, 8}},
    {ControlKind::Custom, "weightSpin", "", {108, 14, 24, 12}, MakeControl<CSpinButton>},
    {ControlKind::Text, "", "Activity level", {14, 32, 50, 8}},
    {ControlKind::RightText, "activityText", "", {64, 32, 18, 8}},
    {ControlKind::Custom, "activitySpin", "", {108, 30, 24, 12}, MakeControl<CSpinButton>},
    {ControlKind::Text, "", "[ 1 = Sedentary   to   10 = Strenuous ]", {14, 46, 150, 8}},
    {ControlKind::Text, "", "Calories required to maintain your\ncurrent weight:", {14, 58, 124, 17}},
    {ControlKind::RightText, "maintenanceText", "", {70, 67, 20, 8}},
    {ControlKind::Text, "", "Calories a day.", {94, 67, 60, 8}},

    {ControlKind::Group, "projectionGroup", "Projection", {6, 86, 168, 80}},
    {ControlKind::Text, "", "Average daily caloric intake:", {14, 99, 90, 8}},
    {ControlKind::Text, "averageText", "", {106, 99, 28, 8}},
    {ControlKind::Text, "", "Average fat content of plan:", {14, 111, 90, 8}},
    {ControlKind::Text, "fatText", "", {106, 111, 12, 8}},
    {ControlKind::Text, "", "%", {119, 111, 8, 8}},
    {ControlKind::Text, "", "With this plan, on average, you", {14, 124, 102, 8}},
    {ControlKind::Text, "verbText", "LOSE", {117, 124, 26, 8}},
    {ControlKind::RightText, "weekText", "", {20, 135, 24, 8}},
    {ControlKind::RightText, "monthText", "", {20, 145, 24, 8}},
    {ControlKind::RightText, "quarterText", "", {20, 155, 24, 8}},
    {ControlKind::Text, "", "lbs. per week.", {48, 135, 70, 8}},
    {ControlKind::Text, "", "lbs. per month.", {48, 145, 70, 8}},
    {ControlKind::Text, "", "lbs. per quarter.", {48, 155, 70, 8}},
    {ControlKind::Text, "", "Your", {182, 4, 14, 8}},
    {ControlKind::RightText, "countText", "", {196, 4, 12, 8}},
    {ControlKind::Text, "", "-day plan:", {209, 4, 40, 8}},

    {ControlKind::List, "planList", "", {182, 14, 144, 50}},
    {ControlKind::Custom, "graphButton", "", {182, 67, 24, 14}, MakeControl<C3dCommandButton>},
    {ControlKind::Button, "removeButton", "&Remove from Plan", {256, 67, 70, 14}},
    {ControlKind::Text, "", "Daily consumption:", {182, 88, 80, 8}},
    {ControlKind::List, "fileList", "", {182, 98, 144, 48}},
    {ControlKind::Button, "addButton", "&Add to Plan", {256, 149, 70, 14}},

    {ControlKind::Group, "forecastGroup", "", {6, 170, 218, 24}},
    {ControlKind::Text, "", "In other words, you should weigh", {12, 179, 104, 8}},
    {ControlKind::Text, "projectedText", "", {117, 179, 14, 8}},
    {ControlKind::Text, "", "lbs. in", {132, 179, 24, 8}},
    {ControlKind::Text, "daysText", "", {157, 179, 14, 8}},
    {ControlKind::Custom, "daysSpin", "", {172, 177, 24, 12}, MakeControl<CSpinButton>},
    {ControlKind::Text, "", "days.", {199, 179, 20, 8}},

    {ControlKind::Button, "printButton", "&Print Plan", {230, 176, 46, 14}},
    {ControlKind::DefaultButton, "doneButton", "&Done", {280, 176, 46, 14}},
};

} // namespace

// The loader captures a copy of directory, so it depends neither on the lifetime of the argument
// nor on m_directory. The plan passes it bare file names, which it resolves against that
// directory.
CWeightPlanDlg::CWeightPlanDlg(const CSettingsFile& settings, const std::filesystem::path& directory,
                               QWidget* parent)
    : QDialog(parent), m_settings(settings), m_directory(directory),
      m_plan(ReadWeightPlanInputs(settings),
             [directory](const std::string& fileName) { return LoadDayTotals(directory / fileName); })
{
    setObjectName(QStringLiteral("weightPlanDialog"));
    setWindowTitle(QStringLiteral("Weight Control Plan"));
    ApplyDialogColours(this);
    // Comes before CreateControls, which takes the graph button's icon from the resources.
    InitResources();
    CreateControls();
    CentreOverOwner(this);

    // Read once per opening, so day files created later do not appear. Line i of the list stands
    // for m_fileNames[i]; sorting the list widget alone would make AddSelectedFile pick the wrong
    // file.
    m_fileNames = PlanDayFileNames(m_directory);
    for (const std::string& name : m_fileNames)
        m_fileList->addItem(Shown(name));
    SetUpSpin(m_weightSpin, 100);
    SetUpSpin(m_activitySpin, 150);
    SetUpSpin(m_daysSpin, 100);
    // Both calls are needed to fill the labels at the start: ShowInputs covers the status and the
    // days, ShowPlan the projection and the state of the print button.
    ShowInputs();
    ShowPlan();
    // The first control in template order takes the focus, so Enter right after opening is Done.
    m_weightSpin->setFocus();

    // Each handler starts from the value in m_plan and not from the label's text. It applies no
    // limit of its own: whatever the step function returns is stored.
    connect(m_weightSpin, &CSpinButton::spinUp, this,
            [this] { SetWeight(PlanWeightStepUp(m_plan.Inputs().weightPounds)); });
    connect(m_weightSpin, &CSpinButton::spinDown, this,
            [this] { SetWeight(PlanWeightStepDown(m_plan.Inputs().weightPounds)); });
    connect(m_activitySpin, &CSpinButton::spinUp, this,
            [this] { SetActivity(PlanActivityStepUp(m_plan.Inputs().activity.value)); });
    connect(m_activitySpin, &CSpinButton::spinDown, this,
            [this] { SetActivity(PlanActivityStepDown(m_plan.Inputs().activity.value)); });
    connect(m_daysSpin, &CSpinButton::spinUp, this,
            [this] { SetDays(PlanDaysStepUp(m_plan.Inputs().days)); });
    connect(m_daysSpin, &CSpinButton::spinDown, this,
            [this] { SetDays(PlanDaysStepDown(m_plan.Inputs().days)); });
    // A double click selects the line before this signal arrives, so AddSelectedFile can read the
    // selection just as it does for the Add button.
    connect(m_fileList, &QListWidget::itemDoubleClicked, this, &CWeightPlanDlg::AddSelectedFile);
    connect(m_graphButton, &C3dCommandButton::clicked, this, &CWeightPlanDlg::ChartSelectedEntry);
}

CWeightPlanDlg::~CWeightPlanDlg() = default;

// Must run before anything else touches a control, as it sets the member pointers that the rest of
// the class uses without checking.
void CWeightPlanDlg::CreateControls()
{
    DialogUnits du(this);
    du.FitText(fontMetrics(), QStringLiteral("[ 1 = Sedentary   to   10 = Strenuous ]"), 150);
    du.FitText(fontMetrics(), QStringLiteral("Calories required to maintain your"), 124);
    du.FitText(fontMetrics(), QStringLiteral("In other words, you should weigh"), 104);
    du.FitText(fontMetrics(), QStringLiteral("With this plan, on average, you"), 102);
    // The button is 70 units wide in kControls; fitting its text to 66 leaves 4 for the frame.
    du.FitText(fontMetrics(), QStringLiteral("&Remove from Plan"), 66);
    // The lists end at 182 + 144 = 326 of 332 units across, and the forecast group at 170 + 24 =
    // 194 of 198 down.
    setFixedSize(du.Size(332, 198));

    const CDialogControls controls = BuildControls(this, du, kControls);
    m_weightText = controls.Get<QLabel>("weightText");
    m_weightSpin = controls.Get<CSpinButton>("weightSpin");
    m_activityText = controls.Get<QLabel>("activityText");
    m_activitySpin = controls.Get<CSpinButton>("activitySpin");
    m_maintenanceText = controls.Get<QLabel>("maintenanceText");
    m_averageText = controls.Get<QLabel>("averageText");
    m_fatText = controls.Get<QLabel>("fatText");
    m_verbText = controls.Get<QLabel>("verbText");
    m_weekText = controls.Get<QLabel>("weekText");
    m_monthText = controls.Get<QLabel>("monthText");
    m_quarterText = controls.Get<QLabel>("quarterText");
    m_countText = controls.Get<QLabel>("countText");
    m_planList = controls.Get<QListWidget>("planList");
    m_graphButton = controls.Get<C3dCommandButton>("graphButton");
    m_graphButton->setIcon(QIcon(QStringLiteral(":/bitmaps/139.svg")));
    m_graphButton->setToolTip(QStringLiteral("Caloric analysis of the selected day"));
    // Two thirds of the button, so 48 by 30 pixels would give a 32 by 20 icon. It reads the
    // button's size and therefore has to follow BuildControls.
    m_graphButton->setIconSize(m_graphButton->size() * 2 / 3);
    m_fileList = controls.Get<QListWidget>("fileList");
    m_projectedText = controls.Get<QLabel>("projectedText");
    m_daysText = controls.Get<QLabel>("daysText");
    m_daysSpin = controls.Get<CSpinButton>("daysSpin");
    m_printButton = controls.Get<QPushButton>("printButton");

    connect(controls.Get<QPushButton>("removeButton"), &QPushButton::clicked, this,
            &CWeightPlanDlg::RemoveSelectedEntry);
    connect(controls.Get<QPushButton>("addButton"), &QPushButton::clicked, this,
            &CWeightPlanDlg::AddSelectedFile);
    // The dialog has no print context; it only hands its plan to whoever is connected. With no
    // receiver the button does nothing.
    connect(m_printButton, &QPushButton::clicked, this, [this] { Q_EMIT printPlanRequested(m_plan); });
    connect(controls.Get<QPushButton>("doneButton"), &QPushButton::clicked, this, &CWeightPlanDlg::accept);
}

// Gives the three spins the same look, with only the delay chosen by the caller: 150 for the
// activity level, 100 for weight and days. The delay property's name comes from the string table,
// the others are literals.
void CWeightPlanDlg::SetUpSpin(CSpinButton* spin, int delay)
{
    spin->SetProperty(QString::fromUtf8(LoadString(kStrDelayProperty)), delay);
    spin->SetProperty(QStringLiteral("SpinOrientation"), 1);
    spin->SetProperty(QStringLiteral("BorderThickness"), 1);
    spin->SetProperty(QStringLiteral("TdThickness"), 2);
}

void CWeightPlanDlg::AddSelectedFile()
{
    const QList<QListWidgetItem*> chosen = m_fileList->selectedItems();
    if (chosen.isEmpty())
        return;
    // The row indexes m_fileNames, which gives the real file name rather than the text shown in
    // the list.
    const std::string& name = m_fileNames[static_cast<std::size_t>(m_fileList->row(chosen.front()))];
    // The plan decides first. If it refuses the file, no line is added, so m_planList keeps one
    // line for each entry. The new line goes to the end, which is right only as long as Add
    // appends.
    if (!m_plan.Add(name))
        return;
    m_planList->addItem(Shown(name));
    ShowPlan();
}

void CWeightPlanDlg::RemoveSelectedEntry()
{
    const QList<QListWidgetItem*> chosen = m_planList->selectedItems();
    if (chosen.isEmpty())
        return;
    // The row is the entry's index in the plan and is read before anything is removed, since
    // removal shifts the rows below it.
    const int row = m_planList->row(chosen.front());
    if (!m_plan.Remove(static_cast<std::size_t>(row)))
        return;
    // takeItem detaches the item and passes ownership to the caller, so without the delete it
    // would leak. It runs only after the plan has dropped its entry, which keeps the two in step.
    delete m_planList->takeItem(row);
    // As after any deletion from the list, no line stays selected.
    m_planList->setCurrentItem(nullptr);
    m_planList->clearSelection();
    // Enough on its own: removing an entry leaves the weight, activity and days as they are.
    ShowPlan();
}

// Charts the day behind the selected plan line. Unlike adding and removing, which ignore a click
// with nothing selected, this tells the user to pick a line.
void CWeightPlanDlg::ChartSelectedEntry()
{
    const QList<QListWidgetItem*> chosen = m_planList->selectedItems();
    if (chosen.isEmpty()) {
        MessageBox::Warning(this, QString::fromUtf8(LoadString(kStrSelectPlanItem)));
        return;
    }
    const std::string& name = m_plan.Entries()[static_cast<std::size_t>(m_planList->row(chosen.front()))];
    // The chart is given the path built from the original name, and the shown form only as its
    // text.
    RunCaloricGraphForDayFile(m_directory / name, Shown(name), this);
}

// Weight bears on the maintenance calories as well as on the projection, so both groups of labels
// are refreshed. SetActivity does the same.
void CWeightPlanDlg::SetWeight(std::uint16_t pounds)
{
    m_plan.SetWeight(pounds);
    ShowInputs();
    ShowPlan();
}

void CWeightPlanDlg::SetActivity(std::uint16_t level)
{
    m_plan.SetActivity(level);
    ShowInputs();
    ShowPlan();
}

// The number of days leaves the weekly, monthly and quarterly figures alone, so the narrower
// ShowDays is enough.
void CWeightPlanDlg::SetDays(std::uint16_t days)
{
    m_plan.SetDays(days);
    ShowDays();
}

void CWeightPlanDlg::ShowInputs()
{
    const WeightPlanTexts t = m_plan.Texts();
    Show(m_weightText, t.weight);
    Show(m_activityText, t.activity);
    Show(m_maintenanceText, t.maintenance);
    Show(m_daysText, t.days);
}

// Adding and removing entries both end here, so this is where the print button follows CanPrint. A
// new path that changes the entries has to call it as well, or the button and the count go stale.
void CWeightPlanDlg::ShowPlan()
{
    const WeightPlanTexts t = m_plan.Texts();
    Show(m_countText, t.count);
    Show(m_averageText, t.average);
    Show(m_fatText, t.fatPercent);
    Show(m_verbText, t.label);
    Show(m_weekText, t.perWeek);
    Show(m_monthText, t.perMonth);
    Show(m_quarterText, t.perQuarter);
    Show(m_projectedText, t.projected);
    m_printButton->setEnabled(m_plan.CanPrint());
}

void CWeightPlanDlg::ShowDays()
{
    const WeightPlanTexts t = m_plan.Texts();
    Show(m_daysText, t.days);
    // An empty plan keeps its projected weight blank.
    if (m_plan.Count() != 0)
        Show(m_projectedText, t.projected);
}

// Runs for Done and for Enter on it; Esc bypasses it and writes nothing. The write comes before
// the close, and its outcome is kept in m_writeRefused for RunWeightPlanDialog to read after exec
// returns.
void CWeightPlanDlg::accept()
{
    const Status stored = WriteWeightPlanInputs(m_settings, m_plan.Inputs());
    m_writeRefused = !stored;
    QDialog::accept();
    // The dialog closes either way; a box over its owner says why the values stayed as they were.
    if (!stored)
        MessageBox::Warning(parentWidget(), QString::fromStdString(stored.error().message));
}

bool RunWeightPlanDialog(const CSettingsFile& settings, CPrintContext& printing, QWidget* owner)
{
    // With an error_code, current_path reports failure instead of throwing. On failure it returns
    // an empty path, so "." is used and day files are looked up relative to the working directory.
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    CWeightPlanDlg dialog(settings, ec ? std::filesystem::path(".") : here, owner);
    // The lambda holds references to dialog and printing. That works because exec blocks in this
    // function, and the connection, with the dialog as its context, ends when the dialog is
    // destroyed.
    QObject::connect(
        &dialog, &CWeightPlanDlg::printPlanRequested, &dialog,
        [&dialog, &printing](const CWeightControlPlan& plan) { (void)PrintPlan(printing, plan, &dialog); });
    (void)dialog.exec();
    return !dialog.WriteRefused();
}

} // namespace mw::gui
