#pragma once

#include <QApplication>

namespace mw::gui {

// The program's QApplication: every event it delivers from its event loop is one user action
// as far as the personal food file goes, so a key press, a click or a repaint and everything it
// causes see one reading of the file, looked at once when the action begins.
class CUserActionApplication final : public QApplication
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CUserActionApplication)

public:
    CUserActionApplication(int& argc, char** argv);
    ~CUserActionApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace mw::gui
