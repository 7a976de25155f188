/*
 * Builds the table's cells and bars once, then rewrites them in place on each refresh. Refresh
 * asks the activeView function for the view, attaches to it through Follow, sums the foods of the
 * chosen scope and lets MicronutrientLines turn the sums into texts. Signals from the view go
 * through ScheduleRefresh, which merges a burst into one later refresh, while showing the pane or
 * changing the scope refreshes at once. A hidden pane still follows the view but leaves its table
 * as it was until it is shown.
 */
#include "gui/dayview/nutrients_pane.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/analysis/day_micronutrients.h"
#include "core/analysis/micronutrient_lines.h"
#include "core/fooddb/food_lookup.h"
#include "gui/dayview/kel_view.h"
#include "gui/document/kel_doc.h"

namespace mw::gui {
namespace {

// The order has to match the header labels set in the constructor. kColumnCount stays last, since
// it gives the table its width and ends the loops over the cells.
enum Column
{
    kNutrientColumn,
    kAmountColumn,
    kPercentColumn,
    kBarColumn,
    kCoverageColumn,
    kNoteColumn,
    kColumnCount,
};

QString Qs(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

CNutrientsPane::CNutrientsPane(std::function<CKelView*()> activeView, QWidget* parent)
    : QWidget(parent), m_activeView(std::move(activeView)), m_scope(new QComboBox(this)),
      m_weight(new QLabel(this)),
      m_table(new QTableWidget(static_cast<int>(kMicronutrientCount), kColumnCount, this))
{
    setObjectName(QStringLiteral("nutrientsPane"));
    setAccessibleName(tr("Nutrients"));

    auto* scopeLabel = new QLabel(tr("S&um of:"), this);
    scopeLabel->setObjectName(QStringLiteral("nutrientsScopeLabel"));
    scopeLabel->setBuddy(m_scope);
    m_scope->setObjectName(QStringLiteral("nutrientsScope"));
    m_scope->setAccessibleName(tr("Sum of"));
    // Refresh casts the index of this list to Scope, so the items must stand in the enum's order:
    // Day is 2, the third item.
    m_scope->addItems({tr("Selected entry"), tr("Meal"), tr("Day")});
    m_scope->setCurrentIndex(static_cast<int>(Scope::Day));
    // Connected after the starting index is set, so that the constructor does not run Refresh
    // while the table still has no cells.
    connect(m_scope, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });

    m_weight->setObjectName(QStringLiteral("nutrientsWeight"));
    m_weight->setAccessibleName(tr("Weight of the food shown"));
    m_weight->setWordWrap(true);

    m_table->setObjectName(QStringLiteral("nutrientsTable"));
    m_table->setAccessibleName(tr("Nutrients and their Daily Values"));
    m_table->setHorizontalHeaderLabels(
        {tr("Nutrient"), tr("Amount"), tr("% DV"), tr("Daily Value"), tr("Known for"), tr("Note")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets Tab leave the table for the next control instead of stepping through its cells.
    m_table->setTabKeyNavigation(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < static_cast<int>(kMicronutrientCount); ++row) {
        const MicronutrientInfo& info = MicronutrientInfos()[static_cast<std::size_t>(row)];
        // Every cell gets its item here, which is why Refresh can use item() without testing for
        // null.
        for (int column = 0; column < kColumnCount; ++column)
            m_table->setItem(row, column, new QTableWidgetItem);
        m_table->item(row, kNutrientColumn)
            ->setText(QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size())));
        // A nutrient without a Daily Value gets no bar, and Refresh finds no cell widget in that
        // row.
        if (!info.dailyValue)
            continue;
        auto* bar = new QProgressBar(m_table);
        const QString key = QString::fromLatin1(info.key.data(), static_cast<qsizetype>(info.key.size()));
        bar->setObjectName(QStringLiteral("nutrientBar_") + key);
        bar->setAccessibleName(
            tr("%1, share of the Daily Value").arg(m_table->item(row, kNutrientColumn)->text()));
        bar->setRange(0, 100);
        bar->setTextVisible(false);
        bar->setFocusPolicy(Qt::NoFocus);
        m_table->setCellWidget(row, kBarColumn, bar);
    }

    auto* footnote = new QLabel(
        tr("% DV: the Daily Values of the food label for adults and children 4 years and older. A bar "
           "marked red passes an adult's tolerable upper intake level from all food."),
        this);
    footnote->setObjectName(QStringLiteral("nutrientsFootnote"));
    footnote->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    auto* scopeRow = new QHBoxLayout;
    scopeRow->addWidget(scopeLabel);
    scopeRow->addWidget(m_scope, 1);
    layout->addLayout(scopeRow);
    layout->addWidget(m_weight);
    layout->addWidget(m_table, 1);
    layout->addWidget(footnote);
    setFocusProxy(m_table);
}

void CNutrientsPane::SetScope(Scope scope)
{
    // The refresh comes from the combo box's signal, so setting the scope already chosen refreshes
    // nothing.
    m_scope->setCurrentIndex(static_cast<int>(scope));
}

void CNutrientsPane::ScheduleRefresh()
{
    if (m_refreshPosted)
        return;
    m_refreshPosted = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so a change reported while it runs can post the next one.
        m_refreshPosted = false;
        Refresh();
    });
}

