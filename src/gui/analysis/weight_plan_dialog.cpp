#include "gui/analysis/weight_plan_dialog.h"

#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/document/day_file.h"
#include "core/strings/string_table.h"
#include "gui/analysis/caloric_graph_dialog.h"
#include "gui/controls/command_button_3d.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"
#include "gui/dialogs/message_box.h"
#include "gui/platform/path_text.h"
#include "gui/printing/print_service.h"
#include "gui/resources/resources.h"

namespace mw::gui {
namespace {

QString Shown(const std::string& fileName)
{
    return ShownPath(BytesToQString(fileName));
}

void Show(QLabel* label, const std::string& text)
{
    label->setText(QString::fromStdString(text));
}

} // namespace

CWeightPlanDlg::CWeightPlanDlg(const CSettingsFile& settings, const std::filesystem::path& directory,
                               QWidget* parent)
    : QDialog(parent), m_settings(settings), m_directory(directory),
      m_plan(ReadWeightPlanInputs(settings),
             [directory](const std::string& fileName) { return LoadDayTotals(directory / fileName); })
{
    setObjectName(QStringLiteral("weightPlanDialog"));
    setWindowTitle(QStringLiteral("Weight Control Plan"));
    ApplyDialogColours(this);
    InitResources();
    CreateControls();
    CentreOverOwner(this);

    m_fileNames = PlanDayFileNames(m_directory);
    for (const std::string& name : m_fileNames)
        m_fileList->addItem(Shown(name));
    SetUpSpin(m_weightSpin, 100);
    SetUpSpin(m_activitySpin, 150);
    SetUpSpin(m_daysSpin, 100);
    ShowInputs();
    ShowPlan();
    // The first control in template order takes the focus, so Enter right after opening is Done.
    m_weightSpin->setFocus();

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
    connect(m_fileList, &QListWidget::itemDoubleClicked, this, &CWeightPlanDlg::AddSelectedFile);
    connect(m_graphButton, &C3dCommandButton::clicked, this, &CWeightPlanDlg::ChartSelectedEntry);
}

CWeightPlanDlg::~CWeightPlanDlg() = default;

void CWeightPlanDlg::CreateControls()
{
    DialogUnits du(this);
    du.FitText(fontMetrics(), QStringLiteral("[ 1 = Sedentary   to   10 = Strenuous ]"), 150);
    du.FitText(fontMetrics(), QStringLiteral("Calories required to maintain your"), 124);
    du.FitText(fontMetrics(), QStringLiteral("In other words, you should weigh"), 104);
    du.FitText(fontMetrics(), QStringLiteral("With this plan, on average, you"), 102);
    du.FitText(fontMetrics(), QStringLiteral("&Remove from Plan"), 66);
    setFixedSize(du.Size(332, 198));

    auto group = [this, &du](const QString& title, const char* name, int x, int y, int w, int h) {
        auto* box = new QGroupBox(title, this);
        box->setObjectName(QString::fromLatin1(name));
        PlaceControl(box, du, x, y, w, h);
    };
    auto text = [this, &du](const QString& s, int x, int y, int w, int h = 8) {
        auto* label = new QLabel(s, this);
        PlaceControl(label, du, x, y, w, h);
    };
    auto value = [this, &du](const char* name, Qt::Alignment align, int x, int y, int w) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setAlignment(align | Qt::AlignVCenter);
        PlaceControl(label, du, x, y, w, 8);
        return label;
    };
    auto spin = [this, &du](const char* name, int x, int y) {
        auto* s = new CSpinButton(this);
        s->setObjectName(QString::fromLatin1(name));
        PlaceControl(s, du, x, y, 24, 12);
        return s;
    };
    auto button = [this, &du](const QString& caption, const char* name, int x, int y, int w) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        PlaceControl(b, du, x, y, w, 14);
        return b;
    };
    auto list = [this, &du](const char* name, int x, int y, int w, int h) {
        auto* l = new QListWidget(this);
        l->setObjectName(QString::fromLatin1(name));
        PlaceControl(l, du, x, y, w, h);
        return l;
    };
    constexpr Qt::Alignment kRight = Qt::AlignRight;
    constexpr Qt::Alignment kLeft = Qt::AlignLeft;

    // In the order of the template, which is also the Tab order. The left column holds the
    // user's status and the projection, the right one the plan, the day files and the buttons;
    // the forecast's sentence runs along the bottom.
    group(QStringLiteral("Current Status"), "statusGroup", 6, 2, 168, 80);
    text(QStringLiteral("Your weight"), 14, 16, 50);
    m_weightText = value("weightText", kRight, 64, 16, 18);
    text(QStringLiteral("lbs."), 86, 16, 16);
    m_weightSpin = spin("weightSpin", 108, 14);
    text(QStringLiteral("Activity level"), 14, 32, 50);
    m_activityText = value("activityText", kRight, 64, 32, 18);
    m_activitySpin = spin("activitySpin", 108, 30);
    text(QStringLiteral("[ 1 = Sedentary   to   10 = Strenuous ]"), 14, 46, 150);
    text(QStringLiteral("Calories required to maintain your\ncurrent weight:"), 14, 58, 124, 17);
    m_maintenanceText = value("maintenanceText", kRight, 70, 67, 20);
    text(QStringLiteral("Calories a day."), 94, 67, 60);

    group(QStringLiteral("Projection"), "projectionGroup", 6, 86, 168, 80);
    text(QStringLiteral("Average daily caloric intake:"), 14, 99, 90);
    m_averageText = value("averageText", kLeft, 106, 99, 28);
    text(QStringLiteral("Average fat content of plan:"), 14, 111, 90);
    m_fatText = value("fatText", kLeft, 106, 111, 12);
    text(QStringLiteral("%"), 119, 111, 8);
    text(QStringLiteral("With this plan, on average, you"), 14, 124, 102);
    m_verbText = value("verbText", kLeft, 117, 124, 26);
    m_verbText->setText(QStringLiteral("LOSE"));
    m_weekText = value("weekText", kRight, 20, 135, 24);
    m_monthText = value("monthText", kRight, 20, 145, 24);
    m_quarterText = value("quarterText", kRight, 20, 155, 24);
    text(QStringLiteral("lbs. per week."), 48, 135, 70);
    text(QStringLiteral("lbs. per month."), 48, 145, 70);
    text(QStringLiteral("lbs. per quarter."), 48, 155, 70);
    text(QStringLiteral("Your"), 182, 4, 14);
    m_countText = value("countText", kRight, 196, 4, 12);
    text(QStringLiteral("-day plan:"), 209, 4, 40);

    m_planList = list("planList", 182, 14, 144, 50);
    m_graphButton = new C3dCommandButton(this);
    m_graphButton->setObjectName(QStringLiteral("graphButton"));
    m_graphButton->setIcon(QIcon(QStringLiteral(":/bitmaps/139.svg")));
    m_graphButton->setToolTip(QStringLiteral("Caloric analysis of the selected day"));
    PlaceControl(m_graphButton, du, 182, 67, 24, 14);
    m_graphButton->setIconSize(m_graphButton->size() * 2 / 3);
    QPushButton* remove = button(QStringLiteral("&Remove from Plan"), "removeButton", 256, 67, 70);
    connect(remove, &QPushButton::clicked, this, &CWeightPlanDlg::RemoveSelectedEntry);
    text(QStringLiteral("Daily consumption:"), 182, 88, 80);
    m_fileList = list("fileList", 182, 98, 144, 48);
    QPushButton* add = button(QStringLiteral("&Add to Plan"), "addButton", 256, 149, 70);
    connect(add, &QPushButton::clicked, this, &CWeightPlanDlg::AddSelectedFile);

    group(QString(), "forecastGroup", 6, 170, 218, 24);
    text(QStringLiteral("In other words, you should weigh"), 12, 179, 104);
    m_projectedText = value("projectedText", kLeft, 117, 179, 14);
    text(QStringLiteral("lbs. in"), 132, 179, 24);
    m_daysText = value("daysText", kLeft, 157, 179, 14);
    m_daysSpin = spin("daysSpin", 172, 177);
    text(QStringLiteral("days."), 199, 179, 20);

    m_printButton = button(QStringLiteral("&Print Plan"), "printButton", 230, 176, 46);
    connect(m_printButton, &QPushButton::clicked, this, [this] { Q_EMIT printPlanRequested(m_plan); });
    QPushButton* done = button(QStringLiteral("&Done"), "doneButton", 280, 176, 46);
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &CWeightPlanDlg::accept);
}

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
    const std::string& name = m_fileNames[static_cast<std::size_t>(m_fileList->row(chosen.front()))];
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
    const int row = m_planList->row(chosen.front());
    if (!m_plan.Remove(static_cast<std::size_t>(row)))
        return;
    delete m_planList->takeItem(row);
    // As after any deletion from the list, no line stays selected.
    m_planList->setCurrentItem(nullptr);
    m_planList->clearSelection();
    ShowPlan();
}

