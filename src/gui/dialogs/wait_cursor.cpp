/*
 * Pushes Qt's wait cursor on construction and pops it once, in Restore or the destructor.
 */
#include "gui/dialogs/wait_cursor.h"

#include <QApplication>

namespace mw::gui {

CWaitCursor::CWaitCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor()
{
    Restore();
}

void CWaitCursor::Restore()
{
    // Override cursors form a stack; a second pop would remove someone else's.
    if (m_on)
        QApplication::restoreOverrideCursor();
    m_on = false;
}

} // namespace mw::gui
