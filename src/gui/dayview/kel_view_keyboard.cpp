// Keys in the day view. A key first goes to the menus' accelerators (Ctrl+C and the others),
// even from a field that would take it itself; then Tab and Shift+Tab move between the controls
// that take the focus, the arrow keys between the push buttons, and Alt + the underlined letter
// of a shown control presses it. The view's letters win over the menu bar's (Alt+E presses
// I Eat, not the Edit menu) while it has the focus; Alt with any other letter opens its menu.
#include "gui/dayview/kel_view.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "gui/dayview/bitmap_button.h"
#include "gui/dayview/food_list_box.h"

namespace mw::gui {

QList<QWidget*> CKelView::TabStops() const
{
    QList<QWidget*> stops;
    for (QWidget* control : {static_cast<QWidget*>(m_mealSelector), static_cast<QWidget*>(m_groupSelector),
                             static_cast<QWidget*>(m_mealList), static_cast<QWidget*>(m_foodList),
                             static_cast<QWidget*>(m_delete), static_cast<QWidget*>(m_search),
                             static_cast<QWidget*>(m_searchBox), static_cast<QWidget*>(m_iEat),
                             static_cast<QWidget*>(m_amountBox), static_cast<QWidget*>(m_amountOk)}) {
        if (control != nullptr && control->isVisibleTo(this) && control->isEnabled())
            stops.append(control);
    }
    return stops;
}

bool CKelView::focusNextPrevChild(bool next)
{
    // Tab goes round the view's own controls, as in a dialog; it never leaves the day window.
    const QList<QWidget*> stops = TabStops();
    if (stops.isEmpty())
        return QWidget::focusNextPrevChild(next);
    const QWidget* focus = QApplication::focusWidget();
    qsizetype at = -1;
    for (qsizetype i = 0; i < stops.size(); ++i) {
        if (focus != nullptr && (stops[i] == focus || stops[i]->isAncestorOf(focus)))
            at = i;
    }
    const qsizetype count = stops.size();
    const qsizetype target = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

QAbstractButton* CKelView::MnemonicTarget(const QKeyEvent& key) const
{
    if (key.modifiers() != Qt::AltModifier)
        return nullptr;
    const QKeySequence pressed(key.keyCombination());
    for (QAbstractButton* button :
         {static_cast<QAbstractButton*>(m_iEat), static_cast<QAbstractButton*>(m_delete),
          static_cast<QAbstractButton*>(m_amountOk), static_cast<QAbstractButton*>(m_search),
          static_cast<QAbstractButton*>(m_global), static_cast<QAbstractButton*>(m_local),
          static_cast<QAbstractButton*>(m_normal), static_cast<QAbstractButton*>(m_reverse)}) {
        if (button != nullptr && button->isVisibleTo(this) && button->isEnabled() &&
            QKeySequence::mnemonic(button->text()) == pressed)
            return button;
    }
    return nullptr;
}

bool CKelView::IsMenuAccelerator(const QKeyEvent& key) const
{
    // Accelerators count whether or not their command can run now: a key that is an accelerator
    // is never a field's own key.
    const QKeySequence pressed(key.keyCombination());
    for (const QAction* action : window()->findChildren<QAction*>()) {
        if (action->shortcuts().contains(pressed))
            return true;
    }
    return false;
}

bool CKelView::TakeShortcutOverride(QKeyEvent& key)
{
    if (IsMenuAccelerator(key)) {
        // Not taken by the focused control, so the accelerator runs.
        key.ignore();
        return true;
    }
    if (MnemonicTarget(key) != nullptr) {
        // Taken, so no menu title with the same letter opens; the key press follows.
        key.accept();
        return true;
    }
    return false;
}

bool CKelView::TakeKeyPress(QWidget* watched, QKeyEvent& key)
{
    if (QAbstractButton* target = MnemonicTarget(key)) {
        target->click();
        return true;
    }
    // An accelerator whose command cannot run now arrives as a key press; no field takes it.
    if (IsMenuAccelerator(key))
        return true;
    const bool pushButton =
        watched == m_iEat || watched == m_delete || watched == m_amountOk || watched == m_search;
    // A focused push button takes Enter, as it takes the space bar.
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    if (pushButton && enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
    if (pushButton && key.modifiers() == Qt::NoModifier) {
        switch (key.key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            return focusNextPrevChild(true);
        case Qt::Key_Left:
        case Qt::Key_Up:
            return focusNextPrevChild(false);
        default:
            break;
        }
    }
    return false;
}

bool CKelView::event(QEvent* event)
{
    // The view itself has the focus only on its way to I Eat, but keys may still reach it.
    if (event->type() == QEvent::ShortcutOverride && TakeShortcutOverride(*static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::KeyPress && TakeKeyPress(this, *static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::event(event);
}

bool CKelView::eventFilter(QObject* watched, QEvent* event)
{
    auto* control = qobject_cast<QWidget*>(watched);
    if (control != nullptr && control->parentWidget() == this) {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
            if (TakeShortcutOverride(*static_cast<QKeyEvent*>(event)))
                return true;
            break;
        case QEvent::KeyPress:
            if (TakeKeyPress(control, *static_cast<QKeyEvent*>(event)))
                return true;
            break;
        case QEvent::FocusIn:
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
                m_clickedControl = control;
            BecomeLastDayView();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mw::gui
