#pragma once

#include <QAbstractButton>

namespace mw::gui {

// The program icon drawn at twice the system icon size, framed, with a shadow to the right
// and below. It is a disabled button that never takes input.
class CLargeIconButton final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CLargeIconButton)

public:
    explicit CLargeIconButton(QWidget* parent = nullptr);
    ~CLargeIconButton() override;

    // Twice the system icon size plus 8 pixels each way.
    [[nodiscard]] static QSize SizeFor(int iconWidth, int iconHeight);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace mw::gui
