#pragma once

namespace mw::gui {

// The hourglass over the whole program while long work runs, until Restore or the end of the
// scope, whichever comes first; a message box about the work comes after Restore.
class CWaitCursor final
{
public:
    CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    ~CWaitCursor();

    void Restore();

private:
    bool m_on = true;
};

} // namespace mw::gui
