#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

#include "gui/controls/custom_control.h"

namespace mw::gui {

// Two arrow halves. Pressing one raises its event at once; held past the style's auto-repeat
// pause it raises it again every "Delay" milliseconds, but never faster than a person can read
// the value change. The arrow keys step once a press (the keyboard repeats them itself).
class CSpinButton final : public QWidget, public CCustomControl
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CSpinButton)

public:
    enum class Half
    {
        None,
        Up,
        Down
    };

    explicit CSpinButton(QWidget* parent = nullptr);
    ~CSpinButton() override;

    // "Delay" (ms), "SpinOrientation" (0 vertical, 1 horizontal), "BorderThickness",
    // "TdThickness", "ForeColor" (the arrows' colour).
    void SetProperty(const QString& name, const QVariant& value) override;

    [[nodiscard]] int Delay() const { return m_delay; }
    // How long a press is held before the event repeats, and the time between repeats after it.
    [[nodiscard]] int RepeatPause() const;
    [[nodiscard]] int RepeatInterval() const;
    // The quickest repeat: twenty steps a second.
    static constexpr int kFastestRepeatMs = 50;
    [[nodiscard]] bool IsHorizontal() const { return m_horizontal; }
    [[nodiscard]] Half HalfAt(const QPoint& pos) const;
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void spinUp();
    void spinDown();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Fire(Half half);
    void Release();
    [[nodiscard]] QRect HalfRect(Half half) const;

    QTimer m_repeat;
    Half m_pressed = Half::None;
    int m_delay = 100;
    bool m_horizontal = false;
    int m_borderThickness = 1;
    int m_depth = 2;
    QColor m_foreColor = Qt::black;
};

} // namespace mw::gui
