#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace mw::gui {

// Every message box of the program goes through here, so an offscreen test can answer a box
// in advance instead of hanging on a modal dialog.
class MessageBox final
{
public:
    // An exclamation box with an OK button and the program's message-box caption.
    static void Warning(QWidget* parent, const QString& text);
    // Yes or No, with the program's caption; Enter presses `defaultButton`. A question whose Yes
    // loses data elsewhere makes No the default.
    [[nodiscard]] static QMessageBox::StandardButton
    YesNo(QWidget* parent, const QString& text, QMessageBox::StandardButton defaultButton = QMessageBox::Yes);
    // Yes, No or Cancel, with the program's caption.
    [[nodiscard]] static QMessageBox::StandardButton YesNoCancel(QWidget* parent, const QString& text);

    // Test seam: the next box is not shown; it answers `answer` at once.
    static void SetNextAnswer(QMessageBox::StandardButton answer);
    // Test seam: with boxes off, a box nobody answered in advance is not shown either; it
    // answers OK, or Cancel where it asks.
    static void SetShowBoxes(bool show);
    // The text of the last box shown or answered, for tests.
    [[nodiscard]] static QString LastText();
    static void ClearLastText();

private:
    [[nodiscard]] static QString Caption();
};

} // namespace mw::gui
