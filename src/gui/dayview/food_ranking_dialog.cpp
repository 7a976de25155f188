/*
 * Lets the user pick a nutrient, a basis, a food group and a least serving weight, and lists the
 * best foods for that choice. Request() turns the controls into a RankingRequest, and Rank() runs
 * it, keeps the result in m_ranked and rewrites the list from it. Row n of the list stands for
 * m_ranked[n], so the two have to change together. accept() relies on that to turn the current row
 * into the food that Chosen() returns.
 */
#include "gui/dayview/food_ranking_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/fooddb/list_item.h"
#include "core/fooddb/micronutrients.h"
#include "core/strings/string_table.h"
#include "gui/dialogs/dialog_look.h"

namespace mw::gui {
namespace {

// As many foods as a person reads through; the ranking of every food is a scroll away in the CLI.
constexpr std::size_t kShownFoods = 100;

// The length is passed along because a string_view need not end in a null character.
QString Utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The buddy makes the label's & mnemonic move the focus to that control; parent owns the label.
QLabel* LabelFor(const QString& text, QWidget* buddy, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

} // namespace

CFoodRankingDialog::CFoodRankingDialog(QWidget* parent)
    : QDialog(parent, kDialogFrameFlags), m_nutrient(new QComboBox(this)), m_basis(new QComboBox(this)),
      m_group(new QComboBox(this)), m_minGrams(new QSpinBox(this)), m_foods(new QListWidget(this)),
      m_add(nullptr)
{
    setObjectName(QStringLiteral("foodRankingDialog"));
    setWindowTitle(tr("Foods Ranked by Nutrient"));
    ApplyDialogColours(this);

    m_nutrient->setObjectName(QStringLiteral("rankNutrient"));
    m_nutrient->setAccessibleName(tr("Nutrient"));
    // Request() casts the row number straight to Micronutrient, so the rows must stand in the
    // order of the enumerators.
    for (const MicronutrientInfo& info : MicronutrientInfos())
        m_nutrient->addItem(Utf8(info.name) + QStringLiteral(" (") + Utf8(info.unit) + QLatin1Char(')'));
    m_basis->setObjectName(QStringLiteral("rankBasis"));
    m_basis->setAccessibleName(tr("Amount per"));
    // These rows must keep the order of RankBasis, for the same cast in Request().
    m_basis->addItems({tr("Serving"), tr("100 g"), tr("100 kcal")});
    m_group->setObjectName(QStringLiteral("rankGroup"));
    m_group->setAccessibleName(tr("Food group"));
    // This extra row shifts the groups by one: group k sits at row k + 1.
    m_group->addItem(tr("All groups"));
    for (int k = 0; k < kFoodGroupCount; ++k)
        m_group->addItem(Utf8(LoadString(kFoodGroupNameBase + k)));
    m_minGrams->setObjectName(QStringLiteral("rankMinGrams"));
    m_minGrams->setAccessibleName(tr("Least serving weight in grams"));
    m_minGrams->setRange(0, 65535);
    m_minGrams->setSuffix(QStringLiteral(" g"));
    m_foods->setObjectName(QStringLiteral("rankedFoods"));
    m_foods->setAccessibleName(tr("Foods, highest first"));

    auto* buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("rankButtons"));
    m_add = buttons->addButton(tr("&Add to Day"), QDialogButtonBox::AcceptRole);
    m_add->setObjectName(QStringLiteral("rankAddButton"));
    m_add->setAccessibleName(tr("Add to Day"));
    m_add->setDefault(true);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setObjectName(QStringLiteral("rankCloseButton"));
    close->setAccessibleName(tr("Close"));
    // QDialog::accept is virtual, so this connection runs the override below, which can refuse to
    // close.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(LabelFor(tr("&Nutrient:"), m_nutrient, "rankNutrientLabel", this), m_nutrient);
    form->addRow(LabelFor(tr("&Per:"), m_basis, "rankBasisLabel", this), m_basis);
    form->addRow(LabelFor(tr("Food &group:"), m_group, "rankGroupLabel", this), m_group);
    form->addRow(LabelFor(tr("&Least serving:"), m_minGrams, "rankMinGramsLabel", this), m_minGrams);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(LabelFor(tr("&Foods:"), m_foods, "rankedFoodsLabel", this));
    layout->addWidget(m_foods, 1);
    layout->addWidget(buttons);

    // Connected after the controls are filled: the first item added to an empty combo box changes
    // its index from -1 to 0, which would run Rank() while m_add is still null.
    for (QComboBox* box : {m_nutrient, m_basis, m_group})
        connect(box, &QComboBox::currentIndexChanged, this, &CFoodRankingDialog::Rank);
    connect(m_minGrams, &QSpinBox::valueChanged, this, &CFoodRankingDialog::Rank);
    connect(m_foods, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    resize(560, 480);
    // No signal has reached Rank() yet, so the first list is made here.
    Rank();
}

CFoodRankingDialog::~CFoodRankingDialog() = default;

RankingRequest CFoodRankingDialog::Request() const
{
    RankingRequest request;
    request.nutrient = static_cast<Micronutrient>(m_nutrient->currentIndex());
    request.basis = static_cast<RankBasis>(m_basis->currentIndex());
    // Row 0 leaves the group unset, which asks for all groups; row 3 asks for group 2.
    if (m_group->currentIndex() > 0)
        request.group = m_group->currentIndex() - 1;
    // Per serving, the request keeps its default minimum, whatever number the disabled box still
    // shows.
    if (request.basis != RankBasis::Serving)
        request.minServingGrams = m_minGrams->value();
    request.limit = kShownFoods;
    return request;
}

void CFoodRankingDialog::Rank()
{
    const RankingRequest request = Request();
    // The least serving weight applies to the rankings per 100 g and per 100 kcal.
    m_minGrams->setEnabled(request.basis != RankBasis::Serving);
    m_ranked = RankFoods(request);
    const MicronutrientInfo& info = InfoOf(request.nutrient);
    const QString per = request.basis == RankBasis::Serving       ? tr("a serving")
                        : request.basis == RankBasis::Per100Grams ? tr("100 g")
                                                                  : tr("100 kcal");
    m_foods->clear();
    for (const RankedFood& food : m_ranked) {
        const ListItem item = MakeListItem(food.food);
        // An amount formatted as 8 with the unit mg, ranked per 100 g, ends the row with "8 mg in
        // 100 g".
        m_foods->addItem(Utf8(item.Display()) + QStringLiteral(" \u2014 ") +
                         QString::fromStdString(FormatMicronutrientAmount(food.amount)) + QLatin1Char(' ') +
                         Utf8(info.unit) + tr(" in ") + per);
    }
    // An empty ranking leaves no current row and disables Add.
    if (!m_ranked.empty())
        m_foods->setCurrentRow(0);
    m_add->setEnabled(!m_ranked.empty());
}

void CFoodRankingDialog::accept()
{
    // Without a current row this is -1, which must be caught before the cast to an unsigned type.
    // Returning early keeps the dialog open and m_chosen as it was.
    const int row = m_foods->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= m_ranked.size())
        return;
    // Stored before the base class closes the dialog, so Chosen() is already set when the caller
    // learns of the acceptance.
    m_chosen = m_ranked[static_cast<std::size_t>(row)].food;
    QDialog::accept();
}

} // namespace mw::gui
