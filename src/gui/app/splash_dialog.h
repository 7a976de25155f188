#pragma once

#include <QDialog>

namespace mw::gui {

// The start-up window: the program icon and name, shown until the first input or a short
// idle time (the application decides when it goes).
class CSplashDialog final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSplashDialog)

public:
    explicit CSplashDialog(QWidget* owner = nullptr);
    ~CSplashDialog() override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace mw::gui
