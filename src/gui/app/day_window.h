#pragma once

#include <QMdiSubWindow>


namespace mw::gui {

class CKelDoc;
class CDayListing;

// The MDI child window of one day. It owns its document; closing it offers a modified day
// for saving first.
class CDayWindow final : public QMdiSubWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CDayWindow)

public:
    explicit CDayWindow(CKelDoc* document, QWidget* parent = nullptr);
    ~CDayWindow() override;

    [[nodiscard]] CKelDoc* Document() const { return m_document; }
    // Commands the day window takes before the frame does; true when it handled the command.
    bool HandleCommand(int command);
    [[nodiscard]] bool HandlesCommand(int command) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void UpdateTitle();

    CKelDoc* m_document;
    CDayListing* m_entries;
};

} // namespace mw::gui
