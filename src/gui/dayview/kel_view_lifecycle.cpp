// The day view's life: construction, the initial update, the focus, the end.
#include "gui/dayview/kel_view.h"

#include <utility>

#include <QComboBox>
#include <QTimer>
#include <QPointer>
#include <QPushButton>

#include "core/analysis/fat_warning.h"
#include "core/dayview/day_view_lists.h"
#include "core/fooddb/personal_food.h"
#include "core/state/app_state.h"
#include "core/state/day_view_options.h"
#include "gui/dayview/day_start_dialogs.h"
#include "gui/dayview/food_list_box.h"
#include "gui/document/kel_doc.h"

namespace mw::gui {
namespace {

// The open day views; the one that last received the focus is last.
QList<CKelView*>& OpenViews()
{
    static QList<CKelView*> views;
    return views;
}

QPointer<CKelView>& LastView()
{
    static QPointer<CKelView> view;
    return view;
}

} // namespace

CKelView::CKelView(CKelDoc* document, const CSettingsFile& settings, AppState& state, CPrintContext& printing,
                   QWidget* parent)
    : QWidget(parent), m_document(document), m_settings(settings), m_state(state), m_printing(printing)
{
    setObjectName(QStringLiteral("dayView"));
    setWhatsThis(QStringLiteral("The meals of this day, the foods to choose from and the day's totals."));
    // The view paints all of itself: the background where nothing else is, the panel below.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetFatWarningLevel(m_state, ReadFatWarningSetting(m_settings));
    OpenViews().prepend(this);
    connect(document, &CKelDoc::contentChanged, this, &CKelView::Reload);
    connect(document, &CKelDoc::editReplayed, this, &CKelView::ShowReplayedEdit);
    connect(document, &CKelDoc::editsReplayed, this, &CKelView::ShowChangedMeal);
}

CKelView::~CKelView()
{
    // The document's entries are values of its day and go with the document, which its window
    // destroys right after this view.
    OpenViews().removeAll(this);
    if (LastView() == this)
        LastView() = OpenViews().isEmpty() ? nullptr : OpenViews().constLast();
}

CKelView* CKelView::LastDayView()
{
    return LastView().data();
}

void CKelView::BecomeLastDayView()
{
    OpenViews().removeAll(this);
    OpenViews().append(this);
    LastView() = this;
}

void CKelView::OnInitialUpdate()
{
    if (m_initialised)
        return;
    // A day may open before the event loop runs, where no user action has looked at the
    // personal food file yet: the fill and the totals look at it once.
    const PersonalFoodOperation operation;
    CreateControls();
    MeasureLayoutOnceShown();
    FillSelectors();
    ConnectEntryControls();
    connect(m_mealSelector, &QComboBox::activated, this, [this] { FillMealList(); });
    connect(m_groupSelector, &QComboBox::activated, this, [this] { FillFoodList(); });
    connect(m_mealList, &CFoodListBox::selectionChanged, this, [this] { ShowSelectedEntry(); });
    ConnectFoodList();
    FillFoodList();
    FillMealList();
    m_iEat->setFocus();
    TotalTheDay();
    LoadDayViewOptions(m_settings, m_state);
    m_currentMeal = MealSlot::Breakfast;
    RedrawColumn(1, MealTotal(MealSlot::Breakfast));
    RedrawColumn(2, DayTotal());
    m_initialised = true;
}

void CKelView::CompleteInitialUpdate()
{
    // The view may close while a dialog is up (the program quits); then nothing more is done.
    const QPointer<CKelView> alive(this);
    RunDayStartDialogs(m_settings, m_state, this);
    if (!alive)
        return;
    DrawIntakeBars();
    NotifyCaloricEquivalence(-1);
}

void CKelView::Reload()
{
    // The day was replaced from outside the view: it is totalled and shown again.
    if (!m_initialised)
        return;
    // The document has totalled it afresh.
    m_selectedValues = LastEntryNutrients(m_document->Day());
    FillMealList();
    RedrawColumn(2, DayTotal());
    DrawIntakeBars();
}

void CKelView::OnWindowActivated()
{
    // As it activates a window, Qt gives the focus to a control of its own choosing, even over
    // one the user clicked; once it is done, the view takes the focus and hands it on to I Eat,
    // or the clicked control gets it back.
    QTimer::singleShot(0, this, [this] {
        if (const QPointer<QWidget> clicked = std::exchange(m_clickedControl, nullptr))
            clicked->setFocus(Qt::MouseFocusReason);
        else
            setFocus(Qt::ActiveWindowFocusReason);
    });
}

void CKelView::OnWindowDeactivated()
{
    m_clickedControl = nullptr;
}

void CKelView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    BecomeLastDayView();
    if (m_iEat != nullptr)
        m_iEat->setFocus(Qt::OtherFocusReason);
}

} // namespace mw::gui
