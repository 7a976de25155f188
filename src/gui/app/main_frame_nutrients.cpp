// The main frame's nutrients dock: View > Nutrients.

#include <QAction>
#include <QDockWidget>

#include "gui/actions/command_router.h"
#include "gui/actions/commands.h"
#include "gui/app/day_area.h"
#include "gui/app/main_frame.h"
#include "gui/dayview/kel_view.h"
#include "gui/dayview/nutrients_pane.h"

namespace mw::gui {

void CMainFrame::CreateNutrientsDock()
{
    // The pane gets a function rather than a view, so each call finds the window active at that
    // moment; it must cope with nullptr when no day is open.
    auto* pane = new CNutrientsPane([this]() -> CKelView* {
        const CDayWindow* window = ActiveDayWindow();
        return window != nullptr ? window->View() : nullptr;
    });
    m_nutrientsDock = new QDockWidget(tr("Nutrients"), this);
    // QMainWindow's saveState and restoreState identify docks by object name, so changing it loses
    // a saved placement.
    m_nutrientsDock->setObjectName(QStringLiteral("nutrientsDock"));
    m_nutrientsDock->setAccessibleName(tr("Nutrients"));
    m_nutrientsDock->setWidget(pane);
    addDockWidget(Qt::RightDockWidgetArea, m_nutrientsDock);
    m_nutrientsDock->hide();
    // Keeps the menu's check mark right when the dock is closed by its own button rather than by
    // the command.
    connect(m_nutrientsDock, &QDockWidget::visibilityChanged, this,
            [this] { Action(cmd::kViewNutrients)->setChecked(m_nutrientsDock->isVisible()); });
    connect(m_area, &QMdiArea::subWindowActivated, pane, &CNutrientsPane::ScheduleRefresh);
    m_commands->Bind(CommandHandler::Frame, cmd::kViewNutrients, [this, pane] {
        // Toggles from the dock's actual visibility, not the action's check mark.
        const bool show = !m_nutrientsDock->isVisible();
        m_nutrientsDock->setVisible(show);
        Action(cmd::kViewNutrients)->setChecked(show);
        if (show) {
            m_nutrientsDock->raise();
            pane->setFocus(Qt::ShortcutFocusReason);
        }
    });
}

} // namespace mw::gui
