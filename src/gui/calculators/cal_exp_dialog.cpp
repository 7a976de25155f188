/*
 * Turns an activity, a body weight and a number of minutes into kilocalories and a repetition
 * count. The constructor loads m_inputs, builds the controls, fills the list and shows a first
 * result. After that each selection or spin step changes m_inputs and calls ShowResult, which
 * works from m_inputs alone. Settings are written in two places: SetFavorite stores the chosen row
 * at once, accept stores all inputs on OK. RunCalExpDialog reports whether that second write was
 * refused.
 */
#include "gui/calculators/cal_exp_dialog.h"

#include <optional>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "core/calculators/caloric_expenditure.h"
#include "core/format/number_format.h"
#include "core/strings/string_table.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"
#include "gui/dialogs/message_box.h"

namespace mw::gui {
namespace {

// Inclusive limits of the spin steps, pounds first and then minutes: a step up from 300 pounds or
// down from 10 minutes changes nothing.
constexpr std::uint16_t kLightest = 100;
constexpr std::uint16_t kHeaviest = 300;
constexpr std::uint16_t kShortest = 10;
constexpr std::uint16_t kLongest = 180;

// One step of a spin value; nothing at the ends of its range.
std::optional<std::uint16_t> Stepped(std::uint16_t value, int delta, std::uint16_t lowest,
                                     std::uint16_t highest)
{
    // The sum is an int, so a step below zero stays negative and fails the range check instead of
    // wrapping to a large 16-bit number. With limits 100 and 300, 300 + 1 = 301 gives nothing and
    // 299 + 1 gives 300.
    const int next = value + delta;
    if (next < lowest || next > highest)
        return std::nullopt;
    return static_cast<std::uint16_t>(next);
}

} // namespace

CCalExpDlg::CCalExpDlg(const CSettingsFile& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_inputs(LoadCalExpInputs(settings))
{
    setObjectName(QStringLiteral("calExpDialog"));
    setWindowTitle(QStringLiteral("Caloric Expenditure"));
    ApplyDialogColours(this);
    // The control pointers are null until this call, so it has to come before the lines that fill
    // the displays and connect the signals.
    CreateControls();
    CentreOverOwner(this);

    m_weightSpin->SetProperty(QString::fromUtf8(LoadString(kStrDelayProperty)), 100);
    m_weightText->setNum(m_inputs.weightPounds);
    m_minutesText->setNum(m_inputs.minutes);
    // Activities are added by ascending index, which makes a list row and an activity index the
    // same number. Loading, selecting and storing all rely on this.
    for (int row = 0; row < kActivityCount; ++row)
        m_activities->addItem(QString::fromStdString(ActivityName(row)));
    // A stored row of -1 stands for no activity and leaves the list without a selection.
    m_activities->setCurrentRow(m_inputs.row);
    ShowResult();

    // Connected last: filling the list is not a choice of the user's.
    connect(m_activities, &QListWidget::itemSelectionChanged, this, [this] {
        // The list allows one selected item at most, so the first is the only one. Ctrl+click can
        // deselect it, which leaves the list empty and the row at -1.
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
    du.FitText(fontMetrics(), QStringLiteral("this activity should result in one"), 120);
    du.FitText(fontMetrics(), QStringLiteral("[ Information only, not an advice ]"), 124);
    setFixedSize(du.Size(302, 182));

    auto text = [this, &du](const QString& s, int x, int y, int w, int h) {
        auto* label = new QLabel(s, this);
        PlaceControl(label, du, x, y, w, h);
        return label;
    };
    auto value = [this, &du](const char* name, int x, int y, int w) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromUtf8(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PlaceControl(label, du, x, y, w, 8);
        return label;
    };
    auto spin = [this, &du](const char* name, int x, int y) {
        auto* s = new CSpinButton(this);
        s->setObjectName(QString::fromUtf8(name));
        PlaceControl(s, du, x, y, 10, 16);
        return s;
    };

    // In the order of the template, which is also the Tab order.
    text(QStringLiteral("Activity:"), 7, 6, 60, 8);
    // Created before the list although it stands below it, so that it comes first in the Tab
    // order.
    auto* favorite = new QPushButton(QStringLiteral("Set Favorite Activity"), this);
    favorite->setObjectName(QStringLiteral("favoriteButton"));
    PlaceControl(favorite, du, 7, 161, 90, 14);
    connect(favorite, &QPushButton::clicked, this, &CCalExpDlg::SetFavorite);

    m_activities = new QListWidget(this);
    m_activities->setObjectName(QStringLiteral("activityList"));
    // Sorting would move the names away from their activity indexes, and a click would then rate a
    // different activity.
    m_activities->setSortingEnabled(false);
    PlaceControl(m_activities, du, 7, 16, 150, 140);

    text(QStringLiteral("Your weight (lbs.):"), 166, 20, 72, 8);
    m_weightText = value("weightValue", 240, 20, 16);
    m_weightSpin = spin("weightSpin", 262, 16);
    text(QStringLiteral("Duration (minutes):"), 166, 40, 72, 8);
    m_minutesText = value("durationValue", 240, 40, 16);
    m_minutesSpin = spin("durationSpin", 262, 36);
    text(QStringLiteral("Calories expended:"), 166, 60, 72, 8);
    m_kcalText = value("kcalValue", 236, 60, 20);

    // The lines inside the frame are children of the dialog, not of the group. Created after it,
    // they lie above it.
    auto* group = new QGroupBox(QStringLiteral("[ Information only, not an advice ]"), this);
    group->setObjectName(QStringLiteral("informationGroup"));
    PlaceControl(group, du, 163, 78, 132, 74);
    text(QStringLiteral("Everything else being the same,"), 169, 92, 120, 8);
    text(QStringLiteral("this activity should result in one"), 169, 104, 120, 8);
    text(QStringLiteral("pound weight loss if repeated"), 169, 116, 120, 8);
    // A placeholder: the constructor calls ShowResult before the dialog appears, and that replaces
    // it.
    m_timesText = text(QStringLiteral("x.x times!"), 169, 132, 120, 8);
    m_timesText->setObjectName(QStringLiteral("timesValue"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    PlaceControl(ok, du, 245, 161, 50, 14);
    connect(ok, &QPushButton::clicked, this, &CCalExpDlg::accept);

    // The first control that takes input, so that Enter right after opening confirms.
    m_activities->setFocus();
}

// At a limit the method returns early, so neither the display nor the result is touched.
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

void CCalExpDlg::ShowResult()
{
    // Without an activity there is no row to calculate with, so the energy is a fixed 0 and the
    // repetition text is asked for with an empty row.
    if (m_inputs.row < 0) {
        m_kcalText->setText(QStringLiteral("0"));
        m_timesText->setText(QString::fromStdString(RepetitionText(std::nullopt, 0)));
        return;
    }
    // The order is row, pounds, minutes. The last two have the same type, so swapping them would
    // still compile and give a wrong energy.
    const std::int32_t kcal = CaloricExpenditure({m_inputs.row, m_inputs.weightPounds, m_inputs.minutes});
    m_kcalText->setText(QString::fromStdString(FormatWhole(kcal)));
    m_timesText->setText(QString::fromStdString(RepetitionText(m_inputs.row, kcal)));
}

// Passes the row alone; a changed weight or duration is not stored until OK.
void CCalExpDlg::SetFavorite()
{
    // Stored at once: closing with Esc keeps it.
    if (const Status stored = StoreFavoriteActivity(m_settings, m_inputs.row); !stored)
        MessageBox::Warning(this, QString::fromStdString(stored.error().message));
}

void CCalExpDlg::accept()
{
    const Status stored = StoreCalExpInputs(m_settings, m_inputs);
    // Recorded before the dialog closes, because RunCalExpDialog asks for it once exec returns.
    m_writeRefused = !stored;
    QDialog::accept();
    // The dialog closes either way; a box over its owner says why the values stayed as they were.
    if (!stored)
        MessageBox::Warning(parentWidget(), QString::fromStdString(stored.error().message));
}

bool RunCalExpDialog(const CSettingsFile& settings, QWidget* owner)
{
    CCalExpDlg dialog(settings, owner);
    (void)dialog.exec();
    // The flag starts false and changes only in accept, so closing with Esc returns true, the same
    // as a successful write.
    return !dialog.WriteRefused();
}

} // namespace mw::gui
