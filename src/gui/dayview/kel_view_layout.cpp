// The day view's controls: what they are, and where they sit.
#include "gui/dayview/kel_view.h"

#include <algorithm>
#include <functional>

#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include "core/dayview/day_view_lists.h"
#include "core/state/app_state.h"
#include "core/strings/string_table.h"
#include "gui/dayview/bitmap_button.h"
#include "gui/dayview/food_list_box.h"

namespace mw::gui {
namespace {

QRect ToQRect(const CRect& r)
{
    return {r.left, r.top, r.Width(), r.Height()};
}

QPushButton* MakePushButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // The view presses a button for Alt + its letter itself, and only while it has the focus;
    // left to Qt the letter would be grabbed for the whole frame, clashing with the menu bar and
    // with the same button of every other day window.
    button->setShortcut(QKeySequence());
    button->setAutoDefault(false);
    return button;
}

QLineEdit* MakeEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

CBitmapButton* MakeBitmapButton(const QString& caption, const QString& name, QWidget* parent)
{
    auto* button = new CBitmapButton(caption, parent);
    button->setObjectName(name);
    return button;
}

// The MDI child window the view is shown in, through the scroll area between them.
QMdiSubWindow* SubWindowOf(const QWidget* view)
{
    for (QWidget* w = view->parentWidget(); w != nullptr; w = w->parentWidget())
        if (auto* window = qobject_cast<QMdiSubWindow*>(w))
            return window;
    return nullptr;
}

// The layout of the run's day views, once the first of them has measured it.
std::optional<DayViewLayout>& LayoutOfTheRun()
{
    static std::optional<DayViewLayout> layout;
    return layout;
}

// Views whose initial update ran before the layout could be measured; they place their
// controls once the first view has measured it.
QList<QPointer<CKelView>>& ViewsWaitingForLayout()
{
    static QList<QPointer<CKelView>> views;
    return views;
}

// Until the frame is on screen, the window system has not given it the size it will have, so
// the first view measures the layout once the frame's window is first exposed. The frame's
// geometry and with it that of a maximised day window are final by then.
class CMeasureWhenExposed final : public QObject
{
public:
    CMeasureWhenExposed(QWindow* frame, std::function<void()> measure)
        : QObject(frame), m_measure(std::move(measure))
    {
        frame->installEventFilter(this);
    }
    Q_DISABLE_COPY_MOVE(CMeasureWhenExposed)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            deleteLater();
            m_measure();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_measure;
};

} // namespace