void CNutrientsPane::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget already counts as visible when its show event arrives, so Refresh gets past its own
    // test and catches up on changes made while the pane was hidden.
    Refresh();
}

void CNutrientsPane::Follow(CKelView* view)
{
    // Prevents a second set of connections to the same view, which would call the slot twice for
    // each signal.
    if (m_view == view)
        return;
    // m_view turns null by itself when the view is destroyed, and its connections go with it. A
    // new view therefore never compares equal to a dead one, even at the same address.
    if (m_view)
        disconnect(m_view, nullptr, this, nullptr);
    m_view = view;
    if (view) {
        connect(view, &CKelView::valuesShown, this, &CNutrientsPane::ScheduleRefresh);
        // The refresh is posted, not run from this signal, so the view is asked for again only
        // after the destruction in hand is over.
        connect(view, &QObject::destroyed, this, &CNutrientsPane::ScheduleRefresh);
    }
}

void CNutrientsPane::Refresh()
{
    Follow(m_activeView ? m_activeView() : nullptr);
    if (!isVisible())
        return;
    const auto scope = static_cast<Scope>(m_scope->currentIndex());
    CMicronutrientSums sums;
    QString whole;
    QString shown;
    // With no day open the sums stay empty but the rows below are still rewritten, so figures of a
    // closed day do not linger.
    if (!m_view || !m_view->Document()) {
        shown = tr("No day is open.");
    } else {
        const CDay& day = m_view->Document()->Day();
        const MealSlot meal = m_view->CurrentMeal();
        switch (scope) {
        case Scope::Entry:
            whole = tr("the entry");
            if (const auto entry = m_view->SelectedFood()) {
                // Figures and grams both come from the same food and amount, so the weight shown
                // belongs to the amounts in the table.
                sums.Add(GetFoodMicronutrients(entry->food, entry->amount),
                         EntryGrams(entry->food, entry->amount));
                shown = tr("The selected entry: %1 g.").arg(sums.Grams());
            } else {
                shown = tr("No entry is selected.");
            }
            break;
        case Scope::Meal:
            whole = tr("the meal");
            sums = SumMealMicronutrients(day.Meal(meal));
            shown = tr("The meal: %1 g.").arg(sums.Grams());
            break;
        case Scope::Day:
            whole = tr("the day");
            sums = SumDayMicronutrients(day).day;
            shown = tr("The day: %1 g.").arg(sums.Grams());
            break;
        }
    }
    m_weight->setText(shown);

    const std::vector<MicronutrientLine> lines = MicronutrientLines(sums, whole.toStdString());
    // Line and table row share an index, while the names were set once from MicronutrientInfos.
    // The lines must therefore come in that order and number no more than the table's rows.
    for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
        const MicronutrientLine& line = lines[static_cast<std::size_t>(row)];
        const QString spoken = Qs(line.spoken);
        m_table->item(row, kAmountColumn)->setText(Qs(line.amount));
        m_table->item(row, kPercentColumn)->setText(Qs(line.percent));
        m_table->item(row, kCoverageColumn)->setText(Qs(line.coverage));
        m_table->item(row, kNoteColumn)->setText(Qs(line.note));
        for (int column = 0; column < kColumnCount; ++column) {
            // The whole row carries the spoken text, so it is found from whichever cell the
            // pointer or a screen reader is on.
            m_table->item(row, column)->setToolTip(spoken);
            m_table->item(row, column)->setData(Qt::AccessibleDescriptionRole, spoken);
        }
        if (auto* bar = qobject_cast<QProgressBar*>(m_table->cellWidget(row, kBarColumn))) {
            // QProgressBar ignores a value outside its range, so line.bar has to lie within 0 to
            // 100; otherwise the bar would keep its previous length.
            bar->setValue(line.bar);
            bar->setProperty("aboveUpperLevel", line.aboveUpperLevel);
            // The empty sheet gives the bar its normal look back once the amount is no longer
            // above the level.
            bar->setStyleSheet(line.aboveUpperLevel
                                   ? QStringLiteral("QProgressBar::chunk { background: #c00000; }")
                                   : QString());
            bar->setAccessibleDescription(spoken);
        }
    }
}

} // namespace mw::gui
