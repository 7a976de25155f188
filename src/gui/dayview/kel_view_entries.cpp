// The selected entry of the day view: its amount typed or set from a quick-input popup, its
// deletion, the options that choose the popups, its fat icons and entry graph, and the
// Cholesterol-Saturated Fat Index shown beside the caloric equivalence line.
#include "gui/dayview/kel_view.h"

#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "core/dayview/entry_csi.h"
#include "core/dayview/quick_input.h"
#include "core/state/app_state.h"
#include "gui/analysis/caloric_graph_dialog.h"
#include "gui/actions/commands.h"
#include "gui/actions/command_event.h"
#include "gui/document/kel_doc.h"
#include "gui/dayview/bitmap_button.h"
#include "gui/dayview/food_list_box.h"
#include "gui/dialogs/message_box.h"
#include "gui/dialogs/popup_menu.h"

namespace mw::gui {

// Applies a new amount to the selected entry or deletes the entry, then brings the display into
// line. Typed amounts and quick-input choices each produce an EntryChange through the editor, and
// both end in ShowAppliedAmount. The change is recorded in the document's history first; then
// column 0 is redrawn for the entry, 1 for the current meal and 2 for the day. An empty result
// from the core means nothing is recorded or redrawn. The popup settings and the armed left click
// are held in AppState, where the food list also changes the latter.
QString StepName(EditCommand command, const DayEdit& edit)
{
    return QString::fromStdString(EditStepName(command, edit));
}

void CKelView::ConnectEntryControls()
{
    connect(m_amountOk, &QPushButton::clicked, this, &CKelView::ApplyAmount);
    // Enter in the amount box applies what was typed, as Amt. OK does.
    connect(m_amountBox, &QLineEdit::returnPressed, this, &CKelView::ApplyAmount);
    connect(m_delete, &QPushButton::clicked, this, &CKelView::DeleteEntry);
    // Both icons send the same command, so a click on either takes the route of the menu command
    // through HandleCommand.
    for (CBitmapButton* fatIcon : {m_fatIconBelow, m_fatIconAbove})
        connect(fatIcon, &CBitmapButton::clicked, this,
                [this] { (void)HandleCommand(cmd::kOptionsFatWarning); });
    connect(m_entryGraph, &CBitmapButton::clicked, this, &CKelView::OpenEntryGraph);
}

std::optional<std::size_t> CKelView::SelectedEntry() const
{
    // A list that has not been made counts as having no selection. Row -1 becomes an empty result,
    // while row 0 is the valid first entry.
    const int row = m_mealList != nullptr ? m_mealList->CurrentRow() : -1;
    if (row < 0)
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

std::optional<CFood> CKelView::SelectedFood() const
{
    const auto entry = SelectedEntry();
    if (!entry || !m_document)
        return std::nullopt;
    const CMeal& meal = m_document->Day().Meal(m_currentMeal);
    // The row comes from the list and the meal from the document, so the two are checked against
    // each other. Row 3 with a meal of three entries gives no food instead of reading past the
    // end.
    if (*entry >= meal.size())
        return std::nullopt;
    return meal[*entry];
}

void CKelView::ApplyAmount()
{
    if (!m_editor)
        return;
    // The selection is passed on even when empty, leaving it to the core to decide whether there
    // is anything to change.
    const std::optional<EntryChange> change =
        ApplyAmountText(*m_editor, m_currentMeal, SelectedEntry(), m_amountBox->text().toStdString());
    if (change)
        ShowAppliedAmount(*change);
}

void CKelView::ShowAppliedAmount(const EntryChange& change)
{
    // An amount applied as it stood changes nothing worth a step.
    const DayEdit& edit = change.edit;
    // The same amount still makes a step if the states before and after differ. The redraw below
    // happens either way, so the box takes on the amount text the core returned. The edit must
    // hold at least one entry for front() to be valid.
    if (edit.previousAmount != edit.entries.front().amount || edit.before != edit.after)
        m_document->Record(StepName(EditCommand::ChangeAmount, edit), edit);
    // Kept for OpenEntryGraph as well as for the redraw of column 0, so it has to be set before
    // both.
    m_selectedValues = change.shown->values;
    m_amountBox->setText(QString::fromStdString(change.shown->amountText));
    RedrawColumn(0, m_selectedValues);
    DrawServingText(QString::fromStdString(change.shown->servingsText));
    RedrawColumn(1, MealTotal(m_currentMeal));
    RedrawColumn(2, DayTotal());
    NotifyCaloricEquivalence(change.selectedEnergy);
    DrawIntakeBars();
}

void CKelView::DeleteEntry()
{
    if (!m_editor)
        return;
    // Read once, before the entry goes: the same row is needed afterwards to remove the line from
    // the meal list. Dereferencing it there relies on a change being returned only for a real
    // selection.
    const std::optional<std::size_t> selected = SelectedEntry();
    const std::optional<EntryChange> change = DeleteSelectedEntry(*m_editor, m_currentMeal, selected);
    if (!change)
        return;
    m_document->Record(StepName(EditCommand::Delete, change->edit), change->edit);
    m_mealList->RemoveItem(static_cast<int>(*selected));
    // The deleted entry's nutrients stay the selected-entry values, which nothing shows now.
    m_selectedValues = change->edit.nutrients;
    ClearEntryDisplay();
    RedrawColumn(1, MealTotal(m_currentMeal));
    RedrawColumn(2, DayTotal());
    DrawIntakeBars();
    // No entry's values are on display now, so -1 is sent where an added or changed entry sends
    // its energy.
    NotifyCaloricEquivalence(-1);
    m_delete->setFocus(Qt::OtherFocusReason);
}

void CKelView::mousePressEvent(QMouseEvent* event)
{
    // Presses on the controls go to them; only the view's own surface opens the popups.
    AppState& state = m_state;
    const QPoint at = event->globalPosition().toPoint();
    if (event->button() == Qt::LeftButton) {
        const LeftButtonPress press = PressLeftButton(state.leftClickArmed, state.leftQuickInput);
        // Stored before the popup runs, because the popup does not return until a command is
        // known. ShowSortedValue clears the same flag when a click picks a food in a sorted list.
        state.leftClickArmed = press.armedAfter;
        if (press.opensServingsPopup)
            RunQuickInputPopup(ServingsPopupItems(), at);
    } else if (event->button() == Qt::RightButton) {
        RunQuickInputPopup(RightButtonPopupItems(state.rightButtonMode), at);
    }
    event->accept();
}

void CKelView::RunQuickInputPopup(const std::vector<PopupItem>& items, const QPoint& at)
{
    // A mode without items opens no popup.
    if (items.empty())
        return;
    const int command =
        PopupMenu::Run(this, PopupRequest{.items = items, .at = at, .alignment = PopupAlignment::Centre});
    const std::optional<QuickAmount> amount = QuickAmountOfCommand(command);
    // A popup result that names no amount ends here and leaves the entry as it was.
    if (!amount || !m_editor)
        return;
    if (const std::optional<EntryChange> change =
            ApplyQuickAmount(*m_editor, m_currentMeal, SelectedEntry(), *amount))
        ShowAppliedAmount(*change);
}

void CKelView::OpenEntryGraph()
{
    // Graphs the stored values and does not look up the entry again, so code that changes the
    // entry on display must update m_selectedValues.
    RunCaloricGraphForEntry(m_selectedValues, window());
}

bool CKelView::HandlesEntryCommand(int command) const
{
    // The options are never disabled.
    return QuickInputOptionOfCommand(command).has_value() || command == cmd::kOptionsShowCsi;
}

bool CKelView::HandleEntryCommand(int command)
{
    if (command == cmd::kOptionsShowCsi) {
        SwitchShowCsi();
        return true;
    }
    const std::optional<QuickInputOption> option = QuickInputOptionOfCommand(command);
    // False lets HandleCommand go on to the meal commands.
    if (!option)
        return false;
    AppState& state = m_state;
    // A failure to store the option is shown as a warning, and the command still counts as taken.
    if (const Status stored =
            ChooseQuickInputOption(m_settings, *option, state.leftQuickInput, state.rightButtonMode);
        !stored)
        MessageBox::Warning(this, QString::fromStdString(stored.error().message));
    return true;
}

// An empty result means the command has no check mark here, which differs from false, an option
// that is switched off.
std::optional<bool> CKelView::CommandChecked(int command) const
{
    const AppState& state = m_state;
    if (command == cmd::kOptionsShowCsi)
        return state.showCsi == 1;
    if (const std::optional<QuickInputOption> option = QuickInputOptionOfCommand(command))
        return IsOptionChecked(*option, state.leftQuickInput, state.rightButtonMode);
    return std::nullopt;
}

void CKelView::SwitchShowCsi()
{
    // The setting is switched before the repaint and before the frame is told, so both work from
    // the new state.
    if (const Status stored = ToggleShowCsi(m_settings, m_state.showCsi); !stored)
        MessageBox::Warning(this, QString::fromStdString(stored.error().message));
    update();
    // The frame shows the index of the selected entry beside its equivalence line, or no more.
    SendCommand(this, cmd::kUpdateEquivalence);
}

} // namespace mw::gui
