#include "gui/app/day_window.h"

#include <algorithm>

#include <QCloseEvent>
#include <QMdiArea>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QWindow>

#include "core/document/meal_slot.h"
#include "core/fooddb/food_lookup.h"
#include "core/fooddb/list_item.h"
#include "core/settings/settings_store.h"
#include "gui/analysis/fat_warning_dialog.h"
#include "gui/analysis/intake_pref_dialog.h"
#include "gui/app/commands.h"
#include "gui/app/kel_doc.h"
#include "gui/app/resources.h"

namespace mw::gui {
namespace {

constexpr int kMargin = 8;
constexpr int kIndent = 18;

} // namespace

// The meals of the day with their entries, one per line, read only.
class CDayListing final : public QWidget
{
public:
    explicit CDayListing(const CKelDoc* document, QWidget* parent) : QWidget(parent), m_document(document)
    {
        setObjectName(QStringLiteral("dayEntries"));
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
        Refill();
    }
    Q_DISABLE_COPY_MOVE(CDayListing)

    void Refill()
    {
        m_lines.clear();
        for (MealSlot slot : kAllMealSlots) {
            m_lines.push_back({QString::fromUtf8(MealSlotName(slot)), QString(), true});
            for (const CFood& entry : m_document->Day().Meal(slot)) {
                const ListItem item = MakeListItem(entry.food);
                m_lines.push_back({QString::fromUtf8(item.Display()),
                                   QStringLiteral("%1 g").arg(EntryGrams(entry.food, entry.amount)), false});
            }
        }
        updateGeometry();
        update();
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        const int lineHeight = fontMetrics().height() + 2;
        return {320, 2 * kMargin + lineHeight * static_cast<int>(m_lines.size())};
    }

    [[nodiscard]] QSize minimumSizeHint() const override { return {200, sizeHint().height()}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QFont bold = font();
        bold.setBold(true);
        const int lineHeight = fontMetrics().height() + 2;
        const int gramsWidth = fontMetrics().horizontalAdvance(QStringLiteral("00000 g")) + kMargin;
        int y = kMargin;
        for (const Line& line : m_lines) {
            p.setFont(line.meal ? bold : font());
            p.setPen(palette().color(line.meal ? QPalette::Highlight : QPalette::Text));
            const int x = line.meal ? kMargin : kMargin + kIndent;
            const QRect textRect(x, y, width() - x - gramsWidth - kMargin, lineHeight);
            p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                       p.fontMetrics().elidedText(line.text, Qt::ElideRight, textRect.width()));
            if (!line.grams.isEmpty())
                p.drawText(QRect(width() - gramsWidth - kMargin, y, gramsWidth, lineHeight),
                           Qt::AlignRight | Qt::AlignVCenter, line.grams);
            y += lineHeight;
        }
    }

private:
    struct Line
    {
        QString text;
        QString grams;
        bool meal;
    };

    const CKelDoc* m_document;
    std::vector<Line> m_lines;
};

CDayWindow::CDayWindow(CKelDoc* document, QWidget* parent)
    : QMdiSubWindow(parent), m_document(document), m_entries(new CDayListing(document, this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    document->setParent(this);
    m_entries->setWhatsThis(QStringLiteral("The meals of this day and the foods entered in each."));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("dayScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_entries);
    setWidget(scroll);
    setWindowIcon(RenderedIcon(QStringLiteral("day")));

    connect(document, &CKelDoc::contentChanged, this, [this] { m_entries->Refill(); });
    connect(document, &CKelDoc::titleChanged, this, &CDayWindow::UpdateTitle);
    UpdateTitle();
}

CDayWindow::~CDayWindow() = default;

void CDayWindow::UpdateTitle()
{
    setWindowTitle(m_document->Title());
}

bool CDayWindow::HandlesCommand(int command) const
{
    return command == cmd::kOptionsFatWarning || command == cmd::kOptionsIntakePreference;
}

bool CDayWindow::HandleCommand(int command)
{
    if (command == cmd::kOptionsFatWarning) {
        CFatWarningDlg dialog(ProgramSettingsFile(), window());
        (void)dialog.exec();
        return true;
    }
    if (command == cmd::kOptionsIntakePreference) {
        (void)RunIntakePrefDialog(ProgramSettingsFile(), window());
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

namespace {

// A window placed before the frame is on screen was placed in an area that is not yet its real
// size: a window manager maximises the frame only after start-up opened the first day. Until
// the area is first painted, a window still where it was put follows the area's size.
class CProvisionalPlace final : public QObject
{
public:
    CProvisionalPlace(QMdiArea* area, QMdiSubWindow* window, int index)
        : QObject(window), m_area(area), m_window(window), m_index(index), m_placed(window->geometry())
    {
        // Qt drops the filter of an object that is gone; the window takes this with it.
        area->viewport()->installEventFilter(this);
    }
    Q_DISABLE_COPY_MOVE(CProvisionalPlace)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && m_window->geometry() == m_placed) {
            m_placed =
                NewWindowGeometry(static_cast<QResizeEvent*>(event)->size(), CascadeStep(m_area), m_index);
            m_window->setGeometry(m_placed);
        } else if (event->type() == QEvent::Paint) {
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QMdiArea* m_area;
    QMdiSubWindow* m_window;
    int m_index;
    QRect m_placed;
};

} // namespace

int CascadeStep(const QMdiArea* area)
{
    const QStyle* style = area->style();
    return style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, area) +
           style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, area);
}

QRect NewWindowGeometry(QSize area, int step, int index)
{
    step = std::max(step, 1);
    const int steps = std::max(std::min(area.width(), area.height()), 0) / (3 * step);
    const QSize size(std::max(area.width() - steps * step, 0), std::max(area.height() - steps * step, 0));
    const int offset = step * (std::max(index, 0) % (steps + 1));
    return {QPoint(offset, offset), size};
}

QList<QRect> CascadeGeometries(QSize area, int step, int count)
{
    QList<QRect> geometries;
    if (count <= 0)
        return geometries;
    step = std::max(step, 1);
    const int steps = std::max(std::min({count - 1, area.width() / 2 / step, area.height() / 2 / step}), 0);
    const QSize size(std::max(area.width() - steps * step, 0), std::max(area.height() - steps * step, 0));
    geometries.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int offset = step * (i % (steps + 1));
        geometries.append(QRect(QPoint(offset, offset), size));
    }
    return geometries;
}

void PlaceNewDayWindow(QMdiArea* area, QMdiSubWindow* window)
{
    const auto others = static_cast<int>(area->subWindowList().size()) - 1;
    window->setGeometry(NewWindowGeometry(area->viewport()->size(), CascadeStep(area), others));
    const QWindow* frame = area->window()->windowHandle();
    if (frame == nullptr || !frame->isExposed())
        new CProvisionalPlace(area, window, others);
}

void CascadeDayWindows(QMdiArea* area)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : area->subWindowList(QMdiArea::StackingOrder)) {
        if (w->isHidden() || w->isMinimized())
            continue;
        if (w->isMaximized())
            w->showNormal();
        windows.append(w);
    }
    const QList<QRect> geometries =
        CascadeGeometries(area->viewport()->size(), CascadeStep(area), static_cast<int>(windows.size()));
    for (qsizetype i = 0; i < windows.size(); ++i)
        windows[i]->setGeometry(geometries[i]);
}

} // namespace mw::gui
