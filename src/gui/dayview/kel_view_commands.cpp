// The commands a day view takes before the frame does: its own options and meal commands, undo
// and redo of its day's steps, and the dialogs it opens on its day.
#include "gui/dayview/kel_view.h"

#include <QUndoStack>

#include "core/analysis/nutrient_graph.h"
#include "core/dayview/view_background.h"
#include "core/fooddb/list_item.h"
#include "gui/analysis/caloric_graph_dialog.h"
#include "gui/analysis/fat_warning_dialog.h"
#include "gui/analysis/intake_pref_dialog.h"
#include "gui/analysis/nutrient_graph_dialog.h"
#include "gui/analysis/pyramid_dialog.h"
#include "gui/analysis/tool_dialogs.h"
#include "gui/actions/commands.h"
#include "gui/document/kel_doc.h"
#include "gui/dayview/food_ranking_dialog.h"
#include "gui/dialogs/color_dialog.h"
#include "gui/dialogs/message_box.h"

namespace mw::gui {

// Answers whether the view takes a command, and runs it. HandlesCommand and HandleCommand go
// through the same order: food list commands first, then the view's own switch, and for the rest
// the entry and meal handlers. A command added to one needs its counterpart in the other, or it is
// offered without effect or runs without being offered. Undo and redo go to the document's
// history, which also decides whether they are available.
bool CKelView::HandlesCommand(int command) const
{
    if (IsFoodListCommand(command))
        return true;
    switch (command) {
    case cmd::kOptionsScreenColor:
    case cmd::kOptionsFatWarning:
    case cmd::kOptionsIntakePreference:
    case cmd::kViewCaloricAnalysis:
    case cmd::kViewNutrientAnalysis:
    case cmd::kToolsRankFoods:
    case cmd::kToolsWeightPlan:
    case cmd::kToolsDesirableWeight:
    case cmd::kToolsCaloricNeed:
    case cmd::kToolsCholesterol:
    case cmd::kAppAbout:
        return true;
    case cmd::kToolsPyramid:
        // There is nothing to analyse until the day holds something eaten.
        return DayTotal().Weight() != 0;
    case cmd::kEditUndo:
        return m_document->History()->canUndo();
    case cmd::kEditRedo:
        return m_document->History()->canRedo();
    default:
        return HandlesEntryCommand(command) || HandlesMealCommand(command);
    }
}

// Returns true once a command has been taken, even if its dialog was cancelled. The result is
// false only when the tool dialogs, the entry handler and the meal handler all decline it.
bool CKelView::HandleCommand(int command)
{
    if (IsFoodListCommand(command)) {
        HandleFoodListCommand(command);
        return true;
    }
    switch (command) {
    case cmd::kOptionsScreenColor:
        ChooseScreenColour();
        return true;
    case cmd::kOptionsFatWarning: {
        // The panel keeps what it shows until its next change.
        CFatWarningDlg dialog(m_settings, m_state, window());
        (void)dialog.exec();
        return true;
    }
    case cmd::kOptionsIntakePreference:
        (void)RunIntakePrefDialog(m_settings, m_state, window());
        return true;
    case cmd::kViewCaloricAnalysis:
        RunCaloricGraphForDay(DayTotal(), window());
        return true;
    case cmd::kToolsRankFoods:
        RankFoodsByNutrient();
        return true;
    case cmd::kViewNutrientAnalysis: {
        MealTotals meals;
        // Each total goes to the index of its own slot, so the order in which kAllMealSlots lists
        // the meals does not matter.
        for (const MealSlot slot : kAllMealSlots)
            meals[static_cast<std::size_t>(slot)] = MealTotal(slot);
        CNutrientGraphDlg dialog(m_settings, m_printing, meals, m_document->Title(), window());
        (void)dialog.exec();
        return true;
    }
    case cmd::kToolsPyramid:
        // The test for an empty day is repeated here, so the command opens nothing on a day that
        // weighs nothing but still counts as taken.
        if (HandlesCommand(command)) {
            CPyramidDlg dialog(m_document->Day(), DayTotal(), window());
            (void)dialog.exec();
        }
        return true;
    case cmd::kAppAbout:
        Q_EMIT aboutRequested();
        return true;
    case cmd::kEditUndo:
        m_document->History()->undo();
        return true;
    case cmd::kEditRedo:
        m_document->History()->redo();
        return true;
    default:
        // The chain stops at the first handler that returns true, so no command runs twice. The
        // four tools that HandlesCommand lists without a case here arrive at RunToolDialog.
        return RunToolDialog(command, m_settings, m_state, m_printing, window()) ||
               HandleEntryCommand(command) || HandleMealCommand(command);
    }
}

void CKelView::ChooseScreenColour()
{
    const std::optional<QColor> chosen = ColorDialog::ChooseScreenColor(this);
    if (!chosen)
        return;
    // QColor gives its channels as ints from 0 to 255, so the casts lose nothing.
    const CRgb rgb{static_cast<std::uint8_t>(chosen->red()), static_cast<std::uint8_t>(chosen->green()),
                   static_cast<std::uint8_t>(chosen->blue())};
    // A failure to store is reported, but the view is repainted all the same.
    if (const Status stored = StoreViewBackground(m_settings, MakeColorRef(rgb)); !stored)
        MessageBox::Warning(this, QString::fromStdString(stored.error().message));
    // Every part of the view is painted again, the background first.
    update();
}

void CKelView::RankFoodsByNutrient()
{
    CFoodRankingDialog dialog(window());
    // Accepting the dialog without choosing a food adds nothing.
    if (dialog.exec() != QDialog::Accepted || !dialog.Chosen())
        return;
    // A ranked food has no recent amount to offer, so none is passed.
    AddFoodItem(MakeListItem(*dialog.Chosen()), std::nullopt);
}

} // namespace mw::gui