void CKelView::CreateControls()
{
    // Made in the order of the window structure, which is also the order Tab visits them in.
    m_mealSelector = new QComboBox(this);
    m_mealSelector->setObjectName(QStringLiteral("mealSelector"));
    m_groupSelector = new QComboBox(this);
    m_groupSelector->setObjectName(QStringLiteral("groupSelector"));
    // A box's size hint measures the text of every item for its width, and the box keeps it.
    // Asked now, while the boxes are empty, it measures none: placing them needs only its
    // height, which the items do not change.
    for (const QComboBox* selector : {m_mealSelector, m_groupSelector})
        (void)selector->sizeHint();
    m_mealList = new CFoodListBox(this);
    m_mealList->setObjectName(QStringLiteral("mealList"));
    m_foodList = new CFoodListBox(this);
    m_foodList->setObjectName(QStringLiteral("foodList"));
    m_delete = MakePushButton(QStringLiteral("&Delete"), QStringLiteral("deleteButton"), this);
    // Never shown: the Global button beside the search box does what it would.
    m_search = MakePushButton(QStringLiteral("&Search"), QStringLiteral("searchButton"), this);
    m_searchBox = MakeEdit(QStringLiteral("searchBox"), this);
    m_iEat = MakePushButton(QStringLiteral("I &Eat"), QStringLiteral("iEatButton"), this);
    m_amountBox = MakeEdit(QStringLiteral("amountBox"), this);
    m_amountOk = MakePushButton(QStringLiteral("Amt. O&K"), QStringLiteral("amountOkButton"), this);

    m_fatIconAbove = MakeBitmapButton(QString(), QStringLiteral("fatIconAbove"), this);
    m_fatIconBelow = MakeBitmapButton(QString(), QStringLiteral("fatIconBelow"), this);
    m_entryGraph = MakeBitmapButton(QString(), QStringLiteral("entryGraphButton"), this);
    m_global = MakeBitmapButton(QStringLiteral("&Global"), QStringLiteral("globalButton"), this);
    m_local = MakeBitmapButton(QStringLiteral("&Local"), QStringLiteral("localButton"), this);
    m_normal = MakeBitmapButton(QStringLiteral("&Normal"), QStringLiteral("normalButton"), this);
    m_reverse = MakeBitmapButton(QStringLiteral("&Reverse"), QStringLiteral("reverseButton"), this);
    m_sortAscending = MakeBitmapButton(QString(), QStringLiteral("sortAscendingButton"), this);
    m_sortDescending = MakeBitmapButton(QString(), QStringLiteral("sortDescendingButton"), this);
    // Every control shows once it has its place (PlaceControls): the first view of a run may
    // wait for the layout, and a list laid out at a size it never has would measure all its
    // items twice.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->hide();

    const bool normalOrder = m_state.groupOrderNormal;
    m_fatIconAbove->SetBitmap(BitmapFor(DayViewButton::FatIconAboveLevel, false));
    m_fatIconBelow->SetBitmap(BitmapFor(DayViewButton::FatIconBelowLevel, false));
    m_entryGraph->SetBitmap(BitmapFor(DayViewButton::EntryGraph, false));
    m_global->SetBitmap(BitmapFor(DayViewButton::Global, false));
    m_local->SetBitmap(BitmapFor(DayViewButton::Local, false));
    m_normal->SetBitmap(BitmapFor(DayViewButton::Normal, normalOrder));
    m_reverse->SetBitmap(BitmapFor(DayViewButton::Reverse, !normalOrder));
    m_sortAscending->SetBitmap(BitmapFor(DayViewButton::SortAscending, false));
    m_sortDescending->SetBitmap(BitmapFor(DayViewButton::SortDescending, false));

    setTabOrder(m_mealSelector, m_groupSelector);
    setTabOrder(m_groupSelector, m_mealList);
    setTabOrder(m_mealList, m_foodList);
    setTabOrder(m_foodList, m_delete);
    setTabOrder(m_delete, m_search);
    setTabOrder(m_search, m_searchBox);
    setTabOrder(m_searchBox, m_iEat);
    setTabOrder(m_iEat, m_amountBox);
    setTabOrder(m_amountBox, m_amountOk);

    // Keys reach the view's own handling first, whichever control has the focus.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->installEventFilter(this);
}

void CKelView::FillSelectors()
{
    for (QComboBox* selector : {m_mealSelector, m_groupSelector})
        selector->setUpdatesEnabled(false);
    for (int text : MealSelectorLines())
        m_mealSelector->addItem(QString::fromUtf8(LoadString(text)));
    m_mealSelector->setCurrentIndex(0);
    for (int text : GroupSelectorLines(m_state.groupOrderNormal))
        m_groupSelector->addItem(QString::fromUtf8(LoadString(text)));
    m_groupSelector->setCurrentIndex(0);
    for (QComboBox* selector : {m_mealSelector, m_groupSelector}) {
        selector->setUpdatesEnabled(true);
        selector->update();
    }
}

DayViewMetrics CKelView::Metrics() const
{
    const QFontMetrics metrics = fontMetrics();
    const int icon = style()->pixelMetric(QStyle::PM_LargeIconSize, nullptr, this);
    return {.width = width(),
            .height = height(),
            .screenHeight = Display().screenHeight,
            .charWidth = metrics.averageCharWidth(),
            .lineHeight = metrics.height() + std::max(0, metrics.leading()),
            .iconWidth = icon,
            .iconHeight = icon};
}

DayViewDisplay CKelView::Display() const
{
    // Measured in the pixels everything else is laid out in, so a screen shown at twice the scale
    // counts as half as high.
    const QScreen* shown = screen();
    if (shown == nullptr)
        return {};
    return {.screenHeight = shown->geometry().height(), .colourPlanes = 1, .bitsPerPixel = shown->depth()};
}

const std::optional<DayViewLayout>& CKelView::RunLayout()
{
    return LayoutOfTheRun();
}

void CKelView::ForgetRunLayout()
{
    LayoutOfTheRun().reset();
}

int CKelView::BitmapFor(DayViewButton button, bool inForce) const
{
    return DayViewBitmap(button, Display(), inForce);
}

