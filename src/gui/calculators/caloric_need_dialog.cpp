/*
 * Turns an age, an ideal weight and an activity level into a daily energy need and three nutrient
 * amounts. The six spin signals share one method, Step, which changes a field of m_inputs, updates
 * its label and calls ShowResults to recalculate everything. The constructor builds and connects
 * the controls first and loads the stored inputs afterwards. They go back to the settings in
 * accept, on OK, and RunCaloricNeedDialog reports whether that write was refused.
 */
#include "gui/calculators/caloric_need_dialog.h"

#include <algorithm>

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "core/calculators/caloric_need.h"
#include "core/format/number_format.h"
#include "core/strings/string_table.h"
#include "gui/controls/spin_button.h"
#include "gui/dialogs/dialog_look.h"
#include "gui/dialogs/dialog_units.h"
#include "gui/dialogs/message_box.h"

namespace mw::gui {
namespace {

// Value displays end at one right edge; each spin button sits just beyond it.
constexpr int kLabelX = 10;
// In dialog units: captions run from 10 to 86, values from 86 to 106, and the spin buttons start
// at 110, which leaves a gap of 4.
constexpr int kValueX = 86;
constexpr int kValueWidth = 20;
constexpr int kSpinX = 110;

} // namespace

// The labels that change later are members. The spin buttons are locals, as nothing outside the
// constructor uses them; the dialog owns them as their parent.
CCaloricNeedDlg::CCaloricNeedDlg(const CSettingsFile& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_age(new QLabel(this)), m_weight(new QLabel(this)),
      m_activity(new QLabel(this)), m_energy(new QLabel(this)), m_protein(new QLabel(this)),
      m_carbohydrate(new QLabel(this)), m_fat(new QLabel(this))
{
    setObjectName(QStringLiteral("caloricNeedDialog"));
    setWindowTitle(QStringLiteral("CALORIC NEED and NUTRIENT REQUIREMENTS"));
    ApplyDialogColours(this);
    DialogUnits du(this);
    // The width is 86 - 10 = 76, the same the caption is placed with below. These calls come
    // before du is used for any size or position.
    du.FitText(fontMetrics(), QStringLiteral("Ideal weight (lbs.):"), kValueX - kLabelX);
    du.FitText(fontMetrics(), QStringLiteral("[ 1 = Sedentary to 10 = Strenuous ]"), 140);
    du.FitText(fontMetrics(), QStringLiteral("Carbohydrate (minimum):"), 92);
    setFixedSize(du.Size(333, 135));

    auto text = [this, &du](const QString& s, int x, int y, int w) {
        auto* label = new QLabel(s, this);
        PlaceControl(label, du, x, y, w, 8);
        return label;
    };
    auto value = [&du](QLabel* label, const char* name, int x, int y, int w) {
        label->setObjectName(QString::fromUtf8(name));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        PlaceControl(label, du, x, y, w, 8);
    };
    auto spin = [this, &du](const char* name, int y) {
        auto* button = new CSpinButton(this);
        button->setObjectName(QString::fromUtf8(name));
        // Moving up by 3 centres the 14-unit button on its 8-unit text line: for y = 12 the text
        // spans 12 to 20 and the button 9 to 23, both with their middle at 16.
        PlaceControl(button, du, kSpinX, y - 3, 12, 14);
        return button;
    };

    // The three inputs, 18 units apart, each with its spin button.
    text(QStringLiteral("Your age:"), kLabelX, 12, kValueX - kLabelX);
    value(m_age, "ageValue", kValueX, 12, kValueWidth);
    CSpinButton* ageSpin = spin("ageSpin", 12);
    text(QStringLiteral("Ideal weight (lbs.):"), kLabelX, 30, kValueX - kLabelX);
    value(m_weight, "weightValue", kValueX, 30, kValueWidth);
    CSpinButton* weightSpin = spin("weightSpin", 30);
    // The weight has the longest range of the three inputs, 100 to 300, and is the one whose delay
    // is set here.
    weightSpin->SetProperty(QString::fromUtf8(LoadString(kStrDelayProperty)), 100);
    text(QStringLiteral("Activity level:"), kLabelX, 48, kValueX - kLabelX);
    value(m_activity, "activityValue", kValueX, 48, kValueWidth);
    CSpinButton* activitySpin = spin("activitySpin", 48);
    text(QStringLiteral("[ 1 = Sedentary to 10 = Strenuous ]"), kLabelX, 62, 140);

    text(QStringLiteral("Daily caloric need:"), kLabelX, 86, kValueX - kLabelX);
    value(m_energy, "energyValue", kValueX, 86, kValueWidth);
    text(QStringLiteral("kcalories"), kSpinX, 86, 40);

    // The nutrient rows, framed on the right with their values in one column.
    auto* group = new QGroupBox(QStringLiteral("Recommended intake"), this);
    group->setObjectName(QStringLiteral("recommendedGroup"));
    PlaceControl(group, du, 164, 6, 158, 70);
    // Ties each caption to its value label and object name, so that one loop lays out all the
    // rows.
    const struct
    {
        const char* label;
        QLabel* display;
        const char* name;
    } rows[] = {{"Protein:", m_protein, "proteinValue"},
                {"Carbohydrate (minimum):", m_carbohydrate, "carbohydrateValue"},
                {"Total Fat (Maximum):", m_fat, "fatValue"}};
    // The rows land at 24, 40 and 56. The last ends at 64, inside the frame, which reaches from 6
    // to 76; a fourth row at 72 would run over its edge.
    int y = 24;
    for (const auto& row : rows) {
        text(QString::fromUtf8(row.label), 172, y, 92);
        value(row.display, row.name, 266, y, kValueWidth);
        text(QStringLiteral("grams"), 290, y, 26);
        y += 16;
    }
    // The value labels were created in the initializer list, before the frame, and would otherwise
    // lie beneath it.
    group->lower();

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    PlaceControl(ok, du, 141, 110, 50, 14);
    connect(ok, &QPushButton::clicked, this, &CCaloricNeedDlg::accept);

    // Each handler passes the field, the direction, the inclusive range and the label to update.
    // Both directions of an input must name the same range and label.
    connect(ageSpin, &CSpinButton::spinUp, this, [this] { Step(m_inputs.age, 1, 20, 65, m_age); });
    connect(ageSpin, &CSpinButton::spinDown, this, [this] { Step(m_inputs.age, -1, 20, 65, m_age); });
    connect(weightSpin, &CSpinButton::spinUp, this,
            [this] { Step(m_inputs.weightPounds, 1, 100, 300, m_weight); });
    connect(weightSpin, &CSpinButton::spinDown, this,
            [this] { Step(m_inputs.weightPounds, -1, 100, 300, m_weight); });
    connect(activitySpin, &CSpinButton::spinUp, this,
            [this] { Step(m_inputs.activity, 1, 1, 10, m_activity); });
    connect(activitySpin, &CSpinButton::spinDown, this,
            [this] { Step(m_inputs.activity, -1, 1, 10, m_activity); });

    // Loaded once all labels exist. The three inputs are shown directly and not through Step,
    // which would skip a value that does not move.
    m_inputs = LoadCaloricNeedInputs(m_settings);
    m_age->setText(QString::number(m_inputs.age));
    m_weight->setText(QString::number(m_inputs.weightPounds));
    m_activity->setText(QString::number(m_inputs.activity));
    ShowResults();
    CentreOverOwner(this);
    ageSpin->setFocus();
}

CCaloricNeedDlg::~CCaloricNeedDlg() = default;

void CCaloricNeedDlg::Step(std::uint16_t& value, int step, std::uint16_t lowest, std::uint16_t highest,
                           QLabel* display)
{
    // All three arguments are int because std::clamp needs one common type. At age 20 a step down
    // gives 19, is clamped back to 20 and counts as no move. A loaded value beyond the range is
    // pulled to the nearest limit by the first step: 70 becomes 65.
    const int moved = std::clamp(value + step, int{lowest}, int{highest});
    if (moved == value)
        return;
    // The parameter refers to a field of m_inputs, so this assignment is what ShowResults reads;
    // it has to come before that call.
    value = static_cast<std::uint16_t>(moved);
    display->setText(QString::number(value));
    ShowResults();
}

void CCaloricNeedDlg::ShowResults()
{
    // One calculation supplies all four figures, so they always belong to the same set of inputs.
    const CNutrients need = ComputeRequirements({.ageYears = m_inputs.age,
                                                 .idealWeightPounds = m_inputs.weightPounds,
                                                 .activity = ActivityLevel{m_inputs.activity}});
    m_energy->setText(QString::fromStdString(FormatWhole(need.Energy())));
    m_protein->setText(QString::fromStdString(FormatWhole(need.Protein())));
    m_carbohydrate->setText(QString::fromStdString(FormatWhole(need.Carbohydrate())));
    m_fat->setText(QString::fromStdString(FormatWhole(need.Fat())));
}

void CCaloricNeedDlg::accept()
{
    const Status stored = StoreCaloricNeedInputs(m_settings, m_inputs);
    // Kept in a member because the caller learns of a refusal after exec has returned, when the
    // local status is gone.
    m_writeRefused = !stored;
    QDialog::accept();
    // The dialog closes either way; a box over its owner says why the inputs stayed as they were.
    if (!stored)
        MessageBox::Warning(parentWidget(), QString::fromStdString(stored.error().message));
}

bool RunCaloricNeedDialog(const CSettingsFile& settings, QWidget* owner)
{
    CCaloricNeedDlg dialog(settings, owner);
    (void)dialog.exec();
    // Leaving without OK never runs accept, so the flag is still false and the result is true.
    return !dialog.WriteRefused();
}

} // namespace mw::gui