void CWeightPlanDlg::ChartSelectedEntry()
{
    const QList<QListWidgetItem*> chosen = m_planList->selectedItems();
    if (chosen.isEmpty()) {
        MessageBox::Warning(this, QString::fromUtf8(LoadString(kStrSelectPlanItem)));
        return;
    }
    const std::string& name = m_plan.Entries()[static_cast<std::size_t>(m_planList->row(chosen.front()))];
    RunCaloricGraphForDayFile(m_directory / name, Shown(name), this);
}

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

void CWeightPlanDlg::accept()
{
    const Status stored = WriteWeightPlanInputs(m_settings, m_plan.Inputs());
    m_writeRefused = !stored;
    QDialog::accept();
    // The dialog closes either way; a box over its owner says why the values stayed as they were.
    if (!stored)
        MessageBox::Warning(parentWidget(), QString::fromStdString(stored.error().message));
}

bool RunWeightPlanDialog(const CSettingsFile& settings, QWidget* owner)
{
    std::error_code ec;
    const std::filesystem::path here = std::filesystem::current_path(ec);
    CWeightPlanDlg dialog(settings, ec ? std::filesystem::path(".") : here, owner);
    QObject::connect(&dialog, &CWeightPlanDlg::printPlanRequested, &dialog,
                     [&dialog](const CWeightControlPlan& plan) { (void)PrintPlan(plan, &dialog); });
    (void)dialog.exec();
    return !dialog.WriteRefused();
}

} // namespace mw::gui