void CKelView::MeasureLayoutOnceShown()
{
    // The first day window of the run is shown maximised and gives the layout of all of them.
    if (LayoutOfTheRun()) {
        PlaceControls(*LayoutOfTheRun());
        return;
    }
    ViewsWaitingForLayout().append(this);
    if (ViewsWaitingForLayout().size() > 1)
        return; // an earlier view measures it
    if (QMdiSubWindow* frame = SubWindowOf(this))
        frame->showMaximized();
    QWidget* top = window();
    // A frame not shown yet gets its window now, so that its exposure can be seen.
    (void)top->winId();
    QWindow* handle = top->windowHandle();
    if (handle != nullptr && !handle->isExposed()) {
        const QPointer<CKelView> self(this);
        new CMeasureWhenExposed(handle, [self] {
            if (self)
                self->MeasureLayout();
        });
        return;
    }
    MeasureLayout();
}

void CKelView::MeasureLayout()
{
    if (!LayoutOfTheRun()) {
        // The maximised window's own layout may not have reached the view yet.
        if (QMdiSubWindow* frame = SubWindowOf(this); frame != nullptr && frame->isMaximized())
            resize(frame->contentsRect().size());
        LayoutOfTheRun() = ComputeDayViewLayout(Metrics());
    }
    const QList<QPointer<CKelView>> waiting = std::exchange(ViewsWaitingForLayout(), {});
    for (const QPointer<CKelView>& view : waiting)
        if (view)
            view->PlaceControls(*LayoutOfTheRun());
}

void CKelView::PlaceControls(const DayViewLayout& layout)
{
    // The layout spans the window it was measured on; a smaller window scrolls the view.
    setMinimumSize(layout.panel.right, layout.panel.bottom);
    // A combo box's rectangle reaches down to the end of its dropped list; the box itself is as
    // high as its style makes it, and the list shows as many lines as fit in the rest.
    for (const auto& [selector, rect] :
         {std::pair{m_mealSelector, layout.mealSel}, std::pair{m_groupSelector, layout.groupSel}}) {
        const int boxHeight = selector->sizeHint().height();
        selector->setGeometry(rect.left, rect.top, rect.Width(), boxHeight);
        const int lineHeight = std::max(1, selector->fontMetrics().height());
        selector->setMaxVisibleItems(std::max(1, (rect.Height() - boxHeight) / lineHeight));
    }
    m_mealList->setGeometry(ToQRect(layout.mealList));
    m_foodList->setGeometry(ToQRect(layout.foodList));
    m_delete->setGeometry(ToQRect(layout.deleteButton));
    m_search->setGeometry(ToQRect(layout.search));
    m_searchBox->setGeometry(ToQRect(layout.searchBox));
    m_iEat->setGeometry(ToQRect(layout.iEat));
    m_amountBox->setGeometry(ToQRect(layout.amountBox));
    m_amountOk->setGeometry(ToQRect(layout.amtOk));
    // Bitmap buttons keep the size of their bitmap; only their corner comes from the layout.
    m_fatIconAbove->move(layout.fatIcon.left, layout.fatIcon.top);
    m_fatIconBelow->move(layout.fatIcon.left, layout.fatIcon.top);
    m_entryGraph->move(layout.entryGraph.left, layout.entryGraph.top);
    m_global->move(layout.topButton1.left, layout.topButton1.top);
    m_normal->move(layout.topButton1.left, layout.topButton1.top);
    m_local->move(layout.topButton2.left, layout.topButton2.top);
    m_reverse->move(layout.topButton2.left, layout.topButton2.top);
    m_sortAscending->move(layout.sortButton1.left, layout.sortButton1.top);
    m_sortDescending->move(layout.sortButton2.left, layout.sortButton2.top);
    if (!m_controlsPlaced) {
        m_controlsPlaced = true;
        for (QWidget* control :
             {static_cast<QWidget*>(m_mealSelector), static_cast<QWidget*>(m_groupSelector),
              static_cast<QWidget*>(m_mealList), static_cast<QWidget*>(m_foodList),
              static_cast<QWidget*>(m_delete), static_cast<QWidget*>(m_iEat),
              static_cast<QWidget*>(m_amountBox), static_cast<QWidget*>(m_amountOk),
              static_cast<QWidget*>(m_normal), static_cast<QWidget*>(m_reverse),
              static_cast<QWidget*>(m_sortAscending), static_cast<QWidget*>(m_sortDescending)})
            control->show();
        // The focus may have come to the view while I Eat could not take it yet.
        if (hasFocus())
            m_iEat->setFocus(Qt::OtherFocusReason);
    }
    update();
}

} // namespace mw::gui
