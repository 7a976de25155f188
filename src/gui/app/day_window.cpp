#include "gui/app/day_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QTreeWidget>

#include "core/document/meal_slot.h"
#include "core/fooddb/food_lookup.h"
#include "gui/analysis/fat_warning_dialog.h"
#include "gui/app/commands.h"
#include "gui/app/kel_doc.h"
#include "gui/app/resources.h"

namespace mw::gui {
namespace {

// "164;Eggs, cooked, fried[1 egg" reads "Eggs, cooked, fried [1 egg]" in a list.
QString ShownFoodText(FoodIndex food)
{
    const QString text = QString::fromStdString(GetFoodText(food));
    QString name = text.mid(text.indexOf(QLatin1Char(';')) + 1);
    const qsizetype bracket = name.indexOf(QLatin1Char('['));
    if (bracket >= 0)
        name = name.left(bracket) + QStringLiteral(" [") + name.mid(bracket + 1) + QLatin1Char(']');
    return name;
}

} // namespace

CDayWindow::CDayWindow(CKelDoc* document, QWidget* parent)
    : QMdiSubWindow(parent), m_document(document), m_entries(new QTreeWidget(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    document->setParent(this);
    m_entries->setObjectName(QStringLiteral("dayEntries"));
    m_entries->setColumnCount(2);
    m_entries->setHeaderLabels({QStringLiteral("Food"), QStringLiteral("Grams")});
    m_entries->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_entries->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_entries->setRootIsDecorated(true);
    m_entries->setWhatsThis(QStringLiteral("The meals of this day and the foods entered in each."));
    setWidget(m_entries);
    setWindowIcon(RenderedIcon(QStringLiteral("day")));

    connect(document, &CKelDoc::contentChanged, this, &CDayWindow::Refill);
    connect(document, &CKelDoc::titleChanged, this, &CDayWindow::UpdateTitle);
    Refill();
    UpdateTitle();
}

CDayWindow::~CDayWindow() = default;

void CDayWindow::Refill()
{
    m_entries->clear();
    for (MealSlot slot : kAllMealSlots) {
        auto* meal = new QTreeWidgetItem(m_entries, {QString::fromUtf8(MealSlotName(slot))});
        QFont bold = meal->font(0);
        bold.setBold(true);
        meal->setFont(0, bold);
        for (const CFood& entry : m_document->Day().Meal(slot)) {
            const std::uint16_t grams = entry.amount != 0 ? entry.amount : static_cast<std::uint16_t>(GetFoodNutrients(entry.food, 0).Weight());
            new QTreeWidgetItem(meal, {ShownFoodText(entry.food), QString::number(grams)});
        }
    }
    m_entries->expandAll();
}

void CDayWindow::UpdateTitle()
{
    setWindowTitle(m_document->Title());
}

bool CDayWindow::HandlesCommand(int command) const
{
    return command == cmd::kOptionsFatWarning;
}

bool CDayWindow::HandleCommand(int command)
{
    if (command == cmd::kOptionsFatWarning) {
        CFatWarningDlg dialog(window());
        (void)dialog.exec();
        return true;
    }
    return false;
}

void CDayWindow::closeEvent(QCloseEvent* event)
{
    if (!m_document->SaveModified(this)) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

} // namespace mw::gui
