/*
 * Works out the energy an activity takes for a chosen weight and duration, and how often it would
 * have to be repeated to lose a pound. The list and the spin buttons change m_inputs and then call
 * ShowResult, which derives both result texts from it. The favourite activity is stored at once by
 * its own button, while OK stores the inputs. RunCalExpDialog runs the dialog modally and reports
 * whether a confirmed write was refused.
 */
#include "gui/calculators/cal_exp_dialog.h"

#include <optional>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/calculators/caloric_expenditure.h"
#include "core/format/number_format.h"
#include "core/strings/string_table.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/control_table.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"
#include "gui/dialogs/message_box.h"

namespace mw::gui {
namespace {

// Pounds first, then minutes below; both ends of each range can be reached. They limit the spin
// steps only, and the constructor shows the loaded values without checking them against these.
constexpr std::uint16_t kLightest = 100;
constexpr std::uint16_t kHeaviest = 300;
constexpr std::uint16_t kShortest = 10;
constexpr std::uint16_t kLongest = 180;

// One step of a spin value; nothing at the ends of its range.
std::optional<std::uint16_t> Stepped(std::uint16_t value, int delta, std::uint16_t lowest,
                                     std::uint16_t highest)
{
    // The sum is made in int, so a step below zero would turn negative and fail the test instead
    // of wrapping round. With 100 to 300, a step of 1 takes 299 to 300, but 300 gives 301 and so
    // nothing.
    const int next = value + delta;
    if (next < lowest || next > highest)
        return std::nullopt;
    // The value is at most `highest`, itself 16 bits wide, so the cast loses nothing.
    return static_cast<std::uint16_t>(next);
}

// In the order of the template, which is also the Tab order.
constexpr ControlRow kControls[] = {
    {ControlKind::Text, "", "Activity:", {7, 6, 60, 8}},
    {ControlKind::Button, "favoriteButton", "Set Favorite Activity", {7, 161, 90, 14}},
    {ControlKind::List, "activityList", "", {7, 16, 150, 140}},
    {ControlKind::Text, "", "Your weight (lbs.):", {166, 20, 72, 8}},
    {ControlKind::RightText, "weightValue", "", {240, 20, 16, 8}},
    {ControlKind::Custom, "weightSpin", "", {262, 16, 10, 16}, MakeControl<CSpinButton>},
    {ControlKind::Text, "", "Duration (minutes):", {166, 40, 72, 8}},
    {ControlKind::RightText, "durationValue", "", {240, 40, 16, 8}},
    {ControlKind::Custom, "durationSpin", "", {262, 36, 10, 16}, MakeControl<CSpinButton>},
    {ControlKind::Text, "", "Calories expended:", {166, 60, 72, 8}},
    {ControlKind::RightText, "kcalValue", "", {236, 60, 20, 8}},
    {ControlKind::Group, "informationGroup", "[ Information only, not an advice ]", {163, 78, 132, 74}},
    {ControlKind::Text, "", "Everything else being the same,", {169, 92, 120, 8}},
    {ControlKind::Text, "", "this activity should result in one", {169, 104, 120, 8}},
    {ControlKind::Text, "", "pound weight loss if repeated", {169, 116, 120, 8}},
    {ControlKind::Text, "timesValue", "x.x times!", {169, 132, 120, 8}},
    {ControlKind::DefaultButton, "okButton", "OK", {245, 161, 50, 14}},
};

} // namespace

// `state` is kept as a reference until accept uses it, so it has to outlive the dialog.
// CreateControls has to run before the values are shown, because it sets the label, list and
// button pointers.
CCalExpDlg::CCalExpDlg(const CSettingsFile& settings, AppState& state, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_state(state), m_inputs(LoadCalExpInputs(settings))
{
    setObjectName(QStringLiteral("calExpDialog"));
    setWindowTitle(QStringLiteral("Caloric Expenditure"));
    ApplyDialogColours(this);
    CreateControls();
    CentreOverOwner(this);

    m_weightSpin->SetProperty(QString::fromUtf8(LoadString(kStrDelayProperty)), 100);
    m_weightText->setNum(m_inputs.weightPounds);
    m_minutesText->setNum(m_inputs.minutes);
    // Rows are added in activity order, so a list row is also the activity number that
    // ActivityName and ShowResult's calculations use.
    for (int row = 0; row < kActivityCount; ++row)
        m_activities->addItem(QString::fromStdString(ActivityName(row)));
    m_activities->setCurrentRow(m_inputs.row);
    ShowResult();

    // Connected last: filling the list is not a choice of the user's.
    connect(m_activities, &QListWidget::itemSelectionChanged, this, [this] {
        // An empty selection becomes -1, which ShowResult takes to mean that no activity is
        // chosen.
        const QList<QListWidgetItem*> chosen = m_activities->selectedItems();
        m_inputs.row = chosen.isEmpty() ? -1 : m_activities->row(chosen.front());
        ShowResult();
    });
    connect(m_weightSpin, &CSpinButton::spinUp, this, [this] { StepWeight(1); });
    connect(m_weightSpin, &CSpinButton::spinDown, this, [this] { StepWeight(-1); });
    connect(m_minutesSpin, &CSpinButton::spinUp, this, [this] { StepMinutes(1); });
    connect(m_minutesSpin, &CSpinButton::spinDown, this, [this] { StepMinutes(-1); });
}

CCalExpDlg::~CCalExpDlg() = default;

void CCalExpDlg::CreateControls()
{
    DialogUnits du(this);
    // These texts and widths go with kControls. The group title is fitted to 124 units, 8 fewer
    // than the 132 of its frame.
    du.FitText(fontMetrics(), QStringLiteral("this activity should result in one"), 120);
    du.FitText(fontMetrics(), QStringLiteral("[ Information only, not an advice ]"), 124);
    setFixedSize(du.Size(302, 182));

    const CDialogControls controls = BuildControls(this, du, kControls);
    m_activities = controls.Get<QListWidget>("activityList");
    // Sorting would move rows away from their activity numbers, and m_inputs.row would then rate
    // the wrong activity.
    m_activities->setSortingEnabled(false);
    m_weightText = controls.Get<QLabel>("weightValue");
    m_weightSpin = controls.Get<CSpinButton>("weightSpin");
    m_minutesText = controls.Get<QLabel>("durationValue");
    m_minutesSpin = controls.Get<CSpinButton>("durationSpin");
    m_kcalText = controls.Get<QLabel>("kcalValue");
    m_timesText = controls.Get<QLabel>("timesValue");
    connect(controls.Get<QPushButton>("favoriteButton"), &QPushButton::clicked, this,
            &CCalExpDlg::SetFavorite);
    connect(controls.Get<QPushButton>("okButton"), &QPushButton::clicked, this, &CCalExpDlg::accept);

    // The first control that takes input, so that Enter right after opening confirms.
    m_activities->setFocus();
}

// At either end of the range Stepped gives nothing, and the input, its label and the results stay
// as they are.
void CCalExpDlg::StepWeight(int delta)
{
    const std::optional<std::uint16_t> next = Stepped(m_inputs.weightPounds, delta, kLightest, kHeaviest);
    if (!next)
        return;
    m_inputs.weightPounds = *next;
    m_weightText->setNum(m_inputs.weightPounds);
    ShowResult();
}

void CCalExpDlg::StepMinutes(int delta)
{
    const std::optional<std::uint16_t> next = Stepped(m_inputs.minutes, delta, kShortest, kLongest);
    if (!next)
        return;
    m_inputs.minutes = *next;
    m_minutesText->setNum(m_inputs.minutes);
    ShowResult();
}

// Reads m_inputs alone, so callers have to update it first. It runs once at construction and after
// each change of activity, weight or duration.
void CCalExpDlg::ShowResult()
{
    // Without an activity there is nothing to compute, and a row of -1 must not reach
    // CaloricExpenditure. The kilocalories show 0, and the repetition text is asked for with no
    // activity.
    if (m_inputs.row < 0) {
        m_kcalText->setText(QStringLiteral("0"));
        m_timesText->setText(QString::fromStdString(RepetitionText(std::nullopt, 0)));
        return;
    }
    // The same kcal value feeds both texts, so the repetitions always belong to the figure shown.
    const std::int32_t kcal = CaloricExpenditure({m_inputs.row, m_inputs.weightPounds, m_inputs.minutes});
    m_kcalText->setText(QString::fromStdString(FormatWhole(kcal)));
    m_timesText->setText(QString::fromStdString(RepetitionText(m_inputs.row, kcal)));
}

// Stores only the favourite, not the weight or the minutes. The warning goes over this dialog,
// which stays open, whereas accept has to use the owner.
void CCalExpDlg::SetFavorite()
{
    // Stored at once: closing with Esc keeps it.
    if (const Status stored = StoreFavoriteActivity(m_settings, m_inputs.row); !stored)
        MessageBox::Warning(this, QString::fromStdString(stored.error().message));
}

void CCalExpDlg::accept()
{
    const Status stored = StoreCalExpInputs(m_settings, m_state, m_inputs);
    // Kept for RunCalExpDialog, which asks for it once the dialog has closed. It stays false when
    // the user leaves without OK.
    m_writeRefused = !stored;
    QDialog::accept();
    // The dialog closes either way; a box over its owner says why the values stayed as they were.
    if (!stored)
        MessageBox::Warning(parentWidget(), QString::fromStdString(stored.error().message));
}

// How the dialog closed does not count: Esc gives true, since nothing was confirmed that could be
// refused. A refused favourite does not make it false either, as SetFavorite leaves the flag
// alone.
bool RunCalExpDialog(const CSettingsFile& settings, AppState& state, QWidget* owner)
{
    CCalExpDlg dialog(settings, state, owner);
    (void)dialog.exec();
    return !dialog.WriteRefused();
}

} // namespace mw::gui
