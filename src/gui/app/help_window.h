#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace mw::gui {

// The program's own help: bundled HTML pages with an index, shown in one window.
class CHelpWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CHelpWindow)

public:
    explicit CHelpWindow(QWidget* parent = nullptr);
    ~CHelpWindow() override;

    // Shows the page of that name ("index", "using_help", "fat_warning" ...); an unknown name
    // shows the index.
    void ShowPage(const QString& page);
    [[nodiscard]] QString CurrentPage() const;
    [[nodiscard]] static bool HasPage(const QString& page);

protected:
    // Esc closes the window, as it cancels a dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Opens centred over the frame, no larger than the screen.
    void ShowOverFrame();

    QTextBrowser* m_browser;
};

// The help page for a window or dialog, from its object name; the main window's page for
// anything else.
[[nodiscard]] QString HelpPageFor(const QWidget* widget);

} // namespace mw::gui
